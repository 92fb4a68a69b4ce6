#include "ui/reading/aloudreader.h"

#include "data/versemarkup.h"

#include <QtGlobal>

namespace {

constexpr double rateStep = 0.25;

} // namespace

QString AloudReader::wordsOf(const QString &p_Text, const VerseMarkup &p_Markup)
{
    // A title ends in a full stop said as a pause, so that it is not run
    // into the verse.
    QStringList words;
    for (const QString &title : p_Markup.titlesBefore) {
        const QString said = title.simplified();
        if (said.isEmpty())
            continue;
        words << (said.at(said.size() - 1).isPunct() ? said : said + QLatin1Char('.'));
    }
    const QString text = p_Text.simplified();
    if (!text.isEmpty())
        words << text;
    return words.join(QLatin1Char(' '));
}

AloudReader::AloudReader(std::function<QString()> p_Words, std::function<bool()> p_Step, QObject *parent)
    : QObject(parent)
    , m_Words(std::move(p_Words))
    , m_Step(std::move(p_Step))
{
}

AloudReader::~AloudReader() = default;

void AloudReader::setEngineMaker(std::function<std::unique_ptr<SpeechEngine>()> p_Make)
{
    m_Make = std::move(p_Make);
}

void AloudReader::read(const QString &p_Language, int p_Count)
{
    stop();
    m_Language = p_Language;
    m_Left = p_Count > 0 ? p_Count : -1;
    if (!m_Engine) {
        if (m_Make)
            m_Engine = m_Make();
        if (!m_Engine) {
            fail(Problem::NoEngine);
            return;
        }
        connect(m_Engine.get(), &SpeechEngine::opened, this, &AloudReader::opened);
        connect(m_Engine.get(), &SpeechEngine::stateChanged, this, &AloudReader::engineState);
        setState(State::Starting);
        m_Engine->open();
        return;
    }
    setState(State::Starting);
    // Still opening, opened() goes on from there.
    if (m_Opened)
        opened(!m_Languages.isEmpty(), m_Languages);
}

void AloudReader::opened(bool p_Started, const QStringList &p_Languages)
{
    m_Opened = true;
    m_Languages = p_Started ? p_Languages : QStringList();
    if (m_State == State::Idle)
        return; // stopped while the engine started
    if (!p_Started || p_Languages.isEmpty()) {
        fail(Problem::NoEngine);
        return;
    }
    // A voice of another language would mangle every word.
    if (!p_Languages.contains(m_Language)) {
        fail(Problem::NoVoice);
        return;
    }
    m_Engine->setLanguage(m_Language);
    applyRate(m_Rate);
    setState(State::Reading);
    sayHere();
}

void AloudReader::sayHere()
{
    // Verses with nothing to say are stepped over.
    for (;;) {
        const QString words = m_Words ? m_Words() : QString();
        if (!words.isEmpty()) {
            m_Said = true;
            m_Spoke = false;
            m_Timed = true;
            m_SaidAt.start();
            m_Engine->say(words);
            return;
        }
        if (!stepOn())
            return;
    }
}

// To the next verse, or, at the range's end or the text's, stopped: false then.
bool AloudReader::stepOn()
{
    if ((m_Left > 0 && --m_Left == 0) || !m_Step || !m_Step()) {
        stop();
        return false;
    }
    return true;
}

void AloudReader::engineState(SpeechEngine::State p_State)
{
    if (m_State != State::Reading && m_State != State::Paused)
        return;
    switch (p_State) {
    case SpeechEngine::State::Failed:
        fail(Problem::NoEngine);
        return;
    case SpeechEngine::State::Speaking:
        m_Spoke = m_Said;
        return;
    case SpeechEngine::State::Paused:
        return;
    case SpeechEngine::State::Ready:
        break;
    }
    // A Ready before the verse was begun is the one a stop leaves behind.
    if (!m_Said || !m_Spoke)
        return;
    m_Spoke = false;
    m_Said = false;
    if (m_Timed && m_SaidAt.elapsed() < m_Silent) {
        fail(Problem::NoAudio);
        return;
    }
    if (stepOn())
        sayHere();
}

void AloudReader::pause()
{
    if (m_State != State::Reading)
        return;
    m_Engine->pause();
    setState(State::Paused);
}

void AloudReader::resume()
{
    if (m_State != State::Paused)
        return;
    m_Engine->resume();
    // A resumed verse may well end at once: that is no silence.
    m_Timed = false;
    setState(State::Reading);
}

void AloudReader::stop()
{
    if (m_State == State::Idle)
        return;
    const bool speaking = m_Said || m_State == State::Paused;
    m_Said = false;
    setState(State::Idle);
    if (speaking && m_Engine)
        m_Engine->stop();
}

void AloudReader::slower()
{
    applyRate(qMax(-1.0, m_Rate - rateStep));
}

void AloudReader::faster()
{
    applyRate(qMin(1.0, m_Rate + rateStep));
}

void AloudReader::normalSpeed()
{
    applyRate(0);
}

void AloudReader::applyRate(double p_Rate)
{
    m_Rate = p_Rate;
    if (m_Engine && m_Opened)
        m_Engine->setRate(m_Rate);
}

void AloudReader::setState(State p_State)
{
    if (p_State == m_State)
        return;
    m_State = p_State;
    emit stateChanged(p_State);
}

void AloudReader::fail(Problem p_Problem)
{
    stop();
    emit problem(p_Problem);
}
