// libFuzzer entry point for the search's pattern translation.
#include "searchharness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkSearchPattern(data, size);
    return 0;
}
