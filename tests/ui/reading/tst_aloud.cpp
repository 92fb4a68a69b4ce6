/*
 * Drives reading aloud through a real main window, with a fake speech engine in place of a voice.
 * open() shows the window and gives the reader a maker for the engine; Ctrl+R then has the reader
 * make it and hand it a verse, which the fake writes down. The test plays the voice: finish()
 * reports a verse as said, and the reader answers with the next one. The checks compare the words
 * given with the state, the place shown and the control's look. m_Engine is empty until the maker
 * has run, so tests wait for it before using it.
 */
#include "app/startup.h"
#include "data/bibleelement.h"
#include "data/library.h"
#include "data/versemarkup.h"
#include "ui/pages/chapterview.h"
#include "ui/reading/aloudcontrol.h"
#include "ui/reading/aloudreader.h"
#include "ui/reading/readeractions.h"
#include "ui/window/mainwindow.h"
#include "readertesting.h"
#include "shippedtext.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// Says nothing: it keeps what it was given, and its test says when each
// verse has been said.
class FakeEngine : public SpeechEngine
{
public:
    // Sent with opened(): false plays an engine that could not be started.
    bool starts = true;
    QStringList languages{QStringLiteral("en"), QStringLiteral("es")};
    // When false, say() reports no Speaking, so a verse stays given but not begun until the test
    // emits that state itself.
    bool beginsAtOnce = true;
    QStringList said;
    // Pauses, resumes and stops in the order they came; verses go to said instead.
    QStringList calls;
    QString language;
    double rate = 0;

    void open() override
    {
        // Reported from the event loop, after open() has returned, so a caller has to let events
        // run before the engine counts as open. With this as the timer's context, nothing is
        // emitted if the engine is destroyed first.
        QTimer::singleShot(0, this, [this] { emit opened(starts, languages); });
    }
    void setLanguage(const QString &p_Language) override { language = p_Language; }
    void setRate(double p_Rate) override { rate = p_Rate; }
    void say(const QString &p_Words) override
    {
        // Written down before the signal, so that whatever reacts to Speaking already finds the
        // verse in said.
        said << p_Words;
        if (beginsAtOnce)
            emit stateChanged(State::Speaking);
    }
    void pause() override
    {
        calls << QStringLiteral("pause");
        emit stateChanged(State::Paused);
    }
    void resume() override
    {
        calls << QStringLiteral("resume");
        emit stateChanged(State::Speaking);
    }
    // Reports Ready just as finish() does, so the signal alone does not tell a stopped verse from
    // one said to its end.
    void stop() override
    {
        calls << QStringLiteral("stop");
        emit stateChanged(State::Ready);
    }
    // The verse given last has been said.
    void finish() { emit stateChanged(State::Ready); }
};

// The index MainWindow is opened with, or -1 where the build has no such text; open() turns that
// into false and the test is skipped.
int textIndex(const QString &id)
{
    const QVector<TextInfo> texts = compiledInTexts();
    for (int i = 0; i < texts.size(); ++i) {
        if (texts.at(i).id == id)
            return i;
    }
    return -1;
}

// The row of a place's book in the book list, which is taken to be in the order of kingJamesBooks.
// The space added to the name makes the whole book name match, not just its beginning. Without a
// match the result is -1, which leaves the list with no current row.
int bookIndex(const QString &kingJamesName)
{
    int found = -1;
    for (int i = 0; i < 66; ++i) {
        const QString book = QString::fromUtf8(shipped::kingJamesBooks[i]);
        if (kingJamesName.startsWith(book + QLatin1Char(' ')))
            found = i;
    }
    return found;
}

// Top rows are chapters and their children verses, so either kind of name is found. Only rows
// already in the tree are searched, and names are compared as the text itself writes them; nullptr
// if there is none.
QTreeWidgetItem *rowNamed(const QTreeWidget *tree, const QString &name)
{
    for (int c = 0; c < tree->topLevelItemCount(); ++c) {
        QTreeWidgetItem *chapter = tree->topLevelItem(c);
        if (chapter->text(0) == name)
            return chapter;
        for (int v = 0; v < chapter->childCount(); ++v) {
            if (chapter->child(v)->text(0) == name)
                return chapter->child(v);
        }
    }
    return nullptr;
}

using State = AloudReader::State;

