/*
 * Stores a new place before announcing it, so slots that call place() already see it.
 */
#include "data/readingposition.h"

ReadingPosition::ReadingPosition(QObject *parent)
    : QObject(parent)
{
}

void ReadingPosition::moveTo(const ReadingPlace &p_Place, Move p_Move)
{
    if (p_Place == m_Place)
        return;
    const ReadingPlace from = m_Place;
    m_Place = p_Place;
    emit moved(from, p_Place, p_Move);
}
