// Runs the real program on Qt's Wayland platform under weston, which is nested
// in Xvfb through its X11 backend so that xdotool can drive a real pointer.
// The window's place is read from weston's own screenshots: on Wayland the
// client cannot know where the compositor put it.

#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QSize screenSize(1400, 1000); // Xvfb, with room beside weston's output
const QSize outputSize(1200, 900);  // weston's output, at the X screen's top left
const QSize windowSize(732, 521);
const QPoint parking(1350, 950);   // on the X screen, outside weston's output
const char socketName[] = "veridane-drag";
const int startSeconds = 30;
const int stepMilliseconds = 20000;
// Bounds every helper, even if this test is killed before it can stop them.
const char lifetimeSeconds[] = "300";
const QRect noShot(-1, -1, 1, 1);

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

} // namespace

class WaylandDragTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void appId();
    void drag_data();
    void drag();
    void minimize(); // last: nothing can restore the window afterwards

private:
    QString missingTools() const;
    std::unique_ptr<QProcess> startHelper(const QString &program, const QStringList &arguments,
                                          const QProcessEnvironment &environment,
                                          const QString &logName = QString());
    void startXvfb();
    void startWeston();
    QProcessEnvironment clientEnvironment() const;
    bool runTool(const QString &program, const QStringList &arguments,
                 const QProcessEnvironment &environment, QByteArray *output = nullptr,
                 const QString &folder = QString());
    QImage screenshot(const QString &name);
    QRect windowArea(const QString &name);
    template<typename Done>
    QRect awaitWindowArea(const QString &name, Done done, int milliseconds);
    void pointer(const QStringList &actions);
    QStringList dragActions(QPoint from, QPoint to, int button) const;

    QTemporaryDir m_Runtime; // XDG_RUNTIME_DIR of weston and its clients
    QString m_ShotFolder;
    QString m_Display;
    int m_Shots = 0;
    std::unique_ptr<QProcess> m_Xvfb;
    std::unique_ptr<QProcess> m_Weston;
    std::unique_ptr<QProcess> m_App;
};

