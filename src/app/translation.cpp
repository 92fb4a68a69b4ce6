#include "app/translation.h"

#include "data/library.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocale>
#include <QTranslator>

#include <memory>

// Outside any namespace, as the resource's registration requires.
static void initTranslationResources()
{
    Q_INIT_RESOURCE(translations);
}

namespace {

const QString catalogueFolder = QStringLiteral(":/translations/");

bool hasCatalogue(const QString &p_Code)
{
    initTranslationResources();
    return QFile::exists(catalogueFolder + QLatin1String("veridane_") + p_Code + QLatin1String(".qm"));
}

bool installCatalogue(QCoreApplication &p_App, const QString &p_Name)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(p_Name, catalogueFolder))
        return false;
    translator->setParent(&p_App);
    return QCoreApplication::installTranslator(translator.release());
}

} // namespace

QString interfaceLanguage(const QStringList &p_Languages)
{
    const QString english = QStringLiteral("en");
    for (const QString &language : p_Languages) {
        const QString code = languageOf(language);
        if (code == english || hasCatalogue(code))
            return code;
    }
    return english;
}

bool installInterfaceTranslation(QCoreApplication &p_App, const QString &p_Language)
{
    // Numbers too are written as the interface's language writes them.
    QLocale::setDefault(QLocale(p_Language));
    if (p_Language == QLatin1String("en") || !hasCatalogue(p_Language)) {
        // English takes from its catalogue only the plural forms.
        installCatalogue(p_App, QStringLiteral("veridane_en"));
        return false;
    }
    // The one installed last is asked first: the program's own may overrule Qt's.
    const QString suffix = QLatin1Char('_') + p_Language;
    const bool toolkit = installCatalogue(p_App, QLatin1String("qtbase") + suffix);
    return installCatalogue(p_App, QLatin1String("veridane") + suffix) && toolkit;
}

bool installInterfaceTranslation(QCoreApplication &p_App)
{
    return installInterfaceTranslation(p_App, interfaceLanguage(QLocale::system().uiLanguages()));
}
