/*
 * Tests the choice of the interface language and of the first text, and whether the Spanish
 * interface is complete. The choice is tested on plain lists of languages and again in a probe
 * process started under different locale settings. For the interface, initTestCase records the
 * forms' English texts under keys, installs the Spanish catalogues and only then makes the window
 * that the form and menu tests read. That order matters, since the later tests compare the new
 * window with the recorded texts. The catalogue files are also read directly, as they are and
 * after a refresh by lupdate.
 */
#include "app/startup.h"
#include "app/translation.h"
#include "data/library.h"
#include "ui/window/aboutdialog.h"
#include "ui/window/mainwindow.h"
#include "ui/readertesting.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// Every text a person can read or hear from the window p_Top and the widgets
// in it, as "prefix:object.property" → text; empty ones are left out.
using Texts = QMap<QString, QString>;

// Adds a text without losing an earlier one of the same key. Widgets may lack a name or share one,
// so a second "main:.toolTip" is stored as "main:.toolTip#2" and a third as "#3". The numbers
// follow the order of the calls, so two collections match only if the widgets are visited in the
// same order.
void addText(Texts &p_Texts, const QString &p_Key, const QString &p_Text)
{
    if (p_Text.isEmpty())
        return;
    QString key = p_Key;
    for (int n = 2; p_Texts.contains(key); ++n)
        key = p_Key + QLatin1Char('#') + QString::number(n);
    p_Texts.insert(key, p_Text);
}

void addWidgetTexts(Texts &p_Texts, const QString &p_Prefix, const QWidget *p_Widget)
{
    const QString at = p_Prefix + p_Widget->objectName() + QLatin1Char('.');
    // A title is shown only on a window, so one set on a child widget doesn't count.
    if (p_Widget->isWindow())
        addText(p_Texts, at + QLatin1String("windowTitle"), p_Widget->windowTitle());
    addText(p_Texts, at + QLatin1String("toolTip"), p_Widget->toolTip());
    addText(p_Texts, at + QLatin1String("statusTip"), p_Widget->statusTip());
    addText(p_Texts, at + QLatin1String("whatsThis"), p_Widget->whatsThis());
    addText(p_Texts, at + QLatin1String("accessibleName"), p_Widget->accessibleName());
    addText(p_Texts, at + QLatin1String("accessibleDescription"), p_Widget->accessibleDescription());
    // Read by name, as the widget classes differ in which of these they have. A missing property
    // gives an invalid value, hence an empty string, which addText drops.
    for (const char *property : {"text", "placeholderText", "title"})
        addText(p_Texts, at + QLatin1String(property), p_Widget->property(property).toString());
    for (const QAction *action : p_Widget->actions()) {
        addText(p_Texts, at + QLatin1String("action.text"), action->text());
        addText(p_Texts, at + QLatin1String("action.toolTip"), action->toolTip());
    }
}

// The prefix keeps the two forms apart in one map: both have a close_button, which is "Exit" in
// the main window and "Close" in the about dialog.
Texts textsOf(const QString &p_Prefix, const QWidget &p_Top)
{
    Texts texts;
    addWidgetTexts(texts, p_Prefix, &p_Top);
    // The search goes down through all descendants, which includes a dialog whose parent is p_Top.
    for (const QWidget *widget : p_Top.findChildren<QWidget *>()) {
        if (widget->window() == &p_Top) // not a dialog or menu of its own
            addWidgetTexts(texts, p_Prefix, widget);
    }
    return texts;
}

// Texts that are the same in every language: names, the maker's site, the
// verse in the text's own language, and the title start-up replaces.
const char *const untranslated[] = {
    "main:MainWindow.windowTitle", "main:title_label.text", "main:label_4.text",
    "main:name_edit.text", "main:text_label.text", "main:place_edit.text",
    "about:name_label.text", "about:version_label.text", "about:label_2.text",
};

// Compares whole keys, so a numbered one such as "main:label_4.text#2" does not count as listed.
bool isUntranslated(const QString &p_Key)
{
    for (const char *key : untranslated) {
        if (p_Key == QLatin1String(key))
            return true;
    }
    return false;
}

