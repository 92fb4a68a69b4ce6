/*
 * Runs programs on a private X screen and steers its pointer, with each process wrapped in the
 * timeout command. startX() comes first: it learns the display number that x11Environment() hands
 * to the tools and the pointer calls. Long-running helpers go through start() and stay in
 * m_Helpers until stop() or the destructor ends them, while run() waits for a short tool and
 * reports its success. Drags, clicks and moves are built as one list of xdotool actions and sent
 * through run().
 */
#include "desktopsession.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

const int waitMilliseconds = 20000;
// A helper's limit counts from its own start, so a session that needs it for longer than 300
// seconds loses it midway.
const char helperSeconds[] = "300";
// With the 5 seconds of grace in bounded(), a tool is gone after 20 seconds at most, which is as
// long as run() waits.
const char toolSeconds[] = "15";

// Builds the arguments for timeout: xrdb with 15 seconds becomes -k 5 15 xrdb and its own
// arguments. At 15 seconds the program is asked to end, and 5 seconds later it is killed.
QStringList bounded(const char *p_Seconds, const QString &p_Program, const QStringList &p_Arguments)
{
    return QStringList{QStringLiteral("-k"), QStringLiteral("5"), QLatin1String(p_Seconds), p_Program}
           + p_Arguments;
}

QString number(int p_Value)
{
    return QString::number(p_Value);
}

} // namespace

DesktopSession::DesktopSession(const QString &p_LogFolder)
    : m_LogFolder(p_LogFolder)
{
    // Everything in the log folder is deleted, so it must be a folder kept for these logs alone.
    QDir(m_LogFolder).removeRecursively();
    QDir().mkpath(m_LogFolder);
}

DesktopSession::~DesktopSession()
{
    // The helpers end here while the runtime folder, a member, still exists. After an earlier
    // stop() the list is empty and this does nothing.
    stop();
}

QStringList DesktopSession::missingPrograms(const QStringList &p_Programs)
{
    QStringList missing;
    for (const QString &program : p_Programs)
        if (QStandardPaths::findExecutable(program).isEmpty())
            missing << program;
    return missing;
}

bool DesktopSession::startX(QSize p_Screen)
{
    // The empty log name leaves the output on a pipe, where the loop below reads it; sent to a log
    // file it would never arrive here. A screen of 1400 by 1000 is passed as 1400x1000x24.
    QProcess *xvfb = start(QStringLiteral("Xvfb"),
                           {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                            QStringLiteral("0"),
                            QStringLiteral("%1x%2x24").arg(p_Screen.width()).arg(p_Screen.height()),
                            // -noreset keeps the Xft.dpi resource set below.
                            QStringLiteral("-noreset"), QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                           QProcessEnvironment::systemEnvironment(), QString());
    // Xvfb picks a free display and writes its number once it accepts clients.
    QByteArray display;
    // The number may arrive in pieces, so only the line break shows that it is whole. The wait
    // fails when Xvfb exits or stays silent for 20 seconds.
    while (!display.contains('\n') && xvfb->waitForReadyRead(waitMilliseconds))
        display += xvfb->readAllStandardOutput();
    if (!display.contains('\n'))
        return false;
    // A line of 99 becomes :99. This must be set before x11Environment() is used below.
    m_Display = QLatin1Char(':') + QString::fromLatin1(display.trimmed());
    // A desktop at 100% says so; without it Qt scales to the screen's measured dpi.
    QFile resources(QDir(m_Runtime.path()).filePath(QStringLiteral("Xresources")));
    if (!resources.open(QIODevice::WriteOnly) || resources.write("Xft.dpi: 96\n") <= 0)
        return false;
    // Closing flushes the buffered line to disk, where xrdb reads it.
    resources.close();
    return run(QStringLiteral("xrdb"), {QStringLiteral("-merge"), resources.fileName()}, x11Environment());
}

// The session owns the process and the pointer is good until stop(). It is returned even when
// starting failed. It stands for timeout, which starts even if the program itself cannot, so
// callers must look for a sign of life of their own.
QProcess *DesktopSession::start(const QString &p_Program, const QStringList &p_Arguments,
                                const QProcessEnvironment &p_Environment, const QString &p_LogName)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(p_Environment);
    if (!p_LogName.isEmpty()) {
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setStandardOutputFile(QDir(m_LogFolder).filePath(p_LogName));
    }
    process->start(QStringLiteral("timeout"), bounded(helperSeconds, p_Program, p_Arguments));
    process->waitForStarted(waitMilliseconds);
    // When the vector grows it moves the smart pointers, not the processes, so pointers returned
    // earlier stay valid.
    m_Helpers.push_back(std::move(process));
    return m_Helpers.back().get();
}

