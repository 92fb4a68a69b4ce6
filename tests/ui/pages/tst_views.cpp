// The right pages' three views in the window: the keys and the buttons that
// choose them, stepping and clicking in each, the chapter rows, copying,
// marks, zoom and printing the view shown.
#include "app/startup.h"
#include "data/bibleelement.h"
#include "data/library.h"
#include "ui/pages/chapterview.h"
#include "ui/pages/compareview.h"
#include "ui/window/mainwindow.h"
#include "ui/pages/pageviews.h"
#include "ui/pages/versepage.h"
#include "printedpages.h"
#include "readertesting.h"
#include "shippedtext.h"
#include "shippedwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextBlock>
#include "ui/pages/textgrounds.h"

#include <QRegExp>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

// Drives a whole main window by typed keys, mouse clicks and search text, then reads the outcome
// back from child widgets found by object name. Qt Test runs initTestCase() once and init() and
// cleanup() around each data row, so a row starts with a new window and an empty clipboard and
// relies on nothing an earlier row did. A slot ending in _data fills the table for the slot it is
// named after. Tests typically choose a view by its key, go to a verse through the book chooser
// and the chapter tree, act, and compare. Rows that need the comparison are skipped when fewer
// than two texts are compiled in.
class ViewsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void viewKeys_data();
    void viewKeys();
    void step_data();
    void step();
    void chapterRows_data();
    void chapterRows();
    void copyShown_data();
    void copyShown();
    void marksAndZoom_data();
    void marksAndZoom();
    void marksAsPrinted_data();
    void marksAsPrinted();
    void compareNeedsTexts();
    void printShown_data();
    void printShown();

private:
    // Takes the verse's name as the shown text spells it, which is why callers pass King James
    // names through shipped::name() first. False means the book or the verse was not found exactly
    // once.
    bool goTo(const QString &verse);
    // Null stands for no match and for several alike, so a row that is returned is the only one of
    // that text in the tree.
    QTreeWidgetItem *row(const char *tree, const QString &text) const;
    ChapterView *chapterView() const { return m_Window->findChild<ChapterView *>(); }
    CompareView *compareView() const { return m_Window->findChild<CompareView *>(); }

    // findChild() gives null when either the type or the object name does not fit, so both must
    // follow the window's own widgets.
    template<typename T>
    T *child(const char *name) const
    {
        return m_Window->findChild<T *>(QLatin1String(name));
    }

    // Owns the window of the running row; pointers got from child() or row() die with it.
    std::unique_ptr<MainWindow> m_Window;
};

void ViewsTest::initTestCase()
{
    initResources();
    setApplicationIdentity(QStringLiteral("1.0.0.0"));
}

void ViewsTest::init()
{
    // Assigning would build the new window before destroying an old one, so cleanup() empties the
    // pointer beforehand and two windows never stand side by side.
    m_Window = shippedWindow();
    m_Window->show();
    // Keyboard focus belongs to the active window: until this one is active,
    // QApplication::focusWidget() does not report its widgets and the focus checks below could not
    // succeed.
    QVERIFY(QTest::qWaitForWindowActive(m_Window.get()));
    // The clipboard outlives the window. Cleared here, it cannot let copyShown() pass on what the
    // row before had copied.
    QGuiApplication::clipboard()->clear();
}

void ViewsTest::cleanup()
{
    // Qt Test calls this after a failed or skipped row too, so the window goes whatever became of
    // the test.
    m_Window.reset();
}

bool ViewsTest::goTo(const QString &verse)
{
    auto *books = child<QListWidget>("book_box");
    // An exact match keeps one book's name from also finding a longer one that contains it, as
    // John would find 1 John.
    const QList<QListWidgetItem *> rows = books->findItems(bookOf(verse), Qt::MatchExactly);
    if (rows.size() != 1)
        return false;
    // The book comes first: row() searches the chapter tree as it stands, and that tree has to
    // hold the chosen book's verses by then.
    books->setCurrentItem(rows.first());
    QTreeWidgetItem *item = row("contents_list", verse);
    if (item == nullptr)
        return false;
    child<QTreeWidget>("contents_list")->setCurrentItem(item);
    return true;
}

