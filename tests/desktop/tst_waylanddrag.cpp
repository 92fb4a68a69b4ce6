// Runs the real program on Qt's Wayland platform under weston, which is nested
// in Xvfb through its X11 backend so that xdotool can drive a real pointer.
// The window's place is read from weston's own screenshots: on Wayland the
// client cannot know where the compositor put it. What the copy key copies,
// another Wayland client pastes.

#include "desktopsession.h"
#include "shippedtext.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

const QSize screenSize(1400, 1000); // Xvfb, with room beside weston's output
const QSize outputSize(1200, 900);  // weston's output, at the X screen's top left
const QSize windowSize(732, 521);
const QPoint parking(1350, 950);    // on the X screen, outside weston's output
const QRect noShot(-1, -1, 1, 1);
const char socketName[] = "veridane-drag";
const int startMilliseconds = 30000;
const int settleMilliseconds = 10000;

// The book's cover, ribbons and arrows are coloured; the black desktop, the
// grey cursor and the white lists are not.
QRect colouredArea(const QImage &shot)
{
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            if (qMax(r, qMax(g, b)) - qMin(r, qMin(g, b)) <= 24)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

bool hasWaylandPlugin()
{
    const QStringList folders = QCoreApplication::libraryPaths();
    for (const QString &folder : folders)
        if (!QDir(folder + QStringLiteral("/platforms")).entryList({QStringLiteral("*qwayland-generic*")}).isEmpty())
            return true;
    return false;
}

// Bare desktop in the output's corner farthest from the window.
QPoint desktopSpot(const QRect &window)
{
    const int margin = 50;
    return QPoint(window.center().x() < outputSize.width() / 2 ? outputSize.width() - margin : margin,
                  window.center().y() < outputSize.height() / 2 ? outputSize.height() - margin : margin);
}

QString fileTag()
{
    return QString::fromLatin1(QTest::currentDataTag())
        .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-"));
}

} // namespace

class WaylandDragTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void appId();
    void copy(); // before the drags: they may choose another verse
    void drag_data();
    void drag();
    void minimize(); // last: nothing can restore the window afterwards

private:
    void startWeston();
    void enterOutput(const QRect &window);
    QRect cursorArea() const;
    QByteArray paste(const QStringList &options) const;
    QProcessEnvironment clientEnvironment() const;
    QRect windowArea(const QString &name);
    template<typename Done>
    QRect awaitWindowArea(const QString &name, Done done, int milliseconds);

    std::unique_ptr<DesktopSession> m_Session;
    int m_Shots = 0;
    QProcess *m_App = nullptr;
};

void WaylandDragTest::initTestCase()
{
    QStringList missing = DesktopSession::missingPrograms(
        {QStringLiteral("Xvfb"), QStringLiteral("xrdb"), QStringLiteral("weston"), QStringLiteral("weston-screenshooter"),
         QStringLiteral("weston-debug"), QStringLiteral("xdotool"), QStringLiteral("wl-paste"),
         QStringLiteral("timeout")});
    if (!hasWaylandPlugin())
        missing << QStringLiteral("Qt's Wayland platform plugin");
    if (!missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("Wayland dragging not tested, missing: %1 (packages weston, xvfb, "
                                        "xdotool, wl-clipboard, qtwayland5; ./dev test installs them)")
                             .arg(missing.join(QStringLiteral(", ")))));

    m_Session = std::make_unique<DesktopSession>(QDir::current().absoluteFilePath(QStringLiteral("wayland-drag")));
    QVERIFY(m_Session->startX(screenSize));
    startWeston();
    if (QTest::currentTestFailed())
        return;

    m_App = m_Session->start(QStringLiteral(VERIDANE_APP_PATH), {}, clientEnvironment(),
                             QStringLiteral("veridane.log"));
    // The window is whole on the output: weston places new windows inside it.
    const auto whole = [](const QRect &area) { return area.size() == windowSize; };
    const QRect window = awaitWindowArea(QStringLiteral("start"), whole, startMilliseconds);
    QCOMPARE(window.size(), windowSize);
    enterOutput(window);
}

void WaylandDragTest::cleanupTestCase()
{
    if (m_Session)
        m_Session->stop();
}

