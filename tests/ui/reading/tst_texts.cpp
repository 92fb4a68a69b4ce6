/*
 * Switches a MainWindow from one compiled-in text to another and checks that the reading place,
 * the zoom, the copied reference and the search hits come out right, and that the chooser appears
 * if there is more than one text. textIndex() turns an id into the position that MainWindow,
 * showText() and the chooser share; rows whose text the build lacks are skipped. Places are
 * written with King James names and turned into a text's own names by shipped::nameIn(). A Library
 * is declared before the window or hit trees that use it, so it is destroyed after them.
 */
#include "app/startup.h"
#include "data/library.h"
#include "data/scripture.h"
#include "ui/searchpanel/hittree.h"
#include "ui/window/mainwindow.h"
#include "ui/pages/versepage.h"
#include "readertesting.h"
#include "search/referencehits.h"
#include "shippedtext.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Returns -1 for a text the build lacks, which the tests turn into a skip and not a failure.
int textIndex(const QString &id)
{
    const QVector<TextInfo> texts = compiledInTexts();
    for (int i = 0; i < texts.size(); ++i) {
        if (texts.at(i).id == id)
            return i;
    }
    return -1;
}

// "Psalm 119:176" is in the 19th book.
int bookIndex(const QString &kingJamesName)
{
    int found = -1;
    for (int i = 0; i < 66; ++i) {
        const QString book = QString::fromUtf8(shipped::kingJamesBooks[i]);
        // The added space makes the match end where the book name ends; John 3:16 begins with
        // "John ", 1 John 3:16 does not. Without a match the result stays -1.
        if (kingJamesName.startsWith(book + QLatin1Char(' ')))
            found = i; // the longest name that fits: "John" before "1 John" cannot clash
    }
    return found;
}

// Exact comparison at both levels lets one call find a chapter row or a verse row, and keeps Psalm
// 1 from matching Psalm 119. Null if the tree, which holds one book, has no such row.
QTreeWidgetItem *rowNamed(const QTreeWidget *tree, const QString &name)
{
    for (int c = 0; c < tree->topLevelItemCount(); ++c) {
        QTreeWidgetItem *chapter = tree->topLevelItem(c);
        if (chapter->text(0) == name)
            return chapter;
        for (int v = 0; v < chapter->childCount(); ++v) {
            if (chapter->child(v)->text(0) == name)
                return chapter->child(v);
        }
    }
    return nullptr;
}

int expandedChapters(const QTreeWidget *tree)
{
    int expanded = 0;
    for (int c = 0; c < tree->topLevelItemCount(); ++c)
        expanded += tree->topLevelItem(c)->isExpanded() ? 1 : 0;
    return expanded;
}

} // namespace

class TextsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void switchKeepsThePlace_data();
    void switchKeepsThePlace();
    void switchSearchesTheNewText_data();
    void switchSearchesTheNewText();
    void hitsLeftBehindGoAlone();
    void chooserListsTheTexts();
    void oneTextHasNoChooser();
};

void TextsTest::initTestCase()
{
    initResources();
}

void TextsTest::switchKeepsThePlace_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("place");    // King James names
    QTest::addColumn<QString>("expected");

    QTest::newRow("first verse, KJV to WEB") << "kjv" << "web" << "Genesis 1:1" << "Genesis 1:1";
    QTest::newRow("first verse, RV1909 to KJV") << "rv1909" << "kjv" << "Genesis 1:1" << "Genesis 1:1";
    QTest::newRow("Psalm 119:176, KJV to RV1909") << "kjv" << "rv1909" << "Psalm 119:176" << "Psalm 119:176";
    QTest::newRow("Psalm 119:176, RV1909 to WEB") << "rv1909" << "web" << "Psalm 119:176" << "Psalm 119:176";
    QTest::newRow("last verse, WEB to RV1909") << "web" << "rv1909" << "Revelation 22:21" << "Revelation 22:21";
    // Slots the import left empty: the nearest verse before them.
    QTest::newRow("Acts 8:37, empty in the WEB") << "kjv" << "web" << "Acts 8:37" << "Acts 8:36";
    // Romans 16:25 to 16:27 are empty in the new text, so the place falls back three verses to
    // 16:24; in the same way Job 40:24 falls back five, over 40:20 to 40:24, to 40:19.
    QTest::newRow("Romans 16:27, last of three empty") << "kjv" << "web" << "Romans 16:27" << "Romans 16:24";
    QTest::newRow("Job 40:24, empty in the RV1909") << "kjv" << "rv1909" << "Job 40:24" << "Job 40:19";
    QTest::newRow("and back, where both have it") << "rv1909" << "kjv" << "Job 40:19" << "Job 40:19";
    // A chapter row stays a chapter row, and the page empty.
    QTest::newRow("chapter row") << "kjv" << "rv1909" << "Psalm 23" << "Psalm 23";
}