// What keeps a catalogue from being complete: messages lupdate marks
// unfinished, obsolete or vanished, and empty translations.
QStringList catalogueFaults(const QString &p_Path, int &p_Messages)
{
    // The list of faults is empty for a complete catalogue but also for one without messages.
    // p_Messages lets the caller tell them apart; it is counted up from the value passed in.
    QFile file(p_Path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("cannot read ") + p_Path};
    QStringList faults;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The name is a view into the reader's data, so it is compared before readElementText
        // moves the reader on.
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            // The context's name comes before its messages and a source before its translation, so
            // both variables still describe the translation reached next.
            context = xml.readElementText();
        } else if (name == QLatin1String("source")) {
            source = xml.readElementText();
            ++p_Messages;
        } else if (name == QLatin1String("translation")) {
            // Read before the element's text, because the attributes are gone once the reader
            // stands on the end tag.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // A plural's forms stand in elements of their own, all of them needed.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // A type alone is a fault even when a text is there: an unfinished "Exit" of
            // MainWindow is reported as MainWindow: "Exit" unfinished.
            if (!type.isEmpty() || text.trimmed().isEmpty())
                faults << context + QLatin1String(": \"") + source + QLatin1String("\" ")
                              + (type.isEmpty() ? QStringLiteral("untranslated") : type);
        }
    }
    // Broken XML ends the loop just as the end of the file does. Without this line a catalogue cut
    // off in the middle could pass with the messages read so far.
    if (xml.hasError())
        faults << p_Path + QLatin1String(": ") + xml.errorString();
    return faults;
}

QStringList catalogues()
{
    // Bare file names in a fixed order; the callers add the directory. A missing directory gives
    // an empty list, which initTestCase reports.
    return QDir(QStringLiteral(VERIDANE_TRANSLATIONS_DIR))
        .entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
}

// Texts as "id:language", the order kept.
QVector<TextInfo> textInfos(const QStringList &p_Texts)
{
    QVector<TextInfo> texts;
    // "rv1909:es" becomes the id rv1909 and the language es; the field between them stays empty.
    for (const QString &text : p_Texts)
        texts.append({text.section(QLatin1Char(':'), 0, 0), QString(), text.section(QLatin1Char(':'), 1)});
    return texts;
}

// The first text compiled in that is written in p_Language, if any.
QString firstCompiledIn(const QString &p_Language)
{
    // Where several texts share the language, the order of compiledInTexts decides.
    for (const TextInfo &text : compiledInTexts()) {
        if (text.language == p_Language)
            return text.id;
    }
    return QString();
}

// The text a Spanish or another reader sees first in this build, which may
// hold only some texts: the first in their language, else the first English
// one, else the first of all.
QString startTextFor(bool p_Spanish)
{
    QString id = p_Spanish ? firstCompiledIn(QStringLiteral("es")) : QString();
    if (id.isEmpty())
        id = firstCompiledIn(QStringLiteral("en"));
    // With only a Spanish text compiled in, an English reader finds no English one and gets the
    // first of all. At least one text must be compiled in, as constFirst needs an element.
    return id.isEmpty() ? compiledInTexts().constFirst().id : id;
}

// An environment with no locale setting but those of p_Settings ("LANG=C").
QProcessEnvironment localeEnvironment(const QStringList &p_Settings)
{
    // Starts from this process's environment, so that the probe keeps what else it needs to run,
    // such as its library paths.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // keys() returns a list of its own, so removing entries doesn't disturb the loop. A setting
    // left over from the desktop, LC_ALL above all, could otherwise outrank the one a row tests.
    for (const QString &name : environment.keys()) {
        if (name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE")
            || name.startsWith(QLatin1String("LC_")))
            environment.remove(name);
    }
    // Only the first equals sign separates name and value. "LANGUAGE=" therefore sets an empty
    // variable, which is not the same as leaving it out.
    for (const QString &setting : p_Settings)
        environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
    return environment;
}

} // namespace

class TranslationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void interfaceLanguage_data();
    void interfaceLanguage();
    void startText_data();
    void startText();
    void localeSettings_data();
    void localeSettings();
    void formTexts_data();
    void formTexts();
    void chooserCaption();
    void menus_data();
    void menus();
    void nothingLeftInEnglish();
    void cataloguesComplete_data();
    void cataloguesComplete();

private:
    QWidget *top(bool p_About) const;

    // The texts before translation, of both forms, by the keys of addWidgetTexts.
    Texts m_English;
    std::unique_ptr<MainWindow> m_Window; // made after the catalogues went in
};

// The forms' own texts are read before the Spanish catalogues are installed,
// whatever this process's locale asks for.
void TranslationTest::initTestCase()
{
    initResources();
    setApplicationIdentity(QStringLiteral("1.0.0.0"));
    {
        // This window and its dialog live only in this block, so they are gone before the
        // catalogues are installed.
        MainWindow window;
        const auto *about = new AboutDialog(&window);
        m_English = textsOf(QStringLiteral("main:"), window);
        // The prefixes differ, so the dialog's texts can't replace the window's.
        m_English.insert(textsOf(QStringLiteral("about:"), *about));
    }
    QVERIFY(installInterfaceTranslation(*qApp, QStringLiteral("es")));
    m_Window = std::make_unique<MainWindow>();
    // The window owns the dialog, and top finds it again among the window's children.
    new AboutDialog(m_Window.get());
    QVERIFY2(!catalogues().isEmpty(), VERIDANE_TRANSLATIONS_DIR " holds no catalogue");
}

// Either form of the Spanish window; both belong to m_Window, so callers must not delete what they
// get.
QWidget *TranslationTest::top(bool p_About) const
{
    if (p_About)
        return m_Window->findChild<AboutDialog *>();
    return m_Window.get();
}

void TranslationTest::interfaceLanguage_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("interface");
    const auto row = [](const char *p_Name, const QStringList &p_Languages, const char *p_Interface) {
        QTest::newRow(p_Name) << p_Languages << QString::fromLatin1(p_Interface);
    };
    // The list is in order of preference. The first entry in English or Spanish decides, whatever
    // its region, and other languages are passed over; with neither in the list the interface is
    // English.
    row("Spanish", {"es"}, "es");
    row("Spanish of Mexico", {"es-MX", "es"}, "es");
    row("Spanish of Latin America", {"es-419"}, "es");
    row("English of Britain", {"en-GB", "en"}, "en");
    row("Spanish, then English", {"es-ES", "en-US", "en"}, "es");
    row("English, then Spanish", {"en-US", "es-MX"}, "en");
    row("German, then Spanish", {"de-DE", "de", "es"}, "es");
    row("German, then English, then Spanish", {"de", "en", "es"}, "en");
    row("German only", {"de-DE", "de"}, "en");
    // Only the part before the hyphen is the language: Spain as the region does not make Catalan
    // or English into Spanish.
    row("Catalan of Spain", {"ca-ES"}, "en");
    row("English of Spain", {"en-ES", "es-ES"}, "en");
    row("C", {"C"}, "en");
    row("none", {}, "en");
}

void TranslationTest::interfaceLanguage()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, interface);
    // The :: is needed because the slot has the function's name.
    QCOMPARE(::interfaceLanguage(languages), interface);
}