QTreeWidgetItem *ViewsTest::row(const char *tree, const QString &text) const
{
    auto *rows = child<QTreeWidget>(tree);
    // findItems() sees only items the tree already holds, so the hit tree's chapter rows are
    // opened before the search.
    if (rows->objectName() == QLatin1String("found_tree"))
        openChapterRows(rows);
    // Verses sit below their chapters, so the search must be recursive; without that flag only
    // top-level rows would be compared.
    const QList<QTreeWidgetItem *> items = rows->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return items.size() == 1 ? items.first() : nullptr;
}

void ViewsTest::viewKeys_data()
{
    // The columns are the keys typed, the object name of the view that must then be visible, and
    // that of the button that must be checked.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("button");

    QTest::newRow("Ctrl+2, the chapter") << "Ctrl+2" << "chapter_view" << "chapter_view_button";
    QTest::newRow("Ctrl+3, the comparison") << "Ctrl+3" << "compare_view" << "compare_view_button";
    QTest::newRow("Ctrl+1, the verse") << "Ctrl+1" << "scrollArea" << "verse_view_button";
}

// Each key shows its view alone, from the search field as from anywhere,
// and checks its button.
void ViewsTest::viewKeys()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, button);
    if (shown == QLatin1String("compare_view") && compiledInTexts().size() < 2)
        QSKIP("a build of one text has no comparison");
    typeKeys(child<QLineEdit>("search_edit"), QStringLiteral("Ctrl+2")); // away from the verse first
    // The first key may have moved the focus. Putting it back makes the second key start from a
    // text field, the place most likely to keep keys for itself.
    child<QLineEdit>("search_edit")->setFocus();
    QVERIFY(typeKeys(child<QLineEdit>("search_edit"), keys));
    // All three views are checked, not just the wanted one, so a view left visible beside it fails
    // the row as well.
    for (const char *page : {"scrollArea", "chapter_view", "compare_view"})
        QCOMPARE(m_Window->findChild<QWidget *>(QLatin1String(page))->isVisible(), shown == QLatin1String(page));
    QVERIFY(m_Window->findChild<QAbstractButton *>(button)->isChecked());
    QVERIFY(!m_Window->findChild<QAbstractButton *>(button)->toolTip().isEmpty());
}

void ViewsTest::step_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("action"); // keys, or "click N" on verse N of the chapter
    QTest::addColumn<QString>("verse");

    // Rows are written with King James names and turned into those of the shipped text, so the
    // table holds whatever language that text is in.
    const auto name = [](const char *kingJames) { return shipped::name(QLatin1String(kingJames)); };
    QTest::newRow("chapter, next verse") << "chapter" << name("Genesis 1:1") << "Alt+Down" << name("Genesis 1:2");
    QTest::newRow("chapter, into the next chapter") << "chapter" << name("Genesis 1:31") << "Alt+Down" << name("Genesis 2:1");
    QTest::newRow("chapter, wraps at the end") << "chapter" << name("Revelation 22:21") << "Alt+Down" << name("Genesis 1:1");
    QTest::newRow("chapter, wraps at the start") << "chapter" << name("Genesis 1:1") << "Alt+Up" << name("Revelation 22:21");
    QTest::newRow("chapter, next chapter key") << "chapter" << name("Psalm 119:100") << "Alt+PgDown" << name("Psalm 120:1");
    // A chapter step lands on the first verse and does not keep the verse number: from Exodus 1:3
    // back to Genesis 50:1, not 50:3.
    QTest::newRow("chapter, previous chapter, previous book") << "chapter" << name("Exodus 1:3") << "Alt+PgUp" << name("Genesis 50:1");
    QTest::newRow("chapter, a click") << "chapter" << name("Genesis 1:5") << "click 3" << name("Genesis 1:3");
    // The last of 176 verses lies far below the top of the page, so this row works only if the
    // click's place is worked out after scrolling.
    QTest::newRow("chapter, a click far down") << "chapter" << name("Psalm 119:1") << "click 176" << name("Psalm 119:176");
    QTest::newRow("compare, next verse") << "compare" << name("Genesis 1:1") << "Alt+Down" << name("Genesis 1:2");
    QTest::newRow("compare, into the next book") << "compare" << name("Malachi 4:6") << "Alt+Down" << name("Matthew 1:1");
}

