#pragma once

#include <future>

// Loads the system's font configuration (its files, its font list and caches)
// on a thread of its own. The toolkit loads it when the first widget asks for
// a font, and on the GUI thread that is much of what the first frame waits
// for. Ready at once where fontconfig is not what finds the fonts.
std::shared_future<void> loadFontConfigurationSoon();
