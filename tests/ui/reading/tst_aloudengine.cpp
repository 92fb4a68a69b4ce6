/*
 * Checks the order in which speech engines are tried, then has a real engine read the opening of a
 * text and listens to what comes out. A row of heard() starts reading by key in a window of its
 * own and sets the recorded sound against the verse the chapter tree stands on. The recorder, the
 * engine's name and its languages are set up by the first row to get that far and shared with the
 * rows after it. Rows are skipped, not failed, where the build or the machine lacks what they
 * need.
 */
#include "app/startup.h"
#include "data/library.h"
#include "ui/reading/aloudcontrol.h"
#include "ui/reading/aloudreader.h"
#include "ui/reading/qtspeechengine.h"
#include "ui/window/mainwindow.h"
#include "audiosink.h"
#include "readertesting.h"

#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

// Reading aloud heard: the real engine, speech-dispatcher with espeak-ng
// where it starts (flite otherwise), played into a null sink and recorded.
class AloudEngineTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void engineOrder_data();
    void engineOrder();
    void heard_data();
    void heard();

private:
    // Null until a row of heard() first needs it, then kept, so that starting it and probing the
    // engine are not repeated for the next row.
    std::unique_ptr<AudioSink> m_Sink;
    QString m_Engine;
    QStringList m_Languages;
};

void AloudEngineTest::initTestCase()
{
    initResources();
}

void AloudEngineTest::engineOrder_data()
{
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QStringList>("tried");
    QTest::newRow("speech-dispatcher before flite")
        << QStringList{QStringLiteral("flite"), QStringLiteral("speechd")}
        << QStringList{QStringLiteral("speechd"), QStringLiteral("flite")};
    QTest::newRow("flite alone") << QStringList{QStringLiteral("flite")} << QStringList{QStringLiteral("flite")};
    QTest::newRow("another engine last")
        << QStringList{QStringLiteral("other"), QStringLiteral("speechd")}
        << QStringList{QStringLiteral("speechd"), QStringLiteral("other")};
    QTest::newRow("none") << QStringList() << QStringList();
}

void AloudEngineTest::engineOrder()
{
    QFETCH(QStringList, available);
    QFETCH(QStringList, tried);
    QCOMPARE(QtSpeechEngine::preferred(available), tried);
}

void AloudEngineTest::heard_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("English, the King James Version") << "kjv" << "en" << "Genesis 1:1" << "Genesis 1:2";
    QTest::newRow("Spanish, the Reina-Valera") << "rv1909" << "es" << "G\u00e9nesis 1:1" << "G\u00e9nesis 1:2";
}

// Sound while reading, the place moving on to the next verse with the voice,
// and silence after Stop.
void AloudEngineTest::heard()
{
    QFETCH(QString, text);
    QFETCH(QString, language);
    QFETCH(QString, first);
    QFETCH(QString, second);
    int index = -1;
    const QVector<TextInfo> texts = compiledInTexts();
    for (int i = 0; i < texts.size(); ++i) {
        if (texts.at(i).id == text)
            index = i;
    }
    if (index < 0)
        QSKIP("the build lacks the text");
    if (!m_Sink) {
        m_Sink = std::make_unique<AudioSink>();
        const QString why = m_Sink->start();
        if (!why.isEmpty())
            QSKIP(qPrintable(QStringLiteral("nothing can be recorded: ") + why));
        // Whether an engine starts here at all, and with which voices.
        QtSpeechEngine probe;
        bool answered = false;
        // Connected before open() is called, so an answer given during that call is not missed.
        connect(&probe, &SpeechEngine::opened, this, [&](bool p_Started, const QStringList &p_Languages) {
            answered = true;
            m_Languages = p_Started ? p_Languages : QStringList();
        });
        probe.open();
        QTRY_VERIFY_WITH_TIMEOUT(answered, 20000);
        m_Engine = probe.name();
    }
    if (m_Engine.isEmpty())
        QSKIP("no speech engine starts here (install speech-dispatcher and espeak-ng)");
    if (!m_Languages.contains(language))
        QSKIP(qPrintable(QStringLiteral("the %1 engine has no voice for %2").arg(m_Engine, language)));

    Library library;
    MainWindow window(library, index);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *contents = window.findChild<QTreeWidget *>(QStringLiteral("contents_list"));
    window.findChild<QListWidget *>(QStringLiteral("book_box"))->setCurrentRow(0);
    QCOMPARE(contents->currentItem()->text(0), first);
    AloudReader *reader = window.findChild<AloudControl *>()->reader();
    // Sound left over from an earlier row would otherwise pass for this one's.
    QVERIFY(m_Sink->silentFor(200));
    const qint64 pressed = m_Sink->now();
    QVERIFY(typeKeys(contents, QStringLiteral("Ctrl+R")));
    // Waiting only for Starting to end lets a failed start show at once as the wrong state below,
    // not as a timeout.
    QTRY_VERIFY_WITH_TIMEOUT(reader->state() != AloudReader::State::Starting, 20000);
    QCOMPARE(reader->state(), AloudReader::State::Reading);
    // The comma expression is evaluated anew at each poll, so gather() runs before each look at
    // the recording.
    QTRY_VERIFY_WITH_TIMEOUT((m_Sink->gather(), m_Sink->firstSoundSince(pressed) >= 0), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(contents->currentItem()->text(0), second, 30000);
    // Taken once the place has moved, so the sound of the first verse cannot count as that of the
    // second.
    const qint64 secondAt = m_Sink->now();
    QCOMPARE(reader->state(), AloudReader::State::Reading);
    QTRY_VERIFY_WITH_TIMEOUT(m_Sink->firstSoundSince(secondAt) >= 0, 10000);
    QVERIFY(!window.findChild<AloudControl *>()->message()->isVisible());

    QVERIFY(typeKeys(contents, QStringLiteral("Esc")));
    QCOMPARE(reader->state(), AloudReader::State::Idle);
    // The state is idle at once, but sound already on its way may still play: a full second of
    // silence has to come within five.
    QTRY_VERIFY_WITH_TIMEOUT(m_Sink->silentFor(1000), 5000);
    QCOMPARE(contents->currentItem()->text(0), second);
}

QTEST_MAIN(AloudEngineTest)
#include "tst_aloudengine.moc"