void WaylandDragTest::startWeston()
{
    const QString config = QDir(m_Session->runtimeFolder()).filePath(QStringLiteral("weston.ini"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Without a closing fade, a window that goes (such as wl-paste's) hands
    // the keyboard back at once rather than some frames later.
    file.write("[core]\nidle-time=0\n\n"
               "[shell]\nbackground-color=0xff000000\npanel-position=none\nlocking=false\n"
               "close-animation=none\n");
    file.close();

    QProcessEnvironment environment = m_Session->x11Environment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_Session->runtimeFolder());
    // --debug lets weston-screenshooter and weston-debug in.
    m_Session->start(QStringLiteral("weston"),
                     {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"),
                      QStringLiteral("--width=%1").arg(outputSize.width()),
                      QStringLiteral("--height=%1").arg(outputSize.height()),
                      QStringLiteral("--socket=%1").arg(QLatin1String(socketName)),
                      QStringLiteral("--config=%1").arg(config), QStringLiteral("--debug")},
                     environment, QStringLiteral("weston.log"));

    // The pointer's coordinates are the X screen's; weston's output window
    // must sit at its top left, as no window manager moves it.
    const QStringList findOutput{QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--class"),
                                 QStringLiteral("Weston Compositor"), QStringLiteral("getwindowgeometry"),
                                 QStringLiteral("--shell")};
    QByteArray geometry;
    QDeadlineTimer deadline(startMilliseconds);
    while (!m_Session->run(QStringLiteral("xdotool"), findOutput, m_Session->x11Environment(), &geometry)
           && !deadline.hasExpired())
        QTest::qWait(200);
    QVERIFY2(geometry.contains("\nX=0\nY=0\n"), geometry.constData());

    // Keys reach weston only through its window's X focus, given here once and
    // for good, before the reader starts: weston's X backend can miss a focus
    // that comes back, and then leaves the reader without the keyboard.
    QVERIFY(m_Session->run(QStringLiteral("xdotool"),
                           {QStringLiteral("search"), QStringLiteral("--sync"), QStringLiteral("--onlyvisible"),
                            QStringLiteral("--class"), QStringLiteral("Weston Compositor"),
                            QStringLiteral("windowfocus"), QStringLiteral("--sync")},
                           m_Session->x11Environment()));
}

QProcessEnvironment WaylandDragTest::clientEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY")); // no way back to X11
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QLatin1String(socketName));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_Session->runtimeFolder());
    return environment;
}

// Weston follows the X pointer by its moves from where it last saw it cross
// into the output; until it has seen a crossing, a press lands wherever it
// guesses. So the pointer comes in over bare desktop until weston draws its
// cursor there.
void WaylandDragTest::enterOutput(const QRect &window)
{
    const QPoint spot = desktopSpot(window);
    QDeadlineTimer deadline(settleMilliseconds);
    bool seen = false;
    while (!seen && !deadline.hasExpired()) {
        QVERIFY(m_Session->move(parking));
        QVERIFY(m_Session->move(spot));
        QDeadlineTimer crossing(1000);
        while (!(seen = cursorArea().contains(spot)) && !crossing.hasExpired())
            QTest::qWait(200);
    }
    const QRect cursor = cursorArea();
    QVERIFY2(seen, qPrintable(QStringLiteral("weston's cursor is at %1, %2 (%3x%4), not over %5, %6")
                                  .arg(cursor.x()).arg(cursor.y()).arg(cursor.width()).arg(cursor.height())
                                  .arg(spot.x()).arg(spot.y())));
}

// Where weston draws the pointer, from its scene graph; empty while it draws none.
QRect WaylandDragTest::cursorArea() const
{
    QByteArray scene;
    if (!m_Session->run(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")}, clientEnvironment(),
                        &scene))
        return QRect();
    static const QRegularExpression cursor(
        QStringLiteral("role wl_pointer-cursor,[^\\n]*\\n\\s*position: \\(([-\\d.]+), ([-\\d.]+)\\) -> "
                       "\\(([-\\d.]+), ([-\\d.]+)\\)"));
    const QRegularExpressionMatch match = cursor.match(QString::fromUtf8(scene));
    if (!match.hasMatch())
        return QRect();
    const auto at = [&match](int i) { return qRound(match.captured(i).toDouble()); };
    return QRect(QPoint(at(1), at(2)), QPoint(at(3) - 1, at(4) - 1));
}

