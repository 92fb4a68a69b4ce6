#include "data/readinghistory.h"

namespace {

bool samePlace(const ReadingPlace &p_One, const ReadingPlace &p_Other)
{
    return p_One == p_Other;
}

// A chapter's place, with no verse, is no place to come back to.
bool isVerse(const ReadingPlace &p_Place)
{
    return p_Place.book >= 0 && p_Place.chapter > 0 && p_Place.verse > 0;
}

} // namespace

void ReadingHistory::jump(const ReadingPlace &p_From, const ReadingPlace &p_To)
{
    m_Places.resize(m_Current + 1);
    if (isVerse(p_From)) {
        if (m_Current >= 0)
            replaceCurrent(p_From);
        else
            add(p_From);
    }
    if (isVerse(p_To))
        add(p_To);
}

void ReadingHistory::step(const ReadingPlace &p_To)
{
    if (!isVerse(p_To))
        return;
    if (m_Current < 0) {
        add(p_To);
        return;
    }
    replaceCurrent(p_To);
}

std::optional<ReadingPlace> ReadingHistory::back()
{
    if (!canGoBack())
        return std::nullopt;
    return m_Places.at(--m_Current);
}

std::optional<ReadingPlace> ReadingHistory::forward()
{
    if (!canGoForward())
        return std::nullopt;
    return m_Places.at(++m_Current);
}

std::optional<ReadingPlace> ReadingHistory::current() const
{
    if (m_Current < 0)
        return std::nullopt;
    return m_Places.at(m_Current);
}

void ReadingHistory::clear()
{
    m_Places.clear();
    m_Current = -1;
}

// The current place becomes p_Place; if that is the place behind or ahead,
// one entry is left for it.
void ReadingHistory::replaceCurrent(const ReadingPlace &p_Place)
{
    m_Places[m_Current] = p_Place;
    if (canGoForward() && samePlace(m_Places.at(m_Current + 1), p_Place))
        m_Places.remove(m_Current + 1);
    if (canGoBack() && samePlace(m_Places.at(m_Current - 1), p_Place))
        m_Places.remove(m_Current--);
}

// Appends p_Place as the current place, unless it is the current place
// already; the oldest place goes once there are too many.
void ReadingHistory::add(const ReadingPlace &p_Place)
{
    if (m_Current >= 0 && samePlace(m_Places.at(m_Current), p_Place)) {
        m_Places[m_Current] = p_Place;
        return;
    }
    m_Places << p_Place;
    m_Current = int(m_Places.size()) - 1;
    if (m_Places.size() > maximum) {
        m_Places.removeFirst();
        --m_Current;
    }
}
