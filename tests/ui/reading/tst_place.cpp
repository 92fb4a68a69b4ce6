// The reading place on the compiled-in text: every way of reaching a verse
// makes it the place read, which the book list, the chapter tree, the steps,
// the scope, copying and a switch of text follow; a typed reference, the
// search field's offer of one, and the history of places jumped between.
#include "app/startup.h"
#include "app/translation.h"
#include "data/bibleelement.h"
#include "ui/pages/chapterview.h"
#include "ui/window/mainwindow.h"
#include "readertesting.h"
#include "shippedtext.h"
#include "shippedwindow.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using shipped::name;

namespace {

// A row is in view when its whole height is; a long name may run past the side.
bool rowInView(const QAbstractItemView *p_View, const QRect &p_Row)
{
    // Both rectangles are in viewport coordinates. The validity check rejects a row inside a
    // closed branch, for which the view gives an empty rectangle.
    const QRect shown = p_View->viewport()->rect();
    return p_Row.isValid() && p_Row.top() >= shown.top() && p_Row.bottom() <= shown.bottom();
}

} // namespace

// Each data row works on a window of its own. The helpers that return bool only report whether
// they could act, and their callers wrap them in QVERIFY, so that a failure stops the test itself.
class PlaceTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void reach_data();
    void reach();
    void typedReferenceFails_data();
    void typedReferenceFails();
    void rangeSelected();
    void searchFieldOffersPlace();
    void history();

private:
    bool goTo(const QString &verse);
    bool type(const QString &reference);
    bool clickInChapterView(int verse);
    QTreeWidgetItem *hitRow(const QString &verse) const;
    void press(const QString &keys);
    // The label most checks read as the place, apart from the lists that have to agree with it.
    QString shownName() const { return child<QLabel>("name_edit")->text(); }

    template<typename T>
    T *child(const char *name) const
    {
        return m_Window->findChild<T *>(QLatin1String(name));
    }

    std::unique_ptr<MainWindow> m_Window;
};

void PlaceTest::initTestCase()
{
    initResources();
    setApplicationIdentity(QStringLiteral("1.0.0.0"));
    // The tests compare messages such as "Only %1" word for word, so the interface language is
    // fixed before any window is built.
    installInterfaceTranslation(*qApp, QStringLiteral("en"));
}

void PlaceTest::init()
{
    m_Window = shippedWindow();
    m_Window->show();
    // Shortcuts are sent to the focus widget, and there is none until the window is active.
    QVERIFY(QTest::qWaitForWindowActive(m_Window.get()));
    QGuiApplication::clipboard()->clear();
}

void PlaceTest::cleanup()
{
    // The old window is gone before init() builds the next, so two never exist side by side.
    m_Window.reset();
}

// The verse current in the lists, as after a reader's clicks.
bool PlaceTest::goTo(const QString &verse)
{
    // Goes through the lists, not the reference field, and so does not depend on the typing that
    // other tests check. A book or verse that matches no row, or more than one, gives false.
    auto *books = child<QListWidget>("book_box");
    const QList<QListWidgetItem *> rows = books->findItems(bookOf(verse), Qt::MatchExactly);
    if (rows.size() != 1)
        return false;
    books->setCurrentItem(rows.first());
    auto *contents = child<QTreeWidget>("contents_list");
    const QList<QTreeWidgetItem *> items = contents->findItems(verse, Qt::MatchExactly | Qt::MatchRecursive);
    if (items.size() != 1)
        return false;
    contents->setCurrentItem(items.first());
    return shownName() == verse;
}

// Ctrl+L, the reference, Enter, as a reader types them.
bool PlaceTest::type(const QString &reference)
{
    // The shortcut has to focus the field and select all of its text; otherwise the keys would be
    // added to the reference already there. True says only that the keys were sent:
    // typedReferenceFails() gets true for references that are refused.
    press(QStringLiteral("Ctrl+L"));
    auto *field = child<QLineEdit>("place_edit");
    if (QApplication::focusWidget() != field || field->selectedText() != field->text())
        return false;
    QTest::keyClicks(field, reference);
    QTest::keyClick(field, Qt::Key_Return);
    return true;
}

