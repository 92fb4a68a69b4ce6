#pragma once

#include <QMouseEvent>
#include <QPoint>

// Qt 6 reports pointer positions in fractional pixels; Qt 5.15 has no such call.

inline QPoint localPoint(const QMouseEvent &p_Event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return p_Event.position().toPoint();
#else
    return p_Event.pos();
#endif
}

inline QPoint globalPoint(const QMouseEvent &p_Event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return p_Event.globalPosition().toPoint();
#else
    return p_Event.globalPos();
#endif
}
