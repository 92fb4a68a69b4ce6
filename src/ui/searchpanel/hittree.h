#pragma once

#include <QList>
#include <QVector>

#include <memory>
#include <vector>

class BibleElement;
class QDeadlineTimer;
class QTreeWidget;
class QTreeWidgetItem;

// The items of the search hit tree. Each book, chapter and verse gets its item
// once, when this object is made, and every search reuses it: making and
// destroying tens of thousands of items on every keystroke would cost far
// more than the search itself.
//
// Only the books move in and out of the tree. A book item keeps its chapters
// from one search to the next, out of the tree, and when it is shown again
// only the chapters that changed are taken out or put in. A chapter's verses
// are put in when it is opened, made current or copied, or when a verse row
// is asked for: a keystroke that lists thirty thousand verses puts in a
// thousand chapters and not their verses, whose rows cost the tree far more
// than the search. Items out of the tree belong to this object.
class HitTree
{
public:
    HitTree(QTreeWidget *p_Tree, const QList<BibleElement *> &p_Books);
    ~HitTree();

    HitTree(const HitTree &) = delete;
    HitTree &operator=(const HitTree &) = delete;

    // Fills the tree with the books and chapters holding a hit and the hit
    // verses, in the order of the text, all collapsed and none current.
    // p_Hits has one flag per verse in that order.
    void show(const QVector<bool> &p_Hits);

    // Empties the tree while a search is under way; the items stay for the next.
    void clear();

    // The row of verse p_Index (in the order of the hits' flags), which must
    // be a hit shown in the tree; its chapter's verses are put in if need be.
    QTreeWidgetItem *verseRow(int p_Index);
    // Puts in the verses of p_Row's chapters: a book row's, or a chapter
    // row's own. Nothing for any other row.
    void fillUnder(const QTreeWidgetItem *p_Row);

    // Makes the items ahead of the searches, a chapter at a time until the
    // deadline; true once all are made. A search makes those it lacks.
    bool makeSome(const QDeadlineTimer &p_Deadline);

private:
    using Items = std::vector<std::unique_ptr<QTreeWidgetItem>>;

    // The children an item should hold now and the ones it holds: one flag
    // each per element, from the element's first index on.
    struct Children
    {
        Items &items;
        std::vector<bool> &held;
        int first;
    };

    void sync(QTreeWidgetItem *p_Parent, const QList<BibleElement *> &p_Elements,
              const std::vector<bool> &p_Wanted, Children p_Children);
    void fillChapter(int p_Chapter);
    QTreeWidgetItem *item(Items &p_Items, int p_Index, BibleElement *p_Element, bool p_Verse);

    QTreeWidget *m_Tree;
    const QList<BibleElement *> &m_Books;
    Items m_BookItems;
    Items m_ChapterItems;
    Items m_VerseItems;
    std::vector<bool> m_ChapterHeld; // chapter item is a child of its book item
    std::vector<bool> m_VerseHeld;   // verse item is a child of its chapter item
    std::vector<BibleElement *> m_Chapters; // every chapter, in order
    std::vector<int> m_ChapterStart;  // its first verse's index; then the count of verses
    std::vector<int> m_BookStart;     // the first chapter's index of each book; then the count
    std::vector<int> m_Filled;        // the chapters whose verses are put in
    QVector<bool> m_Hits;             // the hits shown
    // How far makeSome() has come.
    int m_MadeBooks = 0;
    int m_ChapterInBook = 0;
    int m_MadeChapters = 0;
    int m_MadeVerses = 0;
};
