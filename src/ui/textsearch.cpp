#include "ui/textsearch.h"

#include "data/scripture.h"
#include "search/slicedsearch.h"
#include "search/versesearch.h"
#include "ui/hittree.h"

#include <QDeadlineTimer>
#include <QTreeWidget>

TextSearch::TextSearch(QTreeWidget *p_HitTree, QObject *parent)
    : QObject(parent)
    , m_Tree(p_HitTree)
{
}

TextSearch::~TextSearch() = default;

void TextSearch::prepare(bool p_IndexNow)
{
    if (m_Search)
        return;
    const QList<BibleElement *> &books = m_Text->allBooks();
    m_Search = std::make_unique<VerseSearch>(
        books, p_IndexNow ? VerseSearch::Indexing::Now : VerseSearch::Indexing::Later);
    m_Hits = std::make_unique<HitTree>(m_Tree, books);
}

void TextSearch::setText(Scripture *p_Text)
{
    if (p_Text == m_Text)
        return;
    m_Sliced.reset();
    if (m_Hits)
        m_Hits->clear();
    if (m_WhenPrepared) {
        m_RetiredSearch = std::move(m_Search);
        m_RetiredHits = std::move(m_Hits);
    }
    forget();
    m_Text = p_Text;
    m_Waiting = m_Searched && m_WhenPrepared;
    if (m_Searched && !m_Waiting)
        search();
}

void TextSearch::find(const QString &p_Pattern)
{
    m_Pattern = p_Pattern;
    m_Searched = true;
    m_Waiting = false;
    search();
}

// What a search needs is made at once: it answers the keystroke that asks.
void TextSearch::search()
{
    if (m_Text == nullptr)
        return;
    prepare(true);
    m_Search->indexSome(QDeadlineTimer(QDeadlineTimer::Forever));
    if (!m_Sliced) {
        m_Sliced = std::make_unique<SlicedSearch>(*m_Search);
        connect(m_Sliced.get(), &SlicedSearch::found, this,
                [this](const QVector<bool> &p_Hits) { m_Hits->show(p_Hits); });
    }
    if (!m_Sliced->start(m_Pattern))
        m_Hits->clear();
}

// The hit tree's items go with their owner, which takes them out of the tree.
void TextSearch::forget()
{
    m_Sliced.reset();
    m_Hits.reset();
    m_Search.reset();
}

// A book's chapters and verses a slice, then the index and the hit items,
// each until the deadline.
bool TextSearch::prepareSome(const QDeadlineTimer &p_Deadline)
{
    if (m_RetiredHits || m_RetiredSearch) {
        m_RetiredHits.reset();
        m_RetiredSearch.reset();
        return false;
    }
    if (m_Text == nullptr || !m_Text->fillNext())
        return m_Text == nullptr;
    prepare(false);
    if (!m_Search->indexSome(p_Deadline) || !m_Hits->makeSome(p_Deadline))
        return false;
    if (m_Waiting) {
        m_Waiting = false;
        search();
    }
    return true;
}