// A plain click on the line of verse p_Verse (its number) of the chapter view.
bool PlaceTest::clickInChapterView(int verse)
{
    auto *view = child<QTextBrowser>("chapter_view");
    const QVector<SetVerse> &verses = m_Window->findChild<ChapterView *>()->setChapter().verses;
    // Verses count from 1 and the vector from 0, so verse 16 is entry 15. Zero, or a number past
    // the chapter's end, is turned down before it is used as an index.
    if (verse < 1 || verse > verses.size())
        return false;
    QTextCursor at(view->document());
    // A few characters into the verse, so the click lands within it and not on the border with the
    // one before.
    at.setPosition(verses.at(verse - 1).start + 3);
    view->setTextCursor(at);
    // Scrolling comes before cursorRect(), which gives viewport coordinates: measured earlier, the
    // click would hit whatever had moved there.
    view->ensureCursorVisible();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->cursorRect(at).center());
    return true;
}

QTreeWidgetItem *PlaceTest::hitRow(const QString &verse) const
{
    auto *hits = child<QTreeWidget>("found_tree");
    // Done at each call, since reach() polls this while the search is still filling the tree.
    openChapterRows(hits);
    const QList<QTreeWidgetItem *> items = hits->findItems(verse, Qt::MatchExactly | Qt::MatchRecursive);
    return items.size() == 1 ? items.first() : nullptr;
}

void PlaceTest::press(const QString &keys)
{
    // Failing here ends press() alone; the calling test goes on and meets its own checks.
    QVERIFY2(typeKeys(QApplication::focusWidget(), keys), qPrintable(keys));
}

void PlaceTest::reach_data()
{
    QTest::addColumn<QString>("way");
    // The strings choose the branch in reach(). One that no branch names falls through to the
    // last, which presses Alt+Left, so a new way needs a branch there too.
    QTest::newRow("F3") << "F3";
    QTest::newRow("Shift+F3") << "Shift+F3";
    QTest::newRow("Enter in the hit tree") << "hit Enter";
    QTest::newRow("arrow in the hit tree") << "hit Down";
    QTest::newRow("click in the chapter view") << "chapter click";
    QTest::newRow("typed reference") << "typed";
    QTest::newRow("back") << "back";
    QTest::newRow("forward") << "forward";
    QTest::newRow("mouse's back button") << "back button";
}

