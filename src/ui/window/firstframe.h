#pragma once

#include <functional>

class QWidget;

// Runs p_Work once, in the first turn of the event loop after p_Window's
// first frame: the window paints while it handles its first expose, and
// p_Work comes after that. For work the first frame does not show. Call it
// once the window is shown; nothing runs if the window is destroyed first.
void afterFirstFrame(QWidget *p_Window, std::function<void()> p_Work);
