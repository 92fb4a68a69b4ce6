/*
 * Types patterns into the window's search field and measures the hit tree against a separate walk
 * over the text. scan() derives the expected rows and verses from the match rule, treeLines()
 * flattens the real tree into the same indented form, and shapeProblem() checks what the lines
 * can't show: flags, selection and the verse each row carries. Two windows are shared for the
 * whole run, one with the shipped text and one with a small text written to a temporary directory;
 * tests that click or need an untouched window open their own. A shared window keeps its last
 * search, so each test sets its own pattern.
 */
#include "app/startup.h"
#include "data/bibleelement.h"
#include "search/referencehits.h"
#include "search/versesearch.h"
#include "ui/window/mainwindow.h"
#include "readertesting.h"
#include "shippedtext.h"
#include "shippedwindow.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegExp>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

#include <memory>

namespace {

// Non-ASCII letters are written as character references so that this file
// stays ASCII: Amos 2 holds a final sigma, a long s, a dotted capital I and
// a Kelvin sign.
const char fixtureXml[] = R"(<?xml version="1.0"?>
<BIBLE NAME="fixture">
<BOOK NAME="Zebulon">
 <CHAPTER NUMBER="1">
  <VERSE NUMBER="1" TEXT="The tribe dwelt by the sea."/>
  <VERSE NUMBER="2" TEXT="Their border reached far."/>
 </CHAPTER>
</BOOK>
<BOOK NAME="Micah">
 <CHAPTER NUMBER="2">
  <VERSE NUMBER="1" TEXT="a lamp unto my feet"/>
  <VERSE NUMBER="3" TEXT="nothing here"/>
  <VERSE NUMBER="9" TEXT="another LAMP"/>
  <VERSE NUMBER="12" TEXT="Lamps burn"/>
 </CHAPTER>
 <CHAPTER NUMBER="5">
  <VERSE NUMBER="1" TEXT="no light here"/>
 </CHAPTER>
 <CHAPTER NUMBER="10">
  <VERSE NUMBER="1" TEXT="the lamp was lit"/>
  <VERSE NUMBER="2" TEXT="darkness"/>
 </CHAPTER>
</BOOK>
<BOOK NAME="Amos">
 <CHAPTER NUMBER="1">
  <VERSE NUMBER="1" TEXT="begat sons"/>
  <VERSE NUMBER="2" TEXT="and begat"/>
  <VERSE NUMBER="3" TEXT="he begat daughters"/>
  <VERSE NUMBER="4" TEXT="darkness only"/>
  <VERSE NUMBER="5" TEXT="a (quiet) word"/>
 </CHAPTER>
 <CHAPTER NUMBER="2">
  <VERSE NUMBER="1" TEXT="&#x3BB;&#x3CC;&#x3B3;&#x3BF;&#x3C2;"/>
  <VERSE NUMBER="2" TEXT="&#x17F;tone"/>
  <VERSE NUMBER="3" TEXT="&#xC7;&#x130;N"/>
  <VERSE NUMBER="4" TEXT="&#x212A;ey"/>
 </CHAPTER>
</BOOK>
<BOOK NAME="Hosea">
 <CHAPTER NUMBER="1">
  <VERSE NUMBER="1" TEXT="none"/>
 </CHAPTER>
 <CHAPTER NUMBER="2">
  <VERSE NUMBER="1" TEXT="a lamp"/>
 </CHAPTER>
</BOOK>
</BIBLE>
)";

// Marks a row whose number of hits isn't fixed but must not be zero. Both marks are negative, so
// that they can't be mistaken for a real count.
const int someHits = -1;
const int anyCount = -2; // whatever the rule gives

// What a search must list: the tree as indented names, one line per row,
// and the hit verses in tree order.
struct Expected
{
    // Two blanks for each level, as in "Micah", "  Micah 2", "    Micah 2:9"; treeLines() must
    // indent in the same way.
    QStringList lines;
    // Pointers into the window's books, not copies: shapeProblem() compares them by identity with
    // those the rows carry, so they are of use only for the window they were taken from.
    QList<BibleElement *> verses;
};

