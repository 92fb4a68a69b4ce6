#include "app/startup.h"
#include "data/bibleelement.h"
#include "search/slicedsearch.h"
#include "search/versesearch.h"
#include "referencehits.h"
#include "ui/mainwindow.h"
#include "ui/readertesting.h"
#include "shippedtext.h"
#include "shippedwindow.h"
#include "data/library.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

QRegExp caseless(const QString &pattern)
{
    return QRegExp(pattern, Qt::CaseInsensitive, QRegExp::RegExp);
}

} // namespace

// Searches that QRegExp alone answers run in slices between events. Their
// hits are QRegExp's, a newer search drops an older one, and nothing is left
// behind when the search or the window goes away mid-way.
class SlicedSearchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameHitsInSlices_data();
    void sameHitsInSlices();
    void newerSearchWins_data();
    void newerSearchWins();
    void droppedMidway();
    void partlyIndexed_data();
    void partlyIndexed();
    void windowShowsOnlyTheLatest();
    void windowClosedMidway();
    void keystrokeWhileReadying_data();
    void keystrokeWhileReadying();

private:
    QObject m_Owner;
    QList<BibleElement *> m_Books;
    std::unique_ptr<VerseSearch> m_Search;
};

void SlicedSearchTest::initTestCase()
{
    initResources();
    qRegisterMetaType<QVector<bool>>();
    const QStringList texts = {
        QStringLiteral("In the beginning God created the heaven and the earth."),
        QStringLiteral("And the LORD said, Let there be light."),
        QString(),
        QStringLiteral("All the the people, the the lord"),
        QStringLiteral("Cro\u017F\u017F the river \u00c6gypt"),
        QStringLiteral("A bookkeeper kept books"),
        QStringLiteral("\u00bfQui\u00e9n? \u00c9l, JEHOV\u00c1 \u00e9l"),
        QStringLiteral("Then the lord of the vineyard"),
    };
    auto *chapter = new BibleElement(&m_Owner);
    chapter->setName(QStringLiteral("C 1"));
    for (int i = 0; i < texts.size(); ++i) {
        auto *verse = new BibleElement(&m_Owner);
        verse->setName(QStringLiteral("C 1:%1").arg(i + 1));
        verse->addText(texts.at(i));
        chapter->m_Children.append(verse);
    }
    auto *book = new BibleElement(&m_Owner);
    book->setName(QStringLiteral("C"));
    book->m_Children.append(chapter);
    m_Books.append(book);
    m_Search = std::make_unique<VerseSearch>(m_Books);
}

void SlicedSearchTest::sameHitsInSlices_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("atOnce");

    QTest::newRow("backreference") << "(\\w)\\1" << false;
    QTest::newRow("repeated word") << "\\b(\\w+) \\1\\b" << false;
    QTest::newRow("lookahead") << "the(?= lord)" << false;
    QTest::newRow("negative lookahead") << "th(?!e)" << false;
    QTest::newRow("accented backreference") << "(\u00e9)l.*\\1" << false;
    QTest::newRow("automaton") << "l[aeiou]rd" << true;
    QTest::newRow("plain text") << "the" << true;
    QTest::newRow("invalid") << "(the" << true;
}

// With no time at all per slice, every verse is judged in a turn of its own.
void SlicedSearchTest::sameHitsInSlices()
{
    QFETCH(QString, pattern);
    QFETCH(bool, atOnce);
    SlicedSearch sliced(*m_Search, 0ms);
    QSignalSpy found(&sliced, &SlicedSearch::found);

    QCOMPARE(sliced.start(pattern), atOnce);
    QCOMPARE(found.size(), atOnce ? 1 : 0);
    QTRY_COMPARE(found.size(), 1);
    QVERIFY(!sliced.busy());
    const QVector<bool> hits = found.first().first().value<QVector<bool>>();
    QCOMPARE(hits, referenceHits(m_Books, caseless(pattern)));
    QCOMPARE(hits, m_Search->matches(pattern));
}

void SlicedSearchTest::newerSearchWins_data()
{
    QTest::addColumn<QString>("newer");
    QTest::newRow("a fast one") << "lord";
    QTest::newRow("another slow one") << "(o)\\1";
    QTest::newRow("an invalid one") << "(";
}

void SlicedSearchTest::newerSearchWins()
{
    QFETCH(QString, newer);
    SlicedSearch sliced(*m_Search, 0ms);
    QSignalSpy found(&sliced, &SlicedSearch::found);
    QVERIFY(!sliced.start(QStringLiteral("(\\w)\\1")));
    sliced.start(newer);

    QTRY_VERIFY(!sliced.busy());
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().first().value<QVector<bool>>(), referenceHits(m_Books, caseless(newer)));
    // Another turn of the loop brings nothing from the older search.
    QCoreApplication::processEvents();
    QCOMPARE(found.size(), 1);
}

