#include "ui/window/windowdrag.h"

#include "ui/window/mousepoint.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

// X11's move request always names the left button, and a window manager
// ends the move only when that one is released: after a drag with another
// button the window would stick to the pointer. There we move it ourselves.
bool systemMoveFits(Qt::MouseButton p_Button)
{
    return p_Button == Qt::LeftButton || QGuiApplication::platformName() != QLatin1String("xcb");
}

} // namespace

WindowDrag::WindowDrag(QWidget *p_Window, const QList<QWidget *> &p_Own)
    : QObject(p_Window)
    , m_Window(p_Window)
    , m_Own(p_Own)
{
    p_Window->installEventFilter(this);
}

// Presses and moves that reach the window itself: on its pages, or passed
// on by a child that has no use for them.
bool WindowDrag::eventFilter(QObject *p_Watched, QEvent *p_Event)
{
    if (p_Watched == m_Window && p_Event->type() == QEvent::MouseButtonPress)
        press(*static_cast<QMouseEvent *>(p_Event));
    else if (p_Watched == m_Window && p_Event->type() == QEvent::MouseMove)
        moveTo(*static_cast<QMouseEvent *>(p_Event));
    return false;
}

// While a button is held the toolkit keeps the widget under the mouse fixed,
// so the answer at the press holds for the whole drag.
bool WindowDrag::belongsToChild() const
{
    for (const QWidget *own : m_Own) {
        if (own->underMouse())
            return true;
    }
    return false;
}

// The press is the only moment to ask the platform, since some window
// managers start a move that follows the pointer even with no button held.
void WindowDrag::press(const QMouseEvent &p_Press)
{
    m_Press = localPoint(p_Press);
    m_SystemMove = false;
    if (belongsToChild() || !systemMoveFits(p_Press.button()))
        return;
    QWindow *window = m_Window->windowHandle();
    m_SystemMove = window != nullptr && window->startSystemMove();
}

// The release may never reach us after a system move, so nothing here waits
// for it: each press decides afresh.
void WindowDrag::moveTo(const QMouseEvent &p_Move)
{
    if (m_SystemMove || belongsToChild())
        return;
    m_Window->move(globalPoint(p_Move) - m_Press);
}
