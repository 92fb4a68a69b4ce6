#include "data/warmupqueue.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QtTest>

#include <memory>

using namespace std::chrono_literals;
using Priority = WarmUpQueue::Priority;
using Step = WarmUpQueue::Step;

Q_DECLARE_METATYPE(WarmUpQueue::Priority)

namespace {

// A slice that no test outlasts, so that only the jobs end a turn.
constexpr std::chrono::milliseconds endless = 1h;

// The step a letter names: d one Done, m More, w Waiting, s the whole slice
// spent and then Done.
Step stepOf(QChar p_Letter, const QDeadlineTimer &p_Deadline)
{
    switch (p_Letter.toLatin1()) {
    case 'm':
        return Step::More;
    case 'w':
        return Step::Waiting;
    case 's':
        while (!p_Deadline.hasExpired()) {
        }
        return Step::Done;
    default:
        return Step::Done;
    }
}

} // namespace

// The one queue of the work between events: jobs run by priority and in the
// order added, a turn ends with its slice or with a job that has more to do,
// a job finished or whose owner is gone leaves, jobs waiting on a thread are
// asked seldom, and warm-up waits for start() while urgent work does not.
class WarmUpQueueTest : public QObject
{
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void turnEnds_data();
    void turnEnds();
    void deadlineIsTheSlice();
    void finishedLeaves_data();
    void finishedLeaves();
    void ownerTakesItsJobs_data();
    void ownerTakesItsJobs();
    void dropTakesOneOwnersJobs();
    void waitingDoesNotSpin();
    void startOpensWarmUp_data();
    void startOpensWarmUp();
};

void WarmUpQueueTest::order_data()
{
    QTest::addColumn<QList<Priority>>("priorities");
    QTest::addColumn<QString>("ran");
    QTest::newRow("urgent first") << QList<Priority>{Priority::Ahead, Priority::Soon, Priority::Urgent}
                                  << "cba";
    QTest::newRow("in the order added") << QList<Priority>{Priority::Soon, Priority::Soon, Priority::Soon}
                                        << "abc";
    QTest::newRow("both") << QList<Priority>{Priority::Ahead, Priority::Urgent, Priority::Soon, Priority::Urgent,
                                             Priority::Ahead, Priority::Soon}
                          << "bdcfae";
}

// Each job finishes at once, so one turn runs them all.
void WarmUpQueueTest::order()
{
    QFETCH(QList<Priority>, priorities);
    QFETCH(QString, ran);
    WarmUpQueue queue(endless);
    QString log;
    for (int i = 0; i < priorities.size(); ++i) {
        const QChar name(QLatin1Char(char('a' + i)));
        queue.add(this, priorities.at(i), [&log, name](const QDeadlineTimer &) {
            log += name;
            return Step::Done;
        });
    }
    queue.start();
    queue.runTurn();
    QCOMPARE(log, ran);
    QVERIFY(queue.isEmpty());
}

void WarmUpQueueTest::turnEnds_data()
{
    QTest::addColumn<int>("sliceMilliseconds");
    QTest::addColumn<QString>("steps"); // one job a letter, as stepOf() reads them
    QTest::addColumn<QString>("ran");
    QTest::newRow("finished, time left") << int(endless.count()) << "ddd" << "abc";
    QTest::newRow("finished, slice over") << 0 << "ddd" << "a";
    QTest::newRow("the slice spent") << int(WarmUpQueue::defaultSlice.count()) << "sd" << "a";
    QTest::newRow("more to do") << int(endless.count()) << "dmd" << "ab";
    QTest::newRow("waiting, time left") << int(endless.count()) << "wwd" << "abc";
    QTest::newRow("waiting, slice over") << 0 << "wwd" << "abc";
}

// What one turn runs, every job in the same priority.
void WarmUpQueueTest::turnEnds()
{
    QFETCH(int, sliceMilliseconds);
    QFETCH(QString, steps);
    QFETCH(QString, ran);
    WarmUpQueue queue{std::chrono::milliseconds(sliceMilliseconds)};
    QString log;
    for (int i = 0; i < steps.size(); ++i) {
        const QChar name(QLatin1Char(char('a' + i)));
        queue.add(this, Priority::Soon, [&log, name, step = steps.at(i)](const QDeadlineTimer &p_Deadline) {
            log += name;
            return stepOf(step, p_Deadline);
        });
    }
    queue.start();
    queue.runTurn();
    QCOMPARE(log, ran);
}

// Every job of a turn is given the same deadline, one slice away.
void WarmUpQueueTest::deadlineIsTheSlice()
{
    WarmUpQueue queue;
    QCOMPARE(queue.slice(), WarmUpQueue::defaultSlice);
    QList<QDeadlineTimer> given;
    QList<qint64> remaining;
    for (int i = 0; i < 2; ++i) {
        queue.add(this, Priority::Ahead, [&](const QDeadlineTimer &p_Deadline) {
            given.append(p_Deadline);
            remaining.append(p_Deadline.remainingTimeNSecs());
            return Step::Waiting;
        });
    }
    queue.start();
    queue.runTurn();
    QCOMPARE(given.size(), 2);
    QCOMPARE(given.first().deadlineNSecs(), given.last().deadlineNSecs());
    const qint64 slice = std::chrono::nanoseconds(WarmUpQueue::defaultSlice).count();
    QVERIFY2(remaining.first() >= 0 && remaining.first() <= slice, qPrintable(QString::number(remaining.first())));
}

void WarmUpQueueTest::finishedLeaves_data()
{
    QTest::addColumn<bool>("saysFinished");
    QTest::newRow("a job that gives its step") << false;
    QTest::newRow("a job that says whether it has finished") << true;
}

