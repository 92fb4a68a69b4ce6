#include "app/startup.h"
#include "app/translation.h"
#include "ui/aboutdialog.h"
#include "ui/mainwindow.h"
#include "ui/readertesting.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// The language of the text compiled in, which the interface follows.
bool translatedBuild()
{
    return QLatin1String(VERIDANE_TEXT_LANGUAGE) != QLatin1String("en");
}

// Every text a person can read or hear from the window p_Top and the widgets
// in it, as "prefix:object.property" → text; empty ones are left out.
using Texts = QMap<QString, QString>;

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
    if (p_Widget->isWindow())
        addText(p_Texts, at + QLatin1String("windowTitle"), p_Widget->windowTitle());
    addText(p_Texts, at + QLatin1String("toolTip"), p_Widget->toolTip());
    addText(p_Texts, at + QLatin1String("statusTip"), p_Widget->statusTip());
    addText(p_Texts, at + QLatin1String("whatsThis"), p_Widget->whatsThis());
    addText(p_Texts, at + QLatin1String("accessibleName"), p_Widget->accessibleName());
    addText(p_Texts, at + QLatin1String("accessibleDescription"), p_Widget->accessibleDescription());
    for (const char *property : {"text", "placeholderText", "title"})
        addText(p_Texts, at + QLatin1String(property), p_Widget->property(property).toString());
    for (const QAction *action : p_Widget->actions()) {
        addText(p_Texts, at + QLatin1String("action.text"), action->text());
        addText(p_Texts, at + QLatin1String("action.toolTip"), action->toolTip());
    }
}

Texts textsOf(const QString &p_Prefix, const QWidget &p_Top)
{
    Texts texts;
    addWidgetTexts(texts, p_Prefix, &p_Top);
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
    "main:name_edit.text", "main:text_label.text",
    "about:name_label.text", "about:version_label.text", "about:label_2.text",
};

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
        const auto name = xml.name();
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("source")) {
            source = xml.readElementText();
            ++p_Messages;
        } else if (name == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString text = xml.readElementText();
            if (!type.isEmpty() || text.isEmpty())
                faults << context + QLatin1String(": \"") + source + QLatin1String("\" ")
                              + (type.isEmpty() ? QStringLiteral("untranslated") : type);
        }
    }
    if (xml.hasError())
        faults << p_Path + QLatin1String(": ") + xml.errorString();
    return faults;
}

QStringList catalogues()
{
    return QDir(QStringLiteral(VERIDANE_TRANSLATIONS_DIR))
        .entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name);
}

} // namespace

class TranslationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void installsForTheTextsLanguage();
    void formTexts_data();
    void formTexts();
    void menus_data();
    void menus();
    void nothingLeftInEnglish();
    void cataloguesComplete_data();
    void cataloguesComplete();

private:
    QWidget *top(bool p_About) const;

    Texts m_English;
    bool m_Installed = false;
    std::unique_ptr<MainWindow> m_Window; // made after the catalogues went in
};

// The forms' own texts are read before any catalogue is installed.
void TranslationTest::initTestCase()
{
    initResources();
    setApplicationIdentity(QStringLiteral("1.0.0.0"));
    {
        MainWindow window;
        const auto *about = new AboutDialog(&window);
        m_English = textsOf(QStringLiteral("main:"), window);
        m_English.insert(textsOf(QStringLiteral("about:"), *about));
    }
    m_Installed = installInterfaceTranslation(*qApp);
    m_Window = std::make_unique<MainWindow>();
    new AboutDialog(m_Window.get());
    QVERIFY2(!catalogues().isEmpty(), VERIDANE_TRANSLATIONS_DIR " holds no catalogue");
}

QWidget *TranslationTest::top(bool p_About) const
{
    if (p_About)
        return m_Window->findChild<AboutDialog *>();
    return m_Window.get();
}

