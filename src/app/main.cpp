#include "app/scaling.h"
#include "app/startup.h"
#include "app/versionrecord.h"

#include <QApplication>

// The file version that readFileVersion finds in this executable.
__attribute__((used, section(VERIDANE_VERSION_SECTION)))
static const VersionRecord::Record fileVersion = VersionRecord::makeRecord(
    VERIDANE_VERSION_MAJOR, VERIDANE_VERSION_MINOR,
    VERIDANE_VERSION_PATCH, VERIDANE_VERSION_TWEAK);

int main(int argc, char *argv[])
{
    enableHighDpiScaling();
    QApplication app(argc, argv);
    return runApplication(app);
}