// The views step as the verse view does, and show the verse the chapter tree
// makes current; a click on a verse of the chapter makes it current there.
void ViewsTest::step()
{
    QFETCH(QString, view);
    QFETCH(QString, start);
    QFETCH(QString, action);
    QFETCH(QString, verse);
    const bool chapter = view == QLatin1String("chapter");
    if (!chapter && compiledInTexts().size() < 2)
        QSKIP("a build of one text has no comparison");
    // The view is chosen before the verse, so goTo() also tests that a view already shown follows
    // the chapter tree.
    QVERIFY(typeKeys(m_Window.get(), chapter ? QStringLiteral("Ctrl+2") : QStringLiteral("Ctrl+3")));
    QVERIFY(goTo(start));

    if (action.startsWith(QLatin1String("click "))) {
        // Verse numbers count from one and the list from zero: "click 3" gives 3 after its six
        // leading characters, and so verses.at(2).
        const int number = action.mid(6).toInt();
        const BibleElement *shownChapter = chapterView()->chapter();
        QVERIFY(shownChapter != nullptr);
        auto *browser = child<QTextBrowser>("chapter_view");
        QTextCursor cursor(browser->document());
        cursor.setPosition(chapterView()->setChapter().verses.at(number - 1).start + 6); // within the verse's words
        browser->setTextCursor(cursor);
        // cursorRect() below is measured in the viewport as scrolled, so the scrolling must come
        // before it.
        browser->ensureCursorVisible();
        // The cursor's rectangle stands on the edge between two characters; two pixels to the
        // right put the click on the character after it.
        const QPoint at = browser->cursorRect(cursor).center() + QPoint(2, 0);
        // A point outside the viewport would make the click miss the text and the row fail with a
        // misleading verse.
        QVERIFY(browser->viewport()->rect().contains(at));
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    } else {
        // Keys go to whichever widget has the focus, as a reader's would, and to the window itself
        // when none has it.
        QVERIFY(typeKeys(QApplication::focusWidget() ? QApplication::focusWidget() : m_Window.get(), action));
    }

    // The chapter tree and the book chooser are checked for every view, since stepping has to move
    // them and not just the page; a step into another book must change both.
    QCOMPARE(child<QTreeWidget>("contents_list")->currentItem()->text(0), verse);
    QCOMPARE(child<QListWidget>("book_box")->currentItem()->text(), bookOf(verse));
    if (chapter) {
        QVERIFY(chapterView()->verse() != nullptr);
        QCOMPARE(chapterView()->verse()->getName(), verse);
        QCOMPARE(child<QTextBrowser>("chapter_view")->document()->firstBlock().text(), chapterOf(verse));
    } else {
        QVERIFY(!compareView()->verses().isEmpty());
        QCOMPARE(compareView()->verses().first().verse->getName(), verse);
        QCOMPARE(compareView()->verses().first().title, shipped::title());
        // One entry for each compiled-in text, with the shipped text first, as the two checks
        // above require.
        QCOMPARE(compareView()->verses().size(), compiledInTexts().size());
    }
}

void ViewsTest::chapterRows_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("chapter");

    QTest::newRow("chapter tree") << "contents_list" << shipped::name("Genesis 2");
    // The hit tree lists only chapters with hits, so this chapter must be one in which the name
    // searched for occurs; Genesis 4:17 has it.
    QTest::newRow("hit tree") << "found_tree" << shipped::name("Genesis 4");
}

