/*
 * Writes small data files into temporary folders, loads them through Library and Scripture, and
 * compares the resulting element trees with expected names and texts. The shipped text is loaded
 * once before the first test and shared by the tests on it, while the others build their own
 * library. A book list and a whole tree are different states here: books() shows what is listed so
 * far, and allBooks() makes the chapters and verses too. Names must therefore be taken from
 * books() before anything calls allBooks(), outline() or checkOwnership(). Loaded fixes that order
 * for the folder tests.
 */
#include "data/bibleelement.h"
#include "data/elementbuilder.h"
#include "data/library.h"
#include "data/scripture.h"
#include "data/scripturefile.h"
#include "data/scriptureparser.h"
#include "data/scripturereader.h"
#include "loaderfixtures.h"
#include "shippedtext.h"

#include <QHash>
#include <QPointer>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <future>
#include <memory>

using namespace loader;

namespace {

// One line per element: "book", "book/chapter", "book/chapter/verse".
QStringList outline(const Scripture &text)
{
    // Verse names already contain the chapter's name and chapter names the book's, so a path
    // repeats them: book A, chapter 1, verse 1 gives "A/A 1/A 1:1". Reading allBooks() makes
    // whatever was not yet made of the text.
    QStringList lines;
    for (const BibleElement *book : text.allBooks()) {
        lines << book->getName();
        for (const BibleElement *chapter : book->m_Children) {
            const QString path = book->getName() + '/' + chapter->getName();
            lines << path;
            for (const BibleElement *verse : chapter->m_Children)
                lines << path + '/' + verse->getName();
        }
    }
    return lines;
}

// The elements made so far of a text, which owns them.
int elementsOwned(const Scripture &text)
{
    // Counts through QObject parentage and not through the book lists, so that asking how much is
    // made does not itself make more. Direct children suffice because elements are parented to the
    // text and not to each other.
    return text.findChildren<BibleElement *>(QString(), Qt::FindDirectChildrenOnly).size();
}

// The names a book list shows: those of the books as first listed, before
// any book's chapters and verses are made.
QStringList listedNames(const Scripture &text)
{
    // Uses books(), since allBooks() would fill the text and destroy the state this is meant to
    // observe.
    QStringList names;
    for (const BibleElement *book : text.books())
        names << book->getName();
    return names;
}

// A folder's one text, read as a library reads it, and its books' names as a
// book list shows them: taken before anything else is made of the books.
struct Loaded
{
    // Members are initialised in the order they are declared: the library first, then the
    // reference into it, then the names. By the time a test holds a Loaded, the early names are
    // already saved and allBooks() can be called freely.
    explicit Loaded(const QString &folder)
        : library(folder)
        , text(library.text(0))
        , listed(listedNames(text))
    {
    }

    // Must stay above the reference, which points at a text this library owns, and above the names
    // read through it.
    Library library;
    Scripture &text;
    const QStringList listed;
};

// The books of one data file added after those loaded before, as a text
// reads each of its files; the name of its last book, empty after an XML
// error, null when the file has no text.
QString readInto(Scripture &text, const QString &path)
{
    // Bypasses the library's folder scan, so a test can see the value add() returns for a single
    // file.
    return text.add(readScripture(path));
}

// Every element belongs to its text directly and owns no QObject, and the
// text holds no element that the book lists cannot reach.
void checkOwnership(const Scripture &text)
{
    // Has to come before the children are counted: allElements() goes through allBooks(), which
    // makes the rest of the tree. Counted first, a partly filled text would own fewer elements
    // than the lists reach.
    const QList<BibleElement *> elements = allElements(text);
    for (const BibleElement *element : elements) {
        // QFAIL and QCOMPARE return from this helper alone, not from the test that called it. The
        // test is marked as failed but runs on, so calls to this helper stand last in their tests.
        if (element->parent() != &text || !element->children().isEmpty())
            QFAIL(qPrintable(QStringLiteral("wrong ownership: ") + element->getName()));
    }
    // The loop above shows that each reachable element is a child of the text; equal counts then
    // show that no further child was left outside the lists.
    const auto owned = text.findChildren<BibleElement *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(owned.size(), elements.size());
}

} // namespace

