/*
 * Moves the reading place by changing the current row of the book list or the chapter tree. The
 * row change comes back through fill() and showRow() to show(), which moves m_Position and emits
 * shown; record() then hears of the move and passes it to the history. Since the intent has to
 * survive that round trip, goTo() and step() leave it in m_Move, m_Target and m_Moving before they
 * touch a list, and drop the last two afterwards.
 */
#include "ui/reading/navigator.h"

#include "data/bibleelement.h"
#include "data/scripture.h"
#include "ui/reading/readingplace.h"
#include "ui/reading/versestepper.h"

#include <QListWidget>
#include <QTreeWidget>

Navigator::Navigator(QListWidget *p_Books, QTreeWidget *p_Contents, QObject *parent)
    : QObject(parent)
    , m_Books(p_Books)
    , m_Contents(p_Contents)
    , m_Stepper(std::make_unique<VerseStepper>(p_Books, p_Contents))
{
    connect(&m_Position, &ReadingPosition::moved, this, &Navigator::record);
}

Navigator::~Navigator() = default;

void Navigator::setText(Scripture *p_Text)
{
    m_Text = p_Text;
}

// Built detached and inserted at once: one model update instead of one per
// item. A jump into the book lands on its verse at once, so the book's first
// verse is never shown on the way.
void Navigator::fill(int p_Book)
{
    m_Contents->clear();
    if (m_Text == nullptr || p_Book < 0 || p_Book >= m_Text->books().size()) {
        m_Stepper->landing({});
        return;
    }
    // The text is asked to fill the book before its m_Children are read, since the rows below are
    // built from them.
    m_Text->fill(p_Book);
    QList<QTreeWidgetItem *> chapters;
    const QList<BibleElement *> &bookChapters = m_Text->books().at(p_Book)->m_Children;
    chapters.reserve(bookChapters.size());
    for (BibleElement *chapter : bookChapters) {
        auto *chapterItem = new QTreeWidgetItem(QStringList(chapter->getName()));
        for (BibleElement *verse : chapter->m_Children)
            new VerseRow(chapterItem, verse);
        chapters.append(chapterItem);
    }
    m_Contents->addTopLevelItems(chapters);
    // In a jump m_Target overrides the stepper's choice. rowOf() searches the tree, so this has to
    // come after the chapters were added to it.
    QTreeWidgetItem *landing = m_Stepper->landing(chapters);
    if (m_Target != nullptr)
        landing = rowOf(*m_Contents, m_Target);
    m_Contents->setCurrentItem(landing, 0);
}

// A chapter row shows its chapter, with no verse; a book row, or none, nothing.
void Navigator::showRow(QTreeWidgetItem *p_Row)
{
    const BibleElement *verse = verseOfRow(p_Row);
    const BibleElement *chapter = chapterOfRow(p_Row);
    // Another chapter chosen by hand is a jump; reading on in it a step.
    if (!m_Moving) {
        // From chapter 3 verse 16, a click on verse 30 of chapter 3 is a Step and a click on verse
        // 1 of chapter 4 a Jump. The old place is still in m_Position here, because show() has not
        // moved it yet.
        const ReadingPlace now = m_Text != nullptr ? m_Text->placeOf(chapter) : ReadingPlace();
        const ReadingPlace &was = m_Position.place();
        m_Move = now.book == was.book && now.chapter == was.chapter ? ReadingPosition::Move::Step
                                                                     : ReadingPosition::Move::Jump;
    }
    show(chapter, verse);
}

void Navigator::show(const BibleElement *p_Chapter, const BibleElement *p_Verse)
{
    // Both are stored before the position moves, so that whoever hears moved or shown already gets
    // the new values from verse() and chapter().
    m_Chapter = p_Chapter;
    m_Verse = p_Verse;
    if (m_Text != nullptr && p_Chapter != nullptr)
        m_Position.moveTo(m_Text->placeOf(p_Verse != nullptr ? p_Verse : p_Chapter), m_Move);
    // Emitted even with no chapter, when the position stays where it was, so that the page can be
    // emptied.
    emit shown(p_Chapter, p_Verse);
}

// Goes straight to show() and touches neither list, so the tree's current row and the verse on the
// page may differ afterwards; goTo() allows for that.
void Navigator::showOnPage(const QTreeWidgetItem *p_Row)
{
    m_Move = ReadingPosition::Move::Jump;
    show(chapterOfRow(p_Row), verseOfRow(p_Row));
}