QString WaylandDragTest::missingTools() const
{
    QStringList missing;
    for (const char *tool : {"Xvfb", "weston", "weston-screenshooter", "weston-debug", "xdotool", "timeout"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            missing << QLatin1String(tool);
    const QDir platforms(QLibraryInfo::location(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    if (platforms.entryList({QStringLiteral("*qwayland-generic*")}).isEmpty())
        missing << QStringLiteral("Qt's Wayland platform plugin");
    return missing.join(QStringLiteral(", "));
}

void WaylandDragTest::initTestCase()
{
    const QString missing = missingTools();
    if (!missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("Wayland dragging not tested, missing: %1 "
                                        "(packages weston, xvfb, xdotool, qtwayland5; ./dev test installs them)")
                             .arg(missing)));
    QVERIFY(m_Runtime.isValid());
    m_ShotFolder = QDir::current().absoluteFilePath(QStringLiteral("wayland-drag"));
    QDir(m_ShotFolder).removeRecursively();
    QVERIFY(QDir().mkpath(m_ShotFolder));

    startXvfb();
    if (QTest::currentTestFailed())
        return;
    startWeston();
    if (QTest::currentTestFailed())
        return;

    m_App = startHelper(QStringLiteral(VERIDANE_APP_PATH), {}, clientEnvironment(),
                        QStringLiteral("veridane.log"));
    QVERIFY(m_App->waitForStarted(stepMilliseconds));
    // The window is fully on the output: weston places new windows inside it.
    const auto whole = [](const QRect &area) { return area.size() == windowSize; };
    const QRect start = awaitWindowArea(QStringLiteral("start"), whole, startSeconds * 1000);
    QCOMPARE(start.size(), windowSize);
}

void WaylandDragTest::cleanupTestCase()
{
    for (auto *process : {m_App.get(), m_Weston.get(), m_Xvfb.get()}) {
        if (process == nullptr || process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(5000))
            process->kill();
        process->waitForFinished(5000);
    }
}

// A long-running helper; with a log name, its output goes to that file
// beside the screenshots.
std::unique_ptr<QProcess> WaylandDragTest::startHelper(const QString &program, const QStringList &arguments,
                                                       const QProcessEnvironment &environment,
                                                       const QString &logName)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment);
    if (!logName.isEmpty()) {
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setStandardOutputFile(m_ShotFolder + QLatin1Char('/') + logName);
    }
    process->setProgram(QStringLiteral("timeout"));
    process->setArguments(QStringList{QStringLiteral("-k"), QStringLiteral("5"),
                                      QLatin1String(lifetimeSeconds), program}
                          + arguments);
    process->start();
    return process;
}

void WaylandDragTest::startXvfb()
{
    m_Xvfb = startHelper(QStringLiteral("Xvfb"),
                         {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                          QStringLiteral("0"),
                          QStringLiteral("%1x%2x24").arg(screenSize.width()).arg(screenSize.height()),
                          QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                         QProcessEnvironment::systemEnvironment());
    QVERIFY(m_Xvfb->waitForStarted(stepMilliseconds));
    // Xvfb picks a free display and writes its number once it accepts clients.
    QByteArray number;
    while (!number.contains('\n') && m_Xvfb->waitForReadyRead(stepMilliseconds))
        number += m_Xvfb->readAllStandardOutput();
    QVERIFY2(number.contains('\n'), m_Xvfb->readAllStandardError().constData());
    m_Display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
}

void WaylandDragTest::startWeston()
{
    const QString config = m_Runtime.filePath(QStringLiteral("weston.ini"));
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[core]\nidle-time=0\n\n"
               "[shell]\nbackground-color=0xff000000\npanel-position=none\nlocking=false\n");
    file.close();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_Display);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_Runtime.path());
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // --debug lets weston-screenshooter and weston-debug in.
    m_Weston = startHelper(QStringLiteral("weston"),
                           {QStringLiteral("--backend=x11-backend.so"), QStringLiteral("--use-pixman"),
                            QStringLiteral("--width=%1").arg(outputSize.width()),
                            QStringLiteral("--height=%1").arg(outputSize.height()),
                            QStringLiteral("--socket=%1").arg(QLatin1String(socketName)),
                            QStringLiteral("--config=%1").arg(config), QStringLiteral("--debug")},
                           environment, QStringLiteral("weston.log"));
    QVERIFY(m_Weston->waitForStarted(stepMilliseconds));

    // The pointer's coordinates are the X screen's; weston's output window
    // must sit at its top left, as no window manager moves it.
    QProcessEnvironment x11 = QProcessEnvironment::systemEnvironment();
    x11.insert(QStringLiteral("DISPLAY"), m_Display);
    const QStringList findOutput{QStringLiteral("search"), QStringLiteral("--sync"),
                                 QStringLiteral("--class"), QStringLiteral("Weston Compositor"),
                                 QStringLiteral("getwindowgeometry"), QStringLiteral("--shell")};
    QByteArray geometry;
    QDeadlineTimer deadline(startSeconds * 1000);
    while (!runTool(QStringLiteral("xdotool"), findOutput, x11, &geometry) && !deadline.hasExpired())
        QTest::qWait(200);
    QVERIFY2(geometry.contains("\nX=0\nY=0\n"), geometry.constData());
}

QProcessEnvironment WaylandDragTest::clientEnvironment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY")); // no way back to X11
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QLatin1String(socketName));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_Runtime.path());
    return environment;
}

// Runs a short-lived tool to its end; true when it succeeds.
bool WaylandDragTest::runTool(const QString &program, const QStringList &arguments,
                              const QProcessEnvironment &environment, QByteArray *output,
                              const QString &folder)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder.isEmpty() ? m_Runtime.path() : folder);
    process.start(QStringLiteral("timeout"),
                  QStringList{QStringLiteral("-k"), QStringLiteral("2"), QStringLiteral("15"), program}
                      + arguments);
    if (!process.waitForFinished(stepMilliseconds)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    if (output != nullptr)
        *output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
        return false;
    }
    return true;
}

// weston-screenshooter names its file after the time of day, so each shot
// is taken in a folder of its own and kept for a look afterwards.
QImage WaylandDragTest::screenshot(const QString &name)
{
    const QString folder = m_Runtime.filePath(QStringLiteral("shot-%1").arg(++m_Shots));
    QDir().mkpath(folder);
    runTool(QStringLiteral("weston-screenshooter"), {}, clientEnvironment(), nullptr, folder);
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.png")});
    if (files.size() != 1)
        return QImage();
    const QString kept = QStringLiteral("%1/%2.png").arg(m_ShotFolder, name);
    QFile::remove(kept);
    QFile::copy(QDir(folder).filePath(files.first()), kept);
    return QImage(kept);
}

