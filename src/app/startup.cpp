#include "app/startup.h"

#include "app/translation.h"
#include "app/versionreader.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QIcon>
#include <QTime>

#include <cstdlib>
#include <string>

void initResources()
{
    Q_INIT_RESOURCE(veridane);
    Q_INIT_RESOURCE(scripture);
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
    if (!readFileVersion(path.c_str(), parts))
        return QString();
    return versionString(parts);
}

void setApplicationIdentity(const QString &p_Version)
{
    QCoreApplication::setApplicationName(QStringLiteral("Veridane"));
    QCoreApplication::setApplicationVersion(p_Version);
    QCoreApplication::setOrganizationName(QStringLiteral("Quenmark"));
    QCoreApplication::setOrganizationDomain(QStringLiteral(VERIDANE_SITE_HOST));
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral("://images/main_icon.ico")));
    // The installed desktop entry's id; Wayland takes it as the window's app_id.
    QGuiApplication::setDesktopFileName(QStringLiteral(VERIDANE_APP_ID));
}

int runApplication(QApplication &p_App)
{
    initResources();
    const QString version = executableVersion(QCoreApplication::applicationFilePath());
    // Only the toolkit draws random numbers; an invalid clock gives -1, as unsigned.
    std::srand(static_cast<unsigned>(QTime::currentTime().msec()));
    setApplicationIdentity(version);
    installInterfaceTranslation(p_App);
    MainWindow window;
    window.setWindowTitle(QCoreApplication::applicationName());
    window.show();
    return p_App.exec();
}
