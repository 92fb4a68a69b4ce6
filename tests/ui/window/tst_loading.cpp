#include "app/startup.h"
#include "data/bibleelement.h"
#include "data/library.h"
#include "data/versemarkup.h"
#include "data/loaderfixtures.h"
#include "data/scripture.h"
#include "ui/window/mainwindow.h"
#include "ui/pages/versepage.h"
#include "shippedtext.h"
#include "shippedwindow.h"

#include <QDirIterator>
#include <QHash>
#include <QListWidget>
#include <QResource>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

using namespace loader;

namespace {

// The elements made so far of the text the window shows, which owns them.
int elementsOwned(const MainWindow &window)
{
    return window.shownScripture().findChildren<BibleElement *>(QString(), Qt::FindDirectChildrenOnly).size();
}

// The same of the text a window shows.
QList<BibleElement *> allElements(const MainWindow &window)
{
    return loader::allElements(window.shownScripture());
}

QStringList bookNames(const MainWindow &window)
{
    return loader::bookNames(window.shownScripture());
}

QStringList rows(const MainWindow &window)
{
    QStringList texts;
    const auto *list = window.findChild<QListWidget *>(QStringLiteral("book_box"));
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

int currentRow(const MainWindow &window)
{
    return window.findChild<QListWidget *>(QStringLiteral("book_box"))->currentRow();
}

QTreeWidget *contents(const MainWindow &window)
{
    return window.findChild<QTreeWidget *>(QStringLiteral("contents_list"));
}

// Every element belongs to its text directly and owns no QObject, and the
// text holds no element that the book lists cannot reach.
void checkOwnership(const MainWindow &window)
{
    const QList<BibleElement *> elements = allElements(window);
    const Scripture &text = window.shownScripture();
    for (const BibleElement *element : elements) {
        if (element->parent() != &text || !element->children().isEmpty())
            QFAIL(qPrintable(QStringLiteral("wrong ownership: ") + element->getName()));
    }
    const auto owned = text.findChildren<BibleElement *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(owned.size(), elements.size());
}

} // namespace

// What the window makes of the texts it loads: its book list and tree, when
// it makes each book's chapters and verses, and the elements it owns through
// its library; and the resources it reads them and its pictures from. How
// the data files load is tst_loader's.
class LoadingTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void shippedBooks();
    void laterBooksWaitForTheFirstFrame();
    void bookMadeWhenShown();
    void readAheadLoadsAlike_data();
    void readAheadLoadsAlike();
    void listsTheBooksLoaded_data();
    void listsTheBooksLoaded();
    void noDataFiles_data();
    void noDataFiles();
    void windowDeletesEachElementOnce();
    void resourcesStoredAsTheyAre();

private:
    std::unique_ptr<MainWindow> m_Shipped;
};

void LoadingTest::initTestCase()
{
    initResources();
    m_Shipped = shippedWindow();
}

void LoadingTest::cleanupTestCase()
{
    m_Shipped.reset();
}

void LoadingTest::shippedBooks()
{
    QStringList expected;
    for (int book = 0; book < 66; ++book)
        expected << shipped::book(book);
    QCOMPARE(expected.size(), 66);
    QCOMPARE(bookNames(*m_Shipped), expected);
    QCOMPARE(rows(*m_Shipped), expected);
    QCOMPARE(currentRow(*m_Shipped), 0);
    // Selecting row 0 already listed the first book's chapters.
    QCOMPARE(contents(*m_Shipped)->topLevelItemCount(), m_Shipped->books().first()->m_Children.size());
}

// The first frame needs only the first book's chapters and verses; the rest
// are made in the first idle turn after the window is painted, and the
// texts' markup is read after them.
void LoadingTest::laterBooksWaitForTheFirstFrame()
{
    const int all = allElements(*m_Shipped).size();
    const int genesis = treeSize(m_Shipped->books().first());
    Library library;
    MainWindow window(library, shipped::index());
    QCOMPARE(elementsOwned(window), 66 - 1 + genesis);
    QCOMPARE(contents(window)->topLevelItemCount(), 50);
    // Nor is any text's markup read before it.
    for (int i = 0; i < library.count(); ++i)
        QVERIFY(!library.markup(i).isRead());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(elementsOwned(window), all);
    QCOMPARE(namesAndTexts(window.books()), namesAndTexts(m_Shipped->books()));
    for (int i = 0; i < library.count(); ++i)
        QTRY_VERIFY(library.markup(i).isRead());
}