// A chapter row shows that chapter with its first verse current.
void ViewsTest::chapterRows()
{
    QFETCH(QString, tree);
    QFETCH(QString, chapter);
    QVERIFY(typeKeys(m_Window.get(), QStringLiteral("Ctrl+2")));
    child<QLineEdit>("search_edit")->setText(QStringLiteral("Enoch"));
    // The hits may come in only after the event loop has run, so the row is looked up again until
    // it is there. The pointer used below is taken after that wait.
    QTRY_VERIFY(row(tree.toLatin1(), chapter) != nullptr);
    QTreeWidgetItem *chapterRow = row(tree.toLatin1(), chapter);
    auto *treeWidget = child<QTreeWidget>(tree.toLatin1());
    // Making the row current also scrolls it into view, which gives visualItemRect() a place in
    // the viewport for the click to land on.
    treeWidget->setCurrentItem(chapterRow);
    QTest::mouseClick(treeWidget->viewport(), Qt::LeftButton, Qt::NoModifier,
                      treeWidget->visualItemRect(chapterRow).center());
    QVERIFY(chapterView()->chapter() != nullptr);
    QCOMPARE(chapterView()->chapter()->getName(), chapter);
    QCOMPARE(chapterView()->verse()->getName(), chapter + QStringLiteral(":1"));
}

void ViewsTest::copyShown_data()
{
    QTest::addColumn<QString>("view");
    // Both ends are inclusive and count from one, so 1 and 3 select three verses and the reference
    // must read 1:1-3.
    QTest::addColumn<int>("from"); // selected from verse .. to verse of Genesis 1; 0 for none
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("ending"); // the clipboard's last line

    // This row types no view key, so it also relies on a new window starting with the verse view.
    QTest::newRow("verse view") << "verse" << 0 << 0 << shipped::withTitle(QStringLiteral("Genesis 1:3"));
    QTest::newRow("chapter, nothing selected") << "chapter" << 0 << 0 << shipped::withTitle(QStringLiteral("Genesis 1:3"));
    QTest::newRow("chapter, one verse") << "chapter" << 1 << 1 << shipped::withTitle(QStringLiteral("Genesis 1:1"));
    QTest::newRow("chapter, across verses") << "chapter" << 1 << 3 << shipped::withTitle(QStringLiteral("Genesis 1:1-3"));
}

// Ctrl+C copies from the view shown: the selection with its references, or
// the current verse.
void ViewsTest::copyShown()
{
    QFETCH(QString, view);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, ending);
    if (view == QLatin1String("chapter"))
        QVERIFY(typeKeys(m_Window.get(), QStringLiteral("Ctrl+2")));
    QVERIFY(goTo(shipped::name(QStringLiteral("Genesis 1:3"))));
    // With nothing selected the focus is put on a button, which has no use for Ctrl+C itself; a
    // text field would take the key for its own copying.
    QWidget *focus = child<QPushButton>("next_button");
    if (from > 0) {
        auto *browser = child<QTextBrowser>("chapter_view");
        const QVector<SetVerse> &verses = chapterView()->setChapter().verses;
        QTextCursor cursor(browser->document());
        // The first call sets the anchor at the start of the first verse, and the second moves
        // only the position, to the end of the last; swapping them would lose the selection.
        cursor.setPosition(verses.at(from - 1).start);
        cursor.setPosition(verses.at(to - 1).end, QTextCursor::KeepAnchor);
        browser->setTextCursor(cursor);
        focus = browser;
    }
    focus->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focus);
    QVERIFY(typeKeys(focus, QStringLiteral("Ctrl+C")));
    const QString copied = QGuiApplication::clipboard()->text();
    // The reference is the last line of the copy, after the words.
    QCOMPARE(copied.section(QLatin1Char('\n'), -1), ending);
    if (from == 0)
        QCOMPARE(copied.section(QLatin1Char('\n'), 0, 0), shipped::genesis(1, 3));
    // Of the verses the tests know, Genesis 1:1 and 1:3, those copied.
    const int last = from > 0 ? to : 3;
    const int first = from > 0 ? from : 3;
    // With nothing selected the range is 3 to 3, so 1:1 must be absent. Selecting verse 1 alone
    // gives 1 to 1, so 1:3 must be absent; 1 to 3 must hold both. A copy of too much fails as
    // surely as one of too little.
    for (int verse : {1, 3})
        QCOMPARE(copied.contains(shipped::genesis(1, verse)), verse >= first && verse <= last);
}

