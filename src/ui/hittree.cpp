/*
 * Builds the rows of the hits from the verses up: show() detaches the last search's rows, walks
 * the text once, hangs hit verses under their chapter and those chapters under their book, and
 * inserts the books last. The three vectors own the items, while the tree and the parents hold
 * them only between two calls of detach().
 */
#include "ui/hittree.h"

#include "data/bibleelement.h"

#include <QItemSelectionModel>
#include <QTreeWidget>

HitTree::HitTree(QTreeWidget *p_Tree, const QList<BibleElement *> &p_Books)
    : m_Tree(p_Tree)
    , m_Books(p_Books)
{
    int chapters = 0;
    int verses = 0;
    for (BibleElement *book : p_Books) {
        chapters += book->m_Children.size();
        for (BibleElement *chapter : qAsConst(book->m_Children))
            verses += chapter->m_Children.size();
    }
    // The slots start null and are filled at an element's first hit. Chapters and verses are
    // numbered through the whole text, so the books need all of them by now.
    m_BookItems.resize(p_Books.size());
    m_ChapterItems.resize(chapters);
    m_VerseItems.resize(verses);
}

HitTree::~HitTree()
{
    // Works on the tree widget, which must therefore still exist here.
    detach();
}

// Takes every item out of the tree and out of its parent, as the tree's
// clear() would, but keeps the items.
void HitTree::detach()
{
    // Done while the rows are still there, so that the current row does not move to a neighbour as
    // they go.
    m_Tree->selectionModel()->clear();
    m_Tree->invisibleRootItem()->takeChildren();
    for (QTreeWidgetItem *item : qAsConst(m_Shown))
        item->takeChildren();
    m_Shown.clear();
}

QTreeWidgetItem *HitTree::itemFor(Items &p_Items, int p_Index, BibleElement *p_Element)
{
    std::unique_ptr<QTreeWidgetItem> &item = p_Items[size_t(p_Index)];
    if (!item)
        item = std::make_unique<QTreeWidgetItem>(QStringList(p_Element->getName()));
    return item.get();
}

QTreeWidgetItem *HitTree::verseItem(int p_Index, BibleElement *p_Verse)
{
    // Read before itemFor() fills the slot.
    const bool isNew = !m_VerseItems[size_t(p_Index)];
    QTreeWidgetItem *item = itemFor(m_VerseItems, p_Index, p_Verse);
    if (isNew)
        item->setData(0, Qt::UserRole, QVariant::fromValue(p_Verse));
    return item;
}

QList<QTreeWidgetItem *> HitTree::hitVerses(BibleElement *p_Chapter, const QVector<bool> &p_Hits,
                                            int &p_VerseIndex)
{
    QList<QTreeWidgetItem *> verses;
    for (BibleElement *verse : qAsConst(p_Chapter->m_Children)) {
        if (p_Hits.at(p_VerseIndex))
            verses.append(verseItem(p_VerseIndex, verse));
        // Counts misses too: a chapter of three verses entered at 10 with only flag 11 set gives
        // one item and leaves the index at 13.
        ++p_VerseIndex;
    }
    return verses;
}

QTreeWidgetItem *HitTree::adopt(QTreeWidgetItem *p_Parent, const QList<QTreeWidgetItem *> &p_Children)
{
    p_Parent->addChildren(p_Children);
    m_Shown.append(p_Parent);
    return p_Parent;
}

void HitTree::show(const QVector<bool> &p_Hits)
{
    detach();
    QList<QTreeWidgetItem *> books;
    int chapterIndex = 0;
    int verseIndex = 0;
    for (int b = 0; b < m_Books.size(); ++b) {
        QList<QTreeWidgetItem *> chapters;
        for (BibleElement *chapter : qAsConst(m_Books.at(b)->m_Children)) {
            const QList<QTreeWidgetItem *> verses = hitVerses(chapter, p_Hits, verseIndex);
            if (!verses.isEmpty())
                chapters.append(adopt(itemFor(m_ChapterItems, chapterIndex, chapter), verses));
            ++chapterIndex;
        }
        if (!chapters.isEmpty())
            books.append(adopt(itemFor(m_BookItems, b, m_Books.at(b)), chapters));
    }
    m_Tree->addTopLevelItems(books);
}