void TranslationTest::installsForTheTextsLanguage()
{
    QCOMPARE(m_Installed, translatedBuild());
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
        QTest::newRow(p_Name) << p_About << QString::fromUtf8(p_Object) << QString::fromUtf8(p_Property)
                              << QString::fromUtf8(p_English) << QString::fromUtf8(p_Spanish);
    };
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
    row("browse label", false, "label", "text", "Browse:", "Explorar:");
    row("books list", false, "book_box", "accessibleName", "Books", "Libros");
    row("chapter tree", false, "contents_list", "accessibleName", "Chapters and verses",
        "Capítulos y versículos");
    row("search label", false, "label_2", "text", "Search", "Buscar");
    row("hit tree", false, "found_tree", "accessibleName", "Search hits", "Resultados de la búsqueda");
    row("verse page", false, "scrollArea", "accessibleName", "Verse", "Versículo");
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
    QWidget *widget = form->objectName() == object ? form : form->findChild<QWidget *>(object);
    QVERIFY2(widget != nullptr, qPrintable(object));
    QCOMPARE(widget->property(qPrintable(property)).toString(), translatedBuild() ? spanish : english);
}

void TranslationTest::menus_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("spanish");
    QTest::newRow("chapter tree") << "contents_list" << "Copy" << "Copiar";
    QTest::newRow("verse page") << "text_label" << "Copy verse" << "Copiar versículo";
    QTest::newRow("search field, Qt's own") << "search_edit" << "&Copy" << "&Copiar";
}

// The program's menus are read while open; in Qt's own menu for a line edit,
// the copy action is the one that names the copy key after a tab.
void TranslationTest::menus()
{
    QFETCH(QString, object);
    QFETCH(QString, english);
    QFETCH(QString, spanish);
    QStringList offered;
    if (auto *field = m_Window->findChild<QLineEdit *>(object)) {
        const std::unique_ptr<QMenu> menu(field->createStandardContextMenu());
        const QString key =
            QLatin1Char('\t') + QKeySequence(QKeySequence::Copy).toString(QKeySequence::NativeText);
        for (const QAction *action : menu->actions()) {
            if (action->text().endsWith(key))
                offered << action->text().chopped(key.size());
        }
    } else if (auto *tree = m_Window->findChild<QTreeWidget *>(object)) {
        QVERIFY(tree->topLevelItemCount() > 0);
        const auto opened = chooseFirstInNextMenu(this);
        const QPoint at = tree->visualItemRect(tree->topLevelItem(0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &event);
        offered = *opened;
    } else {
        auto *page = m_Window->findChild<QLabel *>(object);
        QVERIFY(page != nullptr);
        const auto opened = chooseFirstInNextMenu(this);
        const QPoint at = page->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, page->mapToGlobal(at));
        QApplication::sendEvent(page, &event);
        offered = *opened;
    }
    QCOMPARE(offered, QStringList(translatedBuild() ? spanish : english));
}

// Each text the forms showed before the catalogues went in now differs, on a
// translated build, unless it is a name; on an English one none changed.
void TranslationTest::nothingLeftInEnglish()
{
    Texts now = textsOf(QStringLiteral("main:"), *top(false));
    now.insert(textsOf(QStringLiteral("about:"), *top(true)));
    QCOMPARE(now.keys(), m_English.keys());
    for (auto it = m_English.constBegin(); it != m_English.constEnd(); ++it) {
        const QString shown = now.value(it.key());
        if (!translatedBuild() || isUntranslated(it.key()))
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
    QTemporaryDir dir;
    if (refresh) {
        if (QByteArray(VERIDANE_LUPDATE_PATH).isEmpty())
            QSKIP("lupdate was not found with Qt's linguist tools when this build was configured");
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath(catalogue);
        QVERIFY(QFile::copy(path, copy));
        path = copy;
        QProcess lupdate;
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
    QVERIFY(messages > 0);
}

QTEST_MAIN(TranslationTest)
#include "tst_translation.moc"
