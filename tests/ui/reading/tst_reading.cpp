/*
 * Drives a MainWindow through Qt's widget test tools and checks that the book list, the chapter
 * tree and the two labels agree after start-up, book changes, key presses, arrow clicks and search
 * hits. The text is either the compiled-in one or a tiny compressed XML fixture written once, up
 * front, into a temporary folder. A test calls open() first, since the other helpers find their
 * widgets in m_Window, then usually goTo() to reach a known verse, and then acts. Expected verse
 * texts come from the loaded model, through verseShown(), and not from the widgets under test.
 */
#include "app/startup.h"
#include "data/bibleelement.h"
#include "ui/window/mainwindow.h"
#include "readertesting.h"
#include "shippedtext.h"
#include "shippedwindow.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Verse numbers of each chapter of a fixture book; chapters are numbered 1, 2, ...
using Chapters = QList<QList<int>>;

// Chapter numbers come from the list position, verse numbers from the values: {{1, 3, 4}} for Gaps
// gives one chapter whose verses are Gaps 1:1, 1:3 and 1:4. An empty inner list gives a chapter
// without verses, an empty outer list a book without chapters. The book name goes into the
// attributes as it is, so it must hold no quote, ampersand or angle bracket.
QByteArray bookXml(const QString &book, const Chapters &chapters)
{
    QByteArray xml = "<BOOK NAME=\"" + book.toUtf8() + "\">";
    for (int chapter = 0; chapter < chapters.size(); ++chapter) {
        const QByteArray number = QByteArray::number(chapter + 1);
        xml += "<CHAPTER NUMBER=\"" + number + "\">";
        for (int verse : chapters.at(chapter)) {
            const QByteArray name = book.toUtf8() + ' ' + number + ':' + QByteArray::number(verse);
            xml += "<VERSE NUMBER=\"" + QByteArray::number(verse) + "\" TEXT=\"Words of " + name + ".\"/>";
        }
        xml += "</CHAPTER>";
    }
    return xml + "</BOOK>";
}

// How a test leaves contents_list without a current verse.
enum Arrival { ChapterRowChosen, UpKey, NextButton, EmptyBookChosen };

} // namespace

// Qt Test runs the test slots in the order declared, once for each row that the matching _data
// slot adds. initTestCase() runs once before them and cleanup() after each row, so a test may rely
// on the fixtures but not on a window left by another.
class ReadingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void startUp();
    void bookChange_data();
    void bookChange();
    void noVerseCurrent_data();
    void noVerseCurrent();
    void keyboardMoves();
    void step_data();
    void step();
    void bookChangeAfterStepBack_data();
    void bookChangeAfterStepBack();
    void hitClicked_data();
    void hitClicked();
    void fillBookContentOutOfRange_data();
    void fillBookContentOutOfRange();

private:
    bool writeFixture(const QString &name, const QByteArray &books);
    bool open(const QString &fixture, bool shown = true);
    bool selectBook(const QString &book);
    bool goTo(const QString &verse);
    QStringList shown() const;
    QStringList verseShown(const QString &verse) const;
    QString currentName() const;
    QString currentBook() const;
    QStringList expandedChapters() const;

    // Finds a widget by its object name anywhere below the window. The result is null when the
    // name or the type does not match, and callers use it without a check, so a widget renamed in
    // the window must be renamed here too.
    template<typename T>
    T *child(const char *name) const
    {
        return m_Window->findChild<T *>(QLatin1String(name));
    }

    QTreeWidget *contents() const { return child<QTreeWidget>("contents_list"); }
    QListWidget *bookBox() const { return child<QListWidget>("book_box"); }

    // Lives as long as the test object and removes the fixtures when destroyed. Members go in
    // reverse order, so m_Window, declared after it, is gone before the folder is.
    QTemporaryDir m_Dir;
    std::unique_ptr<MainWindow> m_Window;
};

