#pragma once

#include "ui/reading/speechengine.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

struct VerseMarkup;

// Reads verses aloud through a SpeechEngine, one utterance a verse: the
// verse at the place, then, after each has been said, the place is moved on
// and the verse there said, until the verses asked for are said, the place
// can move no further or reading is stopped. It says why nothing can be
// heard: no engine, no voice for the text's language, or an engine that
// finished at once, which is what one with no audio output does.
class AloudReader : public QObject
{
    Q_OBJECT

public:
    enum class State { Idle, Starting, Reading, Paused };
    Q_ENUM(State)
    enum class Problem { NoEngine, NoVoice, NoAudio };
    Q_ENUM(Problem)

    // The words said for a verse: its titles, then its TEXT, which holds no
    // number and no note's letter.
    static QString wordsOf(const QString &p_Text, const VerseMarkup &p_Markup);

    // p_Words gives the words of the verse at the place; p_Step moves the
    // place a verse on, false where it cannot.
    AloudReader(std::function<QString()> p_Words, std::function<bool()> p_Step, QObject *parent = nullptr);
    ~AloudReader() override;

    // The engine, made when first needed by p_Make; a test's may be set
    // before reading starts.
    void setEngineMaker(std::function<std::unique_ptr<SpeechEngine>()> p_Make);
    SpeechEngine *engine() const { return m_Engine.get(); }

    State state() const { return m_State; }
    // Reads in p_Language from the verse at the place: p_Count verses, or
    // on until stopped for 0.
    void read(const QString &p_Language, int p_Count = 0);
    void pause();
    void resume();
    void stop();

    // The speed, which lasts for the run: a step slower or faster, or the
    // normal one.
    void slower();
    void faster();
    void normalSpeed();
    double rate() const { return m_Rate; }

    // An engine that goes back to Ready sooner than this after being given
    // a verse has said nothing: Qt 5's flite with no audio output does so
    // within milliseconds, and no verse is said that fast.
    void setSilentMilliseconds(int p_Milliseconds) { m_Silent = p_Milliseconds; }

signals:
    void stateChanged(AloudReader::State p_State);
    void problem(AloudReader::Problem p_Problem);

private:
    void opened(bool p_Started, const QStringList &p_Languages);
    void engineState(SpeechEngine::State p_State);
    void sayHere();
    bool stepOn();
    void setState(State p_State);
    void fail(Problem p_Problem);
    void applyRate(double p_Rate);

    std::function<QString()> m_Words;
    std::function<bool()> m_Step;
    std::function<std::unique_ptr<SpeechEngine>()> m_Make;
    std::unique_ptr<SpeechEngine> m_Engine;
    bool m_Opened = false;
    QStringList m_Languages;
    QString m_Language;
    State m_State = State::Idle;
    int m_Left = -1; // verses still to say, -1 for all
    bool m_Said = false; // the engine has the verse, not yet done
    bool m_Spoke = false; // and has begun it
    QElapsedTimer m_SaidAt;
    bool m_Timed = false; // the verse ran unpaused since it was given
    double m_Rate = 0;
    int m_Silent = 40;
};