// QtTest runs the private slots in the order declared, and takes the rows for a test from the slot
// of the same name ending in _data. A new test must be declared here to run at all.
class LoaderTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void shippedBooks();
    void shippedChaptersAndVerses();
    void shippedOwnership();
    void shippedFrame();
    void shippedAsTheGeneralReaderReadsIt();
    void booksMadeWhenNeeded();
    void loadOrder_data();
    void loadOrder();
    void eachFileStartsAfresh();
    void readAheadLoadsAlike_data();
    void readAheadLoadsAlike();
    void readAheadWaitsForItsCue();
    void structure_data();
    void structure();
    void verseText_data();
    void verseText();
    void xmlErrorKeepsEarlierBooks();
    void fileYieldsNothing_data();
    void fileYieldsNothing();
    void nulEndsText_data();
    void nulEndsText();
    void returnValue_data();
    void returnValue();
    void fileNames_data();
    void fileNames();
    void noDataFiles_data();
    void noDataFiles();
    void textDeletesEachElementOnce();
    void elementDeletesNoChildren();
    void freshElement();

private:
    // Owns the shipped text for the whole run. The pointer below it is valid from initTestCase()
    // to cleanupTestCase().
    std::unique_ptr<Library> m_Library;
    Scripture *m_Shipped = nullptr;
    QStringList m_ShippedListed;
};

void LoaderTest::initTestCase()
{
    // A failure in initTestCase() keeps QtTest from running the tests, so none of them meets a
    // null m_Shipped.
    QVERIFY(shipped::index() >= 0);
    m_Library = std::make_unique<Library>();
    m_Shipped = &m_Library->text(shipped::index());
    // Saved now because the first test that calls allBooks() fills the shared text for good, and
    // the early list could not be observed afterwards.
    m_ShippedListed = listedNames(*m_Shipped);
}

void LoaderTest::cleanupTestCase()
{
    // Takes the shipped text with it, which leaves m_Shipped dangling; no test runs after this
    // point.
    m_Library.reset();
}

void LoaderTest::shippedBooks()
{
    QStringList expected;
    for (int book = 0; book < 66; ++book)
        expected << shipped::book(book);
    QCOMPARE(expected.size(), 66);
    QCOMPARE(bookNames(*m_Shipped), expected);
    // Compares the names saved before the text was filled, so filling is shown to neither add,
    // drop nor rename a book.
    QCOMPARE(m_ShippedListed, expected);
}

void LoaderTest::shippedChaptersAndVerses()
{
    int chapters = 0;
    int verses = 0;
    for (const BibleElement *book : m_Shipped->allBooks()) {
        for (const BibleElement *chapter : book->m_Children) {
            ++chapters;
            // The separator is part of the prefix, here and for verses below. Without the colon,
            // verse "Genesis 10:1" would pass as belonging to "Genesis 1".
            QVERIFY2(chapter->getName().startsWith(book->getName() + ' '), qPrintable(chapter->getName()));
            for (const BibleElement *verse : chapter->m_Children) {
                ++verses;
                QVERIFY2(verse->getName().startsWith(chapter->getName() + ':'), qPrintable(verse->getName()));
                QVERIFY2(!verse->getText(0).isEmpty(), qPrintable(verse->getName()));
                QVERIFY(verse->m_Children.isEmpty());
            }
        }
    }
    // The chapter count is the same for whichever text is shipped, while the verse count comes
    // from the facts about that text.
    QCOMPARE(chapters, 1189);
    QCOMPARE(verses, shipped::facts.verses);

    // The totals would not notice a shift in order, so the first and last verses are pinned down
    // by name as well.
    const BibleElement *genesis1 = m_Shipped->allBooks().first()->m_Children.first();
    QCOMPARE(genesis1->getName(), shipped::name(QStringLiteral("Genesis 1")));
    QCOMPARE(genesis1->m_Children.first()->getName(), shipped::name(QStringLiteral("Genesis 1:1")));
    QCOMPARE(genesis1->m_Children.first()->getText(0), shipped::genesis(1, 1));
    const BibleElement *lastChapter = m_Shipped->allBooks().last()->m_Children.last();
    QCOMPARE(lastChapter->m_Children.last()->getName(), shipped::name(QStringLiteral("Revelation 22:21")));
}

void LoaderTest::shippedOwnership()
{
    checkOwnership(*m_Shipped);
}

void LoaderTest::shippedFrame()
{
    // The markup and word numbers beside it are no data files: their names
    // have no ".dat". The World English Bible carries no word numbers.
    QStringList files{shipped::id() + QStringLiteral(".dat"), QStringLiteral("markup")};
    if (shipped::id() != QLatin1String("web"))
        files << QStringLiteral("words");
    // QCOMPARE compares the lists item by item, so the expected names are put in the name order
    // that entryList() gives.
    files.sort();
    QCOMPARE(QDir(compiledInScriptureFolder(shipped::id())).entryList(), files);
    QFile file(shipped::file());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Ensures that the four bytes read as a number below exist, with some compressed data after
    // them.
    QVERIFY(bytes.size() > 4);
    const QByteArray xml = qUncompress(bytes);
    QVERIFY(!xml.isEmpty());
    // qCompress() puts the uncompressed length in front of the zlib stream, high byte first: a
    // text of 256 bytes starts with 00 00 01 00.
    QCOMPARE(qFromBigEndian<quint32>(bytes.constData()), quint32(xml.size()));
    // Trimming drops the newline at the end of the constant, so the kind of line break after the
    // declaration does not matter.
    QVERIFY(xml.startsWith(plainDeclaration.trimmed()));
    // The loader stops at a NUL, as nulEndsText() shows, so one in here would cut the shipped text
    // short.
    QVERIFY(!xml.contains('\0'));
}

