/*
 * Measures how long the event loop is held up while a window starts, takes keys or runs a given
 * action. The measuring functions start a local GapMeter and let its nested event loop turn until
 * a condition holds, so the window's work runs between the meter's ticks and shows as longer gaps.
 * Start-up adds an application-wide event filter that moves the start of counting past the first
 * painting.
 */
#include "eventgaps.h"

#include "data/bibleelement.h"
#include "ui/reading/readingplace.h"
#include "ui/window/mainwindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <QLabel>
#include <QTreeWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

namespace {

// Ticks every millisecond and keeps the longest time between two ticks.
class GapMeter
{
public:
    GapMeter()
    {
        m_Timer.setTimerType(Qt::PreciseTimer);
        m_Timer.setInterval(1);
        QObject::connect(&m_Timer, &QTimer::timeout, [this] { tick(); });
    }

    // Must run before countFromNow, which reads this clock, and before runUntil, which only a tick
    // can end.
    void start()
    {
        m_Clock.start();
        m_Last = 0;
        m_Longest = 0;
        m_Timer.start();
    }

    // Only time from now on counts; until then none.
    void countFromNow()
    {
        m_CountFrom = m_Clock.nsecsElapsed();
        m_Ticked = false;
    }
    bool tickedSinceCount() const { return m_Ticked; }
    // No clock reading exceeds this value, so tick adds nothing until countFromNow replaces it.
    void countNone() { m_CountFrom = std::numeric_limits<qint64>::max(); }

    // Runs the loop until p_Done holds, checked on every tick.
    void runUntil(const std::function<bool()> &p_Done)
    {
        m_Done = p_Done;
        m_Loop.exec();
    }

    double longest() const { return m_Longest / 1e6; }
    double now() const { return m_Clock.nsecsElapsed() / 1e6; }

private:
    void tick()
    {
        const qint64 now = m_Clock.nsecsElapsed();
        // A gap that began before counting did is cut: last tick at 10 ms, counting from 14 ms,
        // this tick at 20 ms gives 6 ms.
        const qint64 from = std::max(m_Last, m_CountFrom);
        if (from < now)
            m_Longest = std::max(m_Longest, now - from);
        m_Ticked = true;
        m_Last = now;
        if (m_Done && m_Done()) {
            // The timer goes on ticking after the loop ends; cleared, the condition is not asked
            // again when the variables it refers to may be gone.
            m_Done = nullptr;
            m_Loop.quit();
        }
    }

    QTimer m_Timer;
    QElapsedTimer m_Clock;
    QEventLoop m_Loop;
    std::function<bool()> m_Done;
    qint64 m_Last = 0;
    qint64 m_Longest = 0;
    qint64 m_CountFrom = 0;
    bool m_Ticked = false;
};

// Counts from the end of the first frame: from the first expose of a window
// on, each paint until the loop turns moves the start of counting.
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(GapMeter &p_Meter)
        : m_Meter(p_Meter)
    {
    }

    bool eventFilter(QObject *p_Watched, QEvent *p_Event) override
    {
        // A window that gets hidden is sent an expose event too, hence isExposed; isWindowType
        // makes the cast valid.
        const bool exposed = p_Event->type() == QEvent::Expose && p_Watched->isWindowType()
                             && static_cast<QWindow *>(p_Watched)->isExposed();
        if (exposed && !m_Exposed) {
            m_Exposed = true;
            m_Meter.countFromNow();
        } else if (m_Exposed && p_Event->type() == QEvent::Paint && !m_Meter.tickedSinceCount()) {
            m_Meter.countFromNow();
        }
        return false;
    }

    bool exposed() const { return m_Exposed; }

private:
    GapMeter &m_Meter;
    bool m_Exposed = false;
};

} // namespace

// As the count line under the tree gives them: the tree puts a chapter's
// verse rows in only when the chapter is opened.
int versesListed(const QTreeWidget *p_Tree)
{
    const auto *count = p_Tree->window()->findChild<QLabel *>(QStringLiteral("count_label"));
    const QString first = count != nullptr ? count->text().section(QLatin1Char(' '), 0, 0) : QString();
    // Keeping only digits turns a first word of 1,234 into 1234; a word without digits gives 0.
    QString digits;
    for (const QChar c : first) {
        if (c.isDigit())
            digits += c;
    }
    if (p_Tree->topLevelItemCount() == 0)
        return 0;
    if (!first.isEmpty())
        return digits.toInt();
    // The empty field, uncounted, lists every verse.
    int verses = 0;
    for (int b = 0; b < p_Tree->topLevelItemCount(); ++b) {
        const QTreeWidgetItem *book = p_Tree->topLevelItem(b);
        for (int c = 0; c < book->childCount(); ++c)
            verses += chapterOfRow(book->child(c))->m_Children.size();
    }
    return verses;
}

double longestGapAfterStart(int p_Milliseconds)
{
    GapMeter meter;
    meter.start();
    meter.countNone();
    FirstFrame frame(meter);
    // Installed before the window exists, so that its first expose event is not missed.
    QCoreApplication::instance()->installEventFilter(&frame);
    MainWindow window;
    window.show();
    meter.runUntil([&] { return frame.exposed(); });
    const double exposed = meter.now();
    meter.runUntil([&] { return meter.now() >= exposed + p_Milliseconds; });
    return meter.longest();
}

TypingGaps typeWithGaps(MainWindow &p_Window, const QString &p_Text, int p_FinalVerses,
                        int p_KeyInterval)
{
    auto *search = p_Window.findChild<QLineEdit *>(QStringLiteral("search_edit"));
    const auto *found = p_Window.findChild<QTreeWidget *>(QStringLiteral("found_tree"));
    // Clearing an already empty field would signal no change, so some text goes in first.
    search->setText(QStringLiteral("zzzz"));
    search->clear();
    QCoreApplication::processEvents();

    GapMeter meter;
    int typed = 0;
    double lastKey = 0;
    QTimer keys;
    keys.setTimerType(Qt::PreciseTimer);
    QObject::connect(&keys, &QTimer::timeout, [&] {
        // Noted before the insertion, so work done at once on the field's signals counts towards
        // untilComplete.
        lastKey = meter.now();
        search->insert(QString(p_Text.at(typed++)));
        if (typed == p_Text.size())
            keys.stop();
    });
    meter.start();
    keys.start(p_KeyInterval);
    // The whole text must be in first, as a shorter one may list equally many verses. There is no
    // time limit: the count has to reach p_FinalVerses.
    meter.runUntil([&] { return typed == p_Text.size() && versesListed(found) == p_FinalVerses; });
    return {meter.longest(), meter.now() - lastKey};
}

double longestGapUntil(const std::function<void()> &p_Act, const std::function<bool()> &p_Done, int p_Timeout)
{
    GapMeter meter;
    meter.start();
    meter.countFromNow();
    // Run from the loop rather than called here, so that the time p_Act blocks falls between two
    // ticks.
    QTimer::singleShot(0, p_Act);
    const double until = meter.now() + p_Timeout;
    meter.runUntil([&] { return p_Done() || meter.now() > until; });
    return meter.longest();
}