void TranslationTest::startText_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("start");
    // Two English texts in one order here and in the other below, so the expected id shows that
    // the order of the texts decides between them.
    const QStringList all = {"kjv:en", "web:en", "rv1909:es"};
    const QStringList spanishFirst = {"rv1909:es", "web:en", "kjv:en"};
    const auto row = [](const char *p_Name, const QStringList &p_Texts, const QStringList &p_Languages,
                        const char *p_Start) {
        QTest::newRow(p_Name) << p_Texts << p_Languages << QString::fromLatin1(p_Start);
    };
    // The reader's languages are tried in order, each against the texts in order. If none matches,
    // the first English text is taken, and without an English one the first text.
    row("all, Spanish of Mexico", all, {"es-MX", "es"}, "rv1909");
    row("all, English of Britain", all, {"en-GB", "en"}, "kjv");
    row("all, German", all, {"de-DE", "de"}, "kjv");
    row("all, German, then Spanish", all, {"de", "es"}, "rv1909");
    row("all, English, then Spanish", all, {"en-US", "es"}, "kjv");
    row("all, Catalan of Spain", all, {"ca-ES"}, "kjv");
    row("all, C", all, {"C"}, "kjv");
    row("all, none", all, {}, "kjv");
    row("Spanish first, English", spanishFirst, {"en-US", "en"}, "web");
    // No German text is there, so the first English one is chosen although a Spanish one leads the
    // list.
    row("Spanish first, German", spanishFirst, {"de"}, "web");
    row("Spanish first, Spanish", spanishFirst, {"es-ES"}, "rv1909");
    row("KJV alone, Spanish", {"kjv:en"}, {"es-MX", "es"}, "kjv");
    row("RV1909 alone, English", {"rv1909:es"}, {"en-GB", "en"}, "rv1909");
    // Neither German nor English is there, which leaves the first text.
    row("RV1909 alone, German", {"rv1909:es"}, {"de"}, "rv1909");
}

void TranslationTest::startText()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, languages);
    QFETCH(QString, start);
    const QVector<TextInfo> infos = textInfos(texts);
    const int index = ::startText(infos, languages);
    // Checked before infos.at, which must not be given an index outside the list.
    QVERIFY2(index >= 0 && index < infos.size(), qPrintable(QString::number(index)));
    QCOMPARE(infos.at(index).id, start);
}

void TranslationTest::localeSettings_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<bool>("spanish");
    const auto row = [](const char *p_Name, const QStringList &p_Settings, bool p_Spanish) {
        QTest::newRow(p_Name) << p_Settings << p_Spanish;
    };
    // LANGUAGE outranks LC_ALL, which outranks LC_MESSAGES, which outranks LANG. The rows set the
    // stronger variable against a weaker one that asks for another language.
    row("nothing set", {}, false);
    row("LANG=C", {"LANG=C"}, false);
    row("LANG=C.UTF-8", {"LANG=C.UTF-8"}, false);
    row("LANG=es", {"LANG=es"}, true);
    row("LANG=es_ES.UTF-8", {"LANG=es_ES.UTF-8"}, true);
    row("LANG=es_MX.UTF-8", {"LANG=es_MX.UTF-8"}, true);
    row("LANG=en_GB.UTF-8", {"LANG=en_GB.UTF-8"}, false);
    row("LANG=de_DE.UTF-8", {"LANG=de_DE.UTF-8"}, false);
    row("LC_MESSAGES over LANG, Spanish", {"LC_MESSAGES=es_MX.UTF-8", "LANG=en_GB.UTF-8"}, true);
    row("LC_MESSAGES over LANG, English", {"LC_MESSAGES=en_GB.UTF-8", "LANG=es_ES.UTF-8"}, false);
    row("LC_ALL over LC_MESSAGES, Spanish", {"LC_ALL=es_ES.UTF-8", "LC_MESSAGES=en_GB.UTF-8"}, true);
    row("LC_ALL over LANG, C", {"LC_ALL=C", "LANG=es_ES.UTF-8"}, false);
    row("LC_ALL over LANG, English", {"LC_ALL=en_GB.UTF-8", "LANG=es_ES.UTF-8"}, false);
    row("LANGUAGE=en over LANG", {"LANGUAGE=en", "LANG=es_ES.UTF-8"}, false);
    row("LANGUAGE=es over LANG", {"LANGUAGE=es", "LANG=en_GB.UTF-8"}, true);
    row("LANGUAGE=es_MX:en over LC_ALL", {"LANGUAGE=es_MX:en", "LC_ALL=de_DE.UTF-8"}, true);
    row("LANGUAGE=de:es", {"LANGUAGE=de:es", "LANG=de_DE.UTF-8"}, true);
    row("LANGUAGE=de:en:es", {"LANGUAGE=de:en:es", "LANG=es_ES.UTF-8"}, false);
    // LANGUAGE replaces the weaker settings and is not put in front of them: French and German
    // have no catalogue, and the interface is English although LANG asks for Spanish.
    row("LANGUAGE=fr:de over LANG", {"LANGUAGE=fr:de", "LANG=es_ES.UTF-8"}, false);
    // An empty LANGUAGE counts as not set, so LANG decides.
    row("LANGUAGE empty", {"LANGUAGE=", "LANG=es_ES.UTF-8"}, true);
}

