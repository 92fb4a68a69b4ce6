/*
 * Checks how typed Bible references are parsed, named and completed, using the outline of the
 * shipped text. initTestCase() loads that text once and builds the one parser that the other tests
 * share, so it has to succeed before they can run. Rows give the expected place by its King James
 * book name, which place() turns into an index, while expected messages and names are worded with
 * the text's own book names. Typed input goes through parse(), and the tests on whole books also
 * send the result back through nameOf() to see that the two agree.
 */
#include "app/startup.h"
#include "app/translation.h"
#include "data/bibleelement.h"
#include "data/library.h"
#include "data/referenceparser.h"
#include "data/scripture.h"
#include "shippedtext.h"

#include <QSet>
#include <QtTest>

#include <memory>

// Lets a QVariant hold the type, which addColumn() and QFETCH need. It has to stand outside any
// namespace and ahead of the first use.
Q_DECLARE_METATYPE(VerseReference)

char *toString(const VerseReference &place)
{
    // QCOMPARE finds this overload through its argument's type and prints both places with it when
    // they differ; John 3:16 shows as "book 42, 3:16-16". The test library frees the returned
    // string.
    return QTest::toString(QStringLiteral("book %1, %2:%3-%4")
                               .arg(place.book)
                               .arg(place.chapter)
                               .arg(place.verse)
                               .arg(place.lastVerse));
}

namespace {

// A book's index by its King James name: "John" is 42.
int book(const char *kingJamesName)
{
    // The position in the list is the index the parser reports as well, counted from 0. The
    // spelling must match exactly, case included.
    for (int i = 0; i < 66; ++i) {
        if (qstrcmp(shipped::kingJamesBooks[i], kingJamesName) == 0)
            return i;
    }
    // A misspelt name in a row is a mistake in the test itself, so the run ends here instead of
    // comparing with a wrong index.
    qFatal("No book %s", kingJamesName);
    return -1;
}

VerseReference place(const char *kingJamesBook, int chapter, int verse, int lastVerse = 0)
{
    // A single verse is a range that ends where it starts: place("John", 3, 16) gives {42, 3, 16,
    // 16}, and with 18 added {42, 3, 16, 18}. Verses count from 1, which leaves 0 free to mean no
    // end was given.
    return {book(kingJamesBook), chapter, verse, lastVerse == 0 ? verse : lastVerse};
}

} // namespace

// The test library runs initTestCase() first and calls each slot ending in _data ahead of the slot
// it is named after, once for all its rows. The slots must stay private slots to be found this
// way.
class ReferenceParserTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void reachesPlace_data();
    void reachesPlace();
    void everyBookByItsNames();
    void lastVerseOfEveryChapter();
    void failure_data();
    void failure();
    void looksLikeReference_data();
    void looksLikeReference();
    void namesARange();
    void completions_data();
    void completions();

private:
    // Set in initTestCase() and used without a check elsewhere: when initTestCase() fails, the
    // test library does not run the other tests.
    std::unique_ptr<ReferenceParser> m_Parser;
    // Every chapter's last verse as the text names it, book by book.
    QVector<QStringList> m_LastVerseNames;
};

void ReferenceParserTest::initTestCase()
{
    initResources();
    // Set to English whatever the machine's language, because failure() compares messages word for
    // word, down to "1 chapter" against "4 chapters".
    installInterfaceTranslation(*QCoreApplication::instance(), QStringLiteral("en"));
    // A negative index means the text was not found; stop before it is used to ask the library for
    // a text.
    QVERIFY(shipped::index() >= 0);
    // The library goes away at the end of this function, so the class keeps the verse names as
    // strings and no pointers to its elements.
    Library library;
    const QList<BibleElement *> &books = library.text(shipped::index()).allBooks();
    // The loops over all books below count to a fixed 66 and take a book's place in this list as
    // its index.
    QCOMPARE(books.size(), 66);
    for (const BibleElement *book : books) {
        QStringList names;
        // Needs at least one verse in each chapter, as last() must not be called on an empty list.
        // For John 3 this takes the name of verse 36.
        for (const BibleElement *chapter : book->m_Children)
            names << chapter->m_Children.last()->getName();
        m_LastVerseNames << names;
    }
    m_Parser = std::make_unique<ReferenceParser>(bookOutline(books));
}

