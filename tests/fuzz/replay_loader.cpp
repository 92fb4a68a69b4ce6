// Replays the loader fuzzer's seeds and every input it ever found through the
// loader checks.
#include "loaderharness.h"
#include "replay.h"

int main(int argc, char *argv[])
{
    startHarness(&argc, &argv);
    return replayFolders(argc, argv, checkDataFile);
}
