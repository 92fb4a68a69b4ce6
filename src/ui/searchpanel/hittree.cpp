/*
 * Keeps the items of one text and moves them in and out of a QTreeWidget to match a search's hit
 * flags. Chapters and verses are numbered straight through the text, and their items, held flags
 * and start tables go by these numbers. show() stores the flags and puts in books and chapters;
 * fillUnder() and verseRow() later reach fillChapter(), which puts in verses from the stored
 * flags. sync() does the moving for both levels and keeps the held flags in step with the real
 * children.
 */
#include "ui/searchpanel/hittree.h"

#include "data/bibleelement.h"
#include "ui/reading/readingplace.h"

#include <QDeadlineTimer>
#include <QItemSelectionModel>
#include <QTreeWidget>

#include <algorithm>

// p_Books is kept by reference and its sizes are read once here, so the list must outlive this
// object and keep its books, chapters and verses.
HitTree::HitTree(QTreeWidget *p_Tree, const QList<BibleElement *> &p_Books)
    : m_Tree(p_Tree)
    , m_Books(p_Books)
{
    size_t chapters = 0;
    size_t verses = 0;
    for (BibleElement *book : p_Books) {
        m_BookStart.push_back(int(chapters));
        chapters += size_t(book->m_Children.size());
        for (BibleElement *chapter : qAsConst(book->m_Children)) {
            m_Chapters.push_back(chapter);
            m_ChapterStart.push_back(int(verses));
            verses += size_t(chapter->m_Children.size());
        }
    }
    // The closing counts let entry i + 1 end entry i, the last too. Two books with 2 and 1
    // chapters of 3, 4 and 5 verses give m_BookStart 0, 2, 3 and m_ChapterStart 0, 3, 7, 12.
    m_BookStart.push_back(int(chapters));
    m_ChapterStart.push_back(int(verses));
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
        // Checked after the work, so that even an expired deadline gets one chapter done and
        // repeated calls come to an end.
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
        else if (&p_Items == &m_ChapterItems)
            setChapterOfRow(*item, p_Element);
        // Its verses come when it is opened.
        if (&p_Items == &m_ChapterItems)
            item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    return item.get();
}

// Brings the parent's children in line with the wanted ones, taking out and
// putting in only where they differ; runs of new children go in at once.
void HitTree::sync(QTreeWidgetItem *p_Parent, const QList<BibleElement *> &p_Elements,
                   const std::vector<bool> &p_Wanted, Children p_Children)
{
    const bool verses = &p_Children.items == &m_VerseItems;
    // The row in p_Parent of the next held child. With A, B, D held and A, C, D wanted, A moves it
    // to 1, B is taken from row 1, C waits in the run and goes in at row 1 before D is counted,
    // which leaves 3.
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
            // The next child slides into this row, so position stays. takeChild() does not delete;
            // the item's unique_ptr still owns it.
            p_Parent->takeChild(position);
            p_Children.held[index] = false;
        }
    }
    if (!run.isEmpty())
        putIn();
}

void HitTree::fillChapter(int p_Chapter)
{
    // What was put in stays right until show() replaces m_Hits and empties m_Filled.
    if (std::find(m_Filled.cbegin(), m_Filled.cend(), p_Chapter) != m_Filled.cend())
        return;
    const int first = m_ChapterStart[size_t(p_Chapter)];
    const int end = m_ChapterStart[size_t(p_Chapter) + 1];
    const std::vector<bool> wanted(m_Hits.cbegin() + first, m_Hits.cbegin() + end);
    BibleElement *chapter = m_Chapters[size_t(p_Chapter)];
    sync(item(m_ChapterItems, p_Chapter, chapter, false), chapter->m_Children, wanted,
         {m_VerseItems, m_VerseHeld, first});
    m_Filled.push_back(p_Chapter);
}

QTreeWidgetItem *HitTree::verseRow(int p_Index)
{
    // The first start beyond p_Index belongs to a chapter after the verse's own: with starts 0, 3,
    // 7, 12, verse 5 finds 7 at place 2, so chapter 1. A chapter without verses shares its start
    // with the next and is passed over.
    const auto after = std::upper_bound(m_ChapterStart.cbegin(), m_ChapterStart.cend(), p_Index);
    fillChapter(int(after - m_ChapterStart.cbegin()) - 1);
    return m_VerseItems.at(size_t(p_Index)).get();
}

void HitTree::fillUnder(const QTreeWidgetItem *p_Row)
{
    if (p_Row == nullptr || p_Row->treeWidget() != m_Tree)
        return;
    for (size_t b = 0; b < m_BookItems.size(); ++b) {
        if (m_BookItems[b].get() != p_Row)
            continue;
        for (int c = m_BookStart[b]; c < m_BookStart[b + 1]; ++c) {
            if (m_ChapterHeld[size_t(c)])
                fillChapter(c);
        }
        return;
    }
    const BibleElement *chapter = chapterOfRow(p_Row);
    const auto found = std::find(m_Chapters.cbegin(), m_Chapters.cend(), chapter);
    const int c = int(found - m_Chapters.cbegin());
    // Comparing the item itself keeps out a row that is not the chapter's own.
    if (found != m_Chapters.cend() && m_ChapterItems[size_t(c)].get() == p_Row)
        fillChapter(c);
}

void HitTree::show(const QVector<bool> &p_Hits)
{
    clear();
    // The verses put in for the hits before go out with them, out of the tree.
    for (const int chapter : m_Filled) {
        // These items exist, since fillChapter() made them. The flags must fall with the children,
        // or sync() would count rows that are gone.
        m_ChapterItems[size_t(chapter)]->takeChildren();
        std::fill(m_VerseHeld.begin() + m_ChapterStart[size_t(chapter)],
                  m_VerseHeld.begin() + m_ChapterStart[size_t(chapter) + 1], false);
    }
    m_Filled.clear();
    m_Hits = p_Hits;
    QList<QTreeWidgetItem *> books;
    int chapterIndex = 0;
    int verseIndex = 0;
    std::vector<bool> chapterWanted;
    for (int b = 0; b < m_Books.size(); ++b) {
        const QList<BibleElement *> &chapters = m_Books.at(b)->m_Children;
        chapterWanted.assign(size_t(chapters.size()), false);
        bool bookWanted = false;
        for (int c = 0; c < chapters.size(); ++c) {
            const int verses = chapters.at(c)->m_Children.size();
            if (std::find(p_Hits.cbegin() + verseIndex, p_Hits.cbegin() + verseIndex + verses, true)
                != p_Hits.cbegin() + verseIndex + verses) {
                item(m_ChapterItems, chapterIndex, chapters.at(c), false);
                chapterWanted[size_t(c)] = bookWanted = true;
            }
            verseIndex += verses;
            ++chapterIndex;
        }
        // A book without a hit is not synced: it keeps its old chapters and their flags, outside
        // the tree, until a search lists it again.
        if (bookWanted) {
            QTreeWidgetItem *book = item(m_BookItems, b, m_Books.at(b), false);
            // chapterIndex is already past this book: at 8 after a book of 3 chapters, its first
            // is 5.
            sync(book, chapters, chapterWanted,
                 {m_ChapterItems, m_ChapterHeld, chapterIndex - int(chapters.size())});
            books.append(book);
        }
    }
    m_Tree->addTopLevelItems(books);
}