// The control's mark as drawn: ink on a clear ground.
QImage markOf(const QToolButton *p_Button)
{
    // One format for all marks, since images of different formats compare as unequal whatever
    // their pixels.
    return p_Button->icon().pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
}

int inkedPixels(const QImage &p_Mark)
{
    int inked = 0;
    for (int y = 0; y < p_Mark.height(); ++y) {
        for (int x = 0; x < p_Mark.width(); ++x) {
            const QRgb pixel = p_Mark.pixel(x, y);
            // Both tests are needed: a fully clear pixel reads as black, so by darkness alone the
            // empty ground would count as ink.
            inked += qAlpha(pixel) > 128 && qGray(pixel) < 64 ? 1 : 0;
        }
    }
    return inked;
}

} // namespace

// Qt Test calls initTestCase() once, and cleanup() after every test function and every data row,
// so each row opens a window of its own and no state passes from one to the next. A function
// ending in _data fills the rows for the test of the same name.
class AloudTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void wordsOf_data();
    void wordsOf();
    void wordsSaid_data();
    void wordsSaid();
    void placeFollowsTheVoice();
    void rangeReadOnce();
    void pauseAndResume();
    void readersActionsStop_data();
    void readersActionsStop();
    void speed();
    void nothingHeard_data();
    void nothingHeard();
    void staleReadyAfterStop();

private:
    // A window on text p_Id at p_Place (King James names), its reader on a
    // fake engine; false where the build lacks the text.
    bool open(const QString &p_Id, const QString &p_Place);
    // False if the place has no row in the tree, or if the row did not become the current one.
    bool goTo(const QString &p_Place);
    // Sends one key combination to the widget with the focus, or to the window if none has it, so
    // the focus a test has set decides who sees the key first.
    void press(const QString &p_Keys);
    template <typename T>
    T *child(const char *p_Name) const
    {
        return m_Window->findChild<T *>(QLatin1String(p_Name));
    }
    // Starts reading and waits until the first verse is given to the engine.
    bool startReading();

    // Declared before the window, which is built on a reference to it: members are destroyed in
    // reverse order, so the library outlives the window.
    std::unique_ptr<Library> m_Library;
    std::unique_ptr<MainWindow> m_Window;
    QString m_Text;
    // This and the reader belong to the window: they are looked up anew by each open() and hold
    // only until the next cleanup().
    AloudControl *m_Control = nullptr;
    AloudReader *m_Reader = nullptr;
    // Not owned: the engine belongs to whoever took the maker's pointer. Null until the reader has
    // asked for an engine.
    FakeEngine *m_Engine = nullptr;
    // How the next engine made is set up.
    bool m_Starts = true;
    // Read when the maker runs, so a test must change these before it starts reading.
    QStringList m_Languages{QStringLiteral("en"), QStringLiteral("es")};
};

void AloudTest::initTestCase()
{
    initResources();
}

void AloudTest::cleanup()
{
    // The window goes first, as it still refers to the library.
    m_Window.reset();
    m_Library.reset();
    m_Engine = nullptr;
    // Rows of nothingHeard() change these two; the next test expects an engine that starts and has
    // both voices.
    m_Starts = true;
    m_Languages = QStringList{QStringLiteral("en"), QStringLiteral("es")};
}

bool AloudTest::open(const QString &p_Id, const QString &p_Place)
{
    const int index = textIndex(p_Id);
    if (index < 0)
        return false;
    // Kept for goTo(), which needs it to turn King James names into this text's own.
    m_Text = p_Id;
    m_Library = std::make_unique<Library>();
    m_Window = std::make_unique<MainWindow>(*m_Library, index);
    m_Window->show();
    if (!QTest::qWaitForWindowExposed(m_Window.get()))
        return false;
    m_Control = m_Window->findChild<AloudControl *>();
    m_Reader = m_Control->reader();
    // A verse that ends sooner than this limit counts as unheard, and the fake's verses end at
    // once. With -1 none is taken for silence; tests of silence set a limit after open().
    m_Reader->setSilentMilliseconds(-1);
    m_Reader->setEngineMaker([this] {
        auto engine = std::make_unique<FakeEngine>();
        engine->starts = m_Starts;
        engine->languages = m_Languages;
        // Taken before the move below, which leaves the local pointer empty.
        m_Engine = engine.get();
        return std::unique_ptr<SpeechEngine>(std::move(engine));
    });
    return goTo(p_Place);
}