// The same book, chapter and verse, named as the new text names them, in the
// book list, the chapter tree and on the page; the zoom stays, and copies
// name the new text.
void TextsTest::switchKeepsThePlace()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, place);
    QFETCH(QString, expected);
    const int fromIndex = textIndex(from);
    const int toIndex = textIndex(to);
    if (fromIndex < 0 || toIndex < 0)
        QSKIP("the build lacks one of the texts");
    const shipped::Facts &fromText = shipped::factsOf(from);
    const shipped::Facts &toText = shipped::factsOf(to);

    Library library;
    MainWindow window(library, fromIndex);
    window.show(); // a hidden tree expands no chapter
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *books = window.findChild<QListWidget *>(QStringLiteral("book_box"));
    auto *contents = window.findChild<QTreeWidget *>(QStringLiteral("contents_list"));
    auto *name = window.findChild<QLabel *>(QStringLiteral("name_edit"));
    auto *page = window.findChild<VersePage *>();
    // The tree holds the chosen book alone, so the book comes first; only then can rowNamed() find
    // the place.
    books->setCurrentRow(bookIndex(place));
    QTreeWidgetItem *start = rowNamed(contents, shipped::nameIn(fromText, place));
    QVERIFY(start != nullptr);
    contents->setCurrentItem(start);
    // Moves the zoom off its starting value, so a switch that reset it would show.
    page->zoomIn();
    const int zoom = page->zoom();

    window.findChild<QComboBox *>(QStringLiteral("text_box"))->setCurrentIndex(toIndex);

    QCOMPARE(window.shownText(), toIndex);
    QCOMPARE(books->currentRow(), bookIndex(place));
    // The added ":1" gives bookOf() a verse-like name for a chapter row as well: Psalm 23 becomes
    // Psalm 23:1.
    QCOMPARE(books->currentItem()->text(), shipped::nameIn(toText, bookOf(place + QStringLiteral(":1"))));
    QVERIFY(contents->currentItem() != nullptr);
    const QString expectedName = shipped::nameIn(toText, expected);
    QCOMPARE(contents->currentItem()->text(0), expectedName);
    // A colon marks a verse; Psalm 23 has none, and so expects no open chapter and an empty name
    // label.
    const bool verse = expected.contains(QLatin1Char(':'));
    // Only the verse's chapter is open, as after a step; a chapter row opens none.
    QCOMPARE(expandedChapters(contents), verse ? 1 : 0);
    QCOMPARE(page->zoom(), zoom);
    QCOMPARE(name->text(), verse ? expectedName : QString());
    if (verse) {
        // The copy has to end with a line of its own holding the name and, in brackets, the new
        // text's title. Only the end is compared, so the verse's wording does not matter here.
        page->copyVerse();
        QVERIFY(QGuiApplication::clipboard()->text().endsWith(
            QLatin1Char('\n') + expectedName + QStringLiteral(" (") + QString::fromUtf8(toText.title)
            + QLatin1Char(')')));
    }
}

void TextsTest::switchSearchesTheNewText_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("shown");

    QTest::newRow("a word, KJV to RV1909") << "kjv" << "rv1909" << "luz" << false;
    // The first half finds love in English, the second amor in Spanish, so the pattern has hits
    // before and after the switch.
    QTest::newRow("an expression, RV1909 to WEB") << "rv1909" << "web" << "lo.e|amor" << false;
    // Only QRegExp answers it: the switch comes while the search runs.
    QTest::newRow("a search under way, WEB to KJV") << "web" << "kjv" << "(\\w)\\1y" << false;
    // Chosen at the first frame, before the text is read: searched once made.
    QTest::newRow("a text not yet read, KJV to WEB") << "kjv" << "web" << "light" << true;
    QTest::newRow("a text not yet read, WEB to RV1909") << "web" << "rv1909" << "(\\w)\\1y" << true;
}