void SlicedSearchTest::droppedMidway()
{
    auto sliced = std::make_unique<SlicedSearch>(*m_Search, 0ms);
    QSignalSpy found(sliced.get(), &SlicedSearch::found);
    QVERIFY(!sliced->start(QStringLiteral("(\\w)\\1")));
    QCoreApplication::processEvents();
    QVERIFY(sliced->busy());
    sliced.reset();
    QCoreApplication::processEvents();
    QCOMPARE(found.size(), 0);
}

void SlicedSearchTest::partlyIndexed_data()
{
    QTest::addColumn<int>("indexed");
    QTest::newRow("none") << 0;
    QTest::newRow("one verse") << 1;
    QTest::newRow("half") << 4;
    QTest::newRow("all but one") << 7;
    QTest::newRow("all") << 8;
}

// Verses not yet indexed are left to QRegExp, whatever way the pattern takes.
void SlicedSearchTest::partlyIndexed()
{
    QFETCH(int, indexed);
    VerseSearch search(m_Books, VerseSearch::Indexing::Later);
    const QDeadlineTimer past(0);
    for (int i = 0; i < indexed; ++i)
        search.indexSome(past); // a verse a call, the deadline being past
    QCOMPARE(search.indexedVerses(), indexed);
    for (const QString &pattern : {QStringLiteral("the"), QStringLiteral("^and"), QStringLiteral("l[aeiou]rd"),
                                   QStringLiteral("\\b\\w{4}\\b"), QStringLiteral("(\\w)\\1"), QString(),
                                   QStringLiteral("\u00e9l")})
        QVERIFY2(search.matches(pattern) == referenceHits(m_Books, caseless(pattern)), qPrintable(pattern));
}

// The whole text: a slow expression typed, then a fast one at once. The tree
// lists the fast one's hits, and keeps them while the slow one would have run.
void SlicedSearchTest::windowShowsOnlyTheLatest()
{
    const auto window = shippedWindow();
    auto *field = window->findChild<QLineEdit *>(QStringLiteral("search_edit"));
    auto *tree = window->findChild<QTreeWidget *>(QStringLiteral("found_tree"));
    const QString slow = QStringLiteral("(\\w\\w)\\1");
    const QStringList slowHits = hitNames(window->books(), referenceHits(window->books(), caseless(slow)));
    QVERIFY(!slowHits.isEmpty());

    QElapsedTimer alone;
    alone.start();
    field->setText(slow);
    QTRY_COMPARE_WITH_TIMEOUT(verseNames(tree), slowHits, 60000);
    const qint64 slowTakes = alone.elapsed();

    field->setText(QStringLiteral("zzzz"));
    field->setText(slow);
    QVERIFY(verseNames(tree).isEmpty()); // the tree waits for the final hits
    field->setText(QStringLiteral("the"));
    const QStringList fast = hitNames(window->books(), referenceHits(window->books(), caseless(QStringLiteral("the"))));
    QCOMPARE(verseNames(tree), fast);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 3 * slowTakes + 100) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCOMPARE(verseNames(tree).size(), fast.size());
    }
    QCOMPARE(verseNames(tree), fast);
}

void SlicedSearchTest::windowClosedMidway()
{
    auto window = shippedWindow();
    QPointer<QTreeWidget> tree = window->findChild<QTreeWidget *>(QStringLiteral("found_tree"));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    window->findChild<QLineEdit *>(QStringLiteral("search_edit"))->setText(QStringLiteral("(\\w\\w)\\1"));
    QCoreApplication::processEvents();
    QVERIFY(verseNames(tree).isEmpty());
    window.reset();
    QVERIFY(tree.isNull());
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
}

void SlicedSearchTest::keystrokeWhileReadying_data()
{
    QTest::addColumn<int>("turns");
    QTest::addColumn<QString>("pattern");
    // Patterns with hits in the text compiled in, whichever it is.
    const auto &words = shipped::facts.words;
    QTest::newRow("at the first frame") << 0 << QString::fromUtf8(words.wordClass);
    QTest::newRow("a turn later") << 1 << QString::fromUtf8(words.word);
    QTest::newRow("a few books made") << 10 << QString::fromUtf8(words.wordClass);
    QTest::newRow("the index under way") << 70 << QString::fromUtf8(words.wholeWord);
    QTest::newRow("the items under way") << 80 << "(\\w)\\1";
    QTest::newRow("long after") << 400 << QString::fromUtf8(words.alternation);
}

// After the first frame the rest is made a slice per turn of the loop; a key
// at any point of that gets the right hits.
void SlicedSearchTest::keystrokeWhileReadying()
{
    QFETCH(int, turns);
    QFETCH(QString, pattern);
    Library library;
    MainWindow window(library, shipped::index());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (int turn = 0; turn < turns; ++turn)
        QCoreApplication::processEvents();
    window.findChild<QLineEdit *>(QStringLiteral("search_edit"))->setText(pattern);
    auto *tree = window.findChild<QTreeWidget *>(QStringLiteral("found_tree"));
    const QStringList expected = hitNames(window.books(), referenceHits(window.books(), caseless(pattern)));
    QVERIFY(!expected.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(verseNames(tree), expected, 60000);
}

QTEST_MAIN(SlicedSearchTest)
#include "tst_slicedsearch.moc"