void ReadingTest::initTestCase()
{
    initResources();
    QVERIFY(m_Dir.isValid());
    // A single book, so a step off either end has no other book to go to.
    QVERIFY(writeFixture(QStringLiteral("solo"), bookXml(QStringLiteral("Solo"), {{1, 2}, {1, 2}})));
    // Verse 2 is missing, which tells a step by row from a step by number.
    QVERIFY(writeFixture(QStringLiteral("gaps"), bookXml(QStringLiteral("Gaps"), {{1, 3, 4}})));
    // Alpha 2 has no verses and stands between two chapters that have some; Void has no chapters
    // and stands between two books that have some. A step can so land on both kinds of empty
    // place.
    QVERIFY(writeFixture(QStringLiteral("holes"),
                         bookXml(QStringLiteral("Alpha"), {{1, 2}, {}, {1}})
                             + bookXml(QStringLiteral("Void"), {})
                             + bookXml(QStringLiteral("Omega"), {{1}})));
}

void ReadingTest::cleanup()
{
    m_Window.reset();
}

// Each fixture is a folder holding one data file.
bool ReadingTest::writeFixture(const QString &name, const QByteArray &books)
{
    if (!QDir(m_Dir.path()).mkdir(name))
        return false;
    const QByteArray xml = "<?xml version=\"1.0\"?><BIBLE NAME=\"x\">" + books + "</BIBLE>";
    QFile file(m_Dir.filePath(name + QStringLiteral("/book.dat")));
    const QByteArray bytes = qCompress(xml);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An empty fixture name opens the compiled-in text. The view expands and
// scrolls only while it is visible, so most tests show the window.
bool ReadingTest::open(const QString &fixture, bool shown)
{
    m_Window = fixture.isEmpty() ? shippedWindow()
                                 : std::make_unique<MainWindow>(m_Dir.filePath(fixture));
    if (!shown)
        return true;
    m_Window->show();
    return QTest::qWaitForWindowExposed(m_Window.get());
}

bool ReadingTest::selectBook(const QString &book)
{
    // The whole text must match, so John does not also find 1 John; no row or several rows count
    // as a failure.
    const QList<QListWidgetItem *> rows = bookBox()->findItems(book, Qt::MatchExactly);
    if (rows.size() != 1)
        return false;
    // Qt signals nothing when the row is already current, so choosing the same book twice does not
    // count as a second change.
    bookBox()->setCurrentItem(rows.first());
    return true;
}

// Makes the verse current with only its own chapter expanded, as after a
// reader's click on it.
bool ReadingTest::goTo(const QString &verse)
{
    if (!selectBook(bookOf(verse)))
        return false;
    const QList<QTreeWidgetItem *> items =
        contents()->findItems(verse, Qt::MatchExactly | Qt::MatchRecursive);
    if (items.size() != 1 || items.first()->parent() == nullptr)
        return false;
    contents()->setCurrentItem(items.first());
    // Closes chapters that earlier moves may have opened; the verse's own is opened again next, so
    // that expandedChapters() starts from one known name.
    contents()->collapseAll();
    contents()->expandItem(items.first()->parent());
    // Success also needs the labels to have followed the tree, so a later mismatch is due to the
    // step under test.
    return shown() == verseShown(verse);
}

QStringList ReadingTest::shown() const
{
    // As a screen reader reads them: the verse, whether or not matches are marked.
    QStringList texts;
    for (const char *name : {"name_edit", "text_label"})
        texts << QAccessible::queryAccessibleInterface(child<QLabel>(name))->text(QAccessible::Name);
    return texts;
}

// What the labels should hold for a verse of the loaded text; two empty
// strings for no verse.
QStringList ReadingTest::verseShown(const QString &verse) const
{
    if (verse.isEmpty())
        return {QString(), QString()};
    for (const BibleElement *book : m_Window->books()) {
        for (const BibleElement *chapter : book->m_Children) {
            for (const BibleElement *element : chapter->m_Children) {
                if (element->getName() == verse)
                    return {verse, element->getText(0)};
            }
        }
    }
    // A name the model lacks gives this instead of two empty strings, so a mistyped verse fails
    // with a readable reason and cannot pass for no verse.
    return {verse, QStringLiteral("<not in the loaded text>")};
}

QString ReadingTest::currentName() const
{
    const QTreeWidgetItem *item = contents()->currentItem();
    return item != nullptr ? item->text(0) : QString();
}

QString ReadingTest::currentBook() const
{
    const QListWidgetItem *item = bookBox()->currentItem();
    return item != nullptr ? item->text() : QString();
}

QStringList ReadingTest::expandedChapters() const
{
    QStringList names;
    for (int i = 0; i < contents()->topLevelItemCount(); ++i) {
        if (contents()->topLevelItem(i)->isExpanded())
            names << contents()->topLevelItem(i)->text(0);
    }
    return names;
}

void ReadingTest::startUp()
{
    QVERIFY(open(QString(), false));
    QCOMPARE(bookBox()->currentRow(), 0);
    QCOMPARE(currentName(), shipped::name(QStringLiteral("Genesis 1:1")));
    // Current and selected are separate states in Qt's item views, so the highlight is checked on
    // its own.
    QVERIFY(contents()->currentItem()->isSelected());
    QCOMPARE(shown(), QStringList({shipped::name(QStringLiteral("Genesis 1:1")),
                                   shipped::genesis(1, 1)}));

    // Showing the window is what lets the chapter open; it must open Genesis 1 alone and leave the
    // current verse where it was.
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    QCOMPARE(expandedChapters(), QStringList(shipped::name(QStringLiteral("Genesis 1"))));
    QCOMPARE(currentName(), shipped::name(QStringLiteral("Genesis 1:1")));
}

void ReadingTest::bookChange_data()
{
    QTest::addColumn<QString>("book");
    QTest::addColumn<int>("chapters");

    QTest::newRow("Exodus") << shipped::name("Exodus") << 40;
    QTest::newRow("Psalm") << shipped::name("Psalm") << 150;
    QTest::newRow("one chapter") << shipped::name("Obadiah") << 1;
    QTest::newRow("last book") << shipped::name("Revelation") << 22;
}

void ReadingTest::bookChange()
{
    QFETCH(QString, book);
    QFETCH(int, chapters);
    QVERIFY(open(QString()));
    // Starts away from a first verse: a tree that kept its old row, or its open chapter 3, could
    // not pass for one set to 1:1.
    QVERIFY(goTo(shipped::name(QStringLiteral("Genesis 3:5"))));

    QVERIFY(selectBook(book));
    QTreeWidget *tree = contents();
    QCOMPARE(tree->topLevelItemCount(), chapters);
    const BibleElement *model = m_Window->books().at(bookBox()->currentRow());
    for (int i = 0; i < chapters; ++i) {
        const QTreeWidgetItem *chapter = tree->topLevelItem(i);
        QCOMPARE(chapter->text(0), QStringLiteral("%1 %2").arg(book).arg(i + 1));
        QStringList verses, expected;
        for (int j = 0; j < chapter->childCount(); ++j)
            verses << chapter->child(j)->text(0);
        for (const BibleElement *verse : model->m_Children.at(i)->m_Children)
            expected << verse->getName();
        QCOMPARE(verses, expected);
    }

    const QString first = book + QStringLiteral(" 1:1");
    QCOMPARE(currentName(), first);
    QVERIFY(tree->currentItem()->isSelected());
    QCOMPARE(shown(), verseShown(first));
    QCOMPARE(expandedChapters(), QStringList(book + QStringLiteral(" 1")));
}

void ReadingTest::noVerseCurrent_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("arrival");
    // What the tree still holds as current: the chapter's name if a chapter row is current, empty
    // if no row is.
    QTest::addColumn<QString>("current");

    QTest::newRow("chapter row made current") << "" << shipped::name("Genesis 2:5") << int(ChapterRowChosen) << shipped::name("Genesis 2");
    QTest::newRow("Up key from the first verse") << "" << shipped::name("Genesis 1:1") << int(UpKey) << shipped::name("Genesis 1");
    QTest::newRow("stepped into a chapter without verses")
        << "holes" << "Alpha 1:2" << int(NextButton) << "";
    QTest::newRow("book without chapters chosen") << "holes" << "Omega 1:1" << int(EmptyBookChosen) << "";
}