// John 3:16, reached from elsewhere, is where the reader reads on.
void PlaceTest::reach()
{
    QFETCH(QString, way);
    const QString target = name(QStringLiteral("John 3:16"));
    auto *books = child<QListWidget>("book_box");
    auto *contents = child<QTreeWidget>("contents_list");
    auto *found = child<QTreeWidget>("found_tree");
    // Only the ways that go by hits need a search. Its phrase comes from the facts of the shipped
    // text and has to find John 3:16; the tree is polled because the hits may come later.
    if (way.startsWith(QLatin1String("hit")) || way.startsWith(QLatin1String("F3"))
        || way == QLatin1String("Shift+F3")) {
        child<QLineEdit>("search_edit")->setText(QString::fromUtf8(shipped::facts.onlyBegotten));
        QTRY_VERIFY(hitRow(target) != nullptr);
    }
    // Takes the focus out of the search field, so the shortcuts below are pressed from a list.
    books->setFocus();
    if (way == QLatin1String("F3")) {
        // Starts one verse short of the target, so no other hit can lie between. Shift+F3 comes
        // from the other side, 3:17, for the same reason.
        QVERIFY(goTo(name(QStringLiteral("John 3:15"))));
        press(QStringLiteral("F3"));
    } else if (way == QLatin1String("Shift+F3")) {
        QVERIFY(goTo(name(QStringLiteral("John 3:17"))));
        press(QStringLiteral("Shift+F3"));
    } else if (way == QLatin1String("hit Enter")) {
        found->setCurrentItem(hitRow(target));
        found->setFocus();
        QTest::keyClick(found, Qt::Key_Return);
    } else if (way == QLatin1String("hit Down")) {
        // The hit is the first found verse of its chapter.
        QTreeWidgetItem *row = hitRow(target);
        // Opens the book and then the chapter, and stands on the chapter row, so that a single
        // Down reaches the first hit below it.
        found->expandItem(row->parent()->parent());
        found->expandItem(row->parent());
        found->setCurrentItem(row->parent());
        found->setFocus();
        QTest::keyClick(found, Qt::Key_Down);
        QCOMPARE(found->currentItem(), row);
    } else if (way == QLatin1String("chapter click")) {
        // Starts in the same chapter, as the click can only reach verses that the chapter view has
        // loaded. Ctrl+1 then goes back to the page whose lists are checked below.
        QVERIFY(goTo(name(QStringLiteral("John 3:1"))));
        press(QStringLiteral("Ctrl+2"));
        QVERIFY(clickInChapterView(16));
        press(QStringLiteral("Ctrl+1"));
    } else if (way == QLatin1String("typed")) {
        QVERIFY(type(target));
    } else {
        // Two jumps leave John 3:16 one step behind Ruth 1:1, which is where a single step back
        // has to land.
        QVERIFY(type(target));
        QVERIFY(type(name(QStringLiteral("Ruth 1:1"))));
        if (way == QLatin1String("forward")) {
            // Forward needs somewhere to come from: back to John, back once more to the place
            // before it, then forward to John again. Stopping after one step back would make
            // forward lead to Ruth.
            press(QStringLiteral("Alt+Left"));
            QCOMPARE(shownName(), target);
            press(QStringLiteral("Alt+Left"));
            QVERIFY(shownName() != target);
            press(QStringLiteral("Alt+Right"));
        } else if (way == QLatin1String("back button")) {
            // Sent to the list's viewport, where a real click would arrive; the list itself has no
            // use for this button.
            QTest::mouseClick(books->viewport(), Qt::BackButton);
        } else {
            press(QStringLiteral("Alt+Left"));
        }
    }

    // From here on all ways are held to the same results, however the verse was reached.
    QCOMPARE(shownName(), target);
    QCOMPARE(child<QLineEdit>("place_edit")->text(), target);
    // Both lists stand on it, in view.
    QCOMPARE(books->currentItem()->text(), bookOf(target));
    // Polled, because a list may scroll only after its layout has caught up.
    QTRY_VERIFY(rowInView(books, books->visualItemRect(books->currentItem())));
    QCOMPARE(contents->currentItem()->text(0), target);
    QVERIFY(contents->currentItem()->parent()->isExpanded());
    QTRY_VERIFY(rowInView(contents, contents->visualItemRect(contents->currentItem())));
    // The scope names its book; copying takes it.
    QCOMPARE(child<QComboBox>("scope_box")->itemText(3), QStringLiteral("Only %1").arg(bookOf(target)));
    // With the focus in a text field, copying would take that field's selection instead of the
    // verse.
    books->setFocus();
    press(QStringLiteral("Ctrl+C"));
    // Section 1 onwards leaves out the first line, the verse itself, and keeps the title that
    // follows it.
    QCOMPARE(QGuiApplication::clipboard()->text().section(QLatin1Char('\n'), 1),
             shipped::withTitle(QStringLiteral("John 3:16")));
    // The steps go on from it.
    press(QStringLiteral("Alt+Down"));
    const QString next = name(QStringLiteral("John 3:17"));
    QCOMPARE(shownName(), next);
    QCOMPARE(contents->currentItem()->text(0), next);

    // Another text reads on at the same verse.
    auto *texts = child<QComboBox>("text_box");
    // With a single text in the build there is nothing to switch to, and the row ends as passed.
    if (texts->count() < 2)
        return;
    // The next text, wrapping at the end: with two texts and the second one shown, (1 + 1) % 2
    // gives the first. With two or more it is never the text already shown.
    const int other = (shipped::index() + 1) % texts->count();
    texts->setCurrentIndex(other);
    // The place is now John 3:17 after the step above, and the other text may call the book by
    // another name, so the expected name is taken from that text's own facts.
    const shipped::Facts &otherText = shipped::factsOf(compiledInTexts().at(other).id);
    const QString there = shipped::nameIn(otherText, QStringLiteral("John 3:17"));
    QCOMPARE(shownName(), there);
    QCOMPARE(contents->currentItem()->text(0), there);
    QCOMPARE(child<QComboBox>("scope_box")->itemText(3),
             QStringLiteral("Only %1").arg(shipped::nameIn(otherText, QStringLiteral("John"))));
}

