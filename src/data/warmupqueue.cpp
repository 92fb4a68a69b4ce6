#include "data/warmupqueue.h"

#include <algorithm>

struct WarmUpQueue::Entry
{
    const QObject *owner;
    Priority priority;
    Job job;
    QMetaObject::Connection ownerGone;
    bool waiting = false; // it answered Waiting when last asked
    unsigned turn = 0;    // the last turn that ran it
};

WarmUpQueue::WarmUpQueue(std::chrono::milliseconds p_Slice, QObject *p_Parent)
    : QObject(p_Parent)
    , m_Slice(p_Slice)
{
    connect(&m_Timer, &QTimer::timeout, this, &WarmUpQueue::runTurn);
}

WarmUpQueue::~WarmUpQueue()
{
    for (const std::shared_ptr<Entry> &entry : m_Jobs)
        disconnect(entry->ownerGone);
}

void WarmUpQueue::add(QObject *p_Owner, Priority p_Priority, Job p_Job)
{
    auto entry = std::make_shared<Entry>(Entry{p_Owner, p_Priority, std::move(p_Job), {}});
    entry->ownerGone = connect(p_Owner, &QObject::destroyed, this, [this, at = entry.get()] { remove(at); });
    const auto after = std::upper_bound(m_Jobs.begin(), m_Jobs.end(), p_Priority,
                                        [](Priority p_New, const std::shared_ptr<Entry> &p_Queued) {
                                            return p_New < p_Queued->priority;
                                        });
    m_Jobs.insert(after, std::move(entry));
    schedule();
}

void WarmUpQueue::add(QObject *p_Owner, Priority p_Priority, FinishingJob p_Job)
{
    add(p_Owner, p_Priority, [job = std::move(p_Job)](const QDeadlineTimer &p_Deadline) {
        return job(p_Deadline) ? Step::Done : Step::More;
    });
}

// The jobs leave the queue before they are destroyed, so that whatever they
// hold may add or drop jobs as it goes.
void WarmUpQueue::drop(const QObject *p_Owner)
{
    std::vector<std::shared_ptr<Entry>> dropped;
    for (auto it = m_Jobs.begin(); it != m_Jobs.end();) {
        if ((*it)->owner != p_Owner) {
            ++it;
            continue;
        }
        disconnect((*it)->ownerGone);
        dropped.push_back(std::move(*it));
        it = m_Jobs.erase(it);
    }
    schedule();
}

void WarmUpQueue::start()
{
    m_Started = true;
    schedule();
}

bool WarmUpQueue::mayRun(const Entry &p_Entry) const
{
    return m_Started || p_Entry.priority == Priority::Urgent;
}

void WarmUpQueue::remove(const Entry *p_Entry)
{
    const auto it = std::find_if(m_Jobs.begin(), m_Jobs.end(), [p_Entry](const std::shared_ptr<Entry> &p_Queued) {
        return p_Queued.get() == p_Entry;
    });
    if (it == m_Jobs.end())
        return;
    disconnect((*it)->ownerGone);
    const std::shared_ptr<Entry> removed = std::move(*it);
    m_Jobs.erase(it);
    schedule();
}

// A job may add, drop or destroy jobs, its own among them, so each step looks
// for the next job afresh; the one running is held until it returns.
void WarmUpQueue::runTurn()
{
    const QDeadlineTimer deadline(m_Slice, Qt::PreciseTimer);
    ++m_Turn;
    for (;;) {
        const auto next = std::find_if(m_Jobs.begin(), m_Jobs.end(), [this](const std::shared_ptr<Entry> &p_Queued) {
            return p_Queued->turn != m_Turn && mayRun(*p_Queued);
        });
        if (next == m_Jobs.end())
            break;
        const std::shared_ptr<Entry> entry = *next;
        entry->turn = m_Turn;
        const Step step = entry->job(deadline);
        if (step == Step::More) {
            entry->waiting = false;
            break;
        }
        if (step == Step::Waiting) {
            entry->waiting = true;
            continue;
        }
        remove(entry.get());
        if (deadline.hasExpired())
            break;
    }
    schedule();
}

// A zero timer fires once the window system's events are handled, so keys and
// paints come between the turns.
void WarmUpQueue::schedule()
{
    bool any = false;
    bool working = false;
    for (const std::shared_ptr<Entry> &entry : m_Jobs) {
        if (!mayRun(*entry))
            continue;
        any = true;
        working = working || !entry->waiting;
    }
    if (!any) {
        m_Timer.stop();
        return;
    }
    const std::chrono::milliseconds interval = working ? std::chrono::milliseconds(0) : waitingInterval;
    if (!m_Timer.isActive() || m_Timer.intervalAsDuration() != interval)
        m_Timer.start(interval);
}
