#include "ui/window/firstframe.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// Watches the window for its first expose and then queues the work behind
// the paint that the expose brings.
class FirstFrameWatch : public QObject
{
public:
    FirstFrameWatch(QWidget *p_Window, std::function<void()> p_Work)
        : QObject(p_Window)
        , m_Work(std::move(p_Work))
    {
        p_Window->windowHandle()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, parent(), std::move(m_Work));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_Work;
};

} // namespace

void afterFirstFrame(QWidget *p_Window, std::function<void()> p_Work)
{
    // A window never shown has no frame to wait for.
    if (p_Window->windowHandle() == nullptr)
        QTimer::singleShot(0, p_Window, std::move(p_Work));
    else
        new FirstFrameWatch(p_Window, std::move(p_Work));
}
