#include "app/translation.h"

#include <QCoreApplication>
#include <QString>
#include <QTranslator>

#include <memory>

#ifdef VERIDANE_INTERFACE_TRANSLATED

// Outside any namespace, as the resource's registration requires.
static void initTranslationResources()
{
    Q_INIT_RESOURCE(translations);
}

static bool installCatalogue(QCoreApplication &p_App, const QString &p_Name)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(p_Name, QStringLiteral(":/translations")))
        return false;
    translator->setParent(&p_App);
    return QCoreApplication::installTranslator(translator.release());
}

bool installInterfaceTranslation(QCoreApplication &p_App)
{
    initTranslationResources();
    // The one installed last is asked first: the program's own may overrule Qt's.
    const bool toolkit = installCatalogue(p_App, QStringLiteral("qtbase"));
    return installCatalogue(p_App, QStringLiteral("veridane")) && toolkit;
}

#else

bool installInterfaceTranslation(QCoreApplication &)
{
    return false;
}

#endif