// weston-screenshooter names its file after the time of day, so each shot
// is taken in a folder of its own; it is kept under name for a look afterwards.
QRect WaylandDragTest::windowArea(const QString &name)
{
    const QDir folder(QDir(m_Session->runtimeFolder()).filePath(QStringLiteral("shot-%1").arg(++m_Shots)));
    folder.mkpath(QStringLiteral("."));
    m_Session->run(QStringLiteral("weston-screenshooter"), {}, clientEnvironment(), nullptr, folder.path());
    const QStringList files = folder.entryList({QStringLiteral("*.png")});
    if (files.size() != 1)
        return noShot;
    const QString kept = QDir(m_Session->logFolder()).filePath(name + QStringLiteral(".png"));
    QFile::remove(kept);
    QFile::copy(folder.filePath(files.first()), kept);
    const QImage shot(kept);
    return shot.size() == outputSize ? colouredArea(shot) : noShot;
}

// Each shot takes a while, so this counts real time, not tries.
template<typename Done>
QRect WaylandDragTest::awaitWindowArea(const QString &name, Done done, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    QRect area = windowArea(name);
    while (!done(area) && !deadline.hasExpired()) {
        QTest::qWait(200);
        area = windowArea(name);
    }
    return area;
}

// Docks match the window to its desktop entry by the app_id.
void WaylandDragTest::appId()
{
    QByteArray scene;
    QVERIFY(m_Session->run(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")},
                           clientEnvironment(), &scene));
    QVERIFY2(scene.contains("top-level window 'Veridane' of " VERIDANE_APP_ID ","), scene.constData());
}

// Weston offers no data-control protocol, so wl-paste maps a tiny window of
// its own for the keyboard focus that reading the selection needs; weston
// gives the focus back to the reader when that window goes.
QByteArray WaylandDragTest::paste(const QStringList &options) const
{
    QByteArray pasted;
    m_Session->run(QStringLiteral("wl-paste"), options, clientEnvironment(), &pasted);
    return pasted;
}

// Weston passes the keys on to the window it focused when it mapped it.
// xdotool waits for the X server after each key, so weston has them to read
// before wl-paste can take the focus.
void WaylandDragTest::copy()
{
    QVERIFY(m_Session->run(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("ctrl+c")},
                           m_Session->x11Environment()));
    const QByteArray expected =
        (shipped::genesis(1, 1) + QLatin1Char('\n') + shipped::withTitle(QStringLiteral("Genesis 1:1"))).toUtf8();
    const QStringList plain{QStringLiteral("--no-newline")};
    QByteArray pasted = paste(plain);
    QDeadlineTimer deadline(settleMilliseconds);
    while (pasted != expected && !deadline.hasExpired()) {
        QTest::qWait(200);
        pasted = paste(plain);
    }
    QCOMPARE(pasted, expected);
    // Rich editors take the HTML flavour.
    const QByteArray types = paste({QStringLiteral("--list-types")});
    QVERIFY2(types.split('\n').contains("text/html"), types.constData());
}

void WaylandDragTest::drag_data()
{
    addDragRows();
}

void WaylandDragTest::drag()
{
    QFETCH(QPoint, start);
    QFETCH(int, button);
    QFETCH(bool, moves);
    const QRect before = windowArea(fileTag() + QStringLiteral("-before"));
    QCOMPARE(before.size(), windowSize);

    // Far enough to tell, and still whole on the output afterwards.
    const QSize room = outputSize - windowSize;
    const QPoint offset(before.x() < room.width() / 2 ? 200 : -200,
                        before.y() < room.height() / 2 ? 150 : -150);
    const QPoint from = before.topLeft() + start;
    QVERIFY(m_Session->drag(from, from + offset, button, parking));

    const QRect expected = moves ? before.translated(offset) : before;
    const auto there = [&](const QRect &area) { return area == expected; };
    QCOMPARE(awaitWindowArea(fileTag() + QStringLiteral("-after"), there, settleMilliseconds), expected);
}

void WaylandDragTest::minimize()
{
    const QRect before = windowArea(QStringLiteral("minimize-before"));
    QCOMPARE(before.size(), windowSize);
    QVERIFY(m_Session->click(before.topLeft() + QPoint(257, 16), parking));
    // Gone from the output, yet still running.
    const auto gone = [](const QRect &area) { return area.isNull(); };
    QVERIFY(awaitWindowArea(QStringLiteral("minimize-after"), gone, settleMilliseconds).isNull());
    QCOMPARE(m_App->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(WaylandDragTest)
#include "tst_waylanddrag.moc"
