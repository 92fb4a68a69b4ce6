// Runs the real program on X11 under openbox in Xvfb, with a real pointer and
// keyboard from xdotool. A window manager moves the window itself when asked;
// afterwards the window must stay where the drag left it, whichever button
// dragged. What the copy key copies, another program pastes.

#include "desktopsession.h"
#include "shippedtext.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QtTest>

#include <memory>

namespace {

const QSize screenSize(1400, 1000);
const QSize windowSize(732, 521);
const QPoint parking(5, 5); // away from where the window can be
const int startMilliseconds = 30000;

} // namespace

class X11DragTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void copy(); // first: the drags may choose another verse
    void drag_data();
    void drag();

private:
    QRect windowGeometry() const;

    std::unique_ptr<DesktopSession> m_Session;
};

void X11DragTest::initTestCase()
{
    const QStringList missing = DesktopSession::missingPrograms(
        {QStringLiteral("Xvfb"), QStringLiteral("xrdb"), QStringLiteral("openbox"), QStringLiteral("xprop"), QStringLiteral("xdotool"),
         QStringLiteral("xclip"), QStringLiteral("timeout")});
    if (!missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("X11 dragging not tested, missing: %1 (packages xvfb, openbox, x11-utils, xdotool, xclip; "
                                        "./dev test installs them)")
                             .arg(missing.join(QStringLiteral(", ")))));

    m_Session = std::make_unique<DesktopSession>(QDir::current().absoluteFilePath(QStringLiteral("x11-drag")));
    QVERIFY(m_Session->startX(screenSize));
    QProcessEnvironment environment = m_Session->x11Environment();
    environment.insert(QStringLiteral("HOME"), m_Session->runtimeFolder()); // openbox's own files
    m_Session->start(QStringLiteral("openbox"), {}, environment, QStringLiteral("openbox.log"));
    // The program asks at its start whether the window manager can move windows.
    QByteArray manager;
    QDeadlineTimer deadline(startMilliseconds);
    while (!manager.contains("window id") && !deadline.hasExpired()) {
        QTest::qWait(200);
        m_Session->run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")},
                       m_Session->x11Environment(), &manager);
    }
    QVERIFY2(manager.contains("window id"), "openbox did not come up");
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    m_Session->start(QStringLiteral(VERIDANE_APP_PATH), {}, environment, QStringLiteral("veridane.log"));

    while (windowGeometry().size() != windowSize && !deadline.hasExpired())
        QTest::qWait(200);
    QCOMPARE(windowGeometry().size(), windowSize);
}

void X11DragTest::cleanupTestCase()
{
    if (m_Session)
        m_Session->stop();
}

// Where the X server says the shown main window is, in screen coordinates.
QRect X11DragTest::windowGeometry() const
{
    QByteArray shell;
    if (!m_Session->run(QStringLiteral("xdotool"),
                        {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                         QStringLiteral("--classname"),
                         QStringLiteral("^veridane$"), QStringLiteral("getwindowgeometry"),
                         QStringLiteral("--shell")},
                        m_Session->x11Environment(), &shell))
        return QRect();
    QHash<QByteArray, int> values;
    for (const QByteArray &line : shell.split('\n')) {
        const int equals = line.indexOf('=');
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1).toInt());
    }
    return QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));
}

// The copy key in the focused window puts the verse shown, its name and the
// translation on the X clipboard, as xclip reads it.
void X11DragTest::copy()
{
    const QProcessEnvironment environment = m_Session->x11Environment();
    QVERIFY(m_Session->run(QStringLiteral("xdotool"),
                           {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                            QStringLiteral("--classname"), QStringLiteral("^veridane$"),
                            QStringLiteral("windowactivate"), QStringLiteral("--sync")},
                           environment));
    QVERIFY(m_Session->run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+c")}, environment));
    const QByteArray expected =
        (shipped::genesis(1, 1) + QLatin1Char('\n') + shipped::withTitle(QStringLiteral("Genesis 1:1"))).toUtf8();
    QByteArray pasted;
    QDeadlineTimer deadline(startMilliseconds);
    while (pasted != expected && !deadline.hasExpired()) {
        m_Session->run(QStringLiteral("xclip"),
                       {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")},
                       environment, &pasted);
        if (pasted != expected)
            QTest::qWait(200);
    }
    QCOMPARE(pasted, expected);
}

void X11DragTest::drag_data()
{
    addDragRows();
}

void X11DragTest::drag()
{
    QFETCH(QPoint, start);
    QFETCH(int, button);
    QFETCH(bool, moves);
    const QRect before = windowGeometry();
    QCOMPARE(before.size(), windowSize);

    const QSize room = screenSize - windowSize;
    const QPoint offset(before.x() < room.width() / 2 ? 200 : -200,
                        before.y() < room.height() / 2 ? 150 : -150);
    const QPoint from = before.topLeft() + start;
    // The pointer goes on to the far corner after the release: a move that
    // outlives the drag would carry the window along.
    QVERIFY(m_Session->drag(from, from + offset, button, parking));
    QTest::qWait(300);
    QCOMPARE(windowGeometry(), moves ? before.translated(offset) : before);
}

QTEST_GUILESS_MAIN(X11DragTest)
#include "tst_x11drag.moc"
