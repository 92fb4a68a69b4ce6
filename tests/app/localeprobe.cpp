// Starts as the program does under the environment it is given and prints,
// a line each: the interface language, a text of the program's catalogue and
// one of Qt's as they are shown, and the id of the text shown first.
#include "app/translation.h"
#include "data/library.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    installInterfaceTranslation(app);
    const QStringList languages = QLocale::system().uiLanguages();
    const QVector<TextInfo> texts = compiledInTexts();
    const QStringList lines = {interfaceLanguage(languages),
                               QCoreApplication::translate("MainWindow", "&Browse:").remove(QLatin1Char('&')),
                               QCoreApplication::translate("QLineEdit", "&Copy"),
                               texts.at(startText(texts, languages)).id};
    std::fputs(qUtf8Printable(lines.join(QLatin1Char('\n')) + QLatin1Char('\n')), stdout);
    return 0;
}