bool DesktopSession::run(const QString &p_Program, const QStringList &p_Arguments,
                         const QProcessEnvironment &p_Environment, QByteArray *p_Output,
                         const QString &p_Folder) const
{
    QProcess process;
    process.setProcessEnvironment(p_Environment);
    process.setWorkingDirectory(p_Folder.isEmpty() ? m_Runtime.path() : p_Folder);
    process.start(QStringLiteral("timeout"), bounded(toolSeconds, p_Program, p_Arguments));
    // This also fails when timeout itself cannot be started. In both cases p_Output is left
    // untouched.
    if (!process.waitForFinished(waitMilliseconds)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    // Filled before the exit code is checked, so a caller can show what a failing tool printed.
    if (p_Output != nullptr)
        *p_Output = process.readAllStandardOutput();
    // timeout passes on the tool's own exit code and gives 124 when the time ran out, so an
    // overrun counts as a failure too.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(p_Program), process.readAllStandardError().constData());
        return false;
    }
    return true;
}

void DesktopSession::stop()
{
    // Later helpers may be clients of earlier ones, as weston is of Xvfb, so going backwards ends
    // a client before its server.
    while (!m_Helpers.empty()) {
        QProcess *process = m_Helpers.back().get();
        if (process->state() != QProcess::NotRunning) {
            // The signal reaches timeout, which passes it on to the program.
            process->terminate();
            if (!process->waitForFinished(5000))
                process->kill();
            process->waitForFinished(5000);
        }
        // This destroys the process object, so pointers from start() are dead from here on.
        m_Helpers.pop_back();
    }
}

QProcessEnvironment DesktopSession::x11Environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_Display);
    // Programs that prefer Wayland would otherwise open on the desktop the tests were started
    // from.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

bool DesktopSession::pointer(const QStringList &p_Actions) const
{
    // All actions go to one xdotool process, pauses included, so a whole gesture must fit into the
    // 15 seconds of a tool.
    return run(QStringLiteral("xdotool"), p_Actions, x11Environment());
}

// Leaving the pointer away from the window keeps tool tips and hovering out
// of what is looked at next.
bool DesktopSession::drag(QPoint p_From, QPoint p_To, int p_Button, QPoint p_Parking) const
{
    // Five of these pauses and eight steps of 0.05 make a drag last about 1.4 seconds.
    const QString pause = QStringLiteral("0.2");
    const QString button = number(p_Button);
    QStringList actions{QStringLiteral("mousemove"), number(p_From.x()), number(p_From.y()),
                        QStringLiteral("sleep"), pause, QStringLiteral("mousedown"), button,
                        QStringLiteral("sleep"), pause};
    const int steps = 8;
    for (int i = 1; i <= steps; ++i) {
        // Multiplying before dividing keeps the error of each step below a pixel, and the last
        // step lands exactly on p_To. For an offset of 200, 150 the first step is 25, 19, as 18.75
        // is rounded.
        const QPoint at = p_From + (p_To - p_From) * i / steps;
        actions << QStringLiteral("mousemove") << number(at.x()) << number(at.y())
                << QStringLiteral("sleep") << QStringLiteral("0.05");
    }
    actions << QStringLiteral("sleep") << pause << QStringLiteral("mouseup") << button
            << QStringLiteral("sleep") << pause << QStringLiteral("mousemove") << number(p_Parking.x())
            << number(p_Parking.y()) << QStringLiteral("sleep") << pause;
    return pointer(actions);
}

bool DesktopSession::click(QPoint p_At, QPoint p_Parking) const
{
    return pointer({QStringLiteral("mousemove"), number(p_At.x()), number(p_At.y()), QStringLiteral("sleep"),
                    QStringLiteral("0.2"), QStringLiteral("click"), QStringLiteral("1"),
                    QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mousemove"),
                    number(p_Parking.x()), number(p_Parking.y()), QStringLiteral("sleep"),
                    QStringLiteral("0.2")});
}

bool DesktopSession::move(QPoint p_To) const
{
    return pointer({QStringLiteral("mousemove"), number(p_To.x()), number(p_To.y())});
}

void addDragRows()
{
    // The start counts from the window's top left corner. Both tests fetch the columns by these
    // names, and the buttons are X's: 1 left, 2 middle, 3 right.
    QTest::addColumn<QPoint>("start");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moves");

    QTest::newRow("right page, left button") << QPoint(560, 400) << 1 << true;
    QTest::newRow("right page, right button") << QPoint(560, 400) << 3 << true;
    QTest::newRow("right page, middle button") << QPoint(600, 200) << 2 << true;
    QTest::newRow("book list") << QPoint(70, 150) << 1 << false;
    // The window must be found just where it was, so one that closed fails this row as well.
    QTest::newRow("close ribbon, right button") << QPoint(297, 16) << 3 << false;
}
