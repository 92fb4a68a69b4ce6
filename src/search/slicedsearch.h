#pragma once

#include "search/versesearch.h"

#include <QObject>
#include <QVector>

#include <memory>

class QDeadlineTimer;
class WarmUpQueue;

// Runs searches without freezing the window. What the plain text and the
// automaton answer is found at once; the verses left to QRegExp are judged a
// slice at a time between events, as urgent work on p_Queue, ahead of its
// warm-up. A new search drops the one under way, so the hits of an older
// pattern never come after a newer one's.
class SlicedSearch : public QObject
{
    Q_OBJECT

public:
    SlicedSearch(const VerseSearch &p_Search, WarmUpQueue &p_Queue, QObject *p_Parent = nullptr);
    ~SlicedSearch() override;

    // Starts a search and runs its first slice, a quarter as long as the others.
    // True when that was enough: found() has then been emitted already.
    bool start(const SearchPattern &p_Pattern);

    // A search is still under way.
    bool busy() const;

signals:
    // The final hits of the latest search, one flag per verse.
    void found(const QVector<bool> &p_Hits);

private:
    bool runSlice(const QDeadlineTimer &p_Deadline);

    const VerseSearch &m_Search;
    WarmUpQueue &m_Queue;
    std::unique_ptr<VerseScan> m_Scan;
};
