// Loaded by QApplication's standard -testability option, so the start-up
// benchmark times a program without a switch of its own. Prints the monotonic
// clock when the first window has been exposed and painted and the event loop
// comes round again; then, once the work a program leaves for idle time is
// surely done, when it quits and when the process ends.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

constexpr int idleMilliseconds = 300;

void print(const char *p_Event)
{
    std::printf("%s %lld\n", p_Event, monotonicNanoseconds());
    std::fflush(stdout);
}

void printExit()
{
    print("exit");
}

void quit()
{
    print("quit");
    QCoreApplication::quit();
}

void noteFirstTurn()
{
    print("first-turn");
    QTimer::singleShot(idleMilliseconds, QCoreApplication::instance(), &quit);
}

// Widgets paint while they handle the expose event, so the next turn of the
// loop comes after the first frame.
class FirstExposure : public QObject
{
public:
    explicit FirstExposure(QObject *parent)
        : QObject(parent)
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_Seen && event->type() == QEvent::Expose) {
            const auto *window = qobject_cast<QWindow *>(watched);
            if (window != nullptr && window->isExposed()) {
                m_Seen = true;
                QMetaObject::invokeMethod(QCoreApplication::instance(), &noteFirstTurn,
                                          Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    bool m_Seen = false;
};

} // namespace

extern "C" Q_DECL_EXPORT void qt_testability_init()
{
    std::atexit(printExit);
    QCoreApplication::instance()->installEventFilter(
        new FirstExposure(QCoreApplication::instance()));
}