void PlaceTest::typedReferenceFails_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("no such book") << "Jhon 3:16" << QStringLiteral("No book called \u201cJhon\u201d");
    // Ruth is known and chapter 5 is one too many, so the message tells how many there are and not
    // that the book is missing.
    QTest::newRow("chapter beyond the book")
        << "Ruth 5" << name(QStringLiteral("Ruth")) + QStringLiteral(" has 4 chapters");
    QTest::newRow("no reference at all")
        << "3:16 !" << QStringLiteral("Type a book, a chapter and a verse, such as \u201cJohn 3:16\u201d");
}

// Nothing moves; the field keeps what was typed and says why beside it.
void PlaceTest::typedReferenceFails()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QVERIFY(goTo(name(QStringLiteral("Genesis 1:3"))));
    // Kept as a pointer, so the check below asks for the very same row and not just one with equal
    // text.
    const QTreeWidgetItem *reading = child<QTreeWidget>("contents_list")->currentItem();
    // Measured before the message appears, to compare with the layout once it is there.
    const QRect page = child<QWidget>("scrollArea")->geometry();
    const QRect books = child<QWidget>("book_box")->geometry();
    QVERIFY(type(typed));
    QCOMPARE(child<QLabel>("place_message")->text(), message);
    QVERIFY(child<QLabel>("place_message")->isVisible());
    // However long, the note moves neither page.
    child<QWidget>("scrollArea")->parentWidget()->layout()->activate();
    // activate() has just carried out any layout still pending, so these are the positions with
    // the message showing.
    QCOMPARE(child<QWidget>("scrollArea")->geometry(), page);
    QCOMPARE(child<QWidget>("book_box")->geometry(), books);
    QCOMPARE(child<QLineEdit>("place_edit")->text(), typed);
    QCOMPARE(shownName(), name(QStringLiteral("Genesis 1:3")));
    QCOMPARE(child<QTreeWidget>("contents_list")->currentItem(), reading);

    // Escape puts the place back.
    QTest::keyClick(child<QLineEdit>("place_edit"), Qt::Key_Escape);
    QCOMPARE(child<QLineEdit>("place_edit")->text(), name(QStringLiteral("Genesis 1:3")));
    QVERIFY(child<QLabel>("place_message")->isHidden());
}

