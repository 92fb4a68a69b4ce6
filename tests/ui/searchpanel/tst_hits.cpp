// The hits by keyboard: F3 and Shift+F3 step through them in the order of
// the text, and the arrow keys and Enter in the hit tree show them.
#include "app/startup.h"
#include "data/bibleelement.h"
#include "ui/window/mainwindow.h"
#include "ui/pages/versepage.h"
#include "readertesting.h"
#include "search/referencehits.h"
#include "shippedtext.h"
#include "shippedwindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegExp>
#include <QTreeWidget>
#include <QToolTip>
#include <QtTest>

#include <memory>

// QTest calls init() and cleanup() around each data row, so each row starts with a new window: no
// pattern, current hit or opened row is left from the row before.
class HitsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void stepHits_data();
    void stepHits();
    void arrowsAndEnter();
    void toolTips_data();
    void toolTips();

private:
    void showVerse(const QString &verse);

    // The object name and the type must both match, or findChild gives null; a widget renamed in
    // the window needs its string changed here too.
    template<typename T>
    T *child(const char *name) const
    {
        return m_Window->findChild<T *>(QLatin1String(name));
    }

    std::unique_ptr<MainWindow> m_Window;
};

void HitsTest::initTestCase()
{
    initResources();
}

void HitsTest::init()
{
    m_Window = shippedWindow();
    m_Window->show();
    // The tests send keys and compare the focus widget, and a widget has the application's focus
    // only while its window is the active one.
    QVERIFY(QTest::qWaitForWindowActive(m_Window.get()));
}

void HitsTest::cleanup()
{
    m_Window.reset();
}

// The verse on the page, as a click in the chapter tree shows it.
void HitsTest::showVerse(const QString &verse)
{
    auto *books = child<QListWidget>("book_box");
    // The book comes first, because the verse is then looked up in the contents list of the book
    // shown. value(0) gives null for a name not found, where first() would need a non-empty list.
    books->setCurrentItem(books->findItems(bookOf(verse), Qt::MatchExactly).value(0));
    auto *contents = child<QTreeWidget>("contents_list");
    const QList<QTreeWidgetItem *> rows = contents->findItems(verse, Qt::MatchExactly | Qt::MatchRecursive);
    // Exactly one row may bear the name; with none, first() below would have nothing to take.
    QCOMPARE(rows.size(), 1);
    contents->setCurrentItem(rows.first());
    QCOMPARE(child<QLabel>("name_edit")->text(), verse);
}

void HitsTest::stepHits_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("start");    // the hit shown first; -1 for Genesis 1:1, -2 for the last
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("expected"); // the hit shown after; -1 for none, -2 for the last

    // Escaped, so that the full stops and other signs in the verse's text stand for themselves and
    // the pattern finds that verse.
    const QString only = QRegExp::escape(shipped::genesis(1, 3));
    QTest::newRow("no hits: nothing moves") << "qqzzqq" << -1 << "F3" << -1;
    QTest::newRow("one hit, forward") << only << -1 << "F3" << 0;
    // Genesis 1:1 lies before the only hit, Genesis 1:3, so going back finds nothing earlier and
    // wraps to the last hit, which is again index 0.
    QTest::newRow("one hit, back, wraps") << only << -1 << "Shift+F3" << 0;
    QTest::newRow("the next, across chapters") << "enoch" << 1 << "F3" << 2;
    QTest::newRow("the one before") << "enoch" << 2 << "Shift+F3" << 1;
    QTest::newRow("from a verse without a hit") << "enoch" << -1 << "F3" << 0;
    QTest::newRow("past the last: the first") << "enoch" << -2 << "F3" << 0;
    QTest::newRow("before the first: the last") << "enoch" << 0 << "Shift+F3" << -2;
}

void HitsTest::stepHits()
{
    QFETCH(QString, pattern);
    QFETCH(int, start);
    QFETCH(QString, key);
    QFETCH(int, expected);
    auto *field = child<QLineEdit>("search_edit");
    field->setText(pattern);
    auto *tree = child<QTreeWidget>("found_tree");
    const QStringList hits = referenceNames(m_Window->books(), pattern);
    QTRY_COMPARE(verseNames(tree), hits);
    // Turns a column value into a verse name: -2 becomes the last index, and with five hits that
    // is 4. An index outside the list, such as -1, gives an empty name.
    const auto hit = [&hits](int index) { return hits.value(index == -2 ? hits.size() - 1 : index); };
    // The rows for "enoch" use indexes up to 2, so they need three hits at least; the rows for one
    // hit need exactly one. Two hits would fit neither kind.
    if (expected != -1)
        QVERIFY2(hits.size() > 2 || hits.size() == 1, qPrintable(pattern));
    if (expected == -2)
        expected = hits.size() - 1;
    // The starting verse is chosen after the search is done, so the step is measured from the page
    // and not from where the search began.
    showVerse(start == -1 ? shipped::name(QStringLiteral("Genesis 1:1")) : hit(start));
    field->setFocus();

    QVERIFY(typeKeys(field, key));
    // Without hits the page must still show the verse it started from.
    const QString shown = expected == -1 && hits.isEmpty() ? shipped::name(QStringLiteral("Genesis 1:1"))
                                                          : hit(expected);
    QCOMPARE(child<QLabel>("name_edit")->text(), shown);
    if (hits.isEmpty()) {
        QCOMPARE(tree->currentItem(), nullptr);
        return;
    }
    QVERIFY(tree->currentItem() != nullptr);
    QCOMPARE(tree->currentItem()->text(0), shown);
    // The step has to open the chapter's row as well, or the current hit would be hidden in a
    // closed branch.
    QVERIFY(tree->currentItem()->parent()->isExpanded());
    QCOMPARE(field->text(), pattern); // the search stays
}