// As a reader's click in the book list and the chapter tree.
bool AloudTest::goTo(const QString &p_Place)
{
    // The book comes first, because the tree searched next holds the chapters of the chosen book.
    child<QListWidget>("book_box")->setCurrentRow(bookIndex(p_Place));
    auto *contents = child<QTreeWidget>("contents_list");
    // Places are given by their King James names, while the rows carry the names of the open text,
    // so the name is translated before the search.
    QTreeWidgetItem *row = rowNamed(contents, shipped::nameIn(shipped::factsOf(m_Text), p_Place));
    if (row == nullptr)
        return false;
    contents->setCurrentItem(row);
    return contents->currentItem() == row;
}

void AloudTest::press(const QString &p_Keys)
{
    QWidget *focus = QApplication::focusWidget();
    // A failed check here returns from press() only; the calling test runs on, though it is marked
    // as failed.
    QVERIFY(typeKeys(focus != nullptr ? focus : m_Window.get(), p_Keys));
}

bool AloudTest::startReading()
{
    // A known focus to start from, whichever field was used last; later keys such as Space and Esc
    // then go to the book list too.
    child<QListWidget>("book_box")->setFocus();
    press(QStringLiteral("Ctrl+R"));
    // The wait runs the event loop, which the engine needs to report itself open. On a second
    // start in the same test the first verse is still in said, so the wait ends at once and the
    // state alone decides.
    return QTest::qWaitFor([this] { return m_Engine != nullptr && !m_Engine->said.isEmpty(); })
           && m_Reader->state() == State::Reading;
}

void AloudTest::wordsOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("words");
    QTest::newRow("the verse alone") << "In the beginning." << QStringList() << "In the beginning.";
    QTest::newRow("a title first, its stop kept")
        << "LORD, how are they increased" << QStringList{QStringLiteral("A Psalm of David.")}
        << "A Psalm of David. LORD, how are they increased";
    QTest::newRow("a title without a stop is given one, so the voice pauses")
        << "Blessed are the undefiled" << QStringList{QStringLiteral("ALEPH")} << "ALEPH. Blessed are the undefiled";
    QTest::newRow("line breaks said as spaces")
        << "The LORD is my shepherd;\nI shall not want." << QStringList()
        << "The LORD is my shepherd; I shall not want.";
    QTest::newRow("an empty verse says nothing") << "" << QStringList() << "";
}

void AloudTest::wordsOf()
{
    QFETCH(QString, text);
    QFETCH(QStringList, titles);
    QFETCH(QString, words);
    // Only the titles are filled in; wordsOf() is called on the class, so this test needs no
    // window.
    VerseMarkup markup;
    markup.titlesBefore = titles;
    QCOMPARE(AloudReader::wordsOf(text, markup), words);
}

void AloudTest::wordsSaid_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("language");
    // The verses expected in order, the first being the one reading starts on. The length of the
    // list also sets how many verses the test ends.
    QTest::addColumn<QStringList>("said");
    QTest::newRow("on from the first verse") << "kjv" << "Genesis 1:1" << "en"
        << QStringList{QStringLiteral("In the beginning God created the heaven and the earth."),
                       QStringLiteral("And the earth was without form, and void; and darkness was upon the face of the "
                                      "deep. And the Spirit of God moved upon the face of the waters.")};
    // The chapter view shows this verse's note as a letter.
    QTest::newRow("no note letter, no number") << "kjv" << "Genesis 1:4" << "en"
        << QStringList{QStringLiteral("And God saw the light, that it was good: and God divided the light from the "
                                      "darkness.")};
    QTest::newRow("into the next chapter") << "kjv" << "Genesis 1:31" << "en"
        << QStringList{QStringLiteral("And God saw every thing that he had made, and, behold, it was very good. And "
                                      "the evening and the morning were the sixth day."),
                       QStringLiteral("Thus the heavens and the earth were finished, and all the host of them.")};
    QTest::newRow("the psalm's title first") << "kjv" << "Psalm 3:1" << "en"
        << QStringList{QStringLiteral("A Psalm of David, when he fled from Absalom his son. LORD, how are they "
                                      "increased that trouble me! many are they that rise up against me."),
                       QStringLiteral("Many there be which say of my soul, There is no help for him in God. Selah.")};
    QTest::newRow("in Spanish for the Reina-Valera") << "rv1909" << "Genesis 1:1" << "es"
        << QStringList{QStringLiteral("EN el principio crió Dios los cielos y la tierra.")};
}

