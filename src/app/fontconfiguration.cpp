#include "app/fontconfiguration.h"

#ifdef VERIDANE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

std::shared_future<void> loadFontConfigurationSoon()
{
#ifdef VERIDANE_FONTCONFIG
    // The toolkit finds this same configuration loaded, as fontconfig keeps
    // one per process.
    return std::async(std::launch::async, [] { FcInit(); }).share();
#else
    std::promise<void> ready;
    ready.set_value();
    return ready.get_future().share();
#endif
}
