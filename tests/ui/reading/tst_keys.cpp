// The reader's keys and copying, on the compiled-in text: whatever has the
// focus, the keys step, copy and zoom; the lists and the field keep theirs.
#include "app/startup.h"
#include "ui/window/mainwindow.h"
#include "readertesting.h"
#include "shippedtext.h"
#include "shippedwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

using shipped::withTitle;

// Genesis 1:1 as it is copied.
const QStringList creation = {shipped::genesis(1, 1), withTitle("Genesis 1:1")};

// A verse led by its number, as a passage lists it.
QString numbered(int chapter, int verse)
{
    // Chapter and verse count from 1: numbered(4, 17) is "17 ", then the text of Genesis 4:17.
    return QString::number(verse) + QLatin1Char(' ') + shipped::genesis(chapter, verse);
}

} // namespace

// Each data row gets its own window from init(), so focus, search and open chapters do not carry
// over. A row brings the window to a known verse with goTo(), sets the focus, sends keys with
// press(), and reads the result from the widgets by their object names.
class KeysTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void step_data();
    void step();
    void copy_data();
    void copy();
    void rowMenus_data();
    void rowMenus();
    void findAndEscape();
    void arrowToolTips_data();
    void arrowToolTips();

private:
    bool goTo(const QString &verse);
    QTreeWidgetItem *row(const char *tree, const QString &text) const;
    void press(const QString &keys);

    // Null when the window has no widget of that type and name. Callers use the result unchecked,
    // so these names have to follow the object names in the window.
    template<typename T>
    T *child(const char *name) const
    {
        return m_Window->findChild<T *>(QLatin1String(name));
    }

    std::unique_ptr<MainWindow> m_Window;
};

void KeysTest::initTestCase()
{
    initResources();
    setApplicationIdentity(QStringLiteral("1.0.0.0"));
}

void KeysTest::init()
{
    // Runs before each data row. The window has to be active, since without an active window there
    // is no focus widget for press() to type into. Clearing the clipboard keeps a copy made by an
    // earlier row from passing for this one's.
    m_Window = shippedWindow();
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_Window.get()));
    QGuiApplication::clipboard()->clear();
}

void KeysTest::cleanup()
{
    // Destroyed here and not by the next assignment in init(), which would build the new window
    // while the old one still lived.
    m_Window.reset();
}

// The verse current with only its chapter open, as after a reader's click.
bool KeysTest::goTo(const QString &verse)
{
    // The order matters: the book is chosen first, and only then is the verse looked for in the
    // chapter tree. False means that a row was missing or ambiguous, or that the window did not
    // take the verse.
    auto *books = child<QListWidget>("book_box");
    const QList<QListWidgetItem *> rows = books->findItems(bookOf(verse), Qt::MatchExactly);
    if (rows.size() != 1)
        return false;
    books->setCurrentItem(rows.first());
    QTreeWidgetItem *item = row("contents_list", verse);
    if (item == nullptr)
        return false;
    auto *contents = child<QTreeWidget>("contents_list");
    contents->setCurrentItem(item);
    // Closes chapters left open by earlier moves, so that step() can tell which one the key
    // opened. It comes after the verse is made current, because that can itself open branches.
    contents->collapseAll();
    contents->expandItem(item->parent());
    // Judged by the name shown, not by the lists just set, so it proves the window followed them.
    return child<QLabel>("name_edit")->text() == verse;
}

QTreeWidgetItem *KeysTest::row(const char *tree, const QString &text) const
{
    // The hit tree has its chapter rows opened before it is searched; the chapter tree is searched
    // as it stands.
    auto *rows = child<QTreeWidget>(tree);
    if (rows->objectName() == QLatin1String("found_tree"))
        openChapterRows(rows);
    // Verses lie below the top level, hence the recursive match. Two rows with the same text count
    // as none, since the caller could not know which it got.
    const QList<QTreeWidgetItem *> items = rows->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return items.size() == 1 ? items.first() : nullptr;
}

// Keys go where a reader's would: to the widget with the focus.
void KeysTest::press(const QString &keys)
{
    // A failure here leaves only press(), not the test that called it: the test is marked as
    // failed but runs on to its next check.
    QVERIFY2(typeKeys(QApplication::focusWidget(), keys), qPrintable(keys));
}

