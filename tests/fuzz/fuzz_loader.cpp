// libFuzzer entry points for the data-file loader.
#include "loaderharness.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startHarness(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkDataFile(data, size);
    return 0;
}
