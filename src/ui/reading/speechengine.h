#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// What reading aloud needs of a speech engine, so that the reader's logic
// runs the same on a real engine and on a test's. Every call returns at
// once; the engine answers through its signals.
class SpeechEngine : public QObject
{
    Q_OBJECT

public:
    enum class State { Ready, Speaking, Paused, Failed };
    Q_ENUM(State)

    using QObject::QObject;

    // Starts the engine; opened() answers, once.
    virtual void open() = 0;
    // The voice for p_Language ("en", "es"), one of those opened() named.
    virtual void setLanguage(const QString &p_Language) = 0;
    // From -1 (slowest) through 0 to 1 (fastest).
    virtual void setRate(double p_Rate) = 0;
    virtual void say(const QString &p_Words) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;

signals:
    // p_Started false: no engine could start. p_Languages are those it has
    // a voice for.
    void opened(bool p_Started, const QStringList &p_Languages);
    void stateChanged(SpeechEngine::State p_State);
};