// A plain scan of every verse, kept apart from the window's own search so
// that any shortcut there is measured against the match rule itself.
Expected scan(const QList<BibleElement *> &books, const QString &pattern)
{
    // The window's rule, letters folded.
    const QVector<bool> hits = definedHits(books, pattern);
    // Counts verses through the whole text, across chapters and books, since hits holds one flag
    // for each verse in that order.
    int at = 0;
    Expected expected;
    for (const BibleElement *book : books) {
        QStringList bookLines;
        for (const BibleElement *chapter : book->m_Children) {
            QStringList verseLines;
            for (BibleElement *verse : chapter->m_Children) {
                // The index moves on for misses too; advancing it only on hits would pair later
                // verses with the wrong flags.
                if (!hits.at(at++))
                    continue;
                verseLines << QStringLiteral("    ") + verse->getName();
                expected.verses << verse;
            }
            // A chapter's own line can be written only once its verses are known, as one without
            // hits gets no row. For "lamp" in the fixture, Micah 2 and Micah 10 are listed and
            // Micah 5 is not.
            if (!verseLines.isEmpty())
                bookLines << QStringLiteral("  ") + chapter->getName() << verseLines;
        }
        // The same for a book: Zebulon has no "lamp" and leaves no line.
        if (!bookLines.isEmpty())
            expected.lines << book->getName() << bookLines;
    }
    return expected;
}

// Writes the item before its children, which gives the order scan() uses: book, chapter, verses,
// next chapter.
void appendLines(const QTreeWidgetItem *item, int depth, QStringList &lines)
{
    lines << QString(2 * depth, QLatin1Char(' ')) + item->text(0);
    for (int i = 0; i < item->childCount(); ++i)
        appendLines(item->child(i), depth + 1, lines);
}

QStringList treeLines(QTreeWidget *tree)
{
    // Has to come before the walk, which lists just the children the items hold at that moment.
    openChapterRows(tree);
    QStringList lines;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        appendLines(tree->topLevelItem(i), 0, lines);
    return lines;
}

// Counts the parents: 0 for a book row, 1 for a chapter, 2 for a verse.
int depthOf(const QTreeWidgetItem *item)
{
    int depth = 0;
    for (const QTreeWidgetItem *up = item->parent(); up != nullptr; up = up->parent())
        ++depth;
    return depth;
}

// Why the tree is not a freshly built hit list for these verses; empty when it is.
QString shapeProblem(QTreeWidget *tree, const QList<BibleElement *> &verses)
{
    // A row left current or selected would be a remnant of an earlier search, so neither is
    // allowed.
    if (tree->currentItem() != nullptr)
        return QStringLiteral("an item is current");
    if (!tree->selectedItems().isEmpty())
        return QStringLiteral("an item is selected");
    // The flags of an untouched item serve as the measure, which spares a list of Qt's defaults
    // here.
    const Qt::ItemFlags plain = QTreeWidgetItem().flags();
    int next = 0;
    // The iterator visits parents before children and goes into closed rows too, so verse rows
    // arrive in the order of the text and can be matched one by one with the expected verses.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QTreeWidgetItem *item = *it;
        const QString name = item->text(0);
        if (item->type() != QTreeWidgetItem::Type || item->flags() != plain)
            return name + QStringLiteral(": not a plain item");
        if (item->isExpanded())
            return name + QStringLiteral(": expanded");
        const QVariant data = item->data(0, Qt::UserRole);
        // Only verse rows may carry an element; a book or chapter row has to return an invalid
        // variant.
        if (depthOf(item) < 2) {
            if (data.isValid())
                return name + QStringLiteral(": a book or chapter row carries data");
            continue;
        }
        // The bound is tested first, both to keep at() in range and to report a row beyond the
        // last expected verse. Comparing pointers also catches a row with the right name but
        // another element.
        if (next >= verses.size() || data.value<BibleElement *>() != verses.at(next))
            return name + QStringLiteral(": does not carry its verse");
        ++next;
    }
    // Surplus rows were caught in the loop, so a difference here can only mean that rows are
    // missing.
    if (next != verses.size())
        return QStringLiteral("fewer verse rows than hits");
    return QString();
}

