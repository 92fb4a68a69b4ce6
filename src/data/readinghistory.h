#pragma once

#include "data/readingposition.h"

#include <QVector>

#include <optional>

// The places a reader jumped between during the run, to go back and forward
// through as a browser does. Only a place's book, chapter and verse count.
class ReadingHistory
{
public:
    static constexpr int maximum = 100;

    // A jump from p_From to p_To: the current place becomes p_From, p_To is
    // added after it as the current one, and the places ahead are dropped.
    void jump(const ReadingPlace &p_From, const ReadingPlace &p_To);
    // A step to the next or previous verse moves the current place along
    // instead of adding one.
    void step(const ReadingPlace &p_To);

    bool canGoBack() const { return m_Current > 0; }
    bool canGoForward() const { return m_Current >= 0 && m_Current + 1 < m_Places.size(); }
    // The place to go to, which becomes the current one; none at either end.
    std::optional<ReadingPlace> back();
    std::optional<ReadingPlace> forward();

    std::optional<ReadingPlace> current() const;
    int count() const { return int(m_Places.size()); }
    void clear();

private:
    void add(const ReadingPlace &p_Place);
    void replaceCurrent(const ReadingPlace &p_Place);

    QVector<ReadingPlace> m_Places;
    int m_Current = -1;
};
