#pragma once

#include "ui/reading/speechengine.h"

#include <QThread>

class SpeechWorker;

// Qt's text to speech as the reader's engine: speech-dispatcher where it
// starts, flite otherwise. Starting speech-dispatcher may spawn its daemon,
// which takes longer than a frame, so the engine lives on a thread of its
// own and every call crosses to it.
class QtSpeechEngine : public SpeechEngine
{
    Q_OBJECT

public:
    explicit QtSpeechEngine(QObject *parent = nullptr);
    ~QtSpeechEngine() override;

    // The engines to try, in order: speech-dispatcher first.
    static QStringList preferred(const QStringList &p_Available);
    // The engine that opened, once opened() has said so.
    QString name() const { return m_Name; }

    void open() override;
    void setLanguage(const QString &p_Language) override;
    void setRate(double p_Rate) override;
    void say(const QString &p_Words) override;
    void pause() override;
    void resume() override;
    void stop() override;

private:
    QThread m_Thread;
    SpeechWorker *m_Worker; // lives on m_Thread
    QString m_Name;
};