void AloudTest::wordsSaid()
{
    QFETCH(QString, text);
    QFETCH(QString, place);
    QFETCH(QString, language);
    QFETCH(QStringList, said);
    if (!open(text, place))
        QSKIP("the build lacks the text");
    QVERIFY(startReading());
    QCOMPARE(m_Engine->language, language);
    // The first verse was given by the start, so each turn ends one verse and waits for one more.
    // With two expected verses there is one turn, and the count goes from 1 to 2. The last verse
    // is left unfinished, so that no further one is given before the lists are compared.
    for (int i = 1; i < said.size(); ++i) {
        m_Engine->finish();
        QTRY_COMPARE(m_Engine->said.size(), i + 1);
    }
    QCOMPARE(m_Engine->said, said);
}

// The verse being said is the reader's place: the running head, the chapter
// tree and the chapter view's current verse move with the voice, a step a verse.
void AloudTest::placeFollowsTheVoice()
{
    if (!open(QStringLiteral("kjv"), QStringLiteral("Genesis 1:30")))
        QSKIP("the build lacks the King James Version");
    press(QStringLiteral("Ctrl+2"));
    QVERIFY(startReading());
    auto *contents = child<QTreeWidget>("contents_list");
    auto *chapter = m_Window->findChild<ChapterView *>();
    QVERIFY(chapter != nullptr);
    // Chapter 1 ends at verse 31, so the second step crosses into chapter 2. Each finish() must
    // move the tree, the place field and the chapter view together.
    for (const char *next : {"Genesis 1:31", "Genesis 2:1", "Genesis 2:2"}) {
        m_Engine->finish();
        QTRY_COMPARE(contents->currentItem()->text(0), QString::fromLatin1(next));
        QCOMPARE(child<QLineEdit>("place_edit")->text(), QString::fromLatin1(next));
        QCOMPARE(chapter->verse()->getName(), QString::fromLatin1(next));
        QCOMPARE(m_Reader->state(), State::Reading);
    }
    // The verse started on and one for each of the three steps.
    QCOMPARE(m_Engine->said.size(), 4);
}

// A range selected in the chapter view is read once, then reading ends.
void AloudTest::rangeReadOnce()
{
    if (!open(QStringLiteral("kjv"), QStringLiteral("Genesis 1:1")))
        QSKIP("the build lacks the King James Version");
    press(QStringLiteral("Ctrl+2"));
    auto *chapter = m_Window->findChild<ChapterView *>();
    const QList<BibleElement *> &verses = chapter->chapter()->m_Children;
    // The children count from 0, so 2 and 4 are verses 3 and 5, a range of three.
    chapter->selectVerses(verses.at(2), verses.at(4));
    QVERIFY(startReading());
    // Reading starts at the range's first verse, not at verse 1, where the window was opened.
    QCOMPARE(child<QTreeWidget>("contents_list")->currentItem()->text(0), QStringLiteral("Genesis 1:3"));
    for (int i = 0; i < 3; ++i) {
        // Each verse must have been given before it is ended, or finish() would report the end of
        // nothing. The third finish() ends the range, so said stays at three.
        QTRY_COMPARE(m_Engine->said.size(), i + 1);
        m_Engine->finish();
    }
    QTRY_COMPARE(m_Reader->state(), State::Idle);
    QCOMPARE(m_Engine->said.size(), 3);
    QVERIFY(m_Engine->said.at(2).startsWith(QLatin1String("And God called the light Day")));
    // The place stays on the last verse read and does not go back to where it was before.
    QCOMPARE(child<QTreeWidget>("contents_list")->currentItem()->text(0), QStringLiteral("Genesis 1:5"));
    QVERIFY(!child<QToolButton>("read_button")->isChecked());
}

