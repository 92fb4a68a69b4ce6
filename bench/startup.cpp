// Whole-process start-up: from launching a program to the first turn of its
// event loop with the first frame painted, for veridane and for a bare widgets
// window, run alternately in one go so both see the same machine. Neither
// program gets a switch of its own: QApplication's standard -testability
// option loads our libqttestability, which notes the times. Also how long the
// process lingers after its event loop ends, which for veridane is mostly the
// teardown of the elements.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

QTextStream out(stdout);

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Run
{
    double firstTurn = -1; // ms from launch
    double exit = -1;      // ms from quitting to the end of the process
};

// The clock values the library printed, as "first-turn N", "quit N", "exit N".
long long stamp(const QByteArray &output, const QByteArray &key)
{
    for (const QByteArray &line : output.split('\n'))
        if (line.startsWith(key + ' '))
            return line.mid(key.size() + 1).toLongLong();
    return -1;
}

// With --font N, both programs start under qt5ct with a general font of N
// points, set in a configuration of their own.
QProcessEnvironment desktop = QProcessEnvironment::systemEnvironment();

bool setDesktopFont(const QString &points, const QTemporaryDir &config)
{
    QDir(config.path()).mkpath(QStringLiteral("qt5ct"));
    QFile file(config.filePath(QStringLiteral("qt5ct/qt5ct.conf")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("[Fonts]\ngeneral=\"DejaVu Sans," + points.toLatin1() + ",-1,5,50,0,0,0,0,0\"\n");
    desktop.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    desktop.insert(QStringLiteral("QT_QPA_PLATFORMTHEME"), QStringLiteral("qt5ct"));
    out << "desktop font " << points << " pt (qt5ct)\n";
    return true;
}

// The language settings a start is measured under: LANG alone.
Run launch(const QString &program, const QString &language)
{
    QProcess process;
    QProcessEnvironment environment = desktop;
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"})
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LANG"), language);
    const QString path = environment.value(QStringLiteral("LD_LIBRARY_PATH"));
    environment.insert(QStringLiteral("LD_LIBRARY_PATH"),
                       QStringLiteral(VERIDANE_TESTABILITY_DIR)
                           + (path.isEmpty() ? QString() : QLatin1Char(':') + path));
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    const long long started = monotonicNanoseconds();
    process.start(program, {QStringLiteral("-testability")});
    process.waitForFinished(60000);
    const QByteArray output = process.readAllStandardOutput();
    const long long firstTurn = stamp(output, "first-turn");
    const long long quit = stamp(output, "quit");
    const long long exit = stamp(output, "exit");
    Run run;
    if (firstTurn > 0)
        run.firstTurn = (firstTurn - started) / 1e6;
    if (quit > 0 && exit > 0)
        run.exit = (exit - quit) / 1e6;
    return run;
}

void report(const QString &figure, const std::vector<double> &values)
{
    out << qSetFieldWidth(44) << Qt::left << figure << qSetFieldWidth(0) << "median "
        << QString::number(median(values), 'f', 2) << " ms, worst "
        << QString::number(*std::max_element(values.begin(), values.end()), 'f', 2) << " ms ("
        << values.size() << " runs)\n";
    out.flush();
}


// How many times the bare window's first frame veridane's may take; over
// it is reported, not failed, as the ratio depends on the machine.
constexpr double firstFrameBudget = 1.8;

// Both programs started in turn under one language setting; false when one
// of them never reached its first frame.
bool benchStart(const QString &language)
{
    const QString veridane = QStringLiteral(VERIDANE_APP_PATH);
    const QString bare = QStringLiteral(VERIDANE_BARE_WINDOW_PATH);
    constexpr int runs = 11;
    // One unmeasured start of each fills the page cache.
    launch(veridane, language);
    launch(bare, language);
    std::vector<double> veridaneFirst, bareFirst, veridaneExit, bareExit;
    for (int run = 0; run < runs; ++run) {
        // Alternate which goes first, so neither always follows the other.
        for (int turn = 0; turn < 2; ++turn) {
            const bool ours = (run + turn) % 2 == 0;
            const Run result = launch(ours ? veridane : bare, language);
            if (result.firstTurn < 0) {
                out << "no first turn from " << (ours ? veridane : bare) << '\n';
                return false;
            }
            (ours ? veridaneFirst : bareFirst).push_back(result.firstTurn);
            (ours ? veridaneExit : bareExit).push_back(result.exit);
        }
    }
    out << "LANG=" << language << '\n';
    report(QStringLiteral("start to first frame: veridane"), veridaneFirst);
    report(QStringLiteral("start to first frame: bare window"), bareFirst);
    const double ratio = median(veridaneFirst) / median(bareFirst);
    out << qSetFieldWidth(44) << Qt::left << "first frame, veridane / bare window"
        << qSetFieldWidth(0) << QString::number(ratio, 'f', 2) << " (ratio of the medians); budget "
        << firstFrameBudget << (ratio > firstFrameBudget ? "  OVER BUDGET\n" : "\n");
    report(QStringLiteral("quit to process end: veridane"), veridaneExit);
    report(QStringLiteral("quit to process end: bare window"), bareExit);
    return true;
}

} // namespace

// English and Spanish settings start with different texts.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const int font = arguments.indexOf(QStringLiteral("--font"));
    QTemporaryDir config;
    if (font > 0 && !setDesktopFont(arguments.value(font + 1), config))
        return 1;
    for (const char *language : {"C.UTF-8", "es_ES.UTF-8"}) {
        if (!benchStart(QLatin1String(language)))
            return 1;
    }
    return 0;
}