// A window that is never painted makes a book's chapters and verses when the
// book is chosen, and all of them when its books are read.
void LoadingTest::bookMadeWhenShown()
{
    const int genesis = treeSize(m_Shipped->books().first());
    const int psalm = treeSize(m_Shipped->books().at(18));
    Library library;
    MainWindow window(library, shipped::index());
    window.findChild<QListWidget *>(QStringLiteral("book_box"))->setCurrentRow(18);
    QCOMPARE(contents(window)->topLevelItemCount(), 150);
    QCOMPARE(contents(window)->topLevelItem(149)->child(5)->text(0), shipped::name(QStringLiteral("Psalm 150:6")));
    QCOMPARE(elementsOwned(window), 66 - 2 + genesis + psalm);
    QCOMPARE(namesAndTexts(window.books()), namesAndTexts(m_Shipped->books()));
    QCOMPARE(elementsOwned(window), allElements(*m_Shipped).size());
    checkOwnership(window);
}

void LoadingTest::readAheadLoadsAlike_data()
{
    addReadAheadRows();
}

// Reading ahead on a thread of its own changes nothing that loading makes.
void LoadingTest::readAheadLoadsAlike()
{
    QFETCH(QStringList, files);
    QFETCH(QByteArrayList, contents);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (int i = 0; i < files.size(); ++i)
        QVERIFY(writeFile(dir.filePath(files.at(i)), contents.at(i)));
    const QString folder = files.isEmpty() ? compiledInScriptureFolder(shipped::id()) : dir.path();

    const MainWindow direct(folder);
    Library library(folder);
    library.readSoon(0);
    const MainWindow ahead(library, 0);
    QCOMPARE(namesAndTexts(ahead.books()), namesAndTexts(direct.books()));
    QCOMPARE(rows(ahead), rows(direct));
    QCOMPARE(currentRow(ahead), currentRow(direct));
    QCOMPARE(ahead.findChild<VersePage *>()->title(), direct.findChild<VersePage *>()->title());
    if (files.isEmpty())
        QCOMPARE(rows(ahead).size(), 66);
    checkOwnership(ahead);
}

void LoadingTest::listsTheBooksLoaded_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QByteArrayList>("bytes");

    const auto named = [](const QByteArray &name, int paddingLength) {
        return qCompress(document(bookXml(name, 1, 1) + padding(paddingLength)));
    };
    QTest::newRow("smallest first") << QStringList{"a.dat", "b.dat", "c.dat"}
                                    << QByteArrayList{named("a", 300), named("b", 0), named("c", 900)};
    QTest::newRow("equal sizes, by name")
        << QStringList{"alpha.dat", "Bravo.dat", "gamma.dat"}
        << QByteArrayList{named("alpha", 0), named("Bravo", 0), named("gamma", 0)};
    const QByteArray strays = "<VERSE NUMBER=\"8\" TEXT=\"stray\"/>"
                              "<CHAPTER NUMBER=\"9\"><VERSE NUMBER=\"9\" TEXT=\"stray\"/></CHAPTER>";
    QTest::newRow("each file afresh")
        << QStringList{"first.dat", "second.dat"}
        << QByteArrayList{named("One", 0), qCompress(document(strays + padding(500) + bookXml("Two", 1, 1)))};
    QByteArray broken;
    for (int i = 1; i <= 10; ++i)
        broken += bookXml(QByteArray("Book ") + QByteArray::number(i), 2, 3);
    broken += "</CHAPTER>" + bookXml("Eleven", 1, 1);
    QTest::newRow("XML error") << QStringList{"broken.dat", "later.dat"}
                               << QByteArrayList{qCompress(document(broken)), named("After", 3000)};
    QByteArray damaged = named("Bad", 0);
    damaged[damaged.size() - 1] = char(damaged.at(damaged.size() - 1) ^ 0x5A);
    QTest::newRow("a file that yields nothing") << QStringList{"bad.dat", "good.dat"}
                                                << QByteArrayList{damaged, named("Good", 1500)};
    QTest::newRow("a book without a name")
        << QStringList{"test.dat"}
        << QByteArrayList{qCompress(document(
               "<BOOK><CHAPTER NUMBER=\"1\"><VERSE NUMBER=\"1\" TEXT=\"x\"/></CHAPTER></BOOK>"))};
    QTest::newRow("no books") << QStringList{"test.dat"} << QByteArrayList{qCompress(document(QByteArray()))};
}