// The search's marks and the zoom reach the chapter view; the verse view's
// own style sheet is left as it was at 100 %.
void ViewsTest::marksAsPrinted_data()
{
    QTest::addColumn<QString>("verse");
    QTest::addColumn<QString>("pattern");
    // Poetry lines, notes and titles (Psalm 3), red letters and added words
    // (Matthew 5), a long chapter's every verse (Psalm 119).
    QTest::newRow("a psalm, words across lines") << "Psalm 3:1" << "\\w+[,;:.]? \\w+";
    // The word boundaries on both sides allow only whole words of two or three characters, so
    // parts of longer words must stay unmarked.
    QTest::newRow("a sermon, short words") << "Matthew 5:3" << "\\b\\w{2,3}\\b";
    QTest::newRow("the longest chapter, every e") << "Psalm 119:1" << "e";
}

// With the chapter set as printed, exactly QRegExp's matches in each verse
// are marked, wherever a line's break or a note's letter parts its words.
void ViewsTest::marksAsPrinted()
{
    QFETCH(QString, verse);
    QFETCH(QString, pattern);
    QVERIFY(typeKeys(m_Window.get(), QStringLiteral("Ctrl+2")));
    QVERIFY(goTo(shipped::name(verse)));
    // The box is checked before the pattern is typed, so the search for the pattern starts with it
    // already set.
    child<QAbstractButton>("exact_box")->setChecked(true);
    child<QLineEdit>("search_edit")->setText(pattern);
    const ChapterView *view = chapterView();
    // The expected marks are worked out here independently, from the verses' plain text, and not
    // taken from the window's own search.
    const QRegExp expression(pattern, Qt::CaseInsensitive);
    TextGrounds::Ranges expected;
    // The chapter's children and the verses of the set chapter run in step: index i means the same
    // verse in both.
    for (int i = 0; i < view->chapter()->m_Children.size(); ++i) {
        const QString text = view->chapter()->m_Children.at(i)->getText(0);
        for (int at = expression.indexIn(text); at >= 0; at = expression.indexIn(text, at)) {
            // An empty match has length 0, and advancing by that would find it again at the same
            // place for ever. Counting it as 1 moves on, while the check below keeps it from
            // adding a mark. With "e" in "bee", matches are found at 1 and 2, and the search from
            // 3 ends the loop.
            const int length = qMax(1, expression.matchedLength());
            if (expression.matchedLength() > 0) {
                // One match can give several ranges, because its words may be parted in the
                // document. Each range is a start position and a length, not a start and an end.
                const TextGrounds::Ranges ranges = view->setChapter().verses.at(i).documentRanges(at, at + length, text.size());
                // The ranges hold the match's own words, whatever stands between them.
                QString held;
                for (const QPair<int, int> &range : ranges) {
                    QTextCursor part(child<QTextBrowser>("chapter_view")->document());
                    part.setPosition(range.first);
                    part.setPosition(range.first + range.second, QTextCursor::KeepAnchor);
                    // selectedText() gives a line break within a block as Unicode's line
                    // separator, while the verse's text has a newline; without the exchange a
                    // match across lines would never compare equal.
                    held += part.selectedText().replace(QChar::LineSeparator, QLatin1Char('\n'));
                }
                QCOMPARE(held, text.mid(at, length));
                expected << ranges;
            }
            at += length;
        }
    }
    // Without this, a pattern that matched nothing would let an unmarked page pass.
    QVERIFY(!expected.isEmpty());
    const auto *browser = child<QTextBrowser>("chapter_view");
    // The lists are compared in order, so expected is gathered verse by verse and, in each, from
    // left to right. The wait allows for marks set after the typing has returned.
    QTRY_COMPARE(browser->findChild<TextGrounds *>()->marks(), expected);
    // Each mark holds TEXT's own characters, no letter of a note.
    for (const QPair<int, int> &mark : expected) {
        for (int at = mark.first; at < mark.first + mark.second; ++at) {
            QTextCursor marked(browser->document());
            // For a mark starting at 10 with length 3, the cursor stands at 11, 12 and 13 and so
            // reads the formats of characters 10, 11 and 12.
            marked.setPosition(at + 1); // the format of the character before
            QVERIFY(!marked.charFormat().hasProperty(notePropertyId));
        }
    }
}