// With no verse current the labels are empty and the arrows have nowhere to start from.
void ReadingTest::noVerseCurrent()
{
    QFETCH(QString, fixture);
    QFETCH(QString, start);
    QFETCH(int, arrival);
    QFETCH(QString, current);
    QVERIFY(open(fixture));
    QVERIFY(goTo(start));

    switch (arrival) {
    case ChapterRowChosen:
        contents()->setCurrentItem(contents()->currentItem()->parent());
        break;
    case UpKey:
        contents()->setFocus();
        QTest::keyClick(contents(), Qt::Key_Up);
        break;
    case NextButton:
        child<QPushButton>("next_button")->click();
        break;
    case EmptyBookChosen:
        QVERIFY(selectBook(QStringLiteral("Void")));
        break;
    }
    const int row = bookBox()->currentRow();
    QCOMPARE(currentName(), current);
    QCOMPARE(shown(), verseShown(QString()));

    // The state is compared after each click and not once at the end, since a wrong step forward
    // could be undone by the step back.
    for (const char *button : {"next_button", "prev_button"}) {
        child<QPushButton>(button)->click();
        QCOMPARE(bookBox()->currentRow(), row);
        QCOMPARE(currentName(), current);
        QCOMPARE(shown(), verseShown(QString()));
    }
}

