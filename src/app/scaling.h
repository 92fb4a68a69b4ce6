#pragma once

#include <QtGlobal>

class QSize;

// Follow the desktop's scale (125%, 150%, 200%): the window is drawn as a whole
// at the screen's device pixel ratio instead of growing only its fonts. Must run
// before the application object exists.
void enableHighDpiScaling();

// The desktop font's size at which the window is drawn as laid out: the
// toolkit's own default.
constexpr qreal plainFontPointSize = 9;

// How much larger than laid out a window of p_Window logical pixels is drawn
// when the desktop's font is p_PointSize: as much larger as the font, never
// smaller than laid out, and never larger than p_Available.
qreal fontScale(qreal p_PointSize, const QSize &p_Window, const QSize &p_Available);

// Follow the desktop's font as its scale is followed: every window is drawn
// fontScale times larger, fonts included, and the application's font is set
// back to the size that then shows as the desktop's. A window of p_Window
// logical pixels must still fit the primary screen. Runs after the
// application object exists and before its first window.
void followDesktopFont(const QSize &p_Window);