// Space pauses and resumes while reading, as the control does; the control
// says which it will do.
void AloudTest::pauseAndResume()
{
    if (!open(QStringLiteral("kjv"), QStringLiteral("Genesis 1:1")))
        QSKIP("the build lacks the King James Version");
    auto *button = child<QToolButton>("read_button");
    QCOMPARE(button->toolTip(), QStringLiteral("Read aloud from this verse on (Ctrl+R)"));
    // Each mark is taken while its state lasts, since the button's icon changes with the state.
    const QImage speaker = markOf(button);
    QVERIFY(startReading());
    QVERIFY(button->isChecked());
    const QImage pauseMark = markOf(button);
    QCOMPARE(button->toolTip(), QStringLiteral("Pause reading (Space)"));
    QCOMPARE(button->accessibleDescription(), QStringLiteral("Reading aloud"));
    press(QStringLiteral("Space"));
    QCOMPARE(m_Reader->state(), State::Paused);
    QCOMPARE(m_Engine->calls, QStringList{QStringLiteral("pause")});
    QVERIFY(!button->isChecked());
    QCOMPARE(button->toolTip(), QStringLiteral("Resume reading (Space)"));
    QCOMPARE(button->accessibleDescription(), QStringLiteral("Reading paused"));
    // Each state its own mark, each ink on a clear ground.
    const QImage playMark = markOf(button);
    for (const QImage &mark : {speaker, pauseMark, playMark}) {
        // Two opposite corners must be clear, which a mark drawn on a filled square would fail.
        QCOMPARE(qAlpha(mark.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(mark.pixel(mark.width() - 1, mark.height() - 1)), 0);
        QVERIFY2(inkedPixels(mark) >= 20, qPrintable(QString::number(inkedPixels(mark))));
    }
    // All three pairs, so no two states can share a mark.
    QVERIFY(speaker != pauseMark && pauseMark != playMark && playMark != speaker);
    // A pause ends no verse: the place stays.
    QCOMPARE(child<QTreeWidget>("contents_list")->currentItem()->text(0), QStringLiteral("Genesis 1:1"));
    button->click();
    QCOMPARE(m_Reader->state(), State::Reading);
    // Pause and resume reach the engine once each, and no stop comes between them.
    QCOMPARE(m_Engine->calls, (QStringList{QStringLiteral("pause"), QStringLiteral("resume")}));
    m_Engine->finish();
    // The count goes to 2 only now: resuming went on with the first verse and did not give it
    // again.
    QTRY_COMPARE(m_Engine->said.size(), 2);
    button->click();
    QCOMPARE(m_Reader->state(), State::Paused);
    // While paused, Ctrl+R resumes as Space and the button do.
    press(QStringLiteral("Ctrl+R"));
    QCOMPARE(m_Reader->state(), State::Reading);
}

void AloudTest::readersActionsStop_data()
{
    // Either a word that readersActionsStop() has a branch for, or a key combination: whatever
    // matches no branch is typed as keys.
    QTest::addColumn<QString>("action");
    QTest::newRow("Escape") << "Esc";
    QTest::newRow("Escape in the search field") << "search Esc";
    QTest::newRow("a step (Alt+Down)") << "Alt+Down";
    QTest::newRow("a step back (Alt+Up)") << "Alt+Up";
    QTest::newRow("a jump by the chapter tree") << "tree";
    QTest::newRow("a search keystroke") << "search";
    QTest::newRow("a text switch") << "text";
    QTest::newRow("a place typed") << "place";
}

// Whatever the reader does to go elsewhere stops the voice, which then says
// no more and moves the place no further.
void AloudTest::readersActionsStop()
{
    QFETCH(QString, action);
    if (!open(QStringLiteral("kjv"), QStringLiteral("Genesis 1:1")))
        QSKIP("the build lacks the King James Version");
    auto *contents = child<QTreeWidget>("contents_list");
    QVERIFY(startReading());
    // One verse goes by first, so the reader is stopped in the middle of a run, with two verses
    // given.
    m_Engine->finish();
    QTRY_COMPARE(m_Engine->said.size(), 2);
    if (action == QLatin1String("tree")) {
        contents->setCurrentItem(rowNamed(contents, QStringLiteral("Genesis 1:20")));
    } else if (action == QLatin1String("search")) {
        auto *search = child<QLineEdit>("search_edit");
        search->setFocus();
        QTest::keyClick(search, Qt::Key_L);
    } else if (action == QLatin1String("search Esc")) {
        auto *search = child<QLineEdit>("search_edit");
        search->setFocus();
        // press() sends the key to the widget with the focus, so the field must have it before Esc
        // is typed.
        QTRY_COMPARE(QApplication::focusWidget(), search);
        press(QStringLiteral("Esc"));
    } else if (action == QLatin1String("text")) {
        auto *texts = child<QComboBox>("text_box");
        if (texts->count() < 2)
            QSKIP("a build of one text has none to switch to");
        // From the first text to the second, from any other to the first, so the index does
        // change.
        texts->setCurrentIndex(texts->currentIndex() == 0 ? 1 : 0);
    } else if (action == QLatin1String("place")) {
        auto *place = child<QLineEdit>("place_edit");
        place->setFocus();
        place->setText(QStringLiteral("Genesis 2:3"));
        QTest::keyClick(place, Qt::Key_Return);
    } else {
        press(action);
    }
    // Compared without waiting: the voice must be stopped by the time the action returns.
    QCOMPARE(m_Reader->state(), State::Idle);
    QVERIFY(m_Engine->calls.contains(QStringLiteral("stop")));
    QVERIFY(!child<QToolButton>("read_button")->isChecked());
    QCOMPARE(child<QToolButton>("read_button")->toolTip(), QStringLiteral("Read aloud from this verse on (Ctrl+R)"));
    // Read after the action, which may itself have moved the place; from here on it must not
    // change.
    const QString place = contents->currentItem()->text(0);
    // A verse's end that arrives after the stop. The events are then run so that any delayed
    // answer would show up before the count and the place are compared.
    m_Engine->finish();
    QCoreApplication::processEvents();
    QCOMPARE(m_Engine->said.size(), 2);
    QCOMPARE(contents->currentItem()->text(0), place);
    // Escape goes back to the search field once reading has stopped.
    QVERIFY(m_Window->findChild<ReaderActions *>()->operator[](ReaderActions::ClearSearch)->isEnabled());
}

// The speed lasts for the run: each step is kept, and the engine is given it.
void AloudTest::speed()
{
    if (!open(QStringLiteral("kjv"), QStringLiteral("Genesis 1:1")))
        QSKIP("the build lacks the King James Version");
    const ReaderActions &actions = *m_Window->findChild<ReaderActions *>();
    // Triggered before there is an engine: the step has to be kept and passed on once one is made.
    actions[ReaderActions::Faster]->trigger();
    QVERIFY(startReading());
    QCOMPARE(m_Engine->rate, 0.25);
    actions[ReaderActions::Faster]->trigger();
    QCOMPARE(m_Engine->rate, 0.5);
    // Four more quarter steps from 0.5 would come to 1.5, but the rate stops at 1.0.
    for (int i = 0; i < 4; ++i)
        actions[ReaderActions::Faster]->trigger();
    QCOMPARE(m_Engine->rate, 1.0);
    actions[ReaderActions::Slower]->trigger();
    // One step below the limit: the steps past 1.0 were dropped, not saved up, or the rate would
    // still be 1.0.
    QCOMPARE(m_Engine->rate, 0.75);
    actions[ReaderActions::NormalSpeed]->trigger();
    QCOMPARE(m_Engine->rate, 0.0);
    // From 0 to -0.25, which must outlast the stop and the new start below.
    actions[ReaderActions::Slower]->trigger();
    press(QStringLiteral("Esc"));
    QCOMPARE(m_Reader->state(), State::Idle);
    // Read again later, slower still.
    QVERIFY(startReading());
    QCOMPARE(m_Engine->rate, -0.25);
}

void AloudTest::nothingHeard_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<QString>("message");
    const QStringList both{QStringLiteral("en"), QStringLiteral("es")};
    const QString needs = QStringLiteral("Reading aloud needs speech-dispatcher and espeak-ng");
    QTest::newRow("no engine") << "kjv" << false << QStringList() << false << needs;
    QTest::newRow("an engine with no voice") << "kjv" << true << QStringList() << false << needs;
    // The engine has a voice, but not one for this text, so the message differs from the one for
    // no voice at all.
    QTest::newRow("no Spanish voice for the Reina-Valera")
        << "rv1909" << true << QStringList{QStringLiteral("en")} << false
        << QStringLiteral("No voice speaks this text's language: reading aloud needs speech-dispatcher and "
                          "espeak-ng");
    QTest::newRow("no audio output") << "kjv" << true << both << true
                                     << QStringLiteral("Nothing can be heard: no sound output was found");
}

