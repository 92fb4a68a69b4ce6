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

TextSearch::Prepared &TextSearch::prepared(const Scripture &p_Text, bool p_IndexNow)
{
    Prepared &prepared = m_Prepared[&p_Text];
    if (!prepared.search) {
        const QList<BibleElement *> &books = p_Text.allBooks();
        prepared.search = std::make_unique<VerseSearch>(
            books, p_IndexNow ? VerseSearch::Indexing::Now : VerseSearch::Indexing::Later);
        prepared.hits = std::make_unique<HitTree>(m_Tree, books);
    }
    return prepared;
}

void TextSearch::setText(const Scripture *p_Text)
{
    if (p_Text == m_Text)
        return;
    m_Sliced.reset();
    if (m_Text != nullptr && m_Prepared.count(m_Text) != 0)
        m_Prepared.at(m_Text).hits->clear();
    m_Text = p_Text;
    if (m_Searched)
        search();
}

void TextSearch::find(const QString &p_Pattern)
{
    m_Pattern = p_Pattern;
    m_Searched = true;
    search();
}

// What a search needs is made at once: it answers the keystroke that asks.
void TextSearch::search()
{
    if (m_Text == nullptr)
        return;
    Prepared &prepared = this->prepared(*m_Text, true);
    prepared.search->indexSome(QDeadlineTimer(QDeadlineTimer::Forever));
    if (!m_Sliced) {
        m_Sliced = std::make_unique<SlicedSearch>(*prepared.search);
        HitTree *hits = prepared.hits.get();
        connect(m_Sliced.get(), &SlicedSearch::found, this,
                [hits](const QVector<bool> &p_Hits) { hits->show(p_Hits); });
    }
    if (!m_Sliced->start(m_Pattern))
        prepared.hits->clear();
}

void TextSearch::forget(const Scripture *p_Text)
{
    if (p_Text == m_Text)
        m_Sliced.reset();
    m_Prepared.erase(p_Text);
}

// A book's chapters and verses a slice, then the index and the hit items,
// each until the deadline.
bool TextSearch::prepareSome(Scripture &p_Text, const QDeadlineTimer &p_Deadline)
{
    if (!p_Text.fillNext())
        return false;
    Prepared &prepared = this->prepared(p_Text, false);
    return prepared.search->indexSome(p_Deadline) && prepared.hits->makeSome(p_Deadline);
}