void Navigator::goToHit(const QTreeWidgetItem *p_Row)
{
    // A null verse means a book or chapter row. It is tested first, as m_Text is used without a
    // check after it.
    const BibleElement *verse = verseOfRow(p_Row);
    if (verse == nullptr || !goTo(m_Text->placeOf(verse), ReadingPosition::Move::Jump))
        showOnPage(p_Row);
}

void Navigator::follow(const BibleElement *p_Verse)
{
    // Counted in verses within one chapter: from verse 16, verse 19 is 3 away and a Step, verse 20
    // is 4 away and a Jump. Another chapter is a Jump however close the verse.
    static constexpr int nearby = 3;
    if (m_Text == nullptr || p_Verse == nullptr)
        return;
    const ReadingPlace to = m_Text->placeOf(p_Verse);
    const ReadingPlace &from = m_Position.place();
    const bool near = to.book == from.book && to.chapter == from.chapter && qAbs(to.verse - from.verse) <= nearby;
    goTo(to, near ? ReadingPosition::Move::Step : ReadingPosition::Move::Jump);
}

bool Navigator::goTo(const ReadingPlace &p_Place, ReadingPosition::Move p_Move)
{
    if (m_Text == nullptr)
        return false;
    // Looked up before anything changes, so a place the text lacks leaves the lists and the
    // position alone.
    const BibleElement *target = p_Place.verse > 0 ? m_Text->nearestVerse(p_Place)
                                                   : m_Text->chapter(p_Place.book, p_Place.chapter);
    if (target == nullptr)
        return false;
    // The lists' signals arrive while the current row is being set, so all three members must be
    // ready before that.
    m_Moving = true;
    m_Move = p_Move;
    m_Target = target;
    // A new book row refills the tree, and fill() lands on m_Target. With the book already current
    // no such signal would come, so the row is made current directly.
    if (m_Books->currentRow() != p_Place.book) {
        m_Books->setCurrentRow(p_Place.book);
    } else if (QTreeWidgetItem *row = rowOf(*m_Contents, target)) {
        // The chapter left behind is folded, as a step folds it.
        QTreeWidgetItem *was = m_Contents->currentItem();
        // The current row may be a verse or a chapter itself; either way this is the chapter's
        // row, as entered is for the target.
        QTreeWidgetItem *left = was != nullptr && was->parent() != nullptr ? was->parent() : was;
        QTreeWidgetItem *entered = row->parent() != nullptr ? row->parent() : row;
        if (left != nullptr && left != entered)
            m_Contents->collapseItem(left);
        // Making the current row current again emits nothing, so the showing has to be called for.
        if (row == was)
            showRow(row); // the page may show a hit clicked meanwhile
        else
            m_Contents->setCurrentItem(row, 0);
    }
    // A target left behind would pull the next book chosen by hand to this element instead of its
    // own landing row.
    m_Target = nullptr;
    m_Moving = false;
    return true;
}

void Navigator::step(void (VerseStepper::*p_Step)())
{
    // With m_Moving set, showRow() keeps the Step given here. Otherwise stepping from the last
    // verse of chapter 3 to the first of chapter 4 would count as a Jump.
    m_Moving = true;
    m_Move = ReadingPosition::Move::Step;
    (m_Stepper.get()->*p_Step)();
    m_Moving = false;
}

void Navigator::nextVerse()
{
    step(&VerseStepper::nextVerse);
}

void Navigator::previousVerse()
{
    step(&VerseStepper::previousVerse);
}

void Navigator::nextChapter()
{
    step(&VerseStepper::nextChapter);
}

void Navigator::previousChapter()
{
    step(&VerseStepper::previousChapter);
}

bool Navigator::back()
{
    const std::optional<ReadingPlace> to = m_History.back();
    // An empty optional means there is no place to return to, and nothing moves.
    return to && goTo(*to, ReadingPosition::Move::Return);
}

bool Navigator::forward()
{
    const std::optional<ReadingPlace> to = m_History.forward();
    return to && goTo(*to, ReadingPosition::Move::Return);
}

void Navigator::record(const ReadingPlace &p_From, const ReadingPlace &p_To, ReadingPosition::Move p_Move)
{
    switch (p_Move) {
    case ReadingPosition::Move::Jump:
        m_History.jump(p_From, p_To);
        break;
    case ReadingPosition::Move::Step:
        m_History.step(p_To);
        break;
    // The place came out of the history itself; recording it would enter going back as a new jump.
    case ReadingPosition::Move::Return:
        break;
    }
}
