#include "ui/searchpanel/hittree.h"

#include "data/bibleelement.h"

#include <QDeadlineTimer>
#include <QItemSelectionModel>
#include <QTreeWidget>

#include <algorithm>

HitTree::HitTree(QTreeWidget *p_Tree, const QList<BibleElement *> &p_Books)
    : m_Tree(p_Tree)
    , m_Books(p_Books)
{
    size_t chapters = 0;
    size_t verses = 0;
    for (BibleElement *book : p_Books) {
        chapters += size_t(book->m_Children.size());
        for (BibleElement *chapter : qAsConst(book->m_Children))
            verses += size_t(chapter->m_Children.size());
    }
    m_BookItems.resize(size_t(p_Books.size()));
    m_ChapterItems.resize(chapters);
    m_VerseItems.resize(verses);
    m_ChapterHeld.resize(chapters);
    m_VerseHeld.resize(verses);
}

// Made in idle time, with the search index, so that the first search with a
// large hit list does not pay for tens of thousands of items.
bool HitTree::makeSome(const QDeadlineTimer &p_Deadline)
{
    while (m_MadeBooks < m_Books.size()) {
        const BibleElement *book = m_Books.at(m_MadeBooks);
        if (m_ChapterInBook == 0)
            item(m_BookItems, m_MadeBooks, m_Books.at(m_MadeBooks), false);
        if (m_ChapterInBook < book->m_Children.size()) {
            BibleElement *chapter = book->m_Children.at(m_ChapterInBook++);
            item(m_ChapterItems, m_MadeChapters++, chapter, false);
            for (BibleElement *verse : qAsConst(chapter->m_Children))
                item(m_VerseItems, m_MadeVerses++, verse, true);
        }
        if (m_ChapterInBook >= book->m_Children.size()) {
            ++m_MadeBooks;
            m_ChapterInBook = 0;
        }
        if (p_Deadline.hasExpired())
            break;
    }
    return m_MadeBooks == m_Books.size();
}

// Every item is detached from its parent before any is destroyed, so that
// none is deleted twice. Only its own books leave the tree: another text's
// may be shown there by now.
HitTree::~HitTree()
{
    for (const std::unique_ptr<QTreeWidgetItem> &book : m_BookItems) {
        if (book && book->treeWidget() == m_Tree)
            m_Tree->takeTopLevelItem(m_Tree->indexOfTopLevelItem(book.get()));
    }
    for (const Items *items : {&m_BookItems, &m_ChapterItems}) {
        for (const std::unique_ptr<QTreeWidgetItem> &item : *items) {
            if (item)
                item->takeChildren();
        }
    }
}

// Takes the book items out of the tree, as the tree's clear() would, but
// keeps them and what they hold.
void HitTree::clear()
{
    m_Tree->selectionModel()->clear();
    m_Tree->invisibleRootItem()->takeChildren();
}

QTreeWidgetItem *HitTree::item(Items &p_Items, int p_Index, BibleElement *p_Element, bool p_Verse)
{
    std::unique_ptr<QTreeWidgetItem> &item = p_Items[size_t(p_Index)];
    if (!item) {
        item = std::make_unique<QTreeWidgetItem>(QStringList(p_Element->getName()));
        if (p_Verse)
            item->setData(0, Qt::UserRole, QVariant::fromValue(p_Element));
    }
    return item.get();
}

// Brings the parent's children in line with the wanted ones, taking out and
// putting in only where they differ; runs of new children go in at once.
void HitTree::sync(QTreeWidgetItem *p_Parent, const QList<BibleElement *> &p_Elements,
                   const std::vector<bool> &p_Wanted, Children p_Children)
{
    const bool verses = &p_Children.items == &m_VerseItems;
    int position = 0;
    QList<QTreeWidgetItem *> run;
    const auto putIn = [&] {
        p_Parent->insertChildren(position, run);
        position += run.size();
        run.clear();
    };
    for (int k = 0; k < p_Elements.size(); ++k) {
        const size_t index = size_t(p_Children.first + k);
        const bool held = p_Children.held[index];
        if (p_Wanted[size_t(k)] && !held) {
            run.append(item(p_Children.items, int(index), p_Elements.at(k), verses));
            p_Children.held[index] = true;
            continue;
        }
        if (!run.isEmpty())
            putIn();
        if (p_Wanted[size_t(k)]) {
            ++position;
        } else if (held) {
            p_Parent->takeChild(position);
            p_Children.held[index] = false;
        }
    }
    if (!run.isEmpty())
        putIn();
}

void HitTree::show(const QVector<bool> &p_Hits)
{
    clear();
    QList<QTreeWidgetItem *> books;
    int chapterIndex = 0;
    int verseIndex = 0;
    std::vector<bool> verseWanted;
    std::vector<bool> chapterWanted;
    for (int b = 0; b < m_Books.size(); ++b) {
        const QList<BibleElement *> &chapters = m_Books.at(b)->m_Children;
        chapterWanted.assign(size_t(chapters.size()), false);
        bool bookWanted = false;
        for (int c = 0; c < chapters.size(); ++c) {
            const QList<BibleElement *> &verses = chapters.at(c)->m_Children;
            verseWanted.assign(p_Hits.cbegin() + verseIndex, p_Hits.cbegin() + verseIndex + verses.size());
            if (std::find(verseWanted.cbegin(), verseWanted.cend(), true) != verseWanted.cend()) {
                sync(item(m_ChapterItems, chapterIndex, chapters.at(c), false), verses, verseWanted,
                     {m_VerseItems, m_VerseHeld, verseIndex});
                chapterWanted[size_t(c)] = bookWanted = true;
            }
            verseIndex += verses.size();
            ++chapterIndex;
        }
        if (bookWanted) {
            QTreeWidgetItem *book = item(m_BookItems, b, m_Books.at(b), false);
            sync(book, chapters, chapterWanted,
                 {m_ChapterItems, m_ChapterHeld, chapterIndex - int(chapters.size())});
            books.append(book);
        }
    }
    m_Tree->addTopLevelItems(books);
}
