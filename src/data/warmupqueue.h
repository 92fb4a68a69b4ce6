#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// The one scheduler of the work done between events: what the window makes
// after its first frame (the chapters and verses, the search index and hit
// items, the other texts) and the searches a reader waits for. Each turn of
// the loop runs jobs for one slice of a few milliseconds, so keys and paints
// come between the slices and the slice length is written here alone. It
// lives on the lowest floor, on QtCore alone, so that the texts' reading, the
// search and the window can all put their work on the same queue.
//
// A job is given the slice's deadline and does some of its work: it returns
// true once finished (or a Step, when it waits on a thread). It belongs to an
// owner and goes when the owner is destroyed. Adding one is a line, here the
// window reading each text's markup, a file a turn, once the rest is made:
//
//     m_WarmUp.add(this, WarmUpQueue::Priority::Ahead,
//                  [this](const QDeadlineTimer &) { return m_Library->readMarkupSome(); });
//
// A turn runs the jobs by priority, and in the order added within one: a job
// with more to do ends the turn, a finished one leaves and lets the next run
// while the slice lasts, and one waiting lets the next run. While only
// waiting jobs remain, the queue asks again every couple of milliseconds
// instead of spinning. Warm-up jobs wait for start(), which the window calls
// after its first frame; urgent ones run from the next turn on, since nobody
// can ask for them before there is a window to ask in.
class WarmUpQueue : public QObject
{
    Q_OBJECT

public:
    enum class Priority {
        Urgent, // a reader waits for it: the search typed
        Soon,   // what is shown needs it next: the shown text's index and hit items
        Ahead,  // ahead of any need: the texts not shown
    };
    // What a job has left after its turn.
    enum class Step {
        Done,    // nothing: the job leaves the queue
        More,    // more work: the turn ends, and the job runs again next turn
        Waiting, // a thread works for it: the job is asked again later
    };
    using Job = std::function<Step(const QDeadlineTimer &p_Deadline)>;
    // A job that says whether it has finished.
    using FinishingJob = std::function<bool(const QDeadlineTimer &p_Deadline)>;

    static constexpr std::chrono::milliseconds defaultSlice{4};
    // How long the queue waits between turns while every job waits.
    static constexpr std::chrono::milliseconds waitingInterval{2};

    // p_Slice is the time each turn gives its jobs.
    explicit WarmUpQueue(std::chrono::milliseconds p_Slice = defaultSlice, QObject *p_Parent = nullptr);
    ~WarmUpQueue() override;

    std::chrono::milliseconds slice() const { return m_Slice; }

    // Queues p_Job after the jobs of its priority.
    void add(QObject *p_Owner, Priority p_Priority, Job p_Job);
    void add(QObject *p_Owner, Priority p_Priority, FinishingJob p_Job);
    // Drops every job of p_Owner, at once.
    void drop(const QObject *p_Owner);

    // Lets the warm-up jobs run, from the next turn on.
    void start();
    bool isStarted() const { return m_Started; }
    // No job is queued, urgent or not.
    bool isEmpty() const { return m_Jobs.empty(); }

    // One turn: what the queue's timer runs between events.
    void runTurn();

private:
    struct Entry;

    bool mayRun(const Entry &p_Entry) const;
    void remove(const Entry *p_Entry);
    void schedule();

    const std::chrono::milliseconds m_Slice;
    bool m_Started = false;
    unsigned m_Turn = 0;
    // By priority, then in the order added.
    std::vector<std::shared_ptr<Entry>> m_Jobs;
    QTimer m_Timer;
};