// Whatever a folder loads to, the list names every book in order and the
// first is chosen, its chapters in the tree.
void LoadingTest::listsTheBooksLoaded()
{
    QFETCH(QStringList, files);
    QFETCH(QByteArrayList, bytes);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (int i = 0; i < files.size(); ++i)
        QVERIFY(writeFile(dir.filePath(files.at(i)), bytes.at(i)));

    const MainWindow window(dir.path());
    const QStringList names = bookNames(window);
    QCOMPARE(rows(window), names);
    QCOMPARE(currentRow(window), names.isEmpty() ? -1 : 0);
    QCOMPARE(contents(window)->topLevelItemCount(),
             names.isEmpty() ? 0 : window.books().first()->m_Children.size());
}

void LoadingTest::noDataFiles_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("empty folder") << "";
    QTest::newRow("missing folder") << "missing";
}

void LoadingTest::noDataFiles()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    const MainWindow window(dir.filePath(folder));
    QVERIFY(window.books().isEmpty());
    QCOMPARE(rows(window), QStringList());
    QCOMPARE(currentRow(window), -1);
    QCOMPARE(contents(window)->topLevelItemCount(), 0);
}

void LoadingTest::windowDeletesEachElementOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeData(dir.filePath("test.dat"), document(bookXml("A", 3, 4) + bookXml("B", 1, 2))));
    auto *window = new MainWindow(dir.path());
    const QList<BibleElement *> elements = allElements(*window);
    QCOMPARE(elements.size(), 2 + 4 + 3 * 4 + 2);

    QHash<QObject *, int> deaths;
    QObject context;
    for (BibleElement *element : elements)
        connect(element, &QObject::destroyed, &context, [&deaths](QObject *gone) { ++deaths[gone]; });
    delete window;

    QCOMPARE(deaths.size(), elements.size());
    for (BibleElement *element : elements)
        QCOMPARE(deaths.value(element), 1);
}

// The data file carries its own compression, the pictures are already
// compressed and the unpacked book and text are used in place: the resource compiler
// must add no compression of its own.
void LoadingTest::resourcesStoredAsTheyAre()
{
    QStringList files;
    for (const char *folder : {":/data", ":/images", ":/unpacked/data"}) {
        QDirIterator entries(QLatin1String(folder), QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext())
            files << entries.next();
    }
    const QString data = QLatin1Char(':') + shipped::file().mid(2); // ":/data/kjv/kjv.dat"
    QVERIFY(files.contains(data));
    QVERIFY(files.contains(QStringLiteral(":/images/the_book.argb32")));
    QVERIFY(files.contains(QStringLiteral(":/unpacked") + data.mid(1)));
    // Fifteen pictures; a data file, its text and its markup for each text,
    // the word numbers of those that carry them (not the World English
    // Bible), and the dictionaries once for those.
    QVERIFY(files.contains(data.left(data.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("markup")));
    int numbered = 0;
    for (const TextInfo &text : compiledInTexts()) {
        const bool carries = text.id != QLatin1String("web");
        QCOMPARE(files.contains(QStringLiteral(":/data/%1/words").arg(text.id)), carries);
        numbered += carries ? 1 : 0;
    }
    QCOMPARE(files.contains(QStringLiteral(":/data/strongs")), numbered > 0);
    QCOMPARE(files.size(), 15 + 3 * compiledInTexts().size() + numbered + (numbered > 0 ? 1 : 0));
    for (const QString &path : qAsConst(files))
        QVERIFY2(QResource(path).compressionAlgorithm() == QResource::NoCompression, qPrintable(path));
}

QTEST_MAIN(LoadingTest)
#include "tst_loading.moc"