void ReferenceParserTest::reachesPlace_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<VerseReference>("reached");

    // The values must be streamed in the order the columns were added and with exactly their
    // types, so the rows below go through this one place.
    const auto row = [](const char *name, const QString &typed, const VerseReference &reached) {
        QTest::newRow(name) << typed << reached;
    };
    // Full names in either language, and the text's own.
    row("English", QStringLiteral("John 3:16"), place("John", 3, 16));
    // A comma may stand between chapter and verse, as is usual in Spanish, with the same result as
    // a colon.
    row("Spanish, verse after a comma", QStringLiteral("Juan 3,16"), place("John", 3, 16));
    row("accented", QStringLiteral("Génesis 1:1"), place("Genesis", 1, 1));
    row("capitals, accented", QStringLiteral("GÉNESIS 2:3"), place("Genesis", 2, 3));
    // Both the accent and the capital of "Éxodo" may be missing.
    row("accent left out", QStringLiteral("exodo 20:3"), place("Exodus", 20, 3));
    row("small letters", QStringLiteral("genesis 50:26"), place("Genesis", 50, 26));
    row("Song of Songs", QStringLiteral("Song of Songs 2:1"), place("Song of Solomon", 2, 1));
    row("Song of Solomon", QStringLiteral("song of solomon 8:14"), place("Song of Solomon", 8, 14));
    row("Cantar de los Cantares", QStringLiteral("Cantar de los Cantares 1:2"), place("Song of Solomon", 1, 2));
    row("Cantares", QStringLiteral("Cantares 2:4"), place("Song of Solomon", 2, 4));
    // Worded by the same helper as the expected messages in failure_data(), so the row holds
    // whatever the shipped text calls this book.
    row("the text's name", shipped::name(QStringLiteral("Song of Solomon 3:1")),
        place("Song of Solomon", 3, 1));
    // The typed name may be plural, but place() needs the singular that the King James list has.
    row("Psalms", QStringLiteral("Psalms 119:176"), place("Psalm", 119, 176));
    row("Psalm", QStringLiteral("Psalm 23:4"), place("Psalm", 23, 4));
    row("Salmo", QStringLiteral("Salmo 23:1"), place("Psalm", 23, 1));
    row("Salmos", QStringLiteral("Salmos 91:1"), place("Psalm", 91, 1));
    row("Revelation", QStringLiteral("Revelation 1:1"), place("Revelation", 1, 1));
    row("Apocalipsis", QStringLiteral("Apocalipsis 3:20"), place("Revelation", 3, 20));
    row("Hechos", QStringLiteral("Hechos 2:38"), place("Acts", 2, 38));
    row("Filemón", QStringLiteral("Filemón 1:4"), place("Philemon", 1, 4));
    row("1 Reyes", QStringLiteral("1 Reyes 3:9"), place("1 Kings", 3, 9));

    // Abbreviations, English and Spanish.
    row("Gen.", QStringLiteral("Gen. 1"), place("Genesis", 1, 1));
    row("Gn", QStringLiteral("Gn 3:15"), place("Genesis", 3, 15));
    row("Ex", QStringLiteral("Ex 20:3"), place("Exodus", 20, 3));
    row("Exo", QStringLiteral("Exo 3:14"), place("Exodus", 3, 14));
    row("Lev", QStringLiteral("Lev 19:18"), place("Leviticus", 19, 18));
    row("Lv", QStringLiteral("Lv 19:2"), place("Leviticus", 19, 2));
    row("Num", QStringLiteral("Num 6:24"), place("Numbers", 6, 24));
    row("Nm", QStringLiteral("Nm 6:25"), place("Numbers", 6, 25));
    row("Deut", QStringLiteral("Deut 6:4"), place("Deuteronomy", 6, 4));
    row("Dt", QStringLiteral("Dt 6:5"), place("Deuteronomy", 6, 5));
    row("Jos", QStringLiteral("Jos 1:9"), place("Joshua", 1, 9));
    row("Josh", QStringLiteral("Josh 24:15"), place("Joshua", 24, 15));
    row("Judg", QStringLiteral("Judg 6:12"), place("Judges", 6, 12));
    row("Jue", QStringLiteral("Jue 6:12"), place("Judges", 6, 12));
    row("Rt", QStringLiteral("Rt 1:16"), place("Ruth", 1, 16));
    // The number may touch the name here, while the next row has a blank and just one letter after
    // it.
    row("1Sam", QStringLiteral("1Sam 3:10"), place("1 Samuel", 3, 10));
    row("1 S", QStringLiteral("1 S 17:45"), place("1 Samuel", 17, 45));
    row("2 Sam", QStringLiteral("2 Sam 7:12"), place("2 Samuel", 7, 12));
    row("1 Re", QStringLiteral("1 Re 19:12"), place("1 Kings", 19, 12));
    row("1 Kgs", QStringLiteral("1 Kgs 19:12"), place("1 Kings", 19, 12));
    row("2Ki", QStringLiteral("2Ki 2:11"), place("2 Kings", 2, 11));
    row("1 Cr", QStringLiteral("1 Cr 16:34"), place("1 Chronicles", 16, 34));
    row("2 Chr", QStringLiteral("2 Chr 7:14"), place("2 Chronicles", 7, 14));
    row("Esd", QStringLiteral("Esd 7:10"), place("Ezra", 7, 10));
    row("Neh", QStringLiteral("Neh 8:10"), place("Nehemiah", 8, 10));
    row("Est", QStringLiteral("Est 4:14"), place("Esther", 4, 14));
    row("Esth", QStringLiteral("Esth 4:16"), place("Esther", 4, 16));
    row("Jb", QStringLiteral("Jb 1:21"), place("Job", 1, 21));
    // With no verse given, the chapter's first is meant.
    row("Ps", QStringLiteral("Ps 23"), place("Psalm", 23, 1));
    row("Psa", QStringLiteral("Psa 46:10"), place("Psalm", 46, 10));
    row("Sal", QStringLiteral("Sal 23:1"), place("Psalm", 23, 1));
    row("Prov", QStringLiteral("Prov 3:5"), place("Proverbs", 3, 5));
    row("Pr", QStringLiteral("Pr 31:10"), place("Proverbs", 31, 10));
    row("Pro", QStringLiteral("Pro 22:6"), place("Proverbs", 22, 6));
    row("Ecc", QStringLiteral("Ecc 3:1"), place("Ecclesiastes", 3, 1));
    row("Eccl", QStringLiteral("Eccl 12:13"), place("Ecclesiastes", 12, 13));
    row("Ec", QStringLiteral("Ec 1:2"), place("Ecclesiastes", 1, 2));
    row("Song", QStringLiteral("Song 2:4"), place("Song of Solomon", 2, 4));
    row("Cant", QStringLiteral("Cant 8:6"), place("Song of Solomon", 8, 6));
    row("Cnt", QStringLiteral("Cnt 2:1"), place("Song of Solomon", 2, 1));
    row("Is", QStringLiteral("Is 53:5"), place("Isaiah", 53, 5));
    row("Isa", QStringLiteral("Isa 40:31"), place("Isaiah", 40, 31));
    row("Jer", QStringLiteral("Jer 29:11"), place("Jeremiah", 29, 11));
    row("Lam", QStringLiteral("Lam 3:22"), place("Lamentations", 3, 22));
    row("Ezek", QStringLiteral("Ezek 37:4"), place("Ezekiel", 37, 4));
    // Ezra begins with these letters too; the short form belongs to Ezekiel.
    row("Ez", QStringLiteral("Ez 36:26"), place("Ezekiel", 36, 26));
    row("Eze", QStringLiteral("Eze 1:1"), place("Ezekiel", 1, 1));
    row("Dan", QStringLiteral("Dan 6:22"), place("Daniel", 6, 22));
    row("Dn", QStringLiteral("Dn 9:24"), place("Daniel", 9, 24));
    row("Os", QStringLiteral("Os 11:1"), place("Hosea", 11, 1));
    row("Hos", QStringLiteral("Hos 6:6"), place("Hosea", 6, 6));
    row("Jl", QStringLiteral("Jl 2:28"), place("Joel", 2, 28));
    row("Am", QStringLiteral("Am 5:24"), place("Amos", 5, 24));
    row("Abd", QStringLiteral("Abd 1:4"), place("Obadiah", 1, 4));
    // Obadiah has one chapter, so a lone number is the verse: 15 means 1:15, not chapter 15.
    row("Ob", QStringLiteral("Ob 15"), place("Obadiah", 1, 15));
    row("Obad", QStringLiteral("Obad 21"), place("Obadiah", 1, 21));
    row("Jon", QStringLiteral("Jon 2:9"), place("Jonah", 2, 9));
    row("Mic", QStringLiteral("Mic 6:8"), place("Micah", 6, 8));
    row("Mi", QStringLiteral("Mi 5:2"), place("Micah", 5, 2));
    row("Miq", QStringLiteral("Miq 7:18"), place("Micah", 7, 18));
    row("Nah", QStringLiteral("Nah 1:7"), place("Nahum", 1, 7));
    row("Hab", QStringLiteral("Hab 2:4"), place("Habakkuk", 2, 4));
    row("Sof", QStringLiteral("Sof 3:17"), place("Zephaniah", 3, 17));
    row("Zeph", QStringLiteral("Zeph 1:14"), place("Zephaniah", 1, 14));
    row("Hag", QStringLiteral("Hag 2:9"), place("Haggai", 2, 9));
    row("Ag", QStringLiteral("Ag 1:5"), place("Haggai", 1, 5));
    row("Zac", QStringLiteral("Zac 9:9"), place("Zechariah", 9, 9));
    row("Zech", QStringLiteral("Zech 4:6"), place("Zechariah", 4, 6));
    row("Mal", QStringLiteral("Mal 3:10"), place("Malachi", 3, 10));
    row("Mt", QStringLiteral("Mt 5:3"), place("Matthew", 5, 3));
    row("Matt", QStringLiteral("Matt 28:19"), place("Matthew", 28, 19));
    row("Mat", QStringLiteral("Mat 6:33"), place("Matthew", 6, 33));
    row("Mc", QStringLiteral("Mc 16:15"), place("Mark", 16, 15));
    row("Mk", QStringLiteral("Mk 1:1"), place("Mark", 1, 1));
    row("Mar", QStringLiteral("Mar 10:45"), place("Mark", 10, 45));
    row("Mr", QStringLiteral("Mr 2:17"), place("Mark", 2, 17));
    row("Lc", QStringLiteral("Lc 2:11"), place("Luke", 2, 11));
    row("Lk", QStringLiteral("Lk 15:7"), place("Luke", 15, 7));
    row("Luk", QStringLiteral("Luk 19:10"), place("Luke", 19, 10));
    row("Jn", QStringLiteral("Jn 1:1"), place("John", 1, 1));
    row("Jua", QStringLiteral("Jua 14:6"), place("John", 14, 6));
    row("Joh", QStringLiteral("Joh 11:35"), place("John", 11, 35));
    row("Hch", QStringLiteral("Hch 2:38"), place("Acts", 2, 38));
    row("Acts", QStringLiteral("Acts 1:8"), place("Acts", 1, 8));
    row("Hech", QStringLiteral("Hech 4:12"), place("Acts", 4, 12));
    row("Ro", QStringLiteral("Ro 8:28"), place("Romans", 8, 28));
    row("Rom", QStringLiteral("Rom 12:1"), place("Romans", 12, 1));
    row("Rm", QStringLiteral("Rm 3:23"), place("Romans", 3, 23));
    // The number decides the book: "Co" without it is Colossians, as a row further down shows.
    row("1 Co", QStringLiteral("1 Co 13:4"), place("1 Corinthians", 13, 4));
    row("1Cor", QStringLiteral("1Cor 15:55"), place("1 Corinthians", 15, 55));
    row("2 Co", QStringLiteral("2 Co 5:17"), place("2 Corinthians", 5, 17));
    row("Gal", QStringLiteral("Gal 2:20"), place("Galatians", 2, 20));
    row("Gá", QStringLiteral("Gá 5:22"), place("Galatians", 5, 22));
    row("Ef", QStringLiteral("Ef 2:8"), place("Ephesians", 2, 8));
    row("Eph", QStringLiteral("Eph 6:11"), place("Ephesians", 6, 11));
    row("Fil", QStringLiteral("Fil 4:13"), place("Philippians", 4, 13));
    // Philemon begins this way too, but is reached by "Phlm", "Flm" or "Filem".
    row("Phil", QStringLiteral("Phil 4:6"), place("Philippians", 4, 6));
    row("Flp", QStringLiteral("Flp 1:21"), place("Philippians", 1, 21));
    row("Col", QStringLiteral("Col 3:23"), place("Colossians", 3, 23));
    row("1 Ts", QStringLiteral("1 Ts 5:17"), place("1 Thessalonians", 5, 17));
    row("1 Tes", QStringLiteral("1 Tes 4:16"), place("1 Thessalonians", 4, 16));
    row("2 Thes", QStringLiteral("2 Thes 3:10"), place("2 Thessalonians", 3, 10));
    row("1Th", QStringLiteral("1Th 5:16"), place("1 Thessalonians", 5, 16));
    row("1 Tim", QStringLiteral("1 Tim 2:5"), place("1 Timothy", 2, 5));
    // As with "Co", the number makes this Timothy; "Ti" alone is Titus.
    row("2 Ti", QStringLiteral("2 Ti 3:16"), place("2 Timothy", 3, 16));
    row("Tit", QStringLiteral("Tit 2:11"), place("Titus", 2, 11));
    row("Flm", QStringLiteral("Flm 6"), place("Philemon", 1, 6));
    row("Phlm", QStringLiteral("Phlm 1:6"), place("Philemon", 1, 6));
    row("Filem", QStringLiteral("Filem 10"), place("Philemon", 1, 10));
    row("Heb", QStringLiteral("Heb 11:1"), place("Hebrews", 11, 1));
    row("He", QStringLiteral("He 12:2"), place("Hebrews", 12, 2));
    row("Stg", QStringLiteral("Stg 1:5"), place("James", 1, 5));
    row("Sant", QStringLiteral("Sant 2:17"), place("James", 2, 17));
    row("Jas", QStringLiteral("Jas 1:22"), place("James", 1, 22));
    row("Jm", QStringLiteral("Jm 4:7"), place("James", 4, 7));
    row("1 P", QStringLiteral("1 P 5:7"), place("1 Peter", 5, 7));
    row("2 Pe", QStringLiteral("2 Pe 1:21"), place("2 Peter", 1, 21));
    row("1 Pet", QStringLiteral("1 Pet 2:9"), place("1 Peter", 2, 9));
    row("1Pe", QStringLiteral("1Pe 3:15"), place("1 Peter", 3, 15));
    row("1 Jn", QStringLiteral("1 Jn 4:8"), place("1 John", 4, 8));
    row("1 Juan", QStringLiteral("1 Juan 1:9"), place("1 John", 1, 9));
    row("2 Jn", QStringLiteral("2 Jn 6"), place("2 John", 1, 6));
    row("Jud", QStringLiteral("Jud 24"), place("Jude", 1, 24));
    row("Jude", QStringLiteral("Jude 1:3"), place("Jude", 1, 3));
    row("Ap", QStringLiteral("Ap 22:21"), place("Revelation", 22, 21));
    row("Apoc", QStringLiteral("Apoc 21:4"), place("Revelation", 21, 4));
    row("Rev", QStringLiteral("Rev 22:21"), place("Revelation", 22, 21));
    row("Rv", QStringLiteral("Rv 3:20"), place("Revelation", 3, 20));

    // Where a short name could be several books', the one chosen.
    row("Re is Revelation", QStringLiteral("Re 1:8"), place("Revelation", 1, 8));
    // Judges begins with "Jud" as well. Chapter and verse would be 1:1 for either book, so it is
    // the book index that tells them apart here.
    row("Jud is Jude", QStringLiteral("Jud 1"), place("Jude", 1, 1));
    // A whole name wins even where its beginning is shared: "Jo" alone is refused in
    // failure_data().
    row("Job is Job", QStringLiteral("Job 19:25"), place("Job", 19, 25));
    row("Juan is John", QStringLiteral("Juan 1:1"), place("John", 1, 1));
    row("Judas is Jude", QStringLiteral("Judas 3"), place("Jude", 1, 3));
    row("Jon is Jonah", QStringLiteral("Jon 4:11"), place("Jonah", 4, 11));
    row("Fil is Philippians", QStringLiteral("Fil 1:6"), place("Philippians", 1, 6));
    // The Spanish name of Acts, Hechos, begins with "He" too.
    row("He is Hebrews", QStringLiteral("He 1:1"), place("Hebrews", 1, 1));
    row("Co is Colossians", QStringLiteral("Co 1:15"), place("Colossians", 1, 15));
    row("Ti is Titus", QStringLiteral("Ti 3:5"), place("Titus", 3, 5));

    // Beginnings of a full name that only one book's name begins with.
    row("Deuter", QStringLiteral("Deuter 6:4"), place("Deuteronomy", 6, 4));
    // It begins both the English and the Spanish name, which is no conflict since both are the
    // same book.
    row("Lamenta", QStringLiteral("Lamenta 3:23"), place("Lamentations", 3, 23));
    row("Apocal", QStringLiteral("Apocal 1:1"), place("Revelation", 1, 1));
    row("Habac", QStringLiteral("Habac 3:17"), place("Habakkuk", 3, 17));
    // Both letters to the Thessalonians begin this way, so the number has to be part of the
    // comparison for one book to remain.
    row("Tesal", QStringLiteral("2 Tesal 2:3"), place("2 Thessalonians", 2, 3));

    // Numbered books.
    row("I Samuel", QStringLiteral("I Samuel 17:47"), place("1 Samuel", 17, 47));
    row("II Kings", QStringLiteral("II Kings 2:11"), place("2 Kings", 2, 11));
    // All three letters have to be read as one number. The 4 is then a verse, as this book has a
    // single chapter.
    row("III John", QStringLiteral("III John 4"), place("3 John", 1, 4));
    row("1st John", QStringLiteral("1st John 1:9"), place("1 John", 1, 9));
    row("First John", QStringLiteral("First John 4:19"), place("1 John", 4, 19));
    row("Second Peter", QStringLiteral("Second Peter 3:9"), place("2 Peter", 3, 9));
    row("First Corinthians", QStringLiteral("First Corinthians 13"), place("1 Corinthians", 13, 1));
    // Linking words between the ordinal and the name do not count: "de" here, "a los" and
    // "epístola de" in the rows below.
    row("Primera de Juan", QStringLiteral("Primera de Juan 4:8"), place("1 John", 4, 8));
    row("Segunda de Pedro", QStringLiteral("Segunda de Pedro 1:21"), place("2 Peter", 1, 21));
    row("Primera a los Corintios", QStringLiteral("Primera a los Corintios 13:13"),
        place("1 Corinthians", 13, 13));
    row("Primera epístola de Juan", QStringLiteral("Primera epístola de Juan 3:1"), place("1 John", 3, 1));
    row("1ª Juan", QStringLiteral("1ª Juan 2:1"), place("1 John", 2, 1));
    // Ordinal endings written with plain letters belong to the number and not to the book's name.
    row("1a Juan", QStringLiteral("1a Juan 2:2"), place("1 John", 2, 2));
    row("2da Corintios", QStringLiteral("2da Corintios 5:17"), place("2 Corinthians", 5, 17));
    row("3 John", QStringLiteral("3 John 2"), place("3 John", 1, 2));

    // Blanks and separators.
    row("no blank", QStringLiteral("Jn3:16"), place("John", 3, 16));
    // Digits before the letters number the book and digits after them start the chapter, so this
    // splits into 1, jn, 4 and 8 without any blank.
    row("no blank, numbered", QStringLiteral("1jn4:8"), place("1 John", 4, 8));
    row("blanks around the colon", QStringLiteral("john 3 : 16"), place("John", 3, 16));
    row("period between", QStringLiteral("John 3.16"), place("John", 3, 16));
    // The same sign does two jobs: the first period ends the abbreviation, the second parts
    // chapter 1 from verse 27.
    row("periods throughout", QStringLiteral("Gen.1.27"), place("Genesis", 1, 27));
    row("blank between", QStringLiteral("John 3 16"), place("John", 3, 16));
    row("blanks around", QStringLiteral("  John   3:16  "), place("John", 3, 16));
    row("comma and blank", QStringLiteral("Juan 3, 16"), place("John", 3, 16));
    // A reference still being typed is accepted and leads to verse 1.
    row("no verse after the colon", QStringLiteral("John 3:"), place("John", 3, 1));

    // Ranges.
    row("range", QStringLiteral("John 3:16-18"), place("John", 3, 16, 18));
    // Written as an escape because an en dash is hard to tell from the hyphen in the row above.
    row("range with en dash", QStringLiteral("John 3:16\u201318"), place("John", 3, 16, 18));
    row("range with blanks", QStringLiteral("Juan 3,16 - 18"), place("John", 3, 16, 18));
    // Psalm 23 has 6 verses, so the end is cut from 10 to 6. A start beyond the chapter is an
    // error instead, see failure_data().
    row("range beyond the chapter", QStringLiteral("Ps 23:1-10"), place("Psalm", 23, 1, 6));
    // The end is dropped and the start kept, which leaves the single verse 16.
    row("range ending before it starts", QStringLiteral("John 3:16-3"), place("John", 3, 16));
    // In a book of one chapter both numbers are verses; in the next row, where John has many, they
    // are chapters.
    row("range in a book of one chapter", QStringLiteral("Jude 3-5"), place("Jude", 1, 3, 5));
    // A place lies within one chapter, so the second chapter is left out and the result is the
    // first verse of chapter 3 alone.
    row("range of chapters", QStringLiteral("John 3-4"), place("John", 3, 1));

    // A book or a chapter alone, and books of one chapter.
    row("book alone", QStringLiteral("John"), place("John", 1, 1));
    row("book of one chapter alone", QStringLiteral("Obadiah"), place("Obadiah", 1, 1));
    row("chapter alone", QStringLiteral("John 3"), place("John", 3, 1));
    row("verse of a book of one chapter", QStringLiteral("Jude 3"), place("Jude", 1, 3));
    row("its chapter and verse", QStringLiteral("Jude 1:25"), place("Jude", 1, 25));
    row("its first verse", QStringLiteral("Philemon 1"), place("Philemon", 1, 1));
    row("2 John 12", QStringLiteral("2 John 12"), place("2 John", 1, 12));
    row("last verse of the last book", QStringLiteral("Rev 22:21"), place("Revelation", 22, 21));
    row("last verse, in Spanish", QStringLiteral("Ap 22:21"), place("Revelation", 22, 21));
}