// The hit tree shows what QRegExp finds in the new text.
void TextsTest::switchSearchesTheNewText()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, pattern);
    QFETCH(bool, shown);
    const int fromIndex = textIndex(from);
    const int toIndex = textIndex(to);
    if (fromIndex < 0 || toIndex < 0)
        QSKIP("the build lacks one of the texts");

    Library library;
    MainWindow window(library, fromIndex);
    if (shown) {
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    auto *found = window.findChild<QTreeWidget *>(QStringLiteral("found_tree"));
    window.findChild<QLineEdit *>(QStringLiteral("search_edit"))->setText(pattern);
    // No events run between setting the pattern and this switch, so a search begun in the old text
    // may still be pending; its hits must not end up in the tree.
    window.showText(toIndex);
    // books() has to be read after the switch, when it belongs to the new text.
    const QStringList expected = referenceNames(window.books(), pattern);
    // An empty list would equal a tree not yet filled, and the wait below would prove nothing.
    QVERIFY(!expected.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(verseNames(found), expected, 60000);
    window.showText(fromIndex);
    QTRY_COMPARE_WITH_TIMEOUT(verseNames(found), referenceNames(window.books(), pattern), 60000);
}

// The hit items of the text left behind are freed after the new text's are
// shown, and take only their own out of the tree.
void TextsTest::hitsLeftBehindGoAlone()
{
    if (compiledInTexts().size() < 2)
        QSKIP("the build holds one text");
    Library library;
    const QList<BibleElement *> &left = library.text(0).allBooks();
    const QList<BibleElement *> &shown = library.text(1).allBooks();
    const QString pattern = QStringLiteral("light");
    QTreeWidget tree;
    // Held by pointer so that it can be destroyed halfway, while shownHits still uses the same
    // tree.
    auto leftHits = std::make_unique<HitTree>(&tree, left);
    leftHits->show(definedHits(left, pattern));
    leftHits->clear();
    HitTree shownHits(&tree, shown);
    shownHits.show(definedHits(shown, pattern));
    for (int b = 0; b < tree.topLevelItemCount(); ++b)
        shownHits.fillUnder(tree.topLevelItem(b));
    const QStringList expected = verseNames(&tree);
    QVERIFY(!expected.isEmpty());
    // Deleting a QTreeWidgetItem takes it out of its tree, so freeing the old hits late is the
    // moment at which new rows could vanish.
    leftHits.reset();
    QCOMPARE(verseNames(&tree), expected);
}

void TextsTest::chooserListsTheTexts()
{
    Library library;
    MainWindow window(library, 0);
    auto *box = window.findChild<QComboBox *>(QStringLiteral("text_box"));
    QStringList titles;
    for (int i = 0; i < box->count(); ++i)
        titles << box->itemText(i);
    QStringList expected;
    for (const TextInfo &text : compiledInTexts())
        expected << text.title;
    QCOMPARE(titles, expected);
    // The window is never shown, so isVisible() would be false throughout; isVisibleTo() tells
    // whether the box would appear along with the window.
    QCOMPARE(box->isVisibleTo(&window), expected.size() > 1);
    auto *caption = window.findChild<QLabel *>(QStringLiteral("text_caption"));
    QCOMPARE(caption->buddy(), box);
    QCOMPARE(caption->isVisibleTo(&window), expected.size() > 1);
}

// A window of one text, as a build with one text compiled in has, offers no
// choice and reads as before.
void TextsTest::oneTextHasNoChooser()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile::copy(shipped::file(), dir.filePath(QStringLiteral("text.dat")));
    MainWindow window(dir.path());
    auto *box = window.findChild<QComboBox *>(QStringLiteral("text_box"));
    QVERIFY(!box->isVisibleTo(&window));
    QVERIFY(!window.findChild<QLabel *>(QStringLiteral("text_caption"))->isVisibleTo(&window));
    QCOMPARE(window.findChild<QListWidget *>(QStringLiteral("book_box"))->count(), 66);
    // Index 1 is past the only text, so the call must change nothing and leave text 0 shown.
    window.showText(1);
    QCOMPARE(window.shownText(), 0);
}

QTEST_MAIN(TextsTest)
#include "tst_texts.moc"
