/*
 * Moves the current row of the chapter tree by verse or chapter, and changes the book when the
 * tree has no further row in that direction. A change of book happens in two parts: enterBook()
 * notes in m_Landing where to arrive and selects the book, then the code that fills the tree asks
 * landing() for the row. m_Landing is the only state kept between calls; the position itself is
 * read from the widgets each time.
 */
#include "ui/reading/versestepper.h"

#include <QListWidget>
#include <QTreeWidget>

VerseStepper::VerseStepper(QListWidget *p_Books, QTreeWidget *p_Contents)
    : m_Books(p_Books)
    , m_Contents(p_Contents)
{
}

// The tree has two levels, so a row without a parent is itself the chapter.
QTreeWidgetItem *VerseStepper::currentChapter() const
{
    QTreeWidgetItem *row = m_Contents->currentItem();
    if (row == nullptr)
        return nullptr;
    return row->parent() != nullptr ? row->parent() : row;
}

// The chapter left behind is folded, so the tree shows only the one read.
void VerseStepper::enterChapter(QTreeWidgetItem *p_From, QTreeWidgetItem *p_To, QTreeWidgetItem *p_Verse)
{
    if (p_From != nullptr && p_From != p_To)
        m_Contents->collapseItem(p_From);
    m_Contents->setCurrentItem(p_Verse, 0);
}

void VerseStepper::enterBook(int p_Step, Landing p_Landing)
{
    const int count = m_Books->count();
    // Adding count keeps a step back from row 0 from going negative: with 66 books, (0 - 1 + 66) %
    // 66 is 65, and a step on from 65 gives 0. qMax avoids dividing by zero for an empty list.
    const int row = (m_Books->currentRow() + p_Step + count) % qMax(count, 1);
    if (row == m_Books->currentRow())
        return; // the only book: nothing is filled, so nothing lands
    // Must come before the row changes: the list signals the change during setCurrentRow(), and a
    // tree filled in response asks landing() at once.
    m_Landing = p_Landing;
    m_Books->setCurrentRow(row);
}

// Needs a verse row as the current one; on a chapter row, or with none, it does nothing.
void VerseStepper::nextVerse()
{
    QTreeWidgetItem *verse = m_Contents->currentItem();
    QTreeWidgetItem *chapter = verse != nullptr ? verse->parent() : nullptr;
    if (chapter == nullptr)
        return;
    const int position = chapter->indexOfChild(verse);
    if (position < chapter->childCount() - 1) {
        m_Contents->setCurrentItem(chapter->child(position + 1), 0);
        return;
    }
    const int chapterIndex = m_Contents->indexOfTopLevelItem(chapter);
    if (chapterIndex < m_Contents->topLevelItemCount() - 1) {
        QTreeWidgetItem *next = m_Contents->topLevelItem(chapterIndex + 1);
        enterChapter(chapter, next, next->childCount() > 0 ? next->child(0) : nullptr);
        return;
    }
    enterBook(1, Landing::FirstVerse);
}

void VerseStepper::previousVerse()
{
    QTreeWidgetItem *verse = m_Contents->currentItem();
    QTreeWidgetItem *chapter = verse != nullptr ? verse->parent() : nullptr;
    if (chapter == nullptr)
        return;
    const int position = chapter->indexOfChild(verse);
    if (position > 0) {
        m_Contents->setCurrentItem(chapter->child(position - 1), 0);
        return;
    }
    const int chapterIndex = m_Contents->indexOfTopLevelItem(chapter);
    if (chapterIndex > 0) {
        QTreeWidgetItem *previous = m_Contents->topLevelItem(chapterIndex - 1);
        const int verses = previous->childCount();
        // Stepping back enters a chapter at its end, so that previousVerse() undoes nextVerse()
        // across the border.
        enterChapter(chapter, previous, verses > 0 ? previous->child(verses - 1) : nullptr);
        return;
    }
    enterBook(-1, Landing::LastVerse);
}

void VerseStepper::nextChapter()
{
    QTreeWidgetItem *chapter = currentChapter();
    const int count = m_Contents->topLevelItemCount();
    // Without a current chapter the index is -1, so the search starts at the first chapter.
    for (int i = m_Contents->indexOfTopLevelItem(chapter) + 1; i < count; ++i) {
        QTreeWidgetItem *next = m_Contents->topLevelItem(i);
        if (next->childCount() > 0)
            return enterChapter(chapter, next, next->child(0));
    }
    enterBook(1, Landing::FirstVerse);
}

void VerseStepper::previousChapter()
{
    QTreeWidgetItem *chapter = currentChapter();
    const int from = chapter != nullptr ? m_Contents->indexOfTopLevelItem(chapter) : 0;
    for (int i = from - 1; i >= 0; --i) {
        QTreeWidgetItem *previous = m_Contents->topLevelItem(i);
        if (previous->childCount() > 0)
            return enterChapter(chapter, previous, previous->child(0));
    }
    // Arrives at the first verse of the last chapter, whereas previousVerse() asks for its last
    // verse.
    enterBook(-1, Landing::LastChapter);
}

QTreeWidgetItem *VerseStepper::landing(const QList<QTreeWidgetItem *> &p_Chapters)
{
    const Landing landing = m_Landing;
    // Reset before any return, so even an empty filling uses up the request and a book chosen by a
    // click later opens at its first verse.
    m_Landing = Landing::FirstVerse;
    if (p_Chapters.isEmpty())
        return nullptr;
    QTreeWidgetItem *chapter = landing == Landing::FirstVerse ? p_Chapters.first() : p_Chapters.last();
    const int verses = chapter->childCount();
    if (verses == 0)
        return nullptr;
    return chapter->child(landing == Landing::LastVerse ? verses - 1 : 0);
}