// The fast path gives every element the name and text that the general XML
// reader gives.
void LoaderTest::shippedAsTheGeneralReaderReadsIt()
{
    const QByteArray xml = readScriptureBytes(shipped::file());
    const ScriptureTags general = readTagsWithXmlReader(QString::fromUtf8(xml));
    QVERIFY(!general.error);
    // Parent of the elements built for comparison. It deletes them when the test ends, apart from
    // those of the shared text.
    QObject owner;
    QList<BibleElement *> books;
    addElements(&owner, books, general.tags);
    QCOMPARE(namesAndTexts(m_Shipped->allBooks()), namesAndTexts(books));
}

// A text lists its books at once, and makes a book's chapters and verses when
// the book is filled, the first book's still to make at fillNext(), and all of
// them when its books are read.
void LoaderTest::booksMadeWhenNeeded()
{
    // Sizes come from the shared text, which allBooks() fills completely; the fresh library below
    // starts with nothing but its books.
    const int genesis = treeSize(m_Shipped->allBooks().first());
    const int psalm = treeSize(m_Shipped->allBooks().at(18));
    Library library;
    Scripture &text = library.text(shipped::index());
    // One element for each book, and no chapter or verse yet.
    QCOMPARE(elementsOwned(text), 66);
    QVERIFY(!text.isMade());
    // Filling a book in the middle shows that books can be made in any order, not just from the
    // front.
    text.fill(18);
    QCOMPARE(text.books().at(18)->m_Children.size(), 150);
    QCOMPARE(text.books().at(18)->m_Children.at(149)->m_Children.at(5)->getName(),
             shipped::name(QStringLiteral("Psalm 150:6")));
    // treeSize() counts the book itself, which is already among the 66, so one is taken off. A
    // book of one chapter with two verses has size 4 but adds 3 elements.
    QCOMPARE(elementsOwned(text), 66 - 1 + psalm);
    // Makes the first book that is still unfilled, Genesis, and returns false because others
    // remain. Once nothing is left it returns true, as checked further down.
    QVERIFY(!text.fillNext());
    QCOMPARE(elementsOwned(text), 66 - 2 + psalm + genesis);
    QCOMPARE(namesAndTexts(text.allBooks()), namesAndTexts(m_Shipped->allBooks()));
    QVERIFY(text.isMade());
    QVERIFY(text.fillNext());
    // The total must match the shared text exactly, which shows that the books filled early were
    // not made a second time by allBooks().
    QCOMPARE(elementsOwned(text), allElements(*m_Shipped).size());
    checkOwnership(text);
}

void LoaderTest::loadOrder_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QList<int>>("paddings");
    QTest::addColumn<QStringList>("expected");

    // The paddings make b.dat the smallest file and c.dat the largest, so the books must come as
    // b, a, c and not in the order of their names.
    QTest::newRow("smallest first") << QStringList{"a.dat", "b.dat", "c.dat"}
                                    << QList<int>{300, 0, 900} << QStringList{"b", "a", "c"};
    // Neither ascending nor case-blind: 'g' > 'a' > 'B'.
    QTest::newRow("equal sizes, descending case-sensitive name")
        << QStringList{"alpha.dat", "Bravo.dat", "gamma.dat"} << QList<int>{0, 0, 0}
        << QStringList{"gamma", "alpha", "Bravo"};
}

void LoaderTest::loadOrder()
{
    QFETCH(QStringList, files);
    QFETCH(QList<int>, paddings);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QList<qint64> sizes;
    for (int i = 0; i < files.size(); ++i) {
        const QString path = dir.filePath(files.at(i));
        // Names the book after its file, alpha.dat giving book "alpha", so the order of the books
        // reveals the order of the files.
        const QByteArray name = QFileInfo(path).baseName().toUtf8();
        QVERIFY(writeData(path, document(bookXml(name, 1, 1) + padding(paddings.at(i)))));
        sizes << QFileInfo(path).size();
    }
    // The fixture only means something if the file sizes follow the paddings.
    for (int i = 0; i < files.size(); ++i) {
        for (int j = 0; j < files.size(); ++j) {
            QCOMPARE(paddings.at(i) < paddings.at(j), sizes.at(i) < sizes.at(j));
            // Equality matters as much as order: the names decide only between files of equal
            // size, so a difference of one byte would keep the second row from testing them. Its
            // names are of equal length for the same reason.
            QCOMPARE(paddings.at(i) == paddings.at(j), sizes.at(i) == sizes.at(j));
        }
    }

    const Loaded loaded(dir.path());
    QCOMPARE(bookNames(loaded.text), expected);
    QCOMPARE(loaded.listed, expected);
}

