#pragma once

// A PulseAudio null sink made the default output, and what is played into it
// recorded through parec from its monitor, so that a test can tell sound from
// silence as a listener would. The sound server is started where none runs.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVector>

#include <cmath>

class AudioSink
{
public:
    static constexpr int rate = 16000;
    static constexpr int windowMilliseconds = 20;
    // A 20 ms window louder than this (RMS of 16-bit samples) is sound.
    static constexpr double loud = 200;

    AudioSink() = default;
    AudioSink(const AudioSink &) = delete;
    AudioSink &operator=(const AudioSink &) = delete;

    ~AudioSink()
    {
        if (m_Recorder.state() != QProcess::NotRunning) {
            m_Recorder.kill();
            m_Recorder.waitForFinished(3000);
        }
        if (!m_Previous.isEmpty())
            pactl({QStringLiteral("set-default-sink"), m_Previous});
        if (!m_Module.isEmpty())
            pactl({QStringLiteral("unload-module"), m_Module});
    }

    // Empty once recording; otherwise why it cannot.
    QString start()
    {
        for (const char *tool : {"pulseaudio", "pactl", "parec"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                return QStringLiteral("%1 is not installed (pulseaudio, pulseaudio-utils)").arg(QLatin1String(tool));
        }
        if (!pactl({QStringLiteral("info")})) {
            QProcess::execute(QStringLiteral("pulseaudio"),
                              {QStringLiteral("--daemonize"), QStringLiteral("--exit-idle-time=-1")});
            if (!QTest::qWaitFor([this] { return pactl({QStringLiteral("info")}); }, 10000))
                return QStringLiteral("the PulseAudio server does not start");
        }
        QByteArray previous;
        if (pactl({QStringLiteral("get-default-sink")}, &previous))
            m_Previous = QString::fromUtf8(previous).trimmed();
        m_Name = QStringLiteral("veridane_listen_%1").arg(QCoreApplication::applicationPid());
        QByteArray module;
        if (!pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                    QStringLiteral("sink_name=") + m_Name},
                   &module))
            return QStringLiteral("PulseAudio makes no null sink");
        m_Module = QString::fromUtf8(module).trimmed();
        pactl({QStringLiteral("set-default-sink"), m_Name});
        QObject::connect(&m_Recorder, &QProcess::readyReadStandardOutput, [this] { take(); });
        m_Clock.start();
        m_Recorder.start(QStringLiteral("parec"),
                         {QStringLiteral("--device=") + m_Name + QStringLiteral(".monitor"), QStringLiteral("--raw"),
                          QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(rate),
                          QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=10")});
        if (!m_Recorder.waitForStarted(5000))
            return QStringLiteral("parec does not start");
        // The monitor of a null sink runs on its own clock: silence comes in.
        if (!QTest::qWaitFor([this] { return !m_Loudness.isEmpty(); }, 5000))
            return QStringLiteral("parec records nothing from the null sink");
        return QString();
    }

    // Streams already playing elsewhere, as a speech daemon started before
    // the sink may keep, are moved to it.
    void gather()
    {
        QByteArray inputs;
        if (!pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")}, &inputs))
            return;
        for (const QByteArray &line : inputs.split('\n')) {
            const QByteArray id = line.split('\t').value(0).trimmed();
            if (!id.isEmpty())
                pactl({QStringLiteral("move-sink-input"), QString::fromUtf8(id), m_Name});
        }
    }

    // Milliseconds since the sink began recording, on the caller's clock.
    qint64 now() const { return m_Clock.elapsed(); }

    // When the first sound arrived at or after p_Since; -1 for none yet.
    qint64 firstSoundSince(qint64 p_Since)
    {
        take();
        for (int i = 0; i < m_Loudness.size(); ++i) {
            if (m_ArrivedAt.at(i) >= p_Since && m_Loudness.at(i) > loud)
                return m_ArrivedAt.at(i);
        }
        return -1;
    }

    // When the last sound before p_Until arrived; -1 for none.
    qint64 lastSoundBefore(qint64 p_Until)
    {
        take();
        qint64 last = -1;
        for (int i = 0; i < m_Loudness.size() && m_ArrivedAt.at(i) < p_Until; ++i) {
            if (m_Loudness.at(i) > loud)
                last = m_ArrivedAt.at(i);
        }
        return last;
    }

    // Whether all of the last p_Milliseconds recorded were silent.
    bool silentFor(int p_Milliseconds)
    {
        take();
        const int windows = p_Milliseconds / windowMilliseconds;
        if (m_Loudness.size() < windows)
            return false;
        for (int i = m_Loudness.size() - windows; i < m_Loudness.size(); ++i) {
            if (m_Loudness.at(i) > loud)
                return false;
        }
        return true;
    }

private:
    static bool pactl(const QStringList &p_Arguments, QByteArray *p_Output = nullptr)
    {
        QProcess process;
        process.start(QStringLiteral("pactl"), p_Arguments);
        if (!process.waitForFinished(5000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0)
            return false;
        if (p_Output != nullptr)
            *p_Output = process.readAllStandardOutput();
        return true;
    }

    // The samples read so far, as the loudness of each 20 ms window.
    void take()
    {
        m_Pending += m_Recorder.readAllStandardOutput();
        const int windowBytes = rate * windowMilliseconds / 1000 * 2;
        const qint64 at = m_Clock.elapsed();
        while (m_Pending.size() >= windowBytes) {
            const auto *samples = reinterpret_cast<const qint16 *>(m_Pending.constData());
            double sum = 0;
            for (int i = 0; i < windowBytes / 2; ++i)
                sum += double(samples[i]) * samples[i];
            m_Loudness << std::sqrt(sum / (windowBytes / 2));
            m_ArrivedAt << at;
            m_Pending.remove(0, windowBytes);
        }
    }

    QProcess m_Recorder;
    QElapsedTimer m_Clock;
    QString m_Name;
    QString m_Module;
    QString m_Previous;
    QByteArray m_Pending;
    QVector<double> m_Loudness;
    QVector<qint64> m_ArrivedAt;
};