void ReferenceParserTest::reachesPlace()
{
    QFETCH(QString, typed);
    QFETCH(VerseReference, reached);
    const ReferenceParser::Result result = m_Parser->parse(typed);
    // Compared before ok so that a failing row shows the parser's own message and not just that a
    // condition was false.
    QCOMPARE(result.error, QString());
    QVERIFY(result.ok);
    QCOMPARE(result.place, reached);
    // Whatever parses must also look like a reference. The reverse does not hold: "John 3:99"
    // looks like one and fails to parse.
    QVERIFY(m_Parser->looksLikeReference(typed));
}

// Each book by its name in the text, in English and in Spanish.
void ReferenceParserTest::everyBookByItsNames()
{
    for (int i = 0; i < 66; ++i) {
        // Some of the three names may be the same, which just repeats a check. The lists hold
        // UTF-8 because the Spanish names have accents.
        const QString names[] = {shipped::book(i), QString::fromUtf8(shipped::kingJamesBooks[i]),
                                 QString::fromUtf8(shipped::reinaValeraBooks[i])};
        for (const QString &name : names) {
            // Each book has a verse 1:1, so a failure here can come from nothing but the name.
            const ReferenceParser::Result result = m_Parser->parse(name + QStringLiteral(" 1:1"));
            QVERIFY2(result.ok, qPrintable(name + QStringLiteral(": ") + result.error));
            QCOMPARE(result.place.book, i);
        }
    }
}

