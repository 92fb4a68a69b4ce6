#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The interface's language for a user whose languages, most wanted first, are
// p_Languages ("es-MX", "en-GB", "de", "C", as QLocale::uiLanguages() gives
// them): the first of them the interface is written in ("en", or one whose
// catalogue is compiled in, as "es"); failing that, "en".
QString interfaceLanguage(const QStringList &p_Languages);

// Installs the program's catalogue for p_Language and Qt's own, both owned by
// p_App, and writes numbers as p_Language does. English, the sources'
// language, takes only its plural forms. Returns whether the catalogues of
// another language were installed.
bool installInterfaceTranslation(QCoreApplication &p_App, const QString &p_Language);

// The same for the desktop's languages.
bool installInterfaceTranslation(QCoreApplication &p_App);
