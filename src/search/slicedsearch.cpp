#include "search/slicedsearch.h"

#include "data/warmupqueue.h"

#include <QDeadlineTimer>

SlicedSearch::SlicedSearch(const VerseSearch &p_Search, WarmUpQueue &p_Queue, QObject *p_Parent)
    : QObject(p_Parent)
    , m_Search(p_Search)
    , m_Queue(p_Queue)
{
}

SlicedSearch::~SlicedSearch() = default;

bool SlicedSearch::start(const SearchPattern &p_Pattern)
{
    m_Queue.drop(this);
    m_Scan = std::make_unique<VerseScan>(m_Search.begin(p_Pattern));
    // The keystroke has paid for the quicker ways already, and the slice after
    // comes in the same turn of events: a quarter of a slice now.
    if (runSlice(QDeadlineTimer(m_Queue.slice() / 4, Qt::PreciseTimer)))
        return true;
    m_Queue.add(this, WarmUpQueue::Priority::Urgent,
                [this](const QDeadlineTimer &p_Deadline) { return runSlice(p_Deadline); });
    return false;
}

bool SlicedSearch::busy() const
{
    return m_Scan != nullptr;
}

// Emits the hits once the scan is done; the scan is gone before the signal,
// so a search started from a slot is not dropped.
bool SlicedSearch::runSlice(const QDeadlineTimer &p_Deadline)
{
    if (!m_Search.resume(*m_Scan, p_Deadline))
        return false;
    const std::unique_ptr<VerseScan> done = std::move(m_Scan);
    emit found(done->hits());
    return true;
}
