#include "app/fontconfiguration.h"
#include "app/scaling.h"
#include "app/startup.h"
#include "app/versionrecord.h"
#include "data/library.h"

#include <QApplication>
#include <QLocale>

// The file version that readFileVersion finds in this executable.
__attribute__((used, section(VERIDANE_VERSION_SECTION)))
static const VersionRecord::Record fileVersion = VersionRecord::makeRecord(
    VERIDANE_VERSION_MAJOR, VERIDANE_VERSION_MINOR,
    VERIDANE_VERSION_PATCH, VERIDANE_VERSION_TWEAK);

int main(int argc, char *argv[])
{
    claimMainThread();
    enableHighDpiScaling();
    initResources();
    // While the toolkit starts and the window is built, a second thread loads
    // the font configuration, which the first widget needs, then reads the
    // text shown first; one after the other, so that they never compete with
    // the window. The other texts are read after the first frame.
    const std::shared_future<void> fonts = loadFontConfigurationSoon();
    Library library;
    const int text = startText(library.infos(), QLocale::system().uiLanguages());
    library.readSoon(text, fonts);
    QApplication app(argc, argv);
    // Asked for before it is loaded, the configuration would be loaded twice.
    fonts.wait();
    return runApplication(app, library, text);
}