void KeysTest::step_data()
{
    // Each row gives the key, the widget that has the focus, the verse to start from and the verse
    // to arrive at. The steps run through the whole text as a ring, from Revelation 22:21 on to
    // Genesis 1:1 and back.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("verse");

    QTest::newRow("Alt+Down, chapter tree") << "Alt+Down" << "contents_list" << shipped::name("Genesis 1:1") << shipped::name("Genesis 1:2");
    QTest::newRow("Alt+Down, book list") << "Alt+Down" << "book_box" << shipped::name("Genesis 1:31") << shipped::name("Genesis 2:1");
    QTest::newRow("Alt+Down, search field") << "Alt+Down" << "search_edit" << shipped::name("Genesis 50:26") << shipped::name("Exodus 1:1");
    QTest::newRow("Alt+Down, hit tree, wraps") << "Alt+Down" << "found_tree" << shipped::name("Revelation 22:21") << shipped::name("Genesis 1:1");
    QTest::newRow("Alt+Up, search field, wraps") << "Alt+Up" << "search_edit" << shipped::name("Genesis 1:1") << shipped::name("Revelation 22:21");
    QTest::newRow("Alt+Up, book list") << "Alt+Up" << "book_box" << shipped::name("Exodus 1:1") << shipped::name("Genesis 50:26");
    QTest::newRow("Alt+Up, hit tree") << "Alt+Up" << "found_tree" << shipped::name("Genesis 2:1") << shipped::name("Genesis 1:31");
    // The chapter keys land on a first verse, wherever in the chapter they start: from Genesis 1:5
    // down to 2:1, not 2:5.
    QTest::newRow("Alt+PgDown, chapter tree") << "Alt+PgDown" << "contents_list" << shipped::name("Genesis 1:5") << shipped::name("Genesis 2:1");
    QTest::newRow("Alt+PgDown, search field, next book")
        << "Alt+PgDown" << "search_edit" << shipped::name("Genesis 50:3") << shipped::name("Exodus 1:1");
    QTest::newRow("Alt+PgDown, one-chapter book") << "Alt+PgDown" << "book_box" << shipped::name("Obadiah 1:3") << shipped::name("Jonah 1:1");
    QTest::newRow("Alt+PgDown, hit tree, wraps") << "Alt+PgDown" << "found_tree" << shipped::name("Revelation 22:5") << shipped::name("Genesis 1:1");
    // Going up means the chapter before, not the top of the current one: Genesis 2:4 leads to 1:1,
    // not to 2:1.
    QTest::newRow("Alt+PgUp, book list") << "Alt+PgUp" << "book_box" << shipped::name("Genesis 2:4") << shipped::name("Genesis 1:1");
    QTest::newRow("Alt+PgUp, from a first verse") << "Alt+PgUp" << "contents_list" << shipped::name("Genesis 3:1") << shipped::name("Genesis 2:1");
    // The last chapter of the previous book is entered at its first verse, 50:1, where Alt+Up from
    // Exodus 1:1 gives its last, 50:26.
    QTest::newRow("Alt+PgUp, previous book") << "Alt+PgUp" << "contents_list" << shipped::name("Exodus 1:3") << shipped::name("Genesis 50:1");
    QTest::newRow("Alt+PgUp, search field, wraps") << "Alt+PgUp" << "search_edit" << shipped::name("Genesis 1:5") << shipped::name("Revelation 22:1");
}

// The keys step as the arrows do, the chapter tree following, and leave the
// focus and the search where they were.
void KeysTest::step()
{
    QFETCH(QString, keys);
    QFETCH(QString, focus);
    QFETCH(QString, start);
    QFETCH(QString, verse);
    auto *field = child<QLineEdit>("search_edit");
    // A cursor in the middle of the word, after "li", would betray a key that the field also took
    // as its own.
    field->setText(QStringLiteral("light"));
    field->setCursorPosition(2);
    QVERIFY(goTo(start));
    auto *focused = m_Window->findChild<QWidget *>(focus);
    // Set after goTo(), so nothing done on the way to the verse can leave the focus elsewhere.
    focused->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focused);

    press(keys);
    QCOMPARE(child<QListWidget>("book_box")->currentItem()->text(), bookOf(verse));
    QCOMPARE(child<QTreeWidget>("contents_list")->currentItem()->text(0), verse);
    QCOMPARE(child<QLabel>("name_edit")->text(), verse);
    // Gathers every open chapter, since the old one has to close as well: from Genesis 1:31 to 2:1
    // only Genesis 2 may be open.
    QStringList expanded;
    auto *contents = child<QTreeWidget>("contents_list");
    for (int i = 0; i < contents->topLevelItemCount(); ++i) {
        if (contents->topLevelItem(i)->isExpanded())
            expanded << contents->topLevelItem(i)->text(0);
    }
    QCOMPARE(expanded, QStringList(chapterOf(verse)));
    QCOMPARE(QApplication::focusWidget(), focused);
    QCOMPARE(field->text(), QStringLiteral("light"));
    QCOMPARE(field->cursorPosition(), 2);
}

