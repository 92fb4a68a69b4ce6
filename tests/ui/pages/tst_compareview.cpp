// The compare view: one verse in several texts, their order and headings,
// the marks, the zoom and the copy.
#include "data/bibleelement.h"
#include "search/versesearch.h"
#include "ui/pages/compareview.h"
#include "ui/pages/versepage.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QTextBlock>
#include "groundmarks.h"
#include "ui/pages/textgrounds.h"

#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace {

// Both expected values and indexes depend on these exact strings. The selection offsets in
// copy_data() count their characters, so offset 42 in the Spanish verse is the start of "tierra."
// and offsets 3 to 16 in the English one span "the beginning".
const QString spanish = QStringLiteral("En el principio crió Dios los cielos y la tierra.");
const QString english = QStringLiteral("In the beginning God created the heaven and the earth.");

// Fragments on a coloured ground in brackets.
QString marksOf(const QTextBlock &p_Block)
{
    QString text;
    // Neighbouring characters that share one format come back as a single fragment, so two marks
    // that touch read as one pair of brackets. A coloured middle word gives "In [the] beginning".
    for (auto it = p_Block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const bool marked = fragment.charFormat().background().style() != Qt::NoBrush;
        text += marked ? QLatin1Char('[') + fragment.text() + QLatin1Char(']') : fragment.text();
    }
    return text;
}

// What the verse page shows for p_Text under p_Pattern, marks in brackets.
QString versePageMarks(const QString &p_Text, const QString &p_Pattern)
{
    const QString html = markedVerse(p_Text, SearchPattern(p_Pattern, {}));
    // An empty result is read as nothing to mark, so the expected value is the bare verse without
    // brackets.
    if (html.isEmpty())
        return p_Text;
    QTextDocument document;
    // Loading the HTML turns its background styles into character formats, which is where
    // marksOf() looks. Only the first block is read, so the marked verse has to be a single
    // paragraph.
    document.setHtml(html);
    return marksOf(document.begin());
}

} // namespace

// Shows fixed verses in a CompareView and reads the result back from the browser's document, as
// text, formats and marks. The verses are built once and shared by all tests, while the window,
// browser and view are new for each data row. The marks are not compared with literals:
// versePageMarks() gives what the verse page would show for the same pattern, and shownMarks()
// must agree with it. Most checks find their place by block number, so they rely on two blocks for
// each text.
class CompareViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void headings_data();
    void headings();
    void marks_data();
    void marks();
    void zoom();
    void copy_data();
    void copy();

private:
    BibleElement *verse(const QString &p_Name, const QString &p_Text);
    // "es", "en", or "-" for a text that lacks the verse.
    QList<ComparedVerse> texts(const QStringList &p_Keys) const;
    // The text at index i has its heading in block 2 * i and its verse, or the note that it is
    // missing, in block 2 * i + 1. For "es", "-", "en" the English verse is therefore block 5.
    QTextBlock block(int p_Number) const { return m_Browser->document()->findBlockByNumber(p_Number); }
    // The block's text, the page's marks in it in brackets.
    QString shownMarks(const QTextBlock &p_Block) const
    {
        // The view's marks are read from the TextGrounds object found under the browser, not from
        // character formats as in marksOf(). Both give the same bracket notation, so the strings
        // can be compared directly.
        return bracketedMarks(p_Block, 0, m_Browser->findChild<TextGrounds *>()->marks());
    }

    // Parent of every BibleElement in m_Texts, which keeps them alive across all the tests.
    QObject m_Owner;
    QHash<QString, ComparedVerse> m_Texts;
    // Owns the browser as its child. init() sets both pointers below again before they are used in
    // the next row.
    std::unique_ptr<QWidget> m_Window;
    QTextBrowser *m_Browser = nullptr;
    CompareView *m_View = nullptr;
};

BibleElement *CompareViewTest::verse(const QString &p_Name, const QString &p_Text)
{
    auto *element = new BibleElement(&m_Owner);
    element->setName(p_Name);
    element->addText(p_Text);
    return element;
}

QList<ComparedVerse> CompareViewTest::texts(const QStringList &p_Keys) const
{
    QList<ComparedVerse> compared;
    for (const QString &key : p_Keys)
        compared << m_Texts.value(key);
    return compared;
}