// Where nothing would be heard, the page says why, the control shows it is
// not reading and the place stays.
void AloudTest::nothingHeard()
{
    QFETCH(QString, text);
    QFETCH(bool, starts);
    QFETCH(QStringList, languages);
    QFETCH(bool, silent);
    QFETCH(QString, message);
    // Set ahead of Ctrl+R, which has the engine made from them.
    m_Starts = starts;
    m_Languages = languages;
    if (!open(text, QStringLiteral("Genesis 1:1")))
        QSKIP("the build lacks the text");
    // After open(), which sets the limit to -1. The fake ends its verse at once, far below 60000
    // ms, so the verse counts as unheard.
    if (silent)
        m_Reader->setSilentMilliseconds(60000);
    auto *button = child<QToolButton>("read_button");
    auto *contents = child<QTreeWidget>("contents_list");
    const QString place = contents->currentItem()->text(0);
    // The steps of startReading() without its wait, since in most rows no verse is ever given.
    child<QListWidget>("book_box")->setFocus();
    press(QStringLiteral("Ctrl+R"));
    QTRY_VERIFY(m_Engine != nullptr);
    if (silent) {
        // Silence shows only once a verse has been given and has ended too soon; in the other rows
        // the reader gives up before giving any.
        QTRY_COMPARE(m_Engine->said.size(), 1);
        m_Engine->finish();
    }
    QLabel *shown = m_Control->message();
    // Waited for, because the engine's opened() arrives through the event loop.
    QTRY_VERIFY(shown->isVisible());
    QCOMPARE(shown->text(), message);
    QCOMPARE(m_Reader->state(), State::Idle);
    QVERIFY(!button->isChecked());
    QCOMPARE(button->toolTip(), QStringLiteral("Read aloud from this verse on (Ctrl+R)"));
    QCOMPARE(contents->currentItem()->text(0), place);
    QCOMPARE(m_Engine->said.size(), silent ? 1 : 0);
    // It lies on the page above the control, within the window.
    QVERIFY(m_Window->rect().contains(shown->geometry()));
    // The button's top edge is mapped into the window's coordinates, so that it can be compared
    // with the message's place.
    QVERIFY(shown->geometry().bottom() < button->mapTo(m_Window.get(), QPoint(0, 0)).y());
    // The next step takes it away.
    press(QStringLiteral("Alt+Down"));
    QVERIFY(!shown->isVisible());
}