// A job runs a turn at a time until it has finished, and never after.
void WarmUpQueueTest::finishedLeaves()
{
    QFETCH(bool, saysFinished);
    WarmUpQueue queue(endless);
    int calls = 0;
    if (saysFinished)
        queue.add(this, Priority::Soon, [&calls](const QDeadlineTimer &) { return ++calls == 3; });
    else
        queue.add(this, Priority::Soon, [&calls](const QDeadlineTimer &) {
            return ++calls == 3 ? Step::Done : Step::More;
        });
    queue.start();
    for (int turn = 0; turn < 5; ++turn)
        queue.runTurn();
    QCOMPARE(calls, 3);
    QVERIFY(queue.isEmpty());
    QTest::qWait(10); // nor does the timer, stopped
    QCOMPARE(calls, 3);
}

void WarmUpQueueTest::ownerTakesItsJobs_data()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("before the turn") << "before";
    QTest::newRow("in its own job") << "own";
    QTest::newRow("in an earlier job") << "earlier";
}

// The owner's two jobs go with it, wherever it is destroyed; the other
// owner's job stays.
void WarmUpQueueTest::ownerTakesItsJobs()
{
    QFETCH(QString, when);
    WarmUpQueue queue(endless);
    auto owner = std::make_unique<QObject>();
    QObject other;
    QString log;
    queue.add(&other, Priority::Urgent, [&](const QDeadlineTimer &) {
        log += QLatin1Char('e');
        if (when == QLatin1String("earlier"))
            owner.reset();
        return Step::Waiting;
    });
    queue.add(owner.get(), Priority::Soon, [&](const QDeadlineTimer &) {
        log += QLatin1Char('o');
        if (when == QLatin1String("own"))
            owner.reset();
        return Step::More;
    });
    queue.add(owner.get(), Priority::Ahead, [&](const QDeadlineTimer &) {
        log += QLatin1Char('a');
        return Step::Done;
    });
    if (when == QLatin1String("before"))
        owner.reset();
    queue.start();
    for (int turn = 0; turn < 3; ++turn)
        queue.runTurn();
    QVERIFY(!owner);
    QCOMPARE(log, when == QLatin1String("own") ? QStringLiteral("eoee") : QStringLiteral("eee"));
    QVERIFY(!queue.isEmpty()); // the other owner's
    queue.drop(&other);
    QVERIFY(queue.isEmpty());
}

// What a newer search does to the older one's job.
void WarmUpQueueTest::dropTakesOneOwnersJobs()
{
    WarmUpQueue queue(endless);
    QObject older;
    QObject newer;
    QString log;
    for (QObject *owner : {&older, &newer, &older}) {
        const QChar name(owner == &older ? QLatin1Char('o') : QLatin1Char('n'));
        queue.add(owner, Priority::Urgent, [&log, name](const QDeadlineTimer &) {
            log += name;
            return Step::Done;
        });
    }
    queue.drop(&older);
    queue.start();
    queue.runTurn();
    QCOMPARE(log, QStringLiteral("n"));
    QVERIFY(queue.isEmpty());
}

// While every job waits on a thread, the queue asks them at the waiting
// interval instead of at every turn of the loop; work added meanwhile runs at
// once, and the queue stops when nothing is left.
void WarmUpQueueTest::waitingDoesNotSpin()
{
    WarmUpQueue queue;
    int asked = 0;
    bool threadDone = false;
    queue.add(this, Priority::Ahead, [&](const QDeadlineTimer &) {
        ++asked;
        return threadDone ? Step::Done : Step::Waiting;
    });
    queue.start();
    QTRY_VERIFY(asked > 0);
    QElapsedTimer waited;
    waited.start();
    const int before = asked;
    QTest::qWait(100);
    const double turns = waited.nsecsElapsed() / 1e6 / double(WarmUpQueue::waitingInterval.count());
    QVERIFY2(asked - before <= turns * 1.5 + 2, qPrintable(QStringLiteral("asked %1 times in %2 intervals")
                                                           .arg(asked - before).arg(turns)));

    bool worked = false;
    queue.add(this, Priority::Soon, [&worked](const QDeadlineTimer &) {
        worked = true;
        return Step::Done;
    });
    QTRY_VERIFY(worked);
    threadDone = true;
    QTRY_VERIFY(queue.isEmpty());
}

void WarmUpQueueTest::startOpensWarmUp_data()
{
    QTest::addColumn<Priority>("priority");
    QTest::addColumn<bool>("runsUnstarted");
    QTest::newRow("urgent") << Priority::Urgent << true;
    QTest::newRow("soon") << Priority::Soon << false;
    QTest::newRow("ahead") << Priority::Ahead << false;
}

// Warm-up waits for start(), by turns of the loop or by hand; what a reader
// waits for does not.
void WarmUpQueueTest::startOpensWarmUp()
{
    QFETCH(Priority, priority);
    QFETCH(bool, runsUnstarted);
    WarmUpQueue queue;
    int calls = 0;
    queue.add(this, priority, [&calls](const QDeadlineTimer &) {
        ++calls;
        return Step::Done;
    });
    QVERIFY(!queue.isStarted());
    if (runsUnstarted) {
        QTRY_COMPARE(calls, 1);
        return;
    }
    queue.runTurn();
    QTest::qWait(20);
    QCOMPARE(calls, 0);
    queue.start();
    QVERIFY(queue.isStarted());
    QTRY_COMPARE(calls, 1);
    QVERIFY(queue.isEmpty());
}

QTEST_GUILESS_MAIN(WarmUpQueueTest)
#include "tst_warmupqueue.moc"
