#pragma once

#include "data/readinghistory.h"
#include "data/readingposition.h"

#include <QObject>

#include <memory>

class BibleElement;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;
class Scripture;
class VerseStepper;

// Moves the reader's place and keeps the book list and the chapter tree on
// it: a book chosen fills the tree (through fill()), a row made current
// shows its verse (through showRow()), a
// step walks the tree as a reader's clicks would, and a jump (a typed
// reference, a hit, back and forward) makes its verse current in both lists.
// Only a plain click on a hit shows a verse on the page alone, the lists
// left as they are, so the steps go on from the tree's verse.
class Navigator : public QObject
{
    Q_OBJECT

public:
    Navigator(QListWidget *p_Books, QTreeWidget *p_Contents, QObject *parent);
    ~Navigator() override;

    // The text the lists show; the caller fills the book list with its books.
    void setText(Scripture *p_Text);

    const ReadingPosition &position() const { return m_Position; }
    // The verse on the page and its chapter; a chapter row shows no verse.
    const BibleElement *verse() const { return m_Verse; }
    const BibleElement *chapter() const { return m_Chapter; }

    // Shows p_Place in both lists: its verse, the nearest one before it
    // where the text lacks it, or its chapter for no verse. False where the
    // text lacks the book or the chapter.
    bool goTo(const ReadingPlace &p_Place, ReadingPosition::Move p_Move);
    // Fills the chapter tree with book p_Book's chapters and verses and
    // makes one verse current: the first, the one a step back or a jump
    // lands on.
    void fill(int p_Book);
    // Shows what the chapter tree's row p_Row stands for, as it became current.
    void showRow(QTreeWidgetItem *p_Row);
    // Shows what a row of the hit tree stands for on the page alone.
    void showOnPage(const QTreeWidgetItem *p_Row);
    // A hit chosen by the keys or stepped to is a jump, the lists following;
    // a book or chapter row is shown as a click shows it.
    void goToHit(const QTreeWidgetItem *p_Row);
    // A verse chosen on the page itself: a step when it is near the verse
    // read, a jump the history keeps when it is far.
    void follow(const BibleElement *p_Verse);

    void nextVerse();
    void previousVerse();
    void nextChapter();
    void previousChapter();

    // Through the places jumped between; false at either end.
    bool back();
    bool forward();
    const ReadingHistory &history() const { return m_History; }

signals:
    // The page shows p_Verse of p_Chapter; either may be null.
    void shown(const BibleElement *p_Chapter, const BibleElement *p_Verse);

private:
    void show(const BibleElement *p_Chapter, const BibleElement *p_Verse);
    void step(void (VerseStepper::*p_Step)());
    void record(const ReadingPlace &p_From, const ReadingPlace &p_To, ReadingPosition::Move p_Move);

    QListWidget *m_Books;
    QTreeWidget *m_Contents;
    Scripture *m_Text = nullptr;
    std::unique_ptr<VerseStepper> m_Stepper;
    ReadingPosition m_Position;
    ReadingHistory m_History;
    const BibleElement *m_Chapter = nullptr;
    const BibleElement *m_Verse = nullptr;
    // What the next row made current is: the element a jump lands on, and
    // how the place moves; a row made current by the reader's own hand has none.
    const BibleElement *m_Target = nullptr;
    bool m_Moving = false;
    ReadingPosition::Move m_Move = ReadingPosition::Move::Step;
};