// The last verse of each chapter is found and named as the text names it;
// one past it is not in the chapter.
void ReferenceParserTest::lastVerseOfEveryChapter()
{
    for (int b = 0; b < 66; ++b) {
        // Chapters count from 1 and the list from 0, hence the c - 1 below.
        for (int c = 1; c <= m_LastVerseNames.at(b).size(); ++c) {
            const QString name = m_LastVerseNames.at(b).at(c - 1);
            const ReferenceParser::Result result = m_Parser->parse(name);
            QVERIFY2(result.ok, qPrintable(name + QStringLiteral(": ") + result.error));
            QCOMPARE(result.place.book, b);
            QCOMPARE(result.place.chapter, c);
            // Reading a name and writing it again must give the same text, which also proves that
            // the verse found is the last one.
            QCOMPARE(m_Parser->nameOf(result.place), name);
            // Built from the verse just found: after John 3:36 comes "John 3:37", which must fail.
            // The chapter is written even for books with one chapter, so the number cannot be
            // taken for something else.
            const QString after = shipped::book(b) + QStringLiteral(" %1:%2").arg(c).arg(result.place.verse + 1);
            QVERIFY2(!m_Parser->parse(after).ok, qPrintable(after));
        }
    }
}

void ReferenceParserTest::failure_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    // The answer to input that does not have the form of a reference at all. Where the form is
    // right, the message says instead which part was not found.
    const QString typeOne = QStringLiteral("Type a book, a chapter and a verse, such as “John 3:16”");
    // Words the expected message with the text's own book name, which may differ from the King
    // James one.
    const auto name = [](const char *kingJamesName) {
        return shipped::name(QString::fromUtf8(kingJamesName));
    };
    // Plain literals become QString when streamed, as the columns require, and are read as UTF-8,
    // which the curly quotes need.
    QTest::newRow("misspelt book") << "Jhon 3:16" << "No book called “Jhon”";
    // The message repeats the book as typed, with its capitals and period, but without the blanks
    // around it and the number.
    QTest::newRow("misspelt, as typed") << "  jHON.  3" << "No book called “jHON.”";
    QTest::newRow("word") << "love" << "No book called “love”";
    // Judges and Jude both begin this way, and so does the Spanish John; unlike "Re" or "Jud", no
    // book has been chosen for it.
    QTest::newRow("beginning of several books") << "Ju 1" << "No book called “Ju”";
    QTest::newRow("another such") << "Jo 3:16" << "No book called “Jo”";
    QTest::newRow("numbered book without its number") << "Samuel 3" << "No book called “Samuel”";
    // The number is quoted along with the name, because "John" by itself would be found.
    QTest::newRow("number it does not have") << "4 John 1" << "No book called “4 John”";
    QTest::newRow("number on a book without one") << "1 Genesis" << "No book called “1 Genesis”";
    QTest::newRow("chapter beyond the book") << "Ruth 5" << name("Ruth") + " has 4 chapters";
    // Chapters start at 1, so 0 is out of range and gets the same message as a number that is too
    // high.
    QTest::newRow("chapter 0") << "John 0" << name("John") + " has 21 chapters";
    // The number does not fit in an int. It must neither wrap round to a chapter that exists nor
    // turn the message into another one.
    QTest::newRow("chapter beyond an int") << "John 99999999999:1" << name("John") + " has 21 chapters";
    QTest::newRow("chapter beyond the last book") << "Rev 23:1" << name("Revelation") + " has 22 chapters";
    QTest::newRow("Psalm 151") << "Ps 151" << name("Psalm") + " has 150 chapters";
    QTest::newRow("second chapter of one") << "Jude 2:1" << name("Jude") + " has 1 chapter";
    // A wrong verse is reported against its chapter, so the name in the message includes the 3.
    QTest::newRow("verse beyond the chapter") << "John 3:37" << name("John 3") + " has 36 verses";
    QTest::newRow("verse 0") << "John 3:0" << name("John 3") + " has 36 verses";
    QTest::newRow("verse beyond the last") << "Rev 22:22" << name("Revelation 22") + " has 21 verses";
    // Although just "Jude 26" was typed, the message names chapter 1, the chapter the verse was
    // looked for in.
    QTest::newRow("verse beyond a book of one chapter") << "Jude 26" << name("Jude 1") + " has 25 verses";
    QTest::newRow("and with its chapter") << "Obadiah 1:22" << name("Obadiah 1") + " has 21 verses";
    // The start decides: with no verse 37 in the chapter there is nothing to cut the range to.
    QTest::newRow("range from beyond the chapter") << "John 3:37-40" << name("John 3") + " has 36 verses";
    QTest::newRow("empty") << "" << typeOne;
    QTest::newRow("blanks") << "   " << typeOne;
    QTest::newRow("numbers alone") << "3:16" << typeOne;
    QTest::newRow("more numbers") << "John 3:16:4" << typeOne;
    // The end of a range can be a verse of the same chapter but not another chapter and verse.
    QTest::newRow("range across chapters") << "John 3:16-4:2" << typeOne;
    QTest::newRow("words after") << "John 3:16 and 17" << typeOne;
}