void KeysTest::copy_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("current"); // the focused tree's current row
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("lines"); // of the clipboard; "…" stands for lines left out

    // A single verse is copied with its text first and its title after it; chapters, in the rows
    // below, are led by their title.
    QTest::newRow("book list: the verse shown") << "book_box" << "" << "" << creation;
    QTest::newRow("arrow button: the verse shown") << "next_button" << "" << "" << creation;
    QTest::newRow("chapter tree, verse row") << "contents_list" << shipped::name("Genesis 1:1") << "" << creation;
    // The lone "…" covers verses 2 to 24, so only the title, the first verse and the last are
    // compared.
    QTest::newRow("chapter tree, chapter row")
        << "contents_list" << shipped::name("Genesis 2") << ""
        << QStringList{withTitle("Genesis 2"), numbered(2, 1), "…", numbered(2, 25)};
    QTest::newRow("hit tree, chapter row: its hits")
        << "found_tree" << shipped::name("Genesis 4") << "Enoch"
        << QStringList{withTitle("Genesis 4"), numbered(4, 17), numbered(4, 18)};
    // Eleven lines: a title and two hits for chapter 4, an empty line between the chapters, then a
    // title and six hits for chapter 5. "17 …" asks only that the line begin with "17 ".
    QTest::newRow("hit tree, book row: its chapters' hits")
        << "found_tree" << shipped::name("Genesis") << "Enoch"
        << QStringList{withTitle("Genesis 4"), "17 …", "18 …", "", withTitle("Genesis 5"),
                       "18 …", "19 …", "21 …", "22 …", "23 …", "24 …"};
    QTest::newRow("search field: its own selection") << "search_edit" << "" << "beginning" << QStringList("beginning");
}

void KeysTest::copy()
{
    QFETCH(QString, focus);
    QFETCH(QString, current);
    QFETCH(QString, search);
    QFETCH(QStringList, lines);
    // The search comes first, as it fills the hit tree that some rows take their current row from.
    child<QLineEdit>("search_edit")->setText(search);
    QVERIFY(goTo(shipped::name(QStringLiteral("Genesis 1:1"))));
    auto *focused = m_Window->findChild<QWidget *>(focus);
    // Only a tree has a row to make current. With the book list or the arrow button focused, the
    // verse from goTo() is what gets copied.
    if (auto *tree = qobject_cast<QTreeWidget *>(focused)) {
        tree->expandAll();
        tree->setCurrentItem(row(qPrintable(focus), current));
    }
    if (auto *field = qobject_cast<QLineEdit *>(focused))
        field->selectAll();
    focused->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focused);

    // Taken from the platform's own copy shortcut, not written out as one fixed key.
    press(QKeySequence(QKeySequence::Copy).toString());
    const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
    // contains() compares whole entries, so "17 …" does not bring a row in here; only the Genesis
    // 2 row does. Its 26 lines are the title and 25 verses.
    if (lines.contains(QStringLiteral("…"))) {
        QCOMPARE(copied.first(), lines.first());
        QCOMPARE(copied.at(1), lines.at(1));
        QCOMPARE(copied.last(), lines.last());
        QCOMPARE(copied.size(), 26);
        return;
    }
    // Compared before the loop, which relies on both lists having the same length when it indexes
    // the copied one.
    QCOMPARE(copied.size(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        // Only the "…" is cut off. The space before it stays, so "18 " cannot match a line that
        // begins with "180".
        if (lines.at(i).endsWith(QStringLiteral(" …")))
            QVERIFY2(copied.at(i).startsWith(lines.at(i).chopped(1)), qPrintable(copied.at(i)));
        else
            QCOMPARE(copied.at(i), lines.at(i));
    }
}