// Clicks a row as the reader would: its parents opened, the row in view.
void clickRow(QTreeWidget *tree, QTreeWidgetItem *item)
{
    // A row under a closed parent has no visible rectangle, so the parents must be open before the
    // position is asked for.
    for (QTreeWidgetItem *up = item->parent(); up != nullptr; up = up->parent())
        tree->expandItem(up);
    tree->scrollToItem(item);
    const QPoint centre = tree->visualItemRect(item).center();
    // An item view takes its mouse events on the viewport, and the rectangle is in the viewport's
    // coordinates.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// "love" as "lOvE".
QString mixedCase(QString word)
{
    // Changes only the letters at odd positions, so a word of one letter comes back as it was.
    for (int i = 1; i < word.size(); i += 2)
        word[i] = word.at(i).toUpper();
    return word;
}

} // namespace

class SearchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void patterns_data();
    void patterns();
    void typing_data();
    void typing();
    void searchAfterSearch();
    void fixtureHits_data();
    void fixtureHits();
    void treeShape();
    void newSearchReplacesTree();
    void clickingHits_data();
    void clickingHits();
    void hitsSurviveReading();
    void enterAndDown();
    void optionBoxes_data();
    void optionBoxes();
    void deepNesting_data();
    void deepNesting();

private:
    // Takes the window as an argument because the tests work with several: the two shared ones and
    // those they open themselves.
    template<typename T>
    static T *child(const MainWindow &window, const char *name)
    {
        return window.findChild<T *>(QLatin1String(name));
    }

    // Needs the file that initTestCase() writes; each call loads it anew, so changes made to the
    // books of one window don't show in another.
    std::unique_ptr<MainWindow> openFixture() const;

    // Declared before the windows and so destroyed after them: the directory is removed only when
    // no window opened on it is left.
    QTemporaryDir m_Dir;
    std::unique_ptr<MainWindow> m_Shipped;
    std::unique_ptr<MainWindow> m_Fixture;
};