void LoaderTest::eachFileStartsAfresh()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeData(dir.filePath("first.dat"), document(bookXml("One", 1, 1))));
    // A verse and a chapter that come before any book of their own file. If the reader remembered
    // the last chapter of first.dat, verse 8 would turn up as "One 1:8".
    const QByteArray strays = "<VERSE NUMBER=\"8\" TEXT=\"stray\"/>"
                              "<CHAPTER NUMBER=\"9\"><VERSE NUMBER=\"9\" TEXT=\"stray\"/></CHAPTER>";
    // The padding makes this the larger file, so it is read second, when there is an earlier
    // chapter the strays could wrongly join.
    QVERIFY(writeData(dir.filePath("second.dat"),
                      document(strays + padding(500) + bookXml("Two", 1, 1))));
    QVERIFY(QFileInfo(dir.filePath("first.dat")).size() < QFileInfo(dir.filePath("second.dat")).size());

    const Loaded loaded(dir.path());
    QCOMPARE(outline(loaded.text), outlineOf("One", 1, 1) + outlineOf("Two", 1, 1));
    QCOMPARE(loaded.listed, QStringList({"One", "Two"}));
    checkOwnership(loaded.text);
}

void LoaderTest::readAheadLoadsAlike_data()
{
    addReadAheadRows();
}

// Reading ahead on a thread of its own changes nothing that loading makes.
void LoaderTest::readAheadLoadsAlike()
{
    QFETCH(QStringList, files);
    QFETCH(QByteArrayList, contents);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (int i = 0; i < files.size(); ++i)
        QVERIFY(writeFile(dir.filePath(files.at(i)), contents.at(i)));
    // The row without files stands for the compiled-in text; the other rows use the folder just
    // written.
    const QString folder = files.isEmpty() ? compiledInScriptureFolder(shipped::id()) : dir.path();

    // Reads the same folder without readSoon() and serves as the reference for the second library.
    const Loaded direct(folder);
    Library library(folder);
    // Has to be called before text(0), which would otherwise load the text itself and leave
    // nothing to read ahead.
    library.readSoon(0);
    const Scripture &ahead = library.text(0);
    const QStringList aheadListed = listedNames(ahead);
    QCOMPARE(namesAndTexts(ahead.allBooks()), namesAndTexts(direct.text.allBooks()));
    QCOMPARE(aheadListed, direct.listed);
    QCOMPARE(ahead.title(), direct.text.title());
    // Two empty texts would also compare equal, so the full count is required where it is known.
    if (files.isEmpty())
        QCOMPARE(aheadListed.size(), 66);
    checkOwnership(ahead);
}

// Start-up has the reader wait for other work on the second core; until then
// it has not even listed the folder.
void LoaderTest::readAheadWaitsForItsCue()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    std::promise<void> cue;
    Library library(dir.path());
    // The shared future holds the reader back until the promise is set. The file is written in
    // between, so a reader that had listed the folder at once would have found it empty.
    library.readSoon(0, cue.get_future().share());
    const bool written = writeData(dir.filePath(QStringLiteral("late.dat")), document(bookXml("Late", 1, 1)));
    cue.set_value(); // before any check can return, or the reader would wait for ever
    QVERIFY(written);
    QCOMPARE(listedNames(library.text(0)), QStringList{"Late"});
}