void CompareViewTest::initTestCase()
{
    m_Texts.insert(QStringLiteral("es"), {verse(QStringLiteral("Génesis 1:1"), spanish),
                                          QStringLiteral("Reina Valera 1909")});
    m_Texts.insert(QStringLiteral("en"), {verse(QStringLiteral("Genesis 1:1"), english),
                                          QStringLiteral("King James Version")});
    // A null verse stands for a text without this verse. Only its title is left to show in the
    // heading.
    m_Texts.insert(QStringLiteral("-"), {nullptr, QStringLiteral("Texte sans ce verset")});
}

void CompareViewTest::init()
{
    // QtTest runs init() before each data row, not just once per test, so no pattern, zoom or
    // selection carries over from one row to the next.
    m_Window = std::make_unique<QWidget>();
    m_Browser = new QTextBrowser(m_Window.get());
    m_Browser->setGeometry(0, 0, 400, 300);
    m_View = new CompareView(m_Browser, m_Window.get());
}

void CompareViewTest::cleanup()
{
    m_Window.reset();
}

void CompareViewTest::headings_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("the chosen text first")
        << QStringList{"es", "en"}
        << QStringList{"Génesis 1:1 — Reina Valera 1909", spanish, "Genesis 1:1 — King James Version", english};
    QTest::newRow("another chosen")
        << QStringList{"en", "es"}
        << QStringList{"Genesis 1:1 — King James Version", english, "Génesis 1:1 — Reina Valera 1909", spanish};
    QTest::newRow("a text without the verse")
        << QStringList{"en", "-", "es"}
        << QStringList{"Genesis 1:1 — King James Version", english, "Texte sans ce verset",
                       "This text lacks the verse.", "Génesis 1:1 — Reina Valera 1909", spanish};
    QTest::newRow("one text") << QStringList{"es"} << QStringList{"Génesis 1:1 — Reina Valera 1909", spanish};
}

// Each verse under its name and title, in the order given, headings bold.
void CompareViewTest::headings()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, lines);
    m_View->show(texts({"en", "-", "es", "en"})); // shown before: nothing of it stays
    // The earlier call left eight blocks. With "one text" only two may remain, so the comparison
    // below fails if the view appends instead of replacing.
    m_View->show(texts(keys));
    QCOMPARE(m_Browser->document()->toPlainText(), lines.join(QLatin1Char('\n')));
    for (int i = 0; i < lines.size(); ++i) {
        const QTextCharFormat format = block(i).begin().fragment().charFormat();
        // Even blocks are headings and odd ones are verses or the note. Only the first fragment of
        // each block is checked.
        QCOMPARE(format.fontWeight(), i % 2 == 0 ? int(QFont::Bold) : int(QFont::Normal));
        QCOMPARE(format.foreground().color(), QColor(Qt::black));
    }
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(m_Browser);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Compare"));
}

void CompareViewTest::marks_data()
{
    QTest::addColumn<QString>("pattern");

    QTest::newRow("in both texts") << "the|la";
    QTest::newRow("in one text") << "DIOS";
    QTest::newRow("beyond ASCII") << "crió";
    QTest::newRow("anchored") << "^\\w+";
    // These words occur in the headings and the note but in neither verse, so any bracket at all
    // is a failure.
    QTest::newRow("the headings and the note: nothing") << "Genesis|text|Reina";
    // Neither verse has a "z", so this pattern matches only the empty string.
    QTest::newRow("empty matches") << "z*";
    QTest::newRow("invalid") << "(the";
}

// Marked as the verse page marks, set before or after the verses are shown.
void CompareViewTest::marks()
{
    QFETCH(QString, pattern);
    const QList<ComparedVerse> compared = texts({"es", "-", "en"});
    // The first pass has the pattern in place before the verses arrive, and sets it again
    // afterwards. The second shows them under "e" and then changes the pattern, so marks left over
    // from "e" would be caught.
    for (const bool before : {true, false}) {
        m_View->setPattern(SearchPattern(before ? pattern : QStringLiteral("e"), {}));
        m_View->show(compared);
        m_View->setPattern(SearchPattern(pattern, {}));
        for (int i = 0; i < compared.size(); ++i) {
            // A heading must equal its own plain text, that is, carry no mark whatever the
            // pattern.
            QCOMPARE(shownMarks(block(2 * i)), block(2 * i).text());
            const BibleElement *verse = compared.at(i).verse;
            QCOMPARE(shownMarks(block(2 * i + 1)),
                     verse != nullptr ? versePageMarks(verse->getText(0), pattern) : block(2 * i + 1).text());
        }
    }
}