// A real engine reports the end of a stopped verse late, maybe after the
// next has been given: that is neither the next verse's end nor silence.
void AloudTest::staleReadyAfterStop()
{
    if (!open(QStringLiteral("kjv"), QStringLiteral("Genesis 1:1")))
        QSKIP("the build lacks the King James Version");
    QVERIFY(startReading());
    press(QStringLiteral("Esc"));
    // Set once the first reading has stopped; the same engine serves the second, where the verse
    // is now given but not begun.
    m_Engine->beginsAtOnce = false;
    // With a limit set, a late Ready wrongly taken for the verse's end would bring up the message
    // about sound, which is checked below.
    m_Reader->setSilentMilliseconds(60000);
    press(QStringLiteral("Ctrl+R"));
    // Verse 1 given a second time, at once, as the engine is already open.
    QCOMPARE(m_Engine->said.size(), 2);
    // Stands for the late end of the stopped verse: no Speaking has come since the second say(),
    // so the reader must ignore it.
    m_Engine->finish();
    QCOMPARE(m_Reader->state(), State::Reading);
    QVERIFY(!m_Control->message()->isVisible());
    QCOMPARE(child<QTreeWidget>("contents_list")->currentItem()->text(0), QStringLiteral("Genesis 1:1"));
    // Then the verse is begun and ends as usual.
    m_Reader->setSilentMilliseconds(-1);
    // Only after this does a Ready count as the end of the verse.
    emit m_Engine->stateChanged(SpeechEngine::State::Speaking);
    m_Engine->finish();
    // Verse 1 twice and then verse 2.
    QCOMPARE(m_Engine->said.size(), 3);
    QCOMPARE(child<QTreeWidget>("contents_list")->currentItem()->text(0), QStringLiteral("Genesis 1:2"));
}

// The moc file is included below because the class with Q_OBJECT is declared in this source file
// and not in a header.
QTEST_MAIN(AloudTest)
#include "tst_aloud.moc"
