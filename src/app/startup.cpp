/*
 * Holds the steps of start-up on both sides of the application object's creation. Claiming the
 * thread and registering the resources need no application; runApplication then reads the version
 * from the executable's own file, sets names, translation and scale, and only after these builds
 * the window. The icon waits until the first frame is up.
 */
#include "app/startup.h"

#include "app/scaling.h"
#include "app/translation.h"
#include "app/versionreader.h"
#include "data/library.h"
#include "ui/window/firstframe.h"
#include "ui/window/mainwindow.h"

#include <QApplication>
#include <QIcon>
#include <QThread>
#include <QTime>

#include <cstdlib>
#include <string>

void claimMainThread()
{
    // Qt takes the first thread that asks for its thread data as the main one, so this has to come
    // before another thread uses Qt.
    QThread::currentThread();
}

void initResources()
{
    Q_INIT_RESOURCE(veridane);
    Q_INIT_RESOURCE(unpackedbook);
    initCompiledInTexts();
}

QString versionString(const VersionParts &p_Parts)
{
    return QString::number(p_Parts.major, 10) + QLatin1Char('.')
           + QString::number(p_Parts.minor, 10) + QLatin1Char('.')
           + QString::number(p_Parts.build, 10) + QLatin1Char('.')
           + QString::number(p_Parts.revision, 10);
}

QString executableVersion(const QString &p_Path)
{
    const std::wstring path = p_Path.toStdWString();
    VersionParts parts;
    // A failed read is not fatal: the null string goes on as the application's version.
    if (!readFileVersion(path.c_str(), parts))
        return QString();
    return versionString(parts);
}

void setApplicationNames(const QString &p_Version)
{
    QCoreApplication::setApplicationName(QStringLiteral("Veridane"));
    QCoreApplication::setApplicationVersion(p_Version);
    QCoreApplication::setOrganizationName(QStringLiteral("Quenmark"));
    QCoreApplication::setOrganizationDomain(QStringLiteral(VERIDANE_SITE_HOST));
    // The installed desktop entry's id; Wayland takes it as the window's app_id.
    QGuiApplication::setDesktopFileName(QStringLiteral(VERIDANE_APP_ID));
}

void setApplicationIcon()
{
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral("://images/main_icon.ico")));
}

// Does both steps at once, where runApplication takes them apart to put the icon off.
void setApplicationIdentity(const QString &p_Version)
{
    setApplicationNames(p_Version);
    setApplicationIcon();
}

void prepareApplication(QApplication &p_App, const QString &p_Version)
{
    setApplicationNames(p_Version);
    installInterfaceTranslation(p_App);
    followDesktopFont(MainWindow::bookSize);
}

int runApplication(QApplication &p_App, Library &p_Library, int p_Text)
{
    const QString version = executableVersion(QCoreApplication::applicationFilePath());
    // Only the toolkit draws random numbers; an invalid clock gives -1, as unsigned.
    std::srand(static_cast<unsigned>(QTime::currentTime().msec()));
    prepareApplication(p_App, version);
    // Destroyed on return, while the caller's p_App and p_Library still exist.
    MainWindow window(p_Library, p_Text);
    window.setWindowTitle(QCoreApplication::applicationName());
    window.show();
    // The icon file's eight drawings are decoded once the window is up: only
    // a task bar or a window switcher shows them.
    afterFirstFrame(&window, [] { setApplicationIcon(); });
    return p_App.exec();
}
