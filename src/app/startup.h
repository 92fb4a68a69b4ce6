#pragma once

#include <QString>

class QApplication;
class Library;
struct VersionParts;

// Makes the calling thread the toolkit's main thread. Qt takes the first
// thread that asks for its thread data as the main one, so main() must call
// this before it starts any thread that may touch Qt before the application
// object exists; else the application could lose its event loop to it.
void claimMainThread();

// Registers the window's resources and the texts compiled in: nothing else
// pulls the window's out of the static archive.
void initResources();

// "major.minor.build.revision" in base 10.
QString versionString(const VersionParts &p_Parts);

// The version recorded in the executable at p_Path; a null string when
// it cannot be read.
QString executableVersion(const QString &p_Path);

// Name, version, organisation and desktop file name of the application.
void setApplicationNames(const QString &p_Version);
// The window icon of every window of the application.
void setApplicationIcon();
// Both.
void setApplicationIdentity(const QString &p_Version);

// What comes before the first window once the application object exists:
// the names, the interface's translation, and every window's scale for the
// desktop's font.
void prepareApplication(QApplication &p_App, const QString &p_Version);

// Everything main() does once the application object exists: the above,
// the main window with the texts of p_Library
// showing text p_Text, the event loop. Returns the loop's exit code.
int runApplication(QApplication &p_App, Library &p_Library, int p_Text);