// The program's start under each setting, as a process of its own: the
// desktop's languages are read once per process.
void TranslationTest::localeSettings()
{
    QFETCH(QStringList, settings);
    QFETCH(bool, spanish);
    QProcess probe;
    probe.setProcessEnvironment(localeEnvironment(settings));
    probe.start(QStringLiteral(VERIDANE_LOCALE_PROBE_PATH), QStringList());
    // Also false if the probe could not be started, in which case errorString tells why.
    QVERIFY2(probe.waitForFinished(30000), qPrintable(probe.errorString()));
    QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0,
             probe.readAllStandardError().constData());
    // The probe ends its last line with a newline too, so its four lines split into five pieces,
    // the last of them empty. That is the QString() at the end of the expected list.
    const QStringList shown = QString::fromUtf8(probe.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The probe removes the ampersand from the program's text but not from Qt's, so only the copy
    // entry is expected with one.
    const QStringList expected = {spanish ? "es" : "en", spanish ? "Explorar:" : "Browse:",
                                  spanish ? "&Copiar" : "&Copy", startTextFor(spanish), QString()};
    QCOMPARE(shown, expected);
}

void TranslationTest::formTexts_data()
{
    QTest::addColumn<bool>("about");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("spanish");

    const auto row = [](const char *p_Name, bool p_About, const char *p_Object, const char *p_Property,
                        const char *p_English, const char *p_Spanish) {
        // Read as UTF-8 because of the accented letters in the Spanish column.
        QTest::newRow(p_Name) << p_About << QString::fromUtf8(p_Object) << QString::fromUtf8(p_Property)
                              << QString::fromUtf8(p_English) << QString::fromUtf8(p_Spanish);
    };
    // Tool tip, name and description are separate properties, so each has a row: a form can have
    // one translated and another forgotten.
    row("minimize, tool tip", false, "minimize_button", "toolTip", "Minimize", "Minimizar");
    row("minimize, name", false, "minimize_button", "accessibleName", "Minimize", "Minimizar");
    row("minimize, description", false, "minimize_button", "accessibleDescription", "Minimize", "Minimizar");
    row("exit, tool tip", false, "close_button", "toolTip", "Exit", "Salir");
    row("exit, name", false, "close_button", "accessibleName", "Exit", "Salir");
    row("exit, description", false, "close_button", "accessibleDescription", "Exit", "Salir");
    row("about, tool tip", false, "help_button", "toolTip", "About...", "Acerca de...");
    row("about, name", false, "help_button", "accessibleName", "About", "Acerca de");
    row("about, description", false, "help_button", "accessibleDescription", "About...", "Acerca de...");
    row("bookmark, tool tip", false, "bookmark_icon", "toolTip", "Make bookmark", "Crear marcador");
    // The ampersand marks the letter that works with Alt, which moves from B to E with the
    // translation.
    row("browse label", false, "label", "text", "&Browse:", "&Explorar:");
    row("books list", false, "book_box", "accessibleName", "Books", "Libros");
    row("chapter tree", false, "contents_list", "accessibleName", "Chapters and verses",
        "Capítulos y versículos");
    row("search label", false, "label_2", "text", "Search", "Buscar");
    row("hit tree", false, "found_tree", "accessibleName", "Search hits", "Resultados de la búsqueda");
    row("verse page", false, "scrollArea", "accessibleName", "Verse", "Versículo");
    // The tool tip names the shortcut and its key is translated as well; the description below
    // leaves it out.
    row("previous, tool tip", false, "prev_button", "toolTip", "Previous verse (Alt+Up)",
        "Versículo anterior (Alt+Arriba)");
    row("previous, name", false, "prev_button", "accessibleName", "Previous", "Anterior");
    row("previous, description", false, "prev_button", "accessibleDescription", "Previous verse",
        "Versículo anterior");
    row("next, tool tip", false, "next_button", "toolTip", "Next verse (Alt+Down)",
        "Versículo siguiente (Alt+Abajo)");
    row("next, name", false, "next_button", "accessibleName", "Next", "Siguiente");
    row("next, description", false, "next_button", "accessibleDescription", "Next verse",
        "Versículo siguiente");
    row("text chooser, name", false, "text_box", "accessibleName", "Text", "Texto");
    // Here the object is the form itself, not a widget in it.
    row("about dialog, title", true, "AboutDialog", "windowTitle", "About...", "Acerca de...");
    row("about dialog, close", true, "close_button", "text", "Close", "Cerrar");
}

