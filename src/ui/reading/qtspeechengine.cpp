/*
 * Speaks through QTextToSpeech on a thread of its own, so that a slow engine does not hold up the
 * caller. The public methods queue their work to a SpeechWorker and return at once, and its opened
 * and stateChanged signals come back queued to the caller's side. Queued calls run in the order
 * they were made, and until open() has found an engine the speaking calls do nothing. The
 * destructor has to end the speech object before the thread.
 */
#include "ui/reading/qtspeechengine.h"

#include <QLocale>
#include <QTextToSpeech>
#include <QVoice>

#include <memory>

// Owns the QTextToSpeech on the engine's thread.
class SpeechWorker : public QObject
{
    Q_OBJECT

public:
    // Keeps the first engine that is not in error and has a language to offer. One passed over is
    // destroyed as its turn of the loop ends.
    void open()
    {
        for (const QString &name : QtSpeechEngine::preferred(QTextToSpeech::availableEngines())) {
            auto speech = std::make_unique<QTextToSpeech>(name);
            if (failed(speech->state()))
                continue;
            QStringList languages;
            for (const QLocale &locale : speech->availableLocales()) {
                // Cuts the country off: "en_US" gives "en", and "de_DE" and "de_AT" together give
                // a single "de".
                const QString language = locale.name().section(QLatin1Char('_'), 0, 0);
                // The "C" locale names no language.
                if (language.size() >= 2 && language.at(0).isLower() && !languages.contains(language))
                    languages << language;
            }
            if (languages.isEmpty())
                continue;
            m_Speech = std::move(speech);
            // Connected once the engine is chosen, so the states of those passed over are not
            // reported.
            connect(m_Speech.get(), &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State p_State) {
                emit stateChanged(stateOf(p_State));
            });
            emit opened(name, languages);
            return;
        }
        // The empty name is the sign of failure, which QtSpeechEngine turns into false.
        emit opened(QString(), {});
    }

    // The first of the engine's locales in p_Language; the system's own
    // country first, where it speaks that language.
    void setLanguage(const QString &p_Language)
    {
        if (!m_Speech)
            return;
        const QVector<QLocale> locales = m_Speech->availableLocales();
        const QLocale system;
        QLocale chosen;
        bool found = false;
        for (const QLocale &locale : locales) {
            if (locale.name().section(QLatin1Char('_'), 0, 0) != p_Language)
                continue;
            // With a system set to de_AT and the locales de_DE, de_AT and de_CH, the first match
            // takes de_DE, de_AT replaces it and de_CH does not.
            if (!found || locale.country() == system.country())
                chosen = locale;
            found = true;
        }
        if (found)
            m_Speech->setLocale(chosen);
    }

    void close() { m_Speech.reset(); }

    std::unique_ptr<QTextToSpeech> m_Speech;

signals:
    void opened(const QString &p_Name, const QStringList &p_Languages);
    void stateChanged(SpeechEngine::State p_State);

private:
    static bool failed(QTextToSpeech::State p_State)
    {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        // Qt 6 renamed the error state.
        return p_State == QTextToSpeech::Error;
#else
        return p_State == QTextToSpeech::BackendError;
#endif
    }

    static SpeechEngine::State stateOf(QTextToSpeech::State p_State)
    {
        if (failed(p_State))
            return SpeechEngine::State::Failed;
        switch (p_State) {
        case QTextToSpeech::Speaking:
            return SpeechEngine::State::Speaking;
        case QTextToSpeech::Paused:
            return SpeechEngine::State::Paused;
        // What is neither failure, speech nor pause counts as Ready, which after Speaking tells
        // AloudReader that the verse is done.
        default:
            return SpeechEngine::State::Ready;
        }
    }
};