void ReferenceParserTest::failure()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const ReferenceParser::Result result = m_Parser->parse(typed);
    QVERIFY(!result.ok);
    QCOMPARE(result.error, message);
    // A failed parse leaves the place at its default, for which nameOf() gives an empty name, so
    // no half-read reference gets out.
    QCOMPARE(result.place, VerseReference());
}

void ReferenceParserTest::looksLikeReference_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("reference");

    QTest::newRow("book alone") << "Jude" << true;
    // John 3 has 36 verses. The form and the book are enough here, since whether the verse exists
    // is left to parse().
    QTest::newRow("verse the text lacks") << "John 3:99" << true;
    QTest::newRow("chapter the book lacks") << "Ruth 9" << true;
    // This row and those after it are input that failure() also expects parse() to refuse, either
    // for an unknown book or for its form.
    QTest::newRow("word") << "love" << false;
    QTest::newRow("misspelt book") << "Jhon 3:16" << false;
    QTest::newRow("numbers alone") << "3:16" << false;
    QTest::newRow("words after") << "John 3:16 and 17" << false;
    QTest::newRow("empty") << "" << false;
}

void ReferenceParserTest::looksLikeReference()
{
    QFETCH(QString, typed);
    QFETCH(bool, reference);
    QCOMPARE(m_Parser->looksLikeReference(typed), reference);
}

