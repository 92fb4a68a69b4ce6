/*
 * Drives SlicedSearch over one small chapter of eight verses and checks what it sends through its
 * found signal. When start returns true, the signal has already come; otherwise the work goes on
 * through a WarmUpQueue as the event loop turns, and busy stays true until the hits are out. Each
 * test of this kind makes its own queue with slices of 0 ms, before the search that uses it, so
 * that the queue is destroyed last. They share the books and the VerseSearch from initTestCase,
 * whereas partlyIndexed indexes a VerseSearch of its own step by step.
 */
#include "data/bibleelement.h"
#include "data/warmupqueue.h"
#include "search/slicedsearch.h"
#include "search/versesearch.h"
#include "referencehits.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace std::chrono_literals;

namespace {

// Has the same case rule and syntax as the searches here, which ask for exact letters, so that
// referenceHits can judge them without folding.
QRegExp caseless(const QString &pattern)
{
    return QRegExp(pattern, Qt::CaseInsensitive, QRegExp::RegExp);
}

} // namespace

// Searches that QRegExp alone answers run in slices between events. Their
// hits are QRegExp's, a newer search drops an older one, and nothing is left
// behind when the search goes away mid-way (the window's part: tst_windowsearch).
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

private:
    // Parent of each element built below. It is declared before m_Search and so outlives it.
    QObject m_Owner;
    QList<BibleElement *> m_Books;
    std::unique_ptr<VerseSearch> m_Search;
};

void SlicedSearchTest::initTestCase()
{
    // QSignalSpy stores the signal's argument as a QVariant, for which the vector type must be
    // known at run time.
    qRegisterMetaType<QVector<bool>>();
    // The third verse is empty but still takes a flag. The row counts in partlyIndexed_data, from
    // 0 to 8, rest on there being eight verses.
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
    // Finds the first verse by the end of "earth", while the second has "th" only in "the" and
    // "there", each followed by an e.
    QTest::newRow("negative lookahead") << "th(?!e)" << false;
    QTest::newRow("accented backreference") << "(\u00e9)l.*\\1" << false;
    QTest::newRow("automaton") << "l[aeiou]rd" << true;
    QTest::newRow("plain text") << "the" << true;
    QTest::newRow("invalid") << "(the" << true;
}

// With no time at all per slice, every verse is judged in a turn of its own;
// the search is urgent, so the queue runs it unstarted.
void SlicedSearchTest::sameHitsInSlices()
{
    QFETCH(QString, pattern);
    QFETCH(bool, atOnce);
    WarmUpQueue queue(0ms);
    SlicedSearch sliced(*m_Search, queue);
    QSignalSpy found(&sliced, &SlicedSearch::found);

    QCOMPARE(sliced.start(SearchPattern(pattern, {true, false})), atOnce);
    // For a pattern answered at once the signal has to come during start itself; for the others
    // nothing may arrive before the event loop has turned.
    QCOMPARE(found.size(), atOnce ? 1 : 0);
    QTRY_COMPARE(found.size(), 1);
    QVERIFY(!sliced.busy());
    const QVector<bool> hits = found.first().first().value<QVector<bool>>();
    QCOMPARE(hits, referenceHits(m_Books, caseless(pattern)));
    // The same search asked in one go must agree, so cutting the work into slices changes no hit.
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
    WarmUpQueue queue(0ms);
    SlicedSearch sliced(*m_Search, queue);
    QSignalSpy found(&sliced, &SlicedSearch::found);
    // The older search must still be waiting at this point, or there would be nothing for the
    // newer one to drop.
    QVERIFY(!sliced.start(SearchPattern(QStringLiteral("(\\w)\\1"), {true, false})));
    // The result is not checked because it depends on the row: the fast and the invalid pattern
    // are answered at once, the back reference is not.
    sliced.start(SearchPattern(newer, {true, false}));

    QTRY_VERIFY(!sliced.busy());
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().first().value<QVector<bool>>(), referenceHits(m_Books, caseless(newer)));
    // Another turn of the loop brings nothing from the older search.
    QCoreApplication::processEvents();
    QCOMPARE(found.size(), 1);
}

void SlicedSearchTest::droppedMidway()
{
    WarmUpQueue queue(0ms);
    // Held by a pointer so that the search can be destroyed in the middle of its work, with the
    // queue still alive.
    auto sliced = std::make_unique<SlicedSearch>(*m_Search, queue);
    QSignalSpy found(sliced.get(), &SlicedSearch::found);
    QVERIFY(!sliced->start(SearchPattern(QStringLiteral("(\\w)\\1"), {true, false})));
    QCoreApplication::processEvents();
    // Proves that the search has not finished in that one round of events, so the reset below
    // really comes mid-way.
    QVERIFY(sliced->busy());
    sliced.reset();
    // A turn still queued for the destroyed search would run now. The spy can be read after its
    // sender is gone.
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
    // Makes sure that each call took exactly one verse, as the rows assume.
    QCOMPARE(search.indexedVerses(), indexed);
    // The patterns cover plain text, an anchor, expressions, a back reference, the empty pattern
    // and an accented letter. They are no rows of their own, so the message names the one that
    // failed.
    for (const QString &pattern : {QStringLiteral("the"), QStringLiteral("^and"), QStringLiteral("l[aeiou]rd"),
                                   QStringLiteral("\\b\\w{4}\\b"), QStringLiteral("(\\w)\\1"), QString(),
                                   QStringLiteral("\u00e9l")})
        QVERIFY2(search.matches(pattern) == referenceHits(m_Books, caseless(pattern)), qPrintable(pattern));
}

QTEST_MAIN(SlicedSearchTest)
#include "tst_slicedsearch.moc"