void TranslationTest::formTexts()
{
    QFETCH(bool, about);
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QString, english);
    QFETCH(QString, spanish);
    QWidget *form = top(about);
    // findChild looks only below the form, so the form's own name is compared first.
    QWidget *widget = form->objectName() == object ? form : form->findChild<QWidget *>(object);
    QVERIFY2(widget != nullptr, qPrintable(object));
    // Must be put together exactly as addWidgetTexts does it, or the recorded English text isn't
    // found and comes back empty.
    const QString key = (about ? "about:" : "main:") + object + QLatin1Char('.') + property;
    // Checking the English text too shows that the row names the right widget and property.
    QCOMPARE(m_English.value(key), english);
    QCOMPARE(widget->property(qPrintable(property)).toString(), spanish);
}

// The chooser's caption keeps Alt+T in Spanish.
void TranslationTest::chooserCaption()
{
    const auto *chooser = m_Window->findChild<QComboBox *>(QStringLiteral("text_box"));
    QVERIFY(chooser != nullptr);
    const QLabel *caption = nullptr;
    // The caption is found through the chooser it is the buddy of, so the test doesn't depend on
    // the label's name; that name is then used to look up the English text.
    for (const QLabel *label : m_Window->findChildren<QLabel *>()) {
        if (label->buddy() == chooser)
            caption = label;
    }
    QVERIFY(caption != nullptr);
    QCOMPARE(m_English.value(QLatin1String("main:") + caption->objectName() + QLatin1String(".text")),
             QStringLiteral("&Text:"));
    QCOMPARE(caption->text(), QStringLiteral("&Texto:"));
}

void TranslationTest::menus_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("spanish");
    // The program's own entries carry no ampersand, while the one from Qt's catalogue does.
    QTest::newRow("chapter tree") << "contents_list" << "Copiar";
    QTest::newRow("verse page") << "text_label" << "Copiar";
    QTest::newRow("search field, Qt's own") << "search_edit" << "&Copiar";
}

// The program's menus are read while open; in Qt's own menu for a line edit,
// the copy action is the one that names the copy key after a tab.
void TranslationTest::menus()
{
    QFETCH(QString, object);
    QFETCH(QString, spanish);
    QStringList offered;
    // The kind of widget found under the name decides how its menu is reached: a line edit builds
    // its menu on request, the tree and the label open theirs on an event.
    if (auto *field = m_Window->findChild<QLineEdit *>(object)) {
        // The caller owns the menu that Qt makes here, so the pointer deletes it.
        const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
        const QString key =
            QLatin1Char('\t') + QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText);
        for (const QAction *action : menu->actions()) {
            // With Ctrl+C as the copy key, "&Copiar\tCtrl+C" ends with the tab and the key and is
            // cut to "&Copiar".
            if (action->text().endsWith(key))
                offered << action->text().chopped(key.size());
        }
    } else if (auto *tree = m_Window->findChild<QTreeWidget *>(object)) {
        QVERIFY(tree->topLevelItemCount() > 0);
        // Set up before the event is sent, so that it is ready when the menu opens; the entries it
        // noted are read afterwards.
        const auto opened = chooseFirstInNextMenu(this);
        // The item's rectangle is given in the viewport's coordinates, so the event goes to the
        // viewport and the global point is mapped from there.
        const QPoint at = tree->visualItemRect(tree->topLevelItem(0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &event);
        offered = *opened;
    } else {
        auto *page = m_Window->findChild<QLabel *>(object);
        QVERIFY(page != nullptr);
        const auto opened = chooseFirstInNextMenu(this);
        const QPoint at = page->rect().center();
        // Sent as if from the keyboard, where the tree's menu was asked for with the mouse.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, page->mapToGlobal(at));
        QApplication::sendEvent(page, &event);
        // mid gives an empty list if no menu was seen, so the comparison fails instead of an
        // element being read that isn't there.
        offered = opened->mid(0, 1); // copying; the views' entries follow
    }
    // The whole list is compared: the chapter tree's menu must hold this entry and no other, and a
    // missing copy entry leaves the list empty and fails too.
    QCOMPARE(offered, QStringList(spanish));
}

