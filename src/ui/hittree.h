#pragma once

#include <QList>
#include <QVector>

#include <memory>
#include <vector>

class BibleElement;
class QTreeWidget;
class QTreeWidgetItem;

// The items of the search hit tree. Each book, chapter and verse gets its item
// once and later searches reuse it: making and destroying tens of thousands
// of items on every keystroke would cost far more than the search itself.
// Items out of the tree belong to this object; items in it are detached again
// before they are reused or destroyed.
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

private:
    using Items = std::vector<std::unique_ptr<QTreeWidgetItem>>;

    void detach();
    QList<QTreeWidgetItem *> hitVerses(BibleElement *p_Chapter, const QVector<bool> &p_Hits,
                                       int &p_VerseIndex);
    QTreeWidgetItem *verseItem(int p_Index, BibleElement *p_Verse);
    QTreeWidgetItem *adopt(QTreeWidgetItem *p_Parent, const QList<QTreeWidgetItem *> &p_Children);
    static QTreeWidgetItem *itemFor(Items &p_Items, int p_Index, BibleElement *p_Element);

    QTreeWidget *m_Tree;
    const QList<BibleElement *> &m_Books;
    Items m_BookItems;
    Items m_ChapterItems;
    Items m_VerseItems;
    QList<QTreeWidgetItem *> m_Shown; // book and chapter items now holding children
};