// A range typed goes to its first verse and, in the chapter view, selects it whole.
void PlaceTest::rangeSelected()
{
    // The chapter view is brought up before the range is typed, since the selection is looked for
    // there.
    press(QStringLiteral("Ctrl+2"));
    QVERIFY(type(name(QStringLiteral("John 3:16")) + QStringLiteral("-18")));
    QCOMPARE(child<QTreeWidget>("contents_list")->currentItem()->text(0), name(QStringLiteral("John 3:16")));
    const QTextCursor selection = child<QTextBrowser>("chapter_view")->textCursor();
    const QVector<SetVerse> &verses = m_Window->findChild<ChapterView *>()->setChapter().verses;
    // Verses 16 to 18 are entries 15 to 17, so the selection runs from the start of entry 15 to
    // the end of entry 17.
    QCOMPARE(selection.selectionStart(), verses.at(15).start);
    QCOMPARE(selection.selectionEnd(), verses.at(17).end);
    // Checks the words as well as the offsets: the selection has to end with the text of verse 18,
    // child 17 of the chapter.
    const BibleElement *last = m_Window->findChild<ChapterView *>()->chapter()->m_Children.at(17);
    QVERIFY(selection.selectedText().endsWith(last->getText(0)));
}

// A reference in the search field finds no verse; the count offers to go there.
void PlaceTest::searchFieldOffersPlace()
{
    auto *field = child<QLineEdit>("search_edit");
    field->setFocus();
    // Typed key by key, as a reader would, so the count is polled until it has caught up with the
    // whole reference.
    QTest::keyClicks(field, name(QStringLiteral("John 3:16")));
    QTRY_COMPARE(child<QLabel>("count_label")->text(),
                 QStringLiteral("No verse. Enter goes to %1").arg(name(QStringLiteral("John 3:16"))));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(shownName(), name(QStringLiteral("John 3:16")));
    QCOMPARE(child<QTreeWidget>("contents_list")->currentItem()->text(0), name(QStringLiteral("John 3:16")));
}

// Jumps are kept, steps move the place kept, and a new jump drops the way forward.
void PlaceTest::history()
{
    // The places kept are Genesis 1:1, John 3:16 and Ruth 1:1. The two steps after the second jump
    // turn its entry into John 3:18 and add none of their own.
    QVERIFY(goTo(name(QStringLiteral("Genesis 1:1"))));
    QVERIFY(type(name(QStringLiteral("John 3:16"))));
    press(QStringLiteral("Alt+Down"));
    press(QStringLiteral("Alt+Down"));
    QVERIFY(type(name(QStringLiteral("Ruth 1:1"))));

    // One step back from Ruth gives 3:18, where the reader left off, not 3:16, where the jump had
    // landed.
    press(QStringLiteral("Alt+Left"));
    QCOMPARE(shownName(), name(QStringLiteral("John 3:18")));
    press(QStringLiteral("Alt+Left"));
    QCOMPARE(shownName(), name(QStringLiteral("Genesis 1:1")));
    // Past the start nothing moves.
    press(QStringLiteral("Alt+Left"));
    QCOMPARE(shownName(), name(QStringLiteral("Genesis 1:1")));
    press(QStringLiteral("Alt+Right"));
    QCOMPARE(shownName(), name(QStringLiteral("John 3:18")));

    // Jumping from John 3:18 puts Jude in the place of Ruth, so Alt+Right has nowhere to go and
    // Jude stays.
    QVERIFY(type(name(QStringLiteral("Jude 1:3"))));
    press(QStringLiteral("Alt+Right"));
    QCOMPARE(shownName(), name(QStringLiteral("Jude 1:3")));
    // The mouse buttons walk the same history as the keys: back to John 3:18, then forward to
    // Jude.
    QTest::mouseClick(child<QListWidget>("book_box")->viewport(), Qt::BackButton);
    QCOMPARE(shownName(), name(QStringLiteral("John 3:18")));
    QTest::mouseClick(child<QListWidget>("book_box")->viewport(), Qt::ForwardButton);
    QCOMPARE(shownName(), name(QStringLiteral("Jude 1:3")));
}

int main(int argc, char *argv[])
{
    // Created before the test object, and so destroyed after it: the test uses qApp and holds a
    // window, and widgets need a living application.
    QApplication app(argc, argv);
    PlaceTest test;
    // The exit code is the number of failed tests, zero when all have passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_place.moc"