namespace {

// Runs p_Do on the worker's thread, where an engine opened.
template <typename Do>
void onSpeech(SpeechWorker *p_Worker, Do p_Do)
{
    // The call runs later on the other thread, so p_Do is captured by value. m_Speech is tested
    // there too, on the thread that sets and resets it.
    QMetaObject::invokeMethod(p_Worker, [p_Worker, p_Do] {
        if (p_Worker->m_Speech)
            p_Do(*p_Worker->m_Speech);
    });
}

} // namespace

QtSpeechEngine::QtSpeechEngine(QObject *parent)
    : SpeechEngine(parent)
    , m_Worker(new SpeechWorker)
{
    // The worker's states cross threads.
    qRegisterMetaType<SpeechEngine::State>();
    // An object with a parent cannot change threads, so the worker has none and is deleted when
    // its thread finishes.
    m_Worker->moveToThread(&m_Thread);
    connect(&m_Thread, &QThread::finished, m_Worker, &QObject::deleteLater);
    connect(m_Worker, &SpeechWorker::opened, this, [this](const QString &p_Name, const QStringList &p_Languages) {
        m_Name = p_Name;
        emit opened(!p_Name.isEmpty(), p_Languages);
    });
    connect(m_Worker, &SpeechWorker::stateChanged, this, &SpeechEngine::stateChanged);
    m_Thread.setObjectName(QStringLiteral("speech"));
    m_Thread.start();
}

// The speech object goes on its own thread, where its engine's callbacks run.
QtSpeechEngine::~QtSpeechEngine()
{
    SpeechWorker *worker = m_Worker;
    // Blocks until the speech object is gone, after the calls queued earlier have run. Called from
    // the worker's own thread, this would deadlock.
    QMetaObject::invokeMethod(m_Worker, [worker] { worker->close(); }, Qt::BlockingQueuedConnection);
    m_Thread.quit();
    // A QThread must not be destroyed while it still runs.
    m_Thread.wait();
}

QStringList QtSpeechEngine::preferred(const QStringList &p_Available)
{
    QStringList order;
    // Names found here go first, in this order, and the rest keep theirs: "flite", "mock",
    // "speechd" becomes "speechd", "flite", "mock".
    for (const char *name : {"speechd", "flite"}) {
        if (p_Available.contains(QLatin1String(name)))
            order << QLatin1String(name);
    }
    for (const QString &name : p_Available) {
        if (!order.contains(name))
            order << name;
    }
    return order;
}

void QtSpeechEngine::open()
{
    SpeechWorker *worker = m_Worker;
    QMetaObject::invokeMethod(m_Worker, [worker] { worker->open(); });
}

void QtSpeechEngine::setLanguage(const QString &p_Language)
{
    SpeechWorker *worker = m_Worker;
    // The worker picks the locale itself, since the engine's list of them has to be read on its
    // thread.
    QMetaObject::invokeMethod(m_Worker, [worker, p_Language] { worker->setLanguage(p_Language); });
}

void QtSpeechEngine::setRate(double p_Rate)
{
    // Qt takes a rate from -1.0 to 1.0 with 0 as normal, the range AloudReader keeps to.
    onSpeech(m_Worker, [p_Rate](QTextToSpeech &p_Speech) { p_Speech.setRate(p_Rate); });
}

void QtSpeechEngine::say(const QString &p_Words)
{
    onSpeech(m_Worker, [p_Words](QTextToSpeech &p_Speech) { p_Speech.say(p_Words); });
}

void QtSpeechEngine::pause()
{
    onSpeech(m_Worker, [](QTextToSpeech &p_Speech) { p_Speech.pause(); });
}

void QtSpeechEngine::resume()
{
    onSpeech(m_Worker, [](QTextToSpeech &p_Speech) { p_Speech.resume(); });
}

void QtSpeechEngine::stop()
{
    // A Ready that this causes arrives later, perhaps when reading has begun again; AloudReader
    // ignores it as long as the new verse has not started.
    onSpeech(m_Worker, [](QTextToSpeech &p_Speech) { p_Speech.stop(); });
}

#include "qtspeechengine.moc"
