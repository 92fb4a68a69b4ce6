#include "app/scaling.h"
#include "app/startup.h"
#include "app/versionrecord.h"
#include "data/scripturereader.h"

#include <QApplication>

// The file version that readFileVersion finds in this executable.
__attribute__((used, section(VERIDANE_VERSION_SECTION)))
static const VersionRecord::Record fileVersion = VersionRecord::makeRecord(
    VERIDANE_VERSION_MAJOR, VERIDANE_VERSION_MINOR,
    VERIDANE_VERSION_PATCH, VERIDANE_VERSION_TWEAK);

int main(int argc, char *argv[])
{
    enableHighDpiScaling();
    initResources();
    // The text is inflated and scanned on a thread of its own from the start,
    // while the toolkit starts and the window is built.
    ScriptureReader scripture(compiledInScriptureFolder());
    QApplication app(argc, argv);
    return runApplication(app, scripture);
}