// The labels follow the current item, so keys show what they reach;
// a chapter row on the way shows nothing.
void ReadingTest::keyboardMoves()
{
    QVERIFY(open(QString()));
    QVERIFY(goTo(shipped::name(QStringLiteral("Genesis 1:30"))));
    QTreeWidget *tree = contents();
    tree->setFocus();

    // One chain of moves, each starting where the last one ended; an empty shownVerse stands for a
    // chapter row. Genesis 2 is closed when first reached, so Right is needed to open it without
    // moving; otherwise Down would go on to Genesis 3. On the way back, Up from Genesis 2 reaches
    // 1:31 because goTo() left chapter 1 open.
    const struct {
        Qt::Key key;
        const char *current;
        const char *shownVerse;
    } moves[] = {
        {Qt::Key_Down, "Genesis 1:31", "Genesis 1:31"},
        {Qt::Key_Down, "Genesis 2", ""},
        {Qt::Key_Right, "Genesis 2", ""},
        {Qt::Key_Down, "Genesis 2:1", "Genesis 2:1"},
        {Qt::Key_Down, "Genesis 2:2", "Genesis 2:2"},
        {Qt::Key_Up, "Genesis 2:1", "Genesis 2:1"},
        {Qt::Key_Up, "Genesis 2", ""},
        {Qt::Key_Up, "Genesis 1:31", "Genesis 1:31"},
    };
    for (const auto &move : moves) {
        QTest::keyClick(tree, move.key);
        QCOMPARE(currentName(), shipped::name(QLatin1String(move.current)));
        QCOMPARE(shown(), verseShown(shipped::name(QLatin1String(move.shownVerse))));
    }
}