void ReferenceParserTest::namesARange()
{
    QCOMPARE(m_Parser->nameOf(place("John", 3, 16, 18)), shipped::name(QStringLiteral("John 3:16-18")));
    // The chapter is written out even when the book has just one, although "Jude 3" would be
    // understood.
    QCOMPARE(m_Parser->nameOf(place("Jude", 1, 3)), shipped::name(QStringLiteral("Jude 1:3")));
    QCOMPARE(m_Parser->nameOf(VerseReference()), QString());
    // John has 21 chapters, so this place has no name. The result is empty, with no error to look
    // at.
    QCOMPARE(m_Parser->nameOf(place("John", 22, 1)), QString());
}

void ReferenceParserTest::completions_data()
{
    QTest::addColumn<QLocale::Language>("language");
    QTest::addColumn<QStringList>("fullNames");

    // A sample of names and not the whole list. They are chosen where the languages differ, and
    // include a numbered book and one of several words.
    QTest::newRow("English") << QLocale::English
                             << QStringList{"Genesis", "Psalms", "Song of Songs", "1 John", "Revelation"};
    QTest::newRow("Spanish") << QLocale::Spanish
                             << QStringList{"Génesis", "Salmos", "Cantar de los Cantares", "1 Juan",
                                            "Apocalipsis"};
}

