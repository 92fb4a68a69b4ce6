#include "ui/window/firstframe.h"

#include <QStringList>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

// Notes each paint in the log it shares with the work.
class LoggedWidget : public QWidget
{
public:
    explicit LoggedWidget(QStringList &p_Log)
        : m_Log(p_Log)
    {
        resize(120, 80);
    }

protected:
    void paintEvent(QPaintEvent *) override { m_Log << QStringLiteral("paint"); }

private:
    QStringList &m_Log;
};

} // namespace

class FirstFrameTest : public QObject
{
    Q_OBJECT

private slots:
    void workFollowsTheFirstPaint();
    void workRunsOnce();
    void windowGoneBeforeItsFrame();
    void windowNeverShown();
};

void FirstFrameTest::workFollowsTheFirstPaint()
{
    QStringList log;
    LoggedWidget window(log);
    window.show();
    afterFirstFrame(&window, [&log] { log << QStringLiteral("work"); });
    QVERIFY(log.isEmpty());
    QTRY_VERIFY(log.contains(QStringLiteral("work")));
    QCOMPARE(log.first(), QStringLiteral("paint"));
}

// Later exposes, such as a window shown again, bring no second run.
void FirstFrameTest::workRunsOnce()
{
    QStringList log;
    LoggedWidget window(log);
    window.show();
    int runs = 0;
    afterFirstFrame(&window, [&runs] { ++runs; });
    QTRY_COMPARE(runs, 1);
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Work queued by that expose would come before this.
    bool later = false;
    QTimer::singleShot(0, this, [&later] { later = true; });
    QTRY_VERIFY(later);
    QCOMPARE(runs, 1);
}

void FirstFrameTest::windowGoneBeforeItsFrame()
{
    QStringList log;
    auto window = std::make_unique<LoggedWidget>(log);
    window->show();
    bool ran = false;
    afterFirstFrame(window.get(), [&ran] { ran = true; });
    window.reset();
    // A window shown later has had its first frame, and its work, after the
    // first one would have.
    LoggedWidget witness(log);
    witness.show();
    bool witnessed = false;
    afterFirstFrame(&witness, [&witnessed] { witnessed = true; });
    QTRY_VERIFY(witnessed);
    QVERIFY(!ran);
}

// With no frame to wait for, the work waits only for the event loop.
void FirstFrameTest::windowNeverShown()
{
    QStringList log;
    LoggedWidget window(log);
    bool ran = false;
    afterFirstFrame(&window, [&ran] { ran = true; });
    QVERIFY(!ran);
    QTRY_VERIFY(ran);
    QVERIFY(log.isEmpty());
}

QTEST_MAIN(FirstFrameTest)
#include "tst_firstframe.moc"