void CompareViewTest::zoom()
{
    m_View->show(texts({"es", "-", "en"}));
    m_View->setPattern(SearchPattern(QStringLiteral("la"), {}));
    // The base size is 16 pixels, so these steps expect 8, 16 and 28. Each fragment is checked,
    // headings and note included, and the marks must survive each change of zoom.
    for (const int percent : {50, 100, 175}) {
        m_View->setZoom(percent);
        for (QTextBlock line = m_Browser->document()->begin(); line.isValid(); line = line.next()) {
            for (auto it = line.begin(); !it.atEnd(); ++it)
                QCOMPARE(it.fragment().charFormat().property(QTextFormat::FontPixelSize).toInt(),
                         qRound(16 * percent / 100.0));
        }
        QCOMPARE(shownMarks(block(1)), versePageMarks(spanish, QStringLiteral("la")));
    }
}

void CompareViewTest::copy_data()
{
    // A selection from one block's offset to another's; from block -1 the
    // whole page, none from block -2.
    QTest::addColumn<int>("fromBlock");
    QTest::addColumn<int>("fromOffset");
    QTest::addColumn<int>("toBlock");
    QTest::addColumn<int>("toOffset");
    QTest::addColumn<QString>("copied");

    // Each verse is followed by its name with the title in brackets, and a blank line parts one
    // verse from the next. The text between them, which lacks the verse, leaves no gap.
    const QString both = "En el principio crió Dios los cielos y la tierra.\nGénesis 1:1 (Reina Valera 1909)\n\n"
                         "In the beginning God created the heaven and the earth.\nGenesis 1:1 (King James Version)";
    QTest::newRow("nothing: every verse") << -2 << 0 << 0 << 0 << both;
    QTest::newRow("everything") << -1 << 0 << 0 << 0 << both;
    QTest::newRow("words of one verse") << 5 << 3 << 5 << 16 << "the beginning\nGenesis 1:1 (King James Version)";
    // The selection runs across the missing text's two lines, yet they add nothing. Each verse is
    // cut to its selected words but keeps its full reference.
    QTest::newRow("from words of one into the next")
        << 1 << 42 << 5 << 6
        << "tierra.\nGénesis 1:1 (Reina Valera 1909)\n\nIn the\nGenesis 1:1 (King James Version)";
    QTest::newRow("a heading alone: its verse whole")
        << 0 << 0 << 0 << 7 << "En el principio crió Dios los cielos y la tierra.\nGénesis 1:1 (Reina Valera 1909)";
    // An empty string here also means that Ctrl+C must leave the clipboard as it was.
    QTest::newRow("the missing text's lines alone") << 2 << 0 << 3 << 4 << "";
}

// copyText() and Ctrl+C in the browser give the same; texts lacking the
// verse are left out.
void CompareViewTest::copy()
{
    QFETCH(int, fromBlock);
    QFETCH(int, fromOffset);
    QFETCH(int, toBlock);
    QFETCH(int, toOffset);
    QFETCH(QString, copied);
    m_View->show(texts({"es", "-", "en"}));
    // For block -2 the cursor stays as constructed, at the start with nothing selected.
    QTextCursor selection(m_Browser->document());
    if (fromBlock == -1) {
        selection.select(QTextCursor::Document);
    } else if (fromBlock >= 0) {
        // The first call sets the anchor and the second moves only the position, which makes the
        // selection. Offsets are added to the block's own position because the cursor counts from
        // the start of the document.
        selection.setPosition(block(fromBlock).position() + fromOffset);
        selection.setPosition(block(toBlock).position() + toOffset, QTextCursor::KeepAnchor);
    }
    m_Browser->setTextCursor(selection);
    QCOMPARE(m_View->copyText(), copied);

    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    m_Browser->setFocus();
    // A known value keeps the previous row's copy from passing as this one's, and shows when the
    // key press copied nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QTest::keySequence(m_Browser, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied.isEmpty() ? QStringLiteral("before") : copied);
}

// The moc output is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(CompareViewTest)
#include "tst_compareview.moc"