void LoaderTest::structure_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("expected");

    // Opening book B does not end chapter "A 1". Verse 2 comes before B has a chapter, so it
    // becomes "A 1:2", and B starts with its own chapter 1.
    QTest::newRow("verse after a new book joins the last chapter")
        << QByteArray(bookXml("A", 1, 1)
                      + "<BOOK NAME=\"B\"><VERSE NUMBER=\"2\" TEXT=\"b\"/>"
                        "<CHAPTER NUMBER=\"1\"><VERSE NUMBER=\"1\" TEXT=\"c\"/></CHAPTER></BOOK>")
        << QStringList{"A", "A/A 1", "A/A 1/A 1:1", "A/A 1/A 1:2", "B", "B/B 1", "B/B 1/B 1:1"};
    // Chapter 2 stays ahead of chapter 1, and both verses numbered 3 are kept: nothing is sorted,
    // merged or renumbered.
    QTest::newRow("numbers kept as given, in document order")
        << QByteArray("<BOOK NAME=\"A\"><CHAPTER NUMBER=\"2\">"
                      "<VERSE NUMBER=\"1\" TEXT=\"a\"/><VERSE NUMBER=\"3\" TEXT=\"b\"/>"
                      "<VERSE NUMBER=\"3\" TEXT=\"c\"/></CHAPTER>"
                      "<CHAPTER NUMBER=\"1\"><VERSE NUMBER=\"7\" TEXT=\"d\"/></CHAPTER></BOOK>")
        << QStringList{"A", "A/A 2", "A/A 2/A 2:1", "A/A 2/A 2:3", "A/A 2/A 2:3",
                       "A/A 1", "A/A 1/A 1:7"};
    // Leading zeros, letters and spaces survive because numbers are joined into names as strings:
    // "A 007" and " 2a " give "A 007: 2a ".
    QTest::newRow("numbers are text")
        << QByteArray("<BOOK NAME=\"A\"><CHAPTER NUMBER=\"007\">"
                      "<VERSE NUMBER=\" 2a \" TEXT=\"a\"/></CHAPTER></BOOK>")
        << QStringList{"A", "A/A 007", "A/A 007/A 007: 2a "};
    // Tag names are case-sensitive, so the lower-case ones are passed over like unknown tags.
    // Inner, its chapter 1 and verse 1 remain, although they sit inside skipped tags.
    QTest::newRow("lower-case names")
        << QByteArray("<book NAME=\"Outer\"><BOOK NAME=\"Inner\"><chapter NUMBER=\"9\">"
                      "<CHAPTER NUMBER=\"1\"><verse NUMBER=\"8\" TEXT=\"x\"/>"
                      "<VERSE NUMBER=\"1\" TEXT=\"y\"/></CHAPTER></chapter></BOOK></book>")
        << outlineOf("Inner", 1, 1);
    // Attribute names are case-sensitive too, so all three count as absent. The separators still
    // go in: the chapter is named " " and the verse " :", which makes the last path "/ / :".
    QTest::newRow("lower-case attribute names")
        << QByteArray("<BOOK name=\"A\"><CHAPTER number=\"1\">"
                      "<VERSE number=\"1\" TEXT=\"x\"/></CHAPTER></BOOK>")
        << QStringList{"", "/ ", "/ / :"};
    QTest::newRow("missing NAME")
        << QByteArray("<BOOK><CHAPTER NUMBER=\"1\"><VERSE NUMBER=\"1\" TEXT=\"x\"/></CHAPTER></BOOK>")
        << QStringList{"", "/ 1", "/ 1/ 1:1"};
    QTest::newRow("missing NUMBER")
        << QByteArray("<BOOK NAME=\"A\"><CHAPTER><VERSE TEXT=\"x\"/></CHAPTER></BOOK>")
        << QStringList{"A", "A/A ", "A/A /A :"};
    // The first verse is dropped because no chapter exists yet. The second joins chapter 1
    // although that tag is already closed and the verse sits inside NOTE.
    QTest::newRow("order of start tags, not nesting")
        << QByteArray("<INTRO><VERSE NUMBER=\"0\" TEXT=\"x\"/></INTRO><!-- note --><?pi data?>"
                      "<BOOK NAME=\"A\"><TITLE>words</TITLE><CHAPTER NUMBER=\"1\"/>"
                      "<NOTE><VERSE NUMBER=\"1\" TEXT=\"y\"/></NOTE></BOOK>")
        << outlineOf("A", 1, 1);
    QTest::newRow("no books") << QByteArray() << QStringList();
}

void LoaderTest::structure()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeData(dir.filePath("test.dat"), document(body)));

    const Loaded loaded(dir.path());
    QCOMPARE(outline(loaded.text), expected);
    // Holds the early names against those after filling, which covers rows with empty names and
    // with no books as well.
    QCOMPARE(loaded.listed, bookNames(loaded.text));
    checkOwnership(loaded.text);
}