void ReadingTest::step_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("book");
    // An empty verse means that the step ends with no row current and the labels blank.
    QTest::addColumn<QString>("verse");

    QTest::newRow("inside a chapter, next") << "" << shipped::name("Genesis 1:1") << true << shipped::name("Genesis") << shipped::name("Genesis 1:2");
    QTest::newRow("inside a chapter, prev") << "" << shipped::name("John 3:16") << false << shipped::name("John") << shipped::name("John 3:15");
    QTest::newRow("across a chapter, next") << "" << shipped::name("Genesis 1:31") << true << shipped::name("Genesis") << shipped::name("Genesis 2:1");
    QTest::newRow("across a chapter, prev") << "" << shipped::name("Genesis 2:1") << false << shipped::name("Genesis") << shipped::name("Genesis 1:31");
    QTest::newRow("across a book, next") << "" << shipped::name("Genesis 50:26") << true << shipped::name("Exodus") << shipped::name("Exodus 1:1");
    QTest::newRow("across a book, prev") << "" << shipped::name("Exodus 1:1") << false << shipped::name("Genesis") << shipped::name("Genesis 50:26");
    QTest::newRow("wrap after the last verse") << "" << shipped::name("Revelation 22:21") << true << shipped::name("Genesis") << shipped::name("Genesis 1:1");
    QTest::newRow("wrap before the first verse")
        << "" << shipped::name("Genesis 1:1") << false << shipped::name("Revelation") << shipped::name("Revelation 22:21");
    // With one book there is no wrap: next at Solo 2:2 does not go to 1:1, and the verse stays
    // current.
    QTest::newRow("one book, next at its end") << "solo" << "Solo 2:2" << true << "Solo" << "Solo 2:2";
    QTest::newRow("one book, prev at its start") << "solo" << "Solo 1:1" << false << "Solo" << "Solo 1:1";
    // The step takes the neighbouring row, not the number plus one: after 1 comes 3.
    QTest::newRow("gap in verse numbers, next") << "gaps" << "Gaps 1:1" << true << "Gaps" << "Gaps 1:3";
    QTest::newRow("gap in verse numbers, prev") << "gaps" << "Gaps 1:3" << false << "Gaps" << "Gaps 1:1";
    // Empty places are stopped at, not skipped: next from Alpha 1:2 does not run on to Alpha 3:1,
    // nor does next from Alpha 3:1 pass over Void to Omega 1:1.
    QTest::newRow("into a chapter without verses, next") << "holes" << "Alpha 1:2" << true << "Alpha" << "";
    QTest::newRow("into a chapter without verses, prev") << "holes" << "Alpha 3:1" << false << "Alpha" << "";
    QTest::newRow("into a book without chapters") << "holes" << "Alpha 3:1" << true << "Void" << "";
}

void ReadingTest::step()
{
    QFETCH(QString, fixture);
    QFETCH(QString, start);
    QFETCH(bool, forward);
    QFETCH(QString, book);
    QFETCH(QString, verse);
    QVERIFY(open(fixture));
    QVERIFY(goTo(start));

    child<QPushButton>(forward ? "next_button" : "prev_button")->click();
    QCOMPARE(currentBook(), book);
    QCOMPARE(currentName(), verse);
    QCOMPARE(shown(), verseShown(verse));
    // The chapter left is collapsed; the one reached is open.
    QCOMPARE(expandedChapters(), verse.isEmpty() ? QStringList() : QStringList(chapterOf(verse)));
    if (!verse.isEmpty())
        QVERIFY(contents()->currentItem()->isSelected());
}

void ReadingTest::bookChangeAfterStepBack_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("landed");
    QTest::addColumn<QString>("other");

    QTest::newRow("back into the previous book") << shipped::name("Exodus 1:1") << shipped::name("Genesis 50:26") << shipped::name("Leviticus");
    QTest::newRow("back past the first book") << shipped::name("Genesis 1:1") << shipped::name("Revelation 22:21") << shipped::name("Exodus");
}

// Landing on a last verse is for that one step only.
void ReadingTest::bookChangeAfterStepBack()
{
    QFETCH(QString, start);
    QFETCH(QString, landed);
    QFETCH(QString, other);
    QVERIFY(open(QString()));
    QVERIFY(goTo(start));
    child<QPushButton>("prev_button")->click();
    QCOMPARE(currentName(), landed);

    // Choosing the other book first makes the return to the landed book a real change of row. From
    // Exodus 1:1 the step back gives Genesis 50:26; Leviticus must then open at 1:1, and so must
    // Genesis, not at 50:26 again.
    for (const QString &book : {other, bookOf(landed)}) {
        QVERIFY(selectBook(book));
        const QString first = book + QStringLiteral(" 1:1");
        QCOMPARE(currentName(), first);
        QCOMPARE(shown(), verseShown(first));
    }
}

void ReadingTest::hitClicked_data()
{
    QTest::addColumn<QString>("hit");
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QString>("shownVerse");

    QTest::newRow("verse row") << shipped::name("John 3:16") << false << shipped::name("John 3:16");
    QTest::newRow("chapter row") << shipped::name("John 3") << false << "";
    QTest::newRow("book row") << shipped::name("John") << false << "";
    QTest::newRow("verse row reached by key") << shipped::name("John 3:16") << true << shipped::name("John 3:16");
}