// Each text the forms showed before the catalogues went in now differs,
// unless it is a name.
void TranslationTest::nothingLeftInEnglish()
{
    Texts now = textsOf(QStringLiteral("main:"), *top(false));
    now.insert(textsOf(QStringLiteral("about:"), *top(true)));
    // Compared first because value() returns an empty string for a missing key. That would differ
    // from the English text, and a text that had vanished would pass as translated.
    QCOMPARE(now.keys(), m_English.keys());
    for (auto it = m_English.constBegin(); it != m_English.constEnd(); ++it) {
        const QString shown = now.value(it.key());
        // A listed name must stay exactly as it was, so a text that does get translated can't
        // remain in the list unnoticed.
        if (isUntranslated(it.key()))
            QCOMPARE(shown, it.value());
        else
            QVERIFY2(shown != it.value(),
                     qPrintable(it.key() + QLatin1String(" is still \"") + shown + QLatin1Char('"')));
    }
}

void TranslationTest::cataloguesComplete_data()
{
    QTest::addColumn<QString>("catalogue");
    QTest::addColumn<bool>("refresh");
    for (const QString &name : catalogues()) {
        // The first row reads the file as it stands, the second also finds texts that changed in
        // the sources since the catalogue was last updated.
        QTest::newRow(qPrintable(name + QLatin1String(", as committed"))) << name << false;
        QTest::newRow(qPrintable(name + QLatin1String(", refreshed from the sources"))) << name << true;
    }
}

// Refreshed by lupdate from the sources and the configured forms, a catalogue
// shows a new text as unfinished and one no longer used as vanished.
void TranslationTest::cataloguesComplete()
{
    QFETCH(QString, catalogue);
    QFETCH(bool, refresh);
    QString path = QDir(QStringLiteral(VERIDANE_TRANSLATIONS_DIR)).filePath(catalogue);
    // Declared outside the block because the refreshed copy is read after it; the directory and
    // the copy are removed when the test ends.
    QTemporaryDir dir;
    if (refresh) {
        QVERIFY(dir.isValid());
        // lupdate writes its result into the catalogue it is given, so it gets a copy and the one
        // in the source tree stays unchanged.
        const QString copy = dir.filePath(catalogue);
        QVERIFY(QFile::copy(path, copy));
        path = copy;
        QProcess lupdate;
        // Error output is merged in, so the message of a failed run shows both.
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        lupdate.start(QStringLiteral(VERIDANE_LUPDATE_PATH),
                      {QStringLiteral(VERIDANE_SOURCE_DIR), QStringLiteral(VERIDANE_FORM_DIR),
                       QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-ts"), copy});
        QVERIFY2(lupdate.waitForFinished(60000), qPrintable(lupdate.errorString()));
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
                 lupdate.readAll().constData());
    }
    int messages = 0;
    const QStringList faults = catalogueFaults(path, messages);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1String("; "))));
    // A file without messages has no faults either, so at least one must have been counted.
    QVERIFY(messages > 0);
}

QTEST_MAIN(TranslationTest)
#include "tst_translation.moc"