void LoaderTest::verseText_data()
{
    QTest::addColumn<QByteArray>("declaration");
    QTest::addColumn<QByteArray>("attribute");
    QTest::addColumn<QString>("text");

    const QByteArray latin1("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n");
    // Character references keep their line breaks, whereas XML turns a literal newline in an
    // attribute into a space, as the next row expects.
    QTest::newRow("line break") << plainDeclaration << QByteArray(" TEXT=\"one&#13;&#10;two\"")
                                << "one\r\ntwo";
    QTest::newRow("literal line break") << plainDeclaration << QByteArray(" TEXT=\"one\ntwo\"")
                                        << "one two";
    QTest::newRow("escapes") << plainDeclaration
                             << QByteArray(" TEXT=\"&quot;a&amp;b&lt;c&gt;&apos;\"")
                             << "\"a&b<c>'";
    QTest::newRow("beyond ASCII") << plainDeclaration
                                  << QByteArray(" TEXT=\"\xE2\x80\x9C\xC3\xA9\xE2\x80\x94\"")
                                  << QString::fromUtf8("\xE2\x80\x9C\xC3\xA9\xE2\x80\x94");
    // The bytes C3 A9 are one character in UTF-8 but would be two in the declared Latin-1, so the
    // expected text shows that the declaration is ignored.
    QTest::newRow("UTF-8 whatever the declaration") << latin1 << QByteArray(" TEXT=\"\xC3\xA9\"")
                                                    << QString::fromUtf8("\xC3\xA9");
    // A verse without TEXT is still made. The comparison treats null and empty strings as equal,
    // so this row does not say which of them getText() gives.
    QTest::newRow("missing TEXT") << plainDeclaration << QByteArray() << "";
}

void LoaderTest::verseText()
{
    QFETCH(QByteArray, declaration);
    QFETCH(QByteArray, attribute);
    QFETCH(QString, text);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray body = "<BOOK NAME=\"A\"><CHAPTER NUMBER=\"1\"><VERSE NUMBER=\"1\""
                            + attribute + "/></CHAPTER></BOOK>";
    QVERIFY(writeData(dir.filePath("test.dat"), document(body, declaration)));

    const Loaded loaded(dir.path());
    // Checks the tree before the text, so that the three first() calls below find something to
    // return.
    QCOMPARE(outline(loaded.text), outlineOf("A", 1, 1));
    QCOMPARE(loaded.text.allBooks().first()->m_Children.first()->m_Children.first()->getText(0), text);
}

void LoaderTest::xmlErrorKeepsEarlierBooks()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QByteArray broken;
    QStringList expected;
    // Each book adds nine lines to the expected outline, one for the book, two for chapters and
    // six for verses, so ninety lines must survive the error.
    for (int i = 1; i <= 10; ++i) {
        const QString name = QStringLiteral("Book %1").arg(i);
        broken += bookXml(name.toUtf8(), 2, 3);
        expected << outlineOf(name, 2, 3);
    }
    // A stray end tag, then a book that must not be read.
    broken += "</CHAPTER>" + bookXml("Eleven", 1, 1);
    QVERIFY(writeData(dir.filePath("broken.dat"), document(broken)));
    // The large padding puts this file after the broken one. Its book then shows that an error
    // ends the reading of its own file and not of the folder.
    QVERIFY(writeData(dir.filePath("later.dat"), document(bookXml("After", 1, 1) + padding(3000))));
    QVERIFY(QFileInfo(dir.filePath("broken.dat")).size() < QFileInfo(dir.filePath("later.dat")).size());

    const Loaded loaded(dir.path());
    expected << outlineOf("After", 1, 1);
    QCOMPARE(outline(loaded.text), expected);
    QCOMPARE(loaded.listed, bookNames(loaded.text));
    // Ten books from before the error and one from the later file; "Eleven" must not be among
    // them.
    QCOMPARE(loaded.listed.size(), 11);
    checkOwnership(loaded.text);
}

void LoaderTest::fileYieldsNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("exists");

    const QByteArray xml = document(bookXml("Bad", 1, 1));
    const QByteArray packed = qCompress(xml);
    QByteArray damaged = packed;
    // The stream ends with its checksum, so this leaves the compressed data whole. XOR with a
    // value other than zero is certain to change the byte.
    damaged[damaged.size() - 1] = char(damaged.at(damaged.size() - 1) ^ 0x5A);

    QTest::newRow("empty text") << qCompress(QByteArray()) << true;
    QTest::newRow("plain XML") << xml << true;
    QTest::newRow("damaged checksum") << damaged << true;
    // Cuts off the four checksum bytes and the last eight bytes of compressed data before them.
    QTest::newRow("truncated stream") << packed.left(packed.size() - 12) << true;
    // The NUL ends the text before its first character, so the sound XML behind it is not read.
    QTest::newRow("NUL first") << qCompress(QByteArray(1, '\0') + xml) << true;
    QTest::newRow("empty file") << QByteArray() << true;
    QTest::newRow("missing file") << QByteArray() << false;
}