// The text's names first, in its order, then the full names in the
// interface's language, each name once.
void ReferenceParserTest::completions()
{
    QFETCH(QLocale::Language, language);
    QFETCH(QStringList, fullNames);
    // Holds the default locale as it was, to be put back below.
    const QLocale before;
    QLocale::setDefault(QLocale(language));
    // The parser was built before the language was changed, so the names must follow the default
    // locale at the time of this call. The locale is restored straight afterwards, ahead of the
    // checks, because a failing check returns at once and would leave the new language to later
    // tests.
    const QStringList names = m_Parser->completions();
    QLocale::setDefault(before);

    QStringList textNames;
    for (int i = 0; i < 66; ++i)
        textNames << shipped::book(i);
    // Order matters here, not just presence: position i must hold book i.
    QCOMPARE(names.mid(0, 66), textNames);
    for (const QString &name : fullNames)
        QVERIFY2(names.contains(name), qPrintable(name));
    // The last book's name in the language not chosen, which should not be offered on that
    // language's account.
    const QString otherLanguage = language == QLocale::Spanish ? QStringLiteral("Revelation")
                                                               : QStringLiteral("Apocalipsis");
    // It may still be in the list if the shipped text itself uses that name, as the text's names
    // are there in either language.
    QCOMPARE(names.contains(otherLanguage), textNames.contains(otherLanguage));
    // A set drops repeats, so equal sizes mean that a name shared by the text and the language, as
    // "Genesis" may be, is listed once.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
}

// Creates the QCoreApplication that initTestCase() takes from instance() and dereferences; without
// an application that pointer would be null.
QTEST_GUILESS_MAIN(ReferenceParserTest)
#include "tst_referenceparser.moc"