void ViewsTest::marksAndZoom_data()
{
    // Either order must give the same marks: a search has to reach a chapter already shown, and a
    // chapter shown later has to pick up the search already made.
    QTest::addColumn<bool>("searchFirst");
    QTest::newRow("searched with the chapter shown") << false;
    QTest::newRow("searched before the chapter is shown") << true;
}

void ViewsTest::marksAndZoom()
{
    QFETCH(bool, searchFirst);
    QVERIFY(goTo(shipped::name(QStringLiteral("Genesis 1:1"))));
    if (searchFirst)
        child<QLineEdit>("search_edit")->setText(QStringLiteral("god|dios"));
    QVERIFY(typeKeys(m_Window.get(), QStringLiteral("Ctrl+2")));
    if (!searchFirst)
        child<QLineEdit>("search_edit")->setText(QStringLiteral("god|dios"));
    const auto *browser = child<QTextBrowser>("chapter_view");
    const TextGrounds::Ranges marks = browser->findChild<TextGrounds *>()->marks();
    QVERIFY(!marks.isEmpty());
    for (const QPair<int, int> &mark : marks) {
        QTextCursor marked(browser->document());
        marked.setPosition(mark.first);
        marked.setPosition(mark.first + mark.second, QTextCursor::KeepAnchor);
        // The anchors make the mark hold the word exactly; one character too many or too few at
        // either end fails. Letter case is ignored, so God and GOD both count.
        QVERIFY2(marked.selectedText().contains(QRegularExpression(QStringLiteral("^(god|dios)$"),
                                                                   QRegularExpression::CaseInsensitiveOption)),
                 qPrintable(marked.selectedText()));
    }
    QVERIFY(typeKeys(m_Window.get(), QStringLiteral("Ctrl++")));
    QVERIFY(chapterView()->zoom() > 100);
    // Zoomed while hidden, the comparison takes the zoom when shown.
    if (compiledInTexts().size() > 1) {
        // This second step is made with the verse view in front, so both the comparison and the
        // chapter view are hidden when the zoom changes, and each is checked once it is shown
        // again.
        QVERIFY(typeKeys(m_Window.get(), QStringLiteral("Ctrl+1")));
        QVERIFY(typeKeys(m_Window.get(), QStringLiteral("Ctrl++")));
        QVERIFY(typeKeys(m_Window.get(), QStringLiteral("Ctrl+3")));
        QCOMPARE(compareView()->zoom(), m_Window->findChild<VersePage *>()->zoom());
        QVERIFY(typeKeys(m_Window.get(), QStringLiteral("Ctrl+2")));
        QCOMPARE(chapterView()->zoom(), m_Window->findChild<VersePage *>()->zoom());
    }
    // The steps above leave a zoom other than 100, so this key has something to undo.
    QVERIFY(typeKeys(m_Window.get(), QStringLiteral("Ctrl+0")));
    QCOMPARE(chapterView()->zoom(), 100);
    QVERIFY(typeKeys(m_Window.get(), QStringLiteral("Ctrl+1")));
    // Back at 100 % the labels must carry no style sheet at all; one that merely sets the normal
    // size would fail.
    QVERIFY(child<QLabel>("name_edit")->styleSheet().isEmpty());
    QVERIFY(child<QLabel>("text_label")->styleSheet().isEmpty());
}