void LoaderTest::fileYieldsNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, exists);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString bad = dir.filePath("bad.dat");
    // The row for an absent file skips the writing; an empty file is a separate row because it can
    // be opened.
    if (exists)
        QVERIFY(writeFile(bad, bytes));
    QVERIFY(writeData(dir.filePath("good.dat"), document(bookXml("Good", 1, 1) + padding(1500))));
    // The useless file has to be read first, to show that it does not keep the good one from
    // loading. An absent file has size 0 here.
    QVERIFY(QFileInfo(bad).size() < QFileInfo(dir.filePath("good.dat")).size());

    Loaded loaded(dir.path());
    QCOMPARE(outline(loaded.text), outlineOf("Good", 1, 1));
    QCOMPARE(loaded.listed, QStringList("Good"));

    // Reads the file once more on its own, because the outline cannot tell a null result from an
    // empty one. Null means the file gave no text at all.
    const QString result = readInto(loaded.text, bad);
    QVERIFY(result.isNull());
    QCOMPARE(listedNames(loaded.text).size(), 1);
    QCOMPARE(loaded.text.allBooks().size(), 1);
}

void LoaderTest::nulEndsText_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("expected");

    // Built by length, since a QByteArray made from the literal "\0" would stop at the NUL and be
    // empty.
    const QByteArray nul(1, '\0');
    const QByteArray kept = bookXml("Kept", 1, 1);
    // What stands before the NUL is a complete document, so reading succeeds and returns the last
    // book's name.
    QTest::newRow("after the document") << document(kept) + nul + "<BOOK NAME=\"Lost\">"
                                        << "Kept" << outlineOf("Kept", 1, 1);
    // The NUL cuts the document off before its closing BIBLE tag. That is an XML error, so the
    // result is empty, yet the book already read is kept.
    QTest::newRow("between books") << document(kept + nul + bookXml("Lost", 1, 1))
                                   << "" << outlineOf("Kept", 1, 1);
    // The tag of verse 2 is cut in the middle of its text and yields no verse, not one with half a
    // text. Verse 1 was complete and stays.
    QTest::newRow("inside a verse text")
        << document("<BOOK NAME=\"Kept\"><CHAPTER NUMBER=\"1\"><VERSE NUMBER=\"1\" TEXT=\"a\"/>"
                    "<VERSE NUMBER=\"2\" TEXT=\"b" + nul + "c\"/></CHAPTER></BOOK>")
        << "" << outlineOf("Kept", 1, 1);
}

void LoaderTest::nulEndsText()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, result);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("nul.dat");
    QVERIFY(writeData(path, xml));

    // This folder does not exist, so the text starts without books and whatever it holds later
    // came from readInto().
    Loaded loaded(dir.filePath("none"));
    const QString returned = readInto(loaded.text, path);
    const QStringList listed = listedNames(loaded.text);
    QCOMPARE(returned, result);
    // QCOMPARE takes null and empty strings as equal, so null is ruled out separately: the file
    // did have text.
    QVERIFY(!returned.isNull());
    QCOMPARE(outline(loaded.text), expected);
    QCOMPARE(listed, bookNames(loaded.text));
}

void LoaderTest::returnValue_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QStringList>("added");

    // The last book has no chapters and is closed in its own tag, yet it is added and its name
    // returned.
    QTest::newRow("name of the last book")
        << document(bookXml("First", 1, 1) + "<BOOK NAME=\"Second\"/>") << "Second"
        << QStringList{"First", "Second"};
    QTest::newRow("no book") << document("<INTRO/>") << "" << QStringList();
    QTest::newRow("XML error after a book") << document(bookXml("First", 1, 1) + "</CHAPTER>")
                                            << "" << QStringList("First");
    // The quote after NAME is never closed, so the start tag does not complete and no book comes
    // of it.
    QTest::newRow("XML error before any book") << document("<BOOK NAME=\"First>") << ""
                                               << QStringList();
}

// The text already holds a book, its chapters and verses made as when it is
// shown, so "no book in this file" is told apart from "no book at all".
void LoaderTest::returnValue()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, result);
    QFETCH(QStringList, added);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The earlier book lies in a folder of its own, so the library does not pick up file.dat
    // before readInto() does.
    QVERIFY(QDir(dir.path()).mkdir("data"));
    QVERIFY(writeData(dir.filePath("data/earlier.dat"), document(bookXml("Earlier", 1, 1))));
    QVERIFY(writeData(dir.filePath("file.dat"), xml));

    Loaded loaded(dir.filePath("data"));
    loaded.text.fill(0);
    const QString returned = readInto(loaded.text, dir.filePath("file.dat"));
    const QStringList listed = listedNames(loaded.text);
    QCOMPARE(returned, result);
    QVERIFY(!returned.isNull());
    // Filling book 0 beforehand must not hinder the later books, which are appended after it and
    // filled in turn.
    QCOMPARE(bookNames(loaded.text), QStringList("Earlier") + added);
    QCOMPARE(listed, bookNames(loaded.text));
}

