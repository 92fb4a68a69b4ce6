// Replays the search fuzzer's seeds and every input it ever found through the
// same comparison with QRegExp.
#include "replay.h"
#include "searchharness.h"

int main(int argc, char *argv[])
{
    return replayFolders(argc, argv, checkSearchPattern);
}
