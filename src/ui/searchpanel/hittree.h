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
// Only the books move in and out of the tree. A book or chapter item keeps
// its children from one search to the next, out of the tree, and when it is
// shown again only the children that changed are taken out or put in, so
// that a keystroke costs in proportion to what it changes. Items out of the
// tree belong to this object.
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
    // be shown in the tree.
    QTreeWidgetItem *verseRow(int p_Index) const { return m_VerseItems.at(size_t(p_Index)).get(); }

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
    QTreeWidgetItem *item(Items &p_Items, int p_Index, BibleElement *p_Element, bool p_Verse);

    QTreeWidget *m_Tree;
    const QList<BibleElement *> &m_Books;
    Items m_BookItems;
    Items m_ChapterItems;
    Items m_VerseItems;
    std::vector<bool> m_ChapterHeld; // chapter item is a child of its book item
    std::vector<bool> m_VerseHeld;   // verse item is a child of its chapter item
    // How far makeSome() has come.
    int m_MadeBooks = 0;
    int m_ChapterInBook = 0;
    int m_MadeChapters = 0;
    int m_MadeVerses = 0;
};