// Down from the first book's row goes through its chapter to the first hit;
// Enter on a verse row shows it, as a click does.
void HitsTest::arrowsAndEnter()
{
    child<QLineEdit>("search_edit")->setText(QStringLiteral("enoch"));
    auto *tree = child<QTreeWidget>("found_tree");
    const QStringList hits = referenceNames(m_Window->books(), QStringLiteral("enoch"));
    QTRY_COMPARE(verseNames(tree), hits);
    // With the rows open, Down moves by one visible row: book, chapter, first verse.
    tree->expandAll();
    tree->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), tree);
    tree->setCurrentItem(tree->topLevelItem(0));
    QVERIFY(typeKeys(tree, QStringLiteral("Down")));
    QVERIFY(typeKeys(tree, QStringLiteral("Down")));
    QCOMPARE(child<QLabel>("name_edit")->text(), hits.at(0));
    // One more row down is the second hit only if the first two hits share a chapter; otherwise a
    // chapter row would come between them.
    QVERIFY(typeKeys(tree, QStringLiteral("Down")));
    QCOMPARE(child<QLabel>("name_edit")->text(), hits.at(1));

    // Moves the page away while the tree's current row stays on the second hit, so that Return has
    // something to change.
    showVerse(shipped::name(QStringLiteral("Genesis 2:1")));
    tree->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), tree);
    QVERIFY(typeKeys(tree, QStringLiteral("Return")));
    QCOMPARE(child<QLabel>("name_edit")->text(), hits.at(1));
}

void HitsTest::toolTips_data()
{
    QTest::addColumn<QString>("pattern");
    const auto &words = shipped::facts.words;
    QTest::newRow("a word") << QString::fromUtf8(words.word);
    QTest::newRow("beyond ASCII, in capitals") << QString::fromUtf8(words.nonAsciiCapitals);
    QTest::newRow("an alternation") << QString::fromUtf8(words.alternation);
    QTest::newRow("a class, twice in some verses") << QString::fromUtf8(words.wordClass);
    // A back-reference: the same word character twice in a row, as the two l's in "all".
    QTest::newRow("QRegExp alone answers it") << QStringLiteral("(\\w)\\1");
}

// A verse row's tip is its verse with the matches marked as on the page; a
// book row has none.
void HitsTest::toolTips()
{
    QFETCH(QString, pattern);
    child<QLineEdit>("search_edit")->setText(pattern);
    auto *tree = child<QTreeWidget>("found_tree");
    // The wait is long because one of the patterns is answered by QRegExp alone, and the rows
    // below are taken by index, which needs at least one hit.
    QTRY_VERIFY_WITH_TIMEOUT(!verseNames(tree).isEmpty(), 60000);
    tree->expandAll();
    openChapterRows(tree);
    QTreeWidgetItem *verseRow = tree->topLevelItem(0)->child(0)->child(0);
    const BibleElement *verse = verseRow->data(0, Qt::UserRole).value<BibleElement *>();
    const QString expected = markedVerse(verse->getText(0), SearchPattern(pattern, {}));
    // Without a mark in the expected text, the comparison below would pass for a tip that marks
    // nothing.
    QVERIFY(expected.contains(QLatin1String("<span")));

    const auto tip = [tree](QTreeWidgetItem *row) {
        // visualItemRect() is in the viewport's coordinates, and so the event goes to the
        // viewport, with the same point mapped to the screen as its global position.
        const QPoint at = tree->visualItemRect(row).center();
        QHelpEvent event(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &event);
    };
    tip(verseRow);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), expected);
    tip(tree->topLevelItem(0));
    // A tip may stay for a moment after it is told to hide, hence the retry.
    QTRY_VERIFY(!QToolTip::isVisible());
}

QTEST_MAIN(HitsTest)
#include "tst_hits.moc"