// A window of one text has no comparison to offer.
void ViewsTest::compareNeedsTexts()
{
    // The folder is declared before the window and so outlives it: locals are destroyed in reverse
    // order.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QFile::copy(shipped::file(), dir.filePath(QStringLiteral("text.dat"))));
    MainWindow window(dir.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.findChild<QAbstractButton *>(QStringLiteral("compare_view_button"))->isVisible());
    // Hiding the button is not enough, as the key could still choose the view; the verse view must
    // stay in front after it.
    QVERIFY(typeKeys(&window, QStringLiteral("Ctrl+3")));
    QVERIFY(window.findChild<QScrollArea *>(QStringLiteral("scrollArea"))->isVisible());
    QVERIFY(!window.findChild<QWidget *>(QStringLiteral("compare_view"))->isVisible());
}

void ViewsTest::printShown_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("passage"); // what the print names, as King James names it
    // A comparison's heading adds the title of its first text to the verse, while the other two
    // views print the passage's name alone.
    QTest::addColumn<QString>("heading"); // the first page's first line

    const QString psalm = shipped::name(QStringLiteral("Psalm 119"));
    const QString verse = shipped::name(QStringLiteral("Psalm 119:1"));
    QTest::newRow("verse") << "Ctrl+1" << verse << verse;
    QTest::newRow("chapter") << "Ctrl+2" << psalm << psalm;
    QTest::newRow("comparison") << "Ctrl+3" << verse << verse + QStringLiteral(" — ") + shipped::title();
}