void SearchTest::initTestCase()
{
    initResources();
    QVERIFY(m_Dir.isValid());
    QFile file(m_Dir.filePath(QStringLiteral("fixture.dat")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // qCompress() puts the length of the data in four bytes before the zlib stream, so the file
    // isn't bare XML.
    const QByteArray data = qCompress(QByteArray(fixtureXml));
    QCOMPARE(file.write(data), qint64(data.size()));
    // Closing writes out what is still buffered; the window opened below reads the file from disk.
    file.close();

    m_Shipped = shippedWindow();
    // Both counts are checked because a window without books would have an empty tree and an empty
    // scan, and many comparisons would then agree about nothing.
    QCOMPARE(m_Shipped->books().size(), 66);
    m_Fixture = openFixture();
    QCOMPARE(m_Fixture->books().size(), 4);
    // The loader gives each verse one text; any later one must stay unsearched.
    m_Fixture->books().first()->m_Children.first()->m_Children.first()->addText(
        QStringLiteral("a hidden second text"));
}

void SearchTest::cleanupTestCase()
{
    m_Fixture.reset();
    m_Shipped.reset();
}

std::unique_ptr<MainWindow> SearchTest::openFixture() const
{
    return std::make_unique<MainWindow>(m_Dir.path());
}

void SearchTest::patterns_data()
{
    QTest::addColumn<QString>("pattern");
    // Either an exact number or one of the two marks, someHits and anyCount.
    QTest::addColumn<int>("hits");
    // Another pattern that must list the same rows; empty where there is none to compare with.
    QTest::addColumn<QString>("sameAs");

    const auto &words = shipped::facts.words;
    QTest::newRow("word") << u8(words.word) << someHits << QString();
    QTest::newRow("upper case") << u8(words.capitals) << someHits << u8(words.small);
    QTest::newRow("mixed case") << mixedCase(u8(words.word)) << someHits << u8(words.word);
    QTest::newRow("non-ASCII, capitals") << u8(words.nonAsciiCapitals) << someHits
                                         << u8(words.nonAsciiSmall);
    QTest::newRow("non-ASCII punctuation") << u8(words.punctuated) << someHits << QString();
    QTest::newRow("leading caret") << u8(words.leading) << someHits << QString();
    // Matches at the start of each verse, whatever its text, so the whole text is listed. The
    // empty pattern further down does the same.
    QTest::newRow("caret alone") << "^" << shipped::facts.verses << QString();
    QTest::newRow("any character") << "." << shipped::facts.verses << QString();
    QTest::newRow("blanks around a word") << " " + u8(words.word) + " " << someHits << QString();
    QTest::newRow("trailing blank") << u8(words.word) + " " << someHits << QString();
    QTest::newRow("leading blank") << " " + u8(words.word) << someHits << QString();
    QTest::newRow("word only in book names") << u8(words.onlyInBookNames) << 0 << QString();
    // Not a valid expression, and such a pattern lists nothing.
    QTest::newRow("unbalanced parenthesis") << "(" << 0 << QString();
    QTest::newRow("empty") << "" << shipped::facts.verses << QString();
    QTest::newRow("character class") << u8(words.wordClass) << someHits << u8(words.classMatch);
    QTest::newRow("word boundary") << u8(words.wholeWord) << someHits << QString();
    QTest::newRow("alternation") << u8(words.alternation) << someHits << QString();
    QTest::newRow("escaped dot") << "\\." << someHits << "[.]";
    // Also long enough to show whether the field cuts it; patterns() reckons with what the field
    // holds.
    QTest::newRow("10,000 letters") << QString(10000, QLatin1Char('a')) << 0 << QString();
    QTest::newRow("unpaired surrogate") << QString(QChar(0xD800)) << 0 << QString();
    QTest::newRow("NUL") << QString(QChar(0)) << 0 << QString();
    // QStringLiteral keeps the NUL, so the pattern has five characters. Code that stopped at the
    // NUL would search for "lo" instead.
    QTest::newRow("NUL inside a word") << QStringLiteral("lo\0ve") << 0 << QString();
    // Three characters 33,334 times make 100,002, so the name rounds down.
    QTest::newRow("100,000 characters") << QStringLiteral("ab.").repeated(33334) << 0 << QString();
    // Alone, some of these signs are plain text, some match every verse, as "." and "^" do, and
    // some are no valid expression, as "(" is; no single count fits them.
    for (const char c : QByteArray("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~"))
        QTest::newRow(qPrintable(QStringLiteral("punctuation %1").arg(QLatin1Char(c))))
            << QString(QLatin1Char(c)) << anyCount << QString();
}

void SearchTest::patterns()
{
    QFETCH(QString, pattern);
    QFETCH(int, hits);
    QFETCH(QString, sameAs);
    auto *edit = child<QLineEdit>(*m_Shipped, "search_edit");
    auto *tree = child<QTreeWidget>(*m_Shipped, "found_tree");

    // The field keeps at most maxLength characters; the search gets what it holds.
    edit->setText(pattern);
    QCOMPARE(edit->text(), pattern.left(edit->maxLength()));
    // Scans for the field's text and not for the pattern, since the two differ once the field has
    // cut a long one.
    const Expected expected = scan(m_Shipped->books(), edit->text());
    // Checks the test's own data: if a word had no hits in the shipped text, an empty tree would
    // match an empty scan and the row would show nothing.
    if (hits == someHits)
        QVERIFY(!expected.verses.isEmpty());
    else if (hits != anyCount)
        QCOMPARE(expected.verses.size(), hits);

    // The number is compared first, so that a wrong count fails with two figures before whole
    // lists are compared.
    QCOMPARE(verseNames(tree).size(), expected.verses.size());
    QCOMPARE(treeLines(tree), expected.lines);
    const QString problem = shapeProblem(tree, expected.verses);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The scan of another spelling ties the match rule down as well: if the rule itself stopped
    // folding case, tree and scan would still agree on the pattern above, but not here.
    if (!sameAs.isEmpty())
        QCOMPARE(treeLines(tree), scan(m_Shipped->books(), sameAs).lines);
}

void SearchTest::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("backspaces");
    QTest::addColumn<QString>("text");

    const auto &words = shipped::facts.words;
    const QString word = u8(words.word);
    QTest::newRow("word") << word << 0 << word;
    // The added letter can only take hits away, and Backspace must bring back each row that was
    // removed.
    QTest::newRow("narrowed, then widened") << word + "s" << 1 << word;
    // While nothing stands after the bar, the empty branch matches every verse; the next letter
    // has to cut the tree down again.
    QTest::newRow("through a match-all alternation") << u8(words.alternation) << 0 << u8(words.alternation);
    // The class is no valid expression until its bracket closes, so the tree is emptied on the way
    // and must fill again.
    QTest::newRow("through an open class") << u8(words.wordClass) << 0 << u8(words.wordClass);
    // Ends on the empty pattern, which lists every verse; the tree must not be left empty.
    QTest::newRow("typed, then erased") << word << word.size() << "";
}

// Each key runs a new search; only the tree after the last key counts.
void SearchTest::typing()
{
    QFETCH(QString, keys);
    QFETCH(int, backspaces);
    QFETCH(QString, text);
    auto *edit = child<QLineEdit>(*m_Shipped, "search_edit");
    auto *tree = child<QTreeWidget>(*m_Shipped, "found_tree");
    // The window is shared, and keys typed into a filled field would be added to the last test's
    // pattern.
    edit->clear();

    typeText(edit, keys);
    for (int i = 0; i < backspaces; ++i)
        QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), text);

    const Expected expected = scan(m_Shipped->books(), text);
    // Each row has to end on a pattern with hits, or an emptied tree would pass for a correct one.
    QVERIFY(!expected.verses.isEmpty());
    QCOMPARE(treeLines(tree), expected.lines);
    const QString problem = shapeProblem(tree, expected.verses);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// The hit tree keeps its items between searches and changes only what