// A hit is shown on a click, or when the keys make its row current. A click
// shows it on its own: the lists stay where they were, and the arrows go on
// from there. A hit reached by the keys is where the reader reads on: both
// lists follow it.
void ReadingTest::hitClicked()
{
    QFETCH(QString, hit);
    QFETCH(bool, byKey);
    QFETCH(QString, shownVerse);
    QVERIFY(open(QString()));
    QVERIFY(goTo(shipped::name(QStringLiteral("Genesis 1:1"))));
    const QTreeWidgetItem *reading = contents()->currentItem();

    auto *found = child<QTreeWidget>("found_tree");
    child<QLineEdit>("search_edit")->setText(QString::fromUtf8(shipped::facts.onlyBegotten));
    openChapterRows(found);
    const QList<QTreeWidgetItem *> items = found->findItems(hit, Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(items.size(), 1);
    QTreeWidgetItem *item = items.first();
    // A row under a closed parent has no visible rectangle, so every ancestor is opened before the
    // click position is asked for.
    for (QTreeWidgetItem *parent = item->parent(); parent != nullptr; parent = parent->parent())
        found->expandItem(parent);
    // Brings the row into the viewport; the click could otherwise fall outside it.
    found->scrollToItem(item);
    if (byKey) {
        // The hit is the first verse under its chapter row.
        found->setCurrentItem(item->parent());
        found->setFocus();
        QTest::keyClick(found, Qt::Key_Down);
        QCOMPARE(found->currentItem(), item);
    } else {
        // visualItemRect() is in viewport coordinates and item views take mouse events there, so
        // the click goes to the viewport and not to the tree itself.
        QTest::mouseClick(found->viewport(), Qt::LeftButton, Qt::NoModifier,
                          found->visualItemRect(item).center());
    }

    QCOMPARE(shown(), verseShown(shownVerse));
    if (byKey) {
        QCOMPARE(currentBook(), bookOf(shownVerse));
        QCOMPARE(currentName(), shownVerse);
        child<QPushButton>("next_button")->click();
        QCOMPARE(currentName(), shipped::name(QStringLiteral("John 3:17")));
        QCOMPARE(shown(), verseShown(shipped::name(QStringLiteral("John 3:17"))));
        return;
    }
    QCOMPARE(bookBox()->currentRow(), 0);
    QCOMPARE(contents()->currentItem(), reading);

    // After a click on John 3:16 next still counts from Genesis 1:1 and gives 1:2, not John 3:17.
    child<QPushButton>("next_button")->click();
    QCOMPARE(currentName(), shipped::name(QStringLiteral("Genesis 1:2")));
    QCOMPARE(shown(), verseShown(shipped::name(QStringLiteral("Genesis 1:2"))));
}

void ReadingTest::fillBookContentOutOfRange_data()
{
    QTest::addColumn<bool>("pastEnd");

    QTest::newRow("no row") << false;
    QTest::newRow("one past the last book") << true;
}

void ReadingTest::fillBookContentOutOfRange()
{
    QFETCH(bool, pastEnd);
    QVERIFY(open(QString(), false));
    // -1 is the row Qt reports for no current row; size() is the first index past the end, 66 for
    // a text of 66 books.
    const int row = pastEnd ? m_Window->books().size() : -1;

    // Called by name through the meta-object, so the slot must keep this name and its single int.
    // invokeMethod() returns false if it finds no such slot, and within one thread it calls
    // directly, so the result can be checked at once.
    QVERIFY(QMetaObject::invokeMethod(m_Window.get(), "fillBookContent", Q_ARG(int, row)));
    // The window starts with Genesis in the tree, so an empty tree shows that it was cleared and
    // not just left alone.
    QCOMPARE(contents()->topLevelItemCount(), 0);
    QVERIFY(contents()->currentItem() == nullptr);
}

QTEST_MAIN(ReadingTest)
#include "tst_reading.moc"
