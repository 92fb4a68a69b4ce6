#include "app/startup.h"
#include "data/library.h"
#include "search/referencehits.h"
#include "ui/window/mainwindow.h"
#include "readertesting.h"
#include "shippedtext.h"
#include "shippedwindow.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

// The window's searches over the whole text, which it runs in slices between
// events (SlicedSearch, tst_slicedsearch): the hits tree shows only the
// latest search's hits, a window closed mid-way leaves nothing behind, and a
// key at any point of readying gets the right hits.
class WindowSearchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowShowsOnlyTheLatest();
    void windowClosedMidway();
    void keystrokeWhileReadying_data();
    void keystrokeWhileReadying();
};

void WindowSearchTest::initTestCase()
{
    initResources();
}

// The whole text: a slow expression typed, then a fast one at once. The tree
// lists the fast one's hits, and keeps them while the slow one would have run.
void WindowSearchTest::windowShowsOnlyTheLatest()
{
    const auto window = shippedWindow();
    auto *field = window->findChild<QLineEdit *>(QStringLiteral("search_edit"));
    auto *tree = window->findChild<QTreeWidget *>(QStringLiteral("found_tree"));
    const QString slow = QStringLiteral("(\\w\\w)\\1");
    const QStringList slowHits = hitNames(window->books(), definedHits(window->books(), slow));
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
    const QStringList fast = hitNames(window->books(), definedHits(window->books(), QStringLiteral("the")));
    QCOMPARE(verseNames(tree), fast);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 3 * slowTakes + 100) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCOMPARE(verseNames(tree).size(), fast.size());
    }
    QCOMPARE(verseNames(tree), fast);
}

void WindowSearchTest::windowClosedMidway()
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

void WindowSearchTest::keystrokeWhileReadying_data()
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
void WindowSearchTest::keystrokeWhileReadying()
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
    const QStringList expected = hitNames(window.books(), definedHits(window.books(), pattern));
    QVERIFY(!expected.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(verseNames(tree), expected, 60000);
}

QTEST_MAIN(WindowSearchTest)
#include "tst_windowsearch.moc"