// differs: each search in turn, whatever came before, must list exactly its
// own hits.
void SearchTest::searchAfterSearch()
{
    auto *edit = child<QLineEdit>(*m_Shipped, "search_edit");
    auto *tree = child<QTreeWidget>(*m_Shipped, "found_tree");
    const QString word = u8(shipped::facts.words.word);
    // The order matters: narrow patterns follow wide ones, "(" and "zzzz" empty the tree between
    // them, and "l", the empty text and the word return later, when the tree comes from another
    // search.
    const QStringList texts = {word, "l", "(", "lo.e", "", "zzzz", "th", "^And", "\\bgod\\b",
                               "l", "th[^e]", ".", "(love|hate)", "", word};
    for (const QString &text : texts) {
        edit->setText(text);
        const Expected expected = scan(m_Shipped->books(), text);
        // Uses QVERIFY2 so that a failure names the pattern, as the loop has no data rows to tell
        // them apart.
        QVERIFY2(treeLines(tree) == expected.lines, qPrintable(text));
        const QString problem = shapeProblem(tree, expected.verses);
        QVERIFY2(problem.isEmpty(), qPrintable(text + QStringLiteral(": ") + problem));
    }
}

void SearchTest::fixtureHits_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("verses");

    // Amos 1:1 begins with "begat" and has no blank before it. Blanks in the pattern count as
    // characters and aren't trimmed.
    QTest::newRow("blank before") << " begat" << QStringList{"Amos 1:2", "Amos 1:3"};
    QTest::newRow("blank after") << "begat " << QStringList{"Amos 1:1", "Amos 1:3"};
    QTest::newRow("blanks on both sides") << " begat " << QStringList{"Amos 1:3"};
    QTest::newRow("no blanks") << "begat" << QStringList{"Amos 1:1", "Amos 1:2", "Amos 1:3"};
    // Amos 1:5 holds this very character, but as an expression it is an unclosed group and so
    // finds nothing.
    QTest::newRow("parenthesis in the text") << "(" << QStringList();
    QTest::newRow("escaped parenthesis") << "\\(" << QStringList{"Amos 1:5"};
    // The parentheses only group, so the pattern finds "darkness" in both verses, listed in book
    // order.
    QTest::newRow("group") << "(dark)" << QStringList{"Micah 10:2", "Amos 1:4"};
    QTest::newRow("book name") << "Zebulon" << QStringList();
    QTest::newRow("chapter name") << "Micah 2" << QStringList();
    // Found in the name Micah 2:9 but in no verse's text; names are not searched.
    QTest::newRow("verse number") << "2:9" << QStringList();
    // initTestCase() gave Zebulon 1:1 this second text in the shared window; only a verse's first
    // text counts.
    QTest::newRow("second text") << "hidden" << QStringList();
    QTest::newRow("first text") << "tribe" << QStringList{"Zebulon 1:1"};
    // Case-insensitive matching folds each character; lowering whole strings differs.
    QTest::newRow("final sigma") << QStringLiteral("\u03A3") << QStringList{"Amos 2:1"};
    // The long s folds to an ordinary s.
    QTest::newRow("long s") << "STONE" << QStringList{"Amos 2:2"};
    QTest::newRow("c cedilla") << QStringLiteral("\u00E7") << QStringList{"Amos 2:3"};
    QTest::newRow("dotted capital I") << "in" << QStringList{"Micah 2:3"};
    // The Kelvin sign folds to k, though it is another character than the letter K.
    QTest::newRow("Kelvin sign") << "KEY" << QStringList{"Amos 2:4"};
}