void KeysTest::rowMenus_data()
{
    QTest::addColumn<QString>("tree");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("firstLine");

    // A verse row copies its own text first, a chapter row its title. For the book row that is
    // Genesis 4, the first chapter with a hit for the word searched in rowMenus().
    QTest::newRow("chapter tree, verse") << "contents_list" << shipped::name("Genesis 1:3") << shipped::genesis(1, 3);
    QTest::newRow("chapter tree, chapter") << "contents_list" << shipped::name("Genesis 3") << withTitle("Genesis 3");
    QTest::newRow("hit tree, book") << "found_tree" << shipped::name("Genesis") << withTitle("Genesis 4");
}

// Each tree's menu copies the row under the pointer, which need not be current.
void KeysTest::rowMenus()
{
    QFETCH(QString, tree);
    QFETCH(QString, current);
    QFETCH(QString, firstLine);
    child<QLineEdit>("search_edit")->setText(QStringLiteral("Enoch"));
    // Makes Genesis 1:1 current, which none of the rows asks for, so a menu that copied the
    // current verse would be caught.
    QVERIFY(goTo(shipped::name(QStringLiteral("Genesis 1:1"))));
    auto *view = m_Window->findChild<QTreeWidget *>(tree);
    // A row inside a closed branch has no rectangle, and the rectangle moves with scrolling: so
    // expand, then scroll, then measure.
    view->expandAll();
    QTreeWidgetItem *item = row(qPrintable(tree), current);
    QVERIFY(item != nullptr);
    view->scrollToItem(item);

    // Has to be in place before the event is sent: sendEvent() delivers at once, and the choice is
    // already checked right after it returns.
    const auto offered = chooseFirstInNextMenu(this);
    const QPoint at = view->visualItemRect(item).center();
    // Sent to the viewport, whose coordinates visualItemRect() uses; the global position is the
    // same point on the screen.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    QCOMPARE(*offered, QStringList(QStringLiteral("Copy")));
    QCOMPARE(QGuiApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 0), firstLine);
}

void KeysTest::findAndEscape()
{
    auto *field = child<QLineEdit>("search_edit");
    field->setText(QStringLiteral("light"));
    auto *contents = child<QTreeWidget>("contents_list");
    contents->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), contents);

    // The word already there ends up selected, so the next one typed replaces it.
    press(QKeySequence(QKeySequence::Find).toString());
    QCOMPARE(QApplication::focusWidget(), field);
    QCOMPARE(field->selectedText(), QStringLiteral("light"));

    // The key goes to the field this time, which has the focus from the step before.
    press(QStringLiteral("Esc"));
    QCOMPARE(field->text(), QString());

    // Escape elsewhere leaves the field alone.
    field->setText(QStringLiteral("light"));
    contents->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), contents);
    press(QStringLiteral("Esc"));
    QCOMPARE(field->text(), QStringLiteral("light"));
}

void KeysTest::arrowToolTips_data()
{
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("keys");
    // The row's name is also the object name by which arrowToolTips() finds the button, so it
    // cannot be reworded freely.
    QTest::newRow("next_button") << "Next verse (Alt+Down)" << "Alt+Down";
    QTest::newRow("prev_button") << "Previous verse (Alt+Up)" << "Alt+Up";
}

// The tool tip names the key that does what the arrow does.
void KeysTest::arrowToolTips()
{
    QFETCH(QString, toolTip);
    QFETCH(QString, keys);
    auto *button = child<QPushButton>(QTest::currentDataTag());
    QCOMPARE(button->toolTip(), toolTip);

    // Button and key both start from Exodus 1:1 and are compared with each other. Going back from
    // there also crosses into Genesis.
    QVERIFY(goTo(shipped::name(QStringLiteral("Exodus 1:1"))));
    button->click();
    const QString byButton = child<QLabel>("name_edit")->text();
    QVERIFY(goTo(shipped::name(QStringLiteral("Exodus 1:1"))));
    child<QTreeWidget>("contents_list")->setFocus();
    press(keys);
    QCOMPARE(child<QLabel>("name_edit")->text(), byButton);
}

// The moc include after this is needed because the class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(KeysTest)
#include "tst_keys.moc"
