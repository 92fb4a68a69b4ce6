#pragma once

#include "search/versesearch.h"

#include <QObject>
#include <QTimer>
#include <QVector>

#include <chrono>
#include <memory>

// Runs searches without freezing the window. What the plain text and the
// automaton answer is found at once; the verses left to QRegExp are judged a
// slice of a few milliseconds at a time between events. A new search drops
// the one under way, so the hits of an older pattern never come after a
// newer one's.
class SlicedSearch : public QObject
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultSlice{4};

    explicit SlicedSearch(const VerseSearch &p_Search,
                          std::chrono::milliseconds p_Slice = defaultSlice,
                          QObject *p_Parent = nullptr);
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
    bool runSlice(std::chrono::milliseconds p_Slice);

    const VerseSearch &m_Search;
    const std::chrono::milliseconds m_Slice;
    std::unique_ptr<VerseScan> m_Scan;
    QTimer m_Timer;
};