void SearchTest::fixtureHits()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, verses);
    auto *tree = child<QTreeWidget>(*m_Fixture, "found_tree");

    child<QLineEdit>(*m_Fixture, "search_edit")->setText(pattern);
    // These names are written by hand, so they check the match rule too; the scan below uses that
    // rule and adds the book and chapter rows.
    QCOMPARE(verseNames(tree), verses);
    QCOMPARE(treeLines(tree), scan(m_Fixture->books(), pattern).lines);
}

void SearchTest::treeShape()
{
    const std::unique_ptr<MainWindow> window = openFixture();
    auto *tree = child<QTreeWidget>(*window, "found_tree");
    // No search has run in a new window, so the tree is empty, although an empty pattern lists
    // every verse once it is searched for.
    QCOMPARE(tree->topLevelItemCount(), 0);

    child<QLineEdit>(*window, "search_edit")->setText(QStringLiteral("lamp"));
    // Verse 9 stands before 12 and chapter 2 before 10: the order is that of the text, where
    // sorting the names as strings would turn both round.
    const QStringList lines{
        "Micah",
        "  Micah 2",
        "    Micah 2:1",
        "    Micah 2:9",
        "    Micah 2:12",
        "  Micah 10",
        "    Micah 10:1",
        "Hosea",
        "  Hosea 2",
        "    Hosea 2:1",
    };
    QCOMPARE(treeLines(tree), lines);
    const Expected expected = scan(window->books(), QStringLiteral("lamp"));
    // Holds scan() itself against the lines written by hand, as the other tests rely on it.
    QCOMPARE(expected.lines, lines);
    const QString problem = shapeProblem(tree, expected.verses);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void SearchTest::newSearchReplacesTree()
{
    const std::unique_ptr<MainWindow> window = openFixture();
    auto *edit = child<QLineEdit>(*window, "search_edit");
    auto *tree = child<QTreeWidget>(*window, "found_tree");
    // Opened, current and selected rows that the next search lists again.
    edit->setText(QStringLiteral("d"));
    openChapterRows(tree);
    const QList<QTreeWidgetItem *> found =
        tree->findItems(QStringLiteral("Micah 10:2"), Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(found.size(), 1);
    tree->expandAll();
    // Makes the row both current and selected, so that each of these states has something to lose
    // in the next search.
    tree->setCurrentItem(found.first());
    QVERIFY(found.first()->isSelected());

    // Lists Micah 10:2 again. If its row is kept from the search before, it must still come out
    // closed, not current and not selected, which shapeProblem() checks.
    edit->setText(QStringLiteral("DARK"));
    const QStringList lines{
        "Micah", "  Micah 10", "    Micah 10:2", "Amos", "  Amos 1", "    Amos 1:4",
    };
    QCOMPARE(treeLines(tree), lines);
    const QString problem = shapeProblem(tree, scan(window->books(), QStringLiteral("dark")).verses);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    edit->setText(QStringLiteral("no verse says this"));
    QCOMPARE(tree->topLevelItemCount(), 0);
}

void SearchTest::clickingHits_data()
{
    // Row indexes from the top of the hit tree down. For "lamp", {0, 0, 1} is Micah, then Micah 2,
    // then its second hit, 2:9.
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    QTest::newRow("verse") << QList<int>{0, 0, 1} << "Micah 2:9" << "another LAMP";
    // {0, 1} is Micah 10. A click on a chapter or book row leaves the page without a name and
    // without text.
    QTest::newRow("chapter") << QList<int>{0, 1} << "" << "";
    QTest::newRow("book") << QList<int>{1} << "" << "";
}

// A hit is shown without moving the reading position.
void SearchTest::clickingHits()
{
    QFETCH(QList<int>, path);
    QFETCH(QString, name);
    QFETCH(QString, text);
    const std::unique_ptr<MainWindow> window = openFixture();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *tree = child<QTreeWidget>(*window, "found_tree");
    auto *contents = child<QTreeWidget>(*window, "contents_list");
    auto *nameLabel = child<QLabel>(*window, "name_edit");
    QCOMPARE(nameLabel->text(), QStringLiteral("Zebulon 1:1"));
    // Kept to compare by identity below: the click may change the page, but not the row being
    // read.
    QTreeWidgetItem *reading = contents->currentItem();
    child<QLineEdit>(*window, "search_edit")->setText(QStringLiteral("lamp"));

    openChapterRows(tree);
    QTreeWidgetItem *item = tree->topLevelItem(path.first());
    for (int i = 1; i < path.size(); ++i)
        item = item->child(path.at(i));
    clickRow(tree, item);

    QCOMPARE(nameLabel->text(), name);
    // The text as a screen reader reads it; the match is marked on the page.
    auto *textLabel = child<QLabel>(*window, "text_label");
    QCOMPARE(QAccessible::queryAccessibleInterface(textLabel)->text(QAccessible::Name), text);
    // Row 0 is Zebulon, while the hit clicked is in Micah: the book list must not follow the
    // click.
    QCOMPARE(child<QListWidget>(*window, "book_box")->currentRow(), 0);
    QCOMPARE(contents->currentItem(), reading);
}

// Enter in the field reads the first hit, the lists following; Down goes to
// the hits, on the first verse.
void SearchTest::enterAndDown()
{
    const std::unique_ptr<MainWindow> window = openFixture();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *tree = child<QTreeWidget>(*window, "found_tree");
    auto *contents = child<QTreeWidget>(*window, "contents_list");
    auto *field = child<QLineEdit>(*window, "search_edit");
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    field->setText(QStringLiteral("lamp"));
    openChapterRows(tree);
    QTreeWidgetItem *first = tree->topLevelItem(0)->child(0)->child(0);
    // The page must not be on the first hit yet, or the check after Return would pass without any
    // move.
    QVERIFY(contents->currentItem()->text(0) != first->text(0));

    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(child<QLabel>(*window, "name_edit")->text(), first->text(0));
    QCOMPARE(contents->currentItem()->text(0), first->text(0));
    // Return moves the page but leaves the focus and the pattern alone, so the reader can go on
    // typing.
    QVERIFY(field->hasFocus());
    QCOMPARE(field->text(), QStringLiteral("lamp"));

    QTest::keyClick(field, Qt::Key_Down);
    QTRY_VERIFY(tree->hasFocus());
    // Down has to skip the book and chapter rows above the verse, and it must be the same item as
    // before Return, not one built anew.
    QCOMPARE(tree->currentItem(), first);
}

void SearchTest::optionBoxes_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<bool>("words");
    const auto &words = shipped::facts.words;
    // Three patterns with four settings of the two boxes make twelve rows.
    for (const char *pattern : {words.nonAsciiSmall, words.punctuated, words.small}) {
        const QString typed = QString::fromUtf8(pattern);
        QTest::addRow("%s, folded", pattern) << typed << false << false;
        QTest::addRow("%s, exact", pattern) << typed << true << false;
        QTest::addRow("%s, whole words", pattern) << typed << false << true;
        QTest::addRow("%s, exact whole words", pattern) << typed << true << true;
    }
}

// The boxes beside the field search again at once, the count and the tree
// following; checked either way before or after typing.
void SearchTest::optionBoxes()
{
    QFETCH(QString, pattern);
    QFETCH(bool, exact);
    QFETCH(bool, words);
    auto *exactBox = child<QAbstractButton>(*m_Shipped, "exact_box");
    auto *wordsBox = child<QAbstractButton>(*m_Shipped, "words_box");
    auto *field = child<QLineEdit>(*m_Shipped, "search_edit");
    auto *tree = child<QTreeWidget>(*m_Shipped, "found_tree");
    // The same two flags go to the match rule, so the expected names come from it and not from the
    // window.
    const QStringList expected = hitNames(m_Shipped->books(), definedHits(m_Shipped->books(), pattern, exact, words));
    // The boxes are set after the text, so each change of a box has to start a search by itself.
    field->setText(pattern);
    exactBox->setChecked(exact);
    wordsBox->setChecked(words);
    QTRY_COMPARE(verseNames(tree), expected);
    // The other order: the boxes are set already when the text arrives. Clearing first is needed,
    // as setting the same text again would signal no change.
    field->clear();
    field->setText(pattern);
    QTRY_COMPARE(verseNames(tree), expected);
    // The window is shared, and the other tests expect a search without these options.
    exactBox->setChecked(false);
    wordsBox->setChecked(false);
    QTRY_COMPARE(verseNames(tree), hitNames(m_Shipped->books(), definedHits(m_Shipped->books(), pattern)));
}

void SearchTest::hitsSurviveReading()
{
    const std::unique_ptr<MainWindow> window = openFixture();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *tree = child<QTreeWidget>(*window, "found_tree");
    auto *nameLabel = child<QLabel>(*window, "name_edit");
    child<QLineEdit>(*window, "search_edit")->setText(QStringLiteral("lamp"));
    // Taken before any click or step, to show at the end that reading changed no row.
    const QStringList lines = treeLines(tree);
    openChapterRows(tree);
    QTreeWidgetItem *chapter = tree->topLevelItem(0)->child(0);
    QTreeWidgetItem *hit = chapter->child(1);
    clickRow(tree, hit);
    QCOMPARE(nameLabel->text(), QStringLiteral("Micah 2:9"));

    // Steps go on from the verse being read, not from the hit shown.
    child<QPushButton>(*window, "next_button")->click();
    QCOMPARE(nameLabel->text(), QStringLiteral("Zebulon 1:2"));
    child<QPushButton>(*window, "next_button")->click();
    // Zebulon 1:2 is the last verse of its book, so the step goes on to the first verse of Micah.
    QCOMPARE(nameLabel->text(), QStringLiteral("Micah 2:1"));
    child<QPushButton>(*window, "prev_button")->click();
    QCOMPARE(nameLabel->text(), QStringLiteral("Zebulon 1:2"));
    // Row 3 is Hosea; choosing a book goes to its first verse, which is not a hit.
    child<QListWidget>(*window, "book_box")->setCurrentRow(3);
    QCOMPARE(nameLabel->text(), QStringLiteral("Hosea 1:1"));

    QCOMPARE(treeLines(tree), lines);
    // The hit clicked stays current although the page has moved on three steps and a book since.
    QCOMPARE(tree->currentItem(), hit);
    QVERIFY(tree->topLevelItem(0)->isExpanded());
    QVERIFY(chapter->isExpanded());
}

void SearchTest::deepNesting_data()
{
    QTest::addColumn<int>("depth");
    QTest::newRow("a hundred levels") << 100;
    QTest::newRow("fifty thousand levels") << 50000;
}

// Groups nested deeper than the expression parser can take are refused like
// an invalid expression; shallower ones follow the rule.
void SearchTest::deepNesting()
{
    QFETCH(int, depth);
    const QString word = u8(shipped::facts.words.word);
    // With depth 2 and the word "love" this is "((love))".
    const QString pattern = QString(QLatin1Char('(')).repeated(depth) + word
                            + QString(QLatin1Char(')')).repeated(depth);
    auto *edit = child<QLineEdit>(*m_Shipped, "search_edit");
    auto *tree = child<QTreeWidget>(*m_Shipped, "found_tree");
    edit->setText(pattern);
    // The limit is read from the search itself, so the data rows stay valid when it changes, and a
    // depth equal to the limit still has to work.
    if (depth > VerseSearch::maxGroupNesting)
        QCOMPARE(tree->topLevelItemCount(), 0);
    else
        QCOMPARE(treeLines(tree), scan(m_Shipped->books(), word).lines);
}

QTEST_MAIN(SearchTest)
#include "tst_search.moc"