QRect WaylandDragTest::windowArea(const QString &name)
{
    const QImage shot = screenshot(name);
    if (shot.size() != outputSize)
        return noShot;
    return colouredArea(shot);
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

void WaylandDragTest::pointer(const QStringList &actions)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_Display);
    QVERIFY(runTool(QStringLiteral("xdotool"), actions, environment));
}

// Press, move in steps as a hand would, release, then leave weston's output
// so that no tool tip or hover shows in the next shot.
QStringList WaylandDragTest::dragActions(QPoint from, QPoint to, int button) const
{
    const QString pause = QStringLiteral("0.2");
    const QString buttonName = QString::number(button);
    QStringList actions{QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                        QStringLiteral("sleep"), pause, QStringLiteral("mousedown"), buttonName,
                        QStringLiteral("sleep"), pause};
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        const QPoint at = from + (to - from) * i / steps;
        actions << QStringLiteral("mousemove") << QString::number(at.x()) << QString::number(at.y())
                << QStringLiteral("sleep") << QStringLiteral("0.05");
    }
    actions << QStringLiteral("sleep") << pause << QStringLiteral("mouseup") << buttonName
            << QStringLiteral("sleep") << pause << QStringLiteral("mousemove")
            << QString::number(parking.x()) << QString::number(parking.y()) << QStringLiteral("sleep")
            << pause;
    return actions;
}

// Docks match the window to its desktop entry by the app_id.
void WaylandDragTest::appId()
{
    QByteArray scene;
    QVERIFY(runTool(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")}, clientEnvironment(),
                    &scene));
    QVERIFY2(scene.contains("top-level window 'Veridane' of " VERIDANE_APP_ID ","), scene.constData());
}

void WaylandDragTest::drag_data()
{
    QTest::addColumn<QPoint>("start"); // in the window
    QTest::addColumn<int>("button");   // X button number
    QTest::addColumn<bool>("moves");

    QTest::newRow("right page, left button") << QPoint(560, 400) << 1 << true;
    QTest::newRow("right page, right button") << QPoint(560, 400) << 3 << true;
    QTest::newRow("right page, middle button") << QPoint(600, 200) << 2 << true;
    QTest::newRow("book list") << QPoint(70, 150) << 1 << false;
    QTest::newRow("close ribbon, right button") << QPoint(297, 16) << 3 << false;
}

void WaylandDragTest::drag()
{
    QFETCH(QPoint, start);
    QFETCH(int, button);
    QFETCH(bool, moves);
    const QString tag = QString::fromLatin1(QTest::currentDataTag())
                            .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-"));
    const QRect before = windowArea(tag + QStringLiteral("-before"));
    QCOMPARE(before.size(), windowSize);

    // Far enough to tell, and still whole on the output afterwards.
    const QSize room = outputSize - windowSize;
    const QPoint offset(before.x() < room.width() / 2 ? 200 : -200,
                        before.y() < room.height() / 2 ? 150 : -150);
    const QPoint from = before.topLeft() + start;
    pointer(dragActions(from, from + offset, button));

    const QRect expected = moves ? before.translated(offset) : before;
    const auto there = [&](const QRect &area) { return area == expected; };
    QCOMPARE(awaitWindowArea(tag + QStringLiteral("-after"), there, 10000), expected);
}

void WaylandDragTest::minimize()
{
    const QRect before = windowArea(QStringLiteral("minimize-before"));
    QCOMPARE(before.size(), windowSize);
    const QPoint ribbon = before.topLeft() + QPoint(257, 16);
    pointer({QStringLiteral("mousemove"), QString::number(ribbon.x()), QString::number(ribbon.y()),
             QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("1"),
             QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousemove"),
             QString::number(parking.x()), QString::number(parking.y())});
    // Gone from the output, yet still running.
    const auto gone = [](const QRect &area) { return area.isNull(); };
    QVERIFY(awaitWindowArea(QStringLiteral("minimize-after"), gone, 10000).isNull());
    QCOMPARE(m_App->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(WaylandDragTest)
#include "tst_waylanddrag.moc"