void LoaderTest::fileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("loaded");

    QTest::newRow("lower-case extension") << "book.dat" << false << true;
    QTest::newRow("upper-case extension") << "BOOK.DAT" << false << true;
    QTest::newRow("mixed-case extension") << "book.Dat" << false << true;
    // Directory listings leave out hidden files unless asked, so this row holds only while the
    // loader asks for them.
    QTest::newRow("hidden file") << ".book.dat" << false << true;
    QTest::newRow("other extension") << "book.xml" << false << false;
    QTest::newRow("extension in the middle") << "book.dat.bak" << false << false;
    QTest::newRow("no dot") << "bookdat" << false << false;
    QTest::newRow("symbolic link") << "link.dat" << true << false;
}

void LoaderTest::fileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, link);
    QFETCH(bool, loaded);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkdir("data"));
    const QString path = dir.filePath("data/" + name);
    // The link's target is a sound data file outside the folder being read. If the book appears,
    // it can only have come through the link.
    const QString target = link ? dir.filePath("target.dat") : path;
    QVERIFY(writeData(target, document(bookXml("Named", 1, 1))));
    if (link)
        QVERIFY(QFile::link(target, path));

    const Loaded data(dir.filePath("data"));
    // With a single file in the folder, one book or none tells whether its name was accepted.
    QCOMPARE(data.listed, loaded ? QStringList("Named") : QStringList());
    QCOMPARE(data.text.allBooks().size(), loaded ? 1 : 0);
}

void LoaderTest::noDataFiles_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("empty folder") << "";
    QTest::newRow("missing folder") << "missing";
}

void LoaderTest::noDataFiles()
{
    QFETCH(QString, folder);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    const Loaded loaded(dir.filePath(folder));
    // A folder without data files gives a text with no books, whether the folder exists or not.
    QVERIFY(loaded.text.allBooks().isEmpty());
    QCOMPARE(loaded.listed, QStringList());
}

// A library's texts go with it, and each of their elements once.
void LoaderTest::textDeletesEachElementOnce()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(writeData(dir.filePath("test.dat"), document(bookXml("A", 3, 4) + bookXml("B", 1, 2))));
    auto library = std::make_unique<Library>(dir.path());
    const QList<BibleElement *> elements = allElements(library->text(0));
    // Two books, four chapters, twelve verses in A and two in B, 20 in all. Reading allBooks()
    // first matters, as elements not yet made could not be watched.
    QCOMPARE(elements.size(), 2 + 4 + 3 * 4 + 2);

    // Keyed by address. After the library is gone the pointers serve as keys and are not followed.
    QHash<QObject *, int> deaths;
    // Declared after the counts, so it is destroyed before them and its connections end while the
    // map they write to still exists.
    QObject context;
    for (BibleElement *element : elements)
        connect(element, &QObject::destroyed, &context, [&deaths](QObject *gone) { ++deaths[gone]; });
    library.reset();

    // As many different addresses as elements: each one died, and none was listed twice.
    QCOMPARE(deaths.size(), elements.size());
    for (BibleElement *element : elements)
        QCOMPARE(deaths.value(element), 1);
}

void LoaderTest::elementDeletesNoChildren()
{
    QObject owner;
    auto *book = new BibleElement(&owner);
    auto *chapter = new BibleElement(&owner);
    auto *verse = new BibleElement(&owner);
    // m_Children is a list of pointers beside the QObject tree. All three elements have the same
    // parent, so deleting one must leave those it lists alive.
    book->m_Children << chapter;
    chapter->m_Children << verse;
    const QPointer<BibleElement> chapterAlive(chapter);
    const QPointer<BibleElement> verseAlive(verse);

    delete book;
    QVERIFY(!chapterAlive.isNull());
    QVERIFY(!verseAlive.isNull());
    QCOMPARE(chapter->m_Children.size(), 1);
    delete chapter;
    QVERIFY(!verseAlive.isNull());
    // Deleted elements take themselves off their parent's list, so the verse alone remains, and
    // the owner deletes it at the end of the test.
    QCOMPARE(owner.children().size(), 1);
}

void LoaderTest::freshElement()
{
    QObject owner;
    const auto *element = new BibleElement(&owner);
    // Null and not merely empty: no name has been set yet.
    QVERIFY(element->getName().isNull());
    QVERIFY(element->m_Children.isEmpty());
    QVERIFY(element->children().isEmpty());
    QCOMPARE(element->parent(), &owner);
    // The name comes from the class's own meta-object. Without Q_OBJECT in BibleElement it would
    // be "QObject", and findChildren() relies on the same data to pick out elements.
    QCOMPARE(element->metaObject()->className(), "BibleElement");
}

// The class with Q_OBJECT is defined in a .cpp file, so the code moc generates for it is included
// below, after the definition it needs.
QTEST_MAIN(LoaderTest)
#include "tst_loader.moc"