// The view shown, printed to a PDF file as the window prints it: its heading
// first, every later page headed as the passage continued, each page's
// footer naming the passage, the text or every text compared in the
// chooser's order, and the page; 15 mm clear of each edge; neither the
// current verse's ground nor the search's marks, which the screen shows;
// the file named after the passage and its texts. The chapter reads back
// whole, each verse's words in order, then its notes.
void ViewsTest::printShown()
{
    QFETCH(QString, keys);
    QFETCH(QString, passage);
    QFETCH(QString, heading);
    if (!printed::toolsFound())
        QSKIP("pdftotext and pdftoppm (poppler-utils) are missing; ./dev installs them");
    const bool comparison = keys == QLatin1String("Ctrl+3");
    if (comparison && compiledInTexts().size() < 2)
        QSKIP("a build of one text has no comparison");
    // The same list of titles is expected in the document's name and in each page's footer, so it
    // is built once, in the order of compiledInTexts().
    QStringList texts;
    if (comparison) {
        for (const TextInfo &text : compiledInTexts())
            texts << text.title;
    } else {
        texts << shipped::title();
    }
    QVERIFY(typeKeys(m_Window.get(), keys));
    QVERIFY(goTo(shipped::name(QStringLiteral("Psalm 119:1"))));
    child<QLineEdit>("search_edit")->setText(QStringLiteral("law|ley"));
    // Moving to the second verse after the search makes the page hold a current verse and marks
    // together. Both must be there on the screen, or finding neither colour in the print would
    // prove nothing.
    if (keys == QLatin1String("Ctrl+2")) { // the page shows both grounds
        QVERIFY(goTo(shipped::name(QStringLiteral("Psalm 119:2"))));
        const TextGrounds *grounds = child<QTextBrowser>("chapter_view")->findChild<TextGrounds *>();
        QVERIFY(!grounds->current().isEmpty());
        QVERIFY(!grounds->marks().isEmpty());
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    QString docName;
    {
        // The block destroys the printer before the tools below read the file, so the PDF is
        // finished by then; the document's name is taken out while the printer still exists.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        m_Window->findChild<PageViews *>()->printTo(printer);
        docName = printer.docName();
    }
    // A colon is not allowed in file names on Windows, so each one becomes a full stop: Psalm
    // 119:1 is named as Psalm 119.1.
    QCOMPARE(docName, QString(passage + QStringLiteral(" - ") + texts.join(QStringLiteral(", ")) + QStringLiteral(".pdf"))
                          .replace(QLatin1Char(':'), QLatin1Char('.')));

    const QStringList pages = printed::layoutPages(pdf);
    QVERIFY(!pages.isEmpty());
    // Psalm 119's 176 verses must run to at least three pages, so the headings of continued pages
    // are tested too.
    QVERIFY(pages.size() >= (keys == QLatin1String("Ctrl+2") ? 3 : 1));
    QStringList body;
    for (int i = 0; i < pages.size(); ++i) {
        QStringList lines = pages.at(i).split(QLatin1Char('\n'));
        // Taking the footer off the end and the heading off the start leaves only the passage's
        // own lines for body. Page numbers count from one: index 1 of 5 pages reads "page 2 of 5".
        QCOMPARE(lines.takeLast(), QStringLiteral("%1 · %2 · page %3 of %4")
                                       .arg(passage, texts.join(QStringLiteral(", ")))
                                       .arg(i + 1)
                                       .arg(pages.size()));
        QCOMPARE(lines.takeFirst(), i == 0 ? heading : passage + QStringLiteral(" (continued)"));
        body << lines;
    }
    if (keys == QLatin1String("Ctrl+2")) {
        const BibleElement *psalm = chapterView()->chapter();
        // Lines of all pages are joined and their white space collapsed, so a verse broken over
        // lines or pages can still be found as one run of words.
        const QString text = body.join(QLatin1Char(' ')).simplified();
        int at = 0;
        for (const BibleElement *verse : psalm->m_Children) {
            // The compatibility form turns characters such as ligatures into plain letters, and
            // simplified() collapses the verse's own line breaks, to match the joined text.
            const QString words = verse->getText(0).normalized(QString::NormalizationForm_KC).simplified();
            // Only the first 40 characters are looked for, starting where the verse before was
            // found, so verses out of order fail. A missing verse gives -1, which is below at even
            // for the first verse, where at is 0.
            const int found = text.indexOf(words.left(40), at);
            QVERIFY2(found >= at, qPrintable(verse->getName() + QLatin1Char(' ') + words.left(40)));
            at = found;
        }
        // The chapter's notes after it, each with its letter and verse.
        const int notesAt = body.lastIndexOf(QStringLiteral("Notes"));
        QStringList notes;
        for (const SetNote &note : chapterView()->setChapter().notes)
            notes << note.letter + QLatin1Char(' ') + psalm->m_Children.at(note.verse)->getName() + QLatin1Char(' ')
                         + note.text;
        if (notes.isEmpty()) {
            QCOMPARE(notesAt, -1);
        } else {
            QVERIFY(notesAt > 0);
            // All that follows the heading is compared, so a note missing, out of order or
            // repeated fails, and so does anything printed after the last one.
            QCOMPARE(body.mid(notesAt + 1).join(QLatin1Char(' ')).simplified(),
                     notes.join(QLatin1Char(' ')).normalized(QString::NormalizationForm_KC).simplified());
        }
    }
    const qreal nearest = printed::nearestToEdge(printed::wordBoxes(pdf));
    // The margin is 15 mm, less 0.2 mm of tolerance for the measured boxes; the nearest word on
    // any page decides.
    QVERIFY2(nearest >= 15 - 0.2, qPrintable(QString::number(nearest)));
    const QVector<QImage> pictures = printed::pictures(pdf, 36, dir.path());
    QCOMPARE(pictures.size(), pages.size());
    for (const QImage &picture : pictures) {
        // A blank page would also be free of both colours, so each page must first show some ink.
        QVERIFY(printed::inkPixels(picture) > 100);
        QCOMPARE(printed::pixelsOf(picture, QColor(QLatin1String(ChapterView::currentGround))), 0);
        QCOMPARE(printed::pixelsOf(picture, QColor(QLatin1String(markGround))), 0);
    }
}

// Provides main() with the QApplication that widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(ViewsTest)
#include "tst_views.moc"
