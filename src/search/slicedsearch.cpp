#include "search/slicedsearch.h"

#include <QDeadlineTimer>

SlicedSearch::SlicedSearch(const VerseSearch &p_Search, std::chrono::milliseconds p_Slice,
                           QObject *p_Parent)
    : QObject(p_Parent)
    , m_Search(p_Search)
    , m_Slice(p_Slice)
{
    // A zero timer fires once the window system's events are handled, so
    // keys and paints come between the slices.
    m_Timer.setInterval(0);
    connect(&m_Timer, &QTimer::timeout, this, [this] { runSlice(m_Slice); });
}

SlicedSearch::~SlicedSearch() = default;

bool SlicedSearch::start(const SearchPattern &p_Pattern)
{
    m_Timer.stop();
    m_Scan = std::make_unique<VerseScan>(m_Search.begin(p_Pattern));
    // The keystroke has paid for the quicker ways already, and the slice after
    // comes in the same turn of events: a quarter of a slice now.
    if (runSlice(m_Slice / 4))
        return true;
    m_Timer.start();
    return false;
}

bool SlicedSearch::busy() const
{
    return m_Scan != nullptr;
}

// Emits the hits once the scan is done; the scan is gone before the signal,
// so a search started from a slot is not dropped.
bool SlicedSearch::runSlice(std::chrono::milliseconds p_Slice)
{
    if (!m_Search.resume(*m_Scan, QDeadlineTimer(p_Slice.count(), Qt::PreciseTimer)))
        return false;
    m_Timer.stop();
    const std::unique_ptr<VerseScan> done = std::move(m_Scan);
    emit found(done->hits());
    return true;
}
