/*
 * Turns typed text into a book, chapter and verse, checked against the outline of the text on
 * show. The constructor folds names and abbreviations into one hash, m_Names, and the order of its
 * passes decides which book gets a contested key. After that nothing changes: read() splits the
 * input by pattern, findBook() folds the book part the same way and looks it up, and the numbers
 * are held against lastVerses. parse() turns the outcome into a place or a message, while
 * looksLikeReference() needs only the outcome.
 */
#include "data/referenceparser.h"

#include "data/bibleelement.h"

#include <QLocale>
#include <QRegularExpression>

#include <climits>
#include <iterator>
#include <utility>

namespace {

constexpr int bookCount = 66;

// The index is the book's number, so the order must stay canonical and match the Spanish names and
// the abbreviations. A numbered book must start with its digit, since numberOf() reads it from
// here.
const char *const englishNames[] = {
    "Genesis", "Exodus", "Leviticus", "Numbers", "Deuteronomy", "Joshua", "Judges", "Ruth",
    "1 Samuel", "2 Samuel", "1 Kings", "2 Kings", "1 Chronicles", "2 Chronicles", "Ezra",
    "Nehemiah", "Esther", "Job", "Psalms", "Proverbs", "Ecclesiastes", "Song of Songs",
    "Isaiah", "Jeremiah", "Lamentations", "Ezekiel", "Daniel", "Hosea", "Joel", "Amos",
    "Obadiah", "Jonah", "Micah", "Nahum", "Habakkuk", "Zephaniah", "Haggai", "Zechariah",
    "Malachi", "Matthew", "Mark", "Luke", "John", "Acts", "Romans", "1 Corinthians",
    "2 Corinthians", "Galatians", "Ephesians", "Philippians", "Colossians", "1 Thessalonians",
    "2 Thessalonians", "1 Timothy", "2 Timothy", "Titus", "Philemon", "Hebrews", "James",
    "1 Peter", "2 Peter", "1 John", "2 John", "3 John", "Jude", "Revelation"};

const char *const spanishNames[] = {
    "Génesis", "Éxodo", "Levítico", "Números", "Deuteronomio", "Josué", "Jueces", "Rut",
    "1 Samuel", "2 Samuel", "1 Reyes", "2 Reyes", "1 Crónicas", "2 Crónicas", "Esdras",
    "Nehemías", "Ester", "Job", "Salmos", "Proverbios", "Eclesiastés", "Cantar de los Cantares",
    "Isaías", "Jeremías", "Lamentaciones", "Ezequiel", "Daniel", "Oseas", "Joel", "Amós",
    "Abdías", "Jonás", "Miqueas", "Nahúm", "Habacuc", "Sofonías", "Hageo", "Zacarías",
    "Malaquías", "Mateo", "Marcos", "Lucas", "Juan", "Hechos", "Romanos", "1 Corintios",
    "2 Corintios", "Gálatas", "Efesios", "Filipenses", "Colosenses", "1 Tesalonicenses",
    "2 Tesalonicenses", "1 Timoteo", "2 Timoteo", "Tito", "Filemón", "Hebreos", "Santiago",
    "1 Pedro", "2 Pedro", "1 Juan", "2 Juan", "3 Juan", "Judas", "Apocalipsis"};

// Other full names, as other translations title the books. Like the names
// above, any beginning of them that no other book shares is taken too.
const struct
{
    int book;
    const char *names;
} otherNames[] = {
    {18, "Psalm|Salmo"},
    {20, "Qoheleth"},
    {21, "Song of Solomon|Canticles|Canticle of Canticles|Cantares|Cantico de los Canticos"},
    {43, "Acts of the Apostles|Hechos de los Apostoles"},
    {65, "Revelations|Apocalypse"},
};

// Abbreviations, taken only whole. Those of a numbered book go without its
// number: "sam" is "1 sam" and "2 sam". Where several books could claim one,
// it is given here to one of them: "jud" is Jude, "re" Revelation (but "1 re"
// is 1 Kings), "he" Hebrews, "ez" Ezekiel, "fil" Philippians.
const char *const abbreviations[] = {
    "gen|gn|ge", "ex|exo|exod", "lev|lv|le", "num|nm|nu|nb", "deut|dt|deu",
    "jos|josh|jsh", "judg|jdg|jg|jue|jc", "rt|ru|rth", "sam|sa|sm|s", "sam|sa|sm|s",
    "kgs|ki|kin|kg|k|re|rey|r", "kgs|ki|kin|kg|k|re|rey|r",
    "chr|chron|ch|cr|cro|cron", "chr|chron|ch|cr|cro|cron", "ezr|esd", "neh|ne", "est|esth",
    "jb", "ps|psa|pss|psm|sal|sl", "prov|pr|pro|prv", "ecc|eccl|eccles|ec|ecl|qoh",
    "song|cant|cnt|ct|sos|ss", "is|isa", "jer|jr|je", "lam|lm", "ezek|ez|eze|ezq|ezk",
    "dan|dn|da", "hos|os|ho", "jl", "am", "abd|ob|obad", "jon|jnh", "mic|mi|miq|mq",
    "nah|na", "hab", "zeph|zep|zp|sof", "hag|hg|ag", "zech|zec|zac|zc", "mal|ml",
    "mt|matt|mat", "mk|mrk|mc|mr|mar", "lk|luk|lc|lu", "jn|jhn|joh|jua", "hch|hech|hc|ac|act",
    "ro|rom|rm", "co|cor", "co|cor", "gal|ga|gl", "eph|ef|efe", "phil|php|fil|flp",
    "col", "th|thes|thess|ts|tes", "th|thes|thess|ts|tes", "tim|ti|tm", "tim|ti|tm",
    "tit|tt", "phlm|phm|flm|filem", "heb|he", "jas|jm|jam|stg|stgo|sant",
    "pet|pe|pt|ped|p", "pet|pe|pt|ped|p", "jn|jhn|joh|jo|jua|j", "jn|jhn|joh|jo|jua|j",
    "jn|jhn|joh|jo|jua|j", "jud|jd", "rev|re|rv|ap|apoc|apo"};

// A missing entry would shift every later book onto its neighbour's names. So would a forgotten
// comma, as C++ joins adjacent strings, but the count then comes out one short and this fails.
static_assert(std::size(englishNames) == bookCount && std::size(spanishNames) == bookCount
                  && std::size(abbreviations) == bookCount,
              "one entry per book");

// Lower case without accents, blanks collapsed, periods as blanks: "Gén. 1"
// is "gen 1", "1ª Juan" is "1a juan".
QString folded(const QString &p_Text)
{
    // Compatibility decomposition splits "é" into "e" and a combining mark, which the loop drops,
    // and turns "ª" into a plain "a" that the ordinal pattern in findBook() can match.
    const QString decomposed = p_Text.normalized(QString::NormalizationForm_KD);
    QString letters;
    letters.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.isMark())
            continue;
        letters += c == QLatin1Char('.') ? QChar(QLatin1Char(' ')) : c.toCaseFolded();
    }
    return letters.simplified();
}

QString compact(QString p_Folded)
{
    return p_Folded.remove(QLatin1Char(' '));
}

QString utf8(const char *p_Name)
{
    return QString::fromUtf8(p_Name);
}

// The number a numbered book's English name starts with, or 0.
int numberOf(int p_Book)
{
    const char first = englishNames[p_Book][0];
    return first >= '1' && first <= '3' ? first - '0' : 0;
}

// A run of digits; a number too long for an int is larger than any chapter.
int numberIn(const QString &p_Digits)
{
    bool ok = false;
    const int value = p_Digits.toInt(&ok);
    return ok ? value : INT_MAX;
}

} // namespace

QVector<BookOutline> bookOutline(const QList<BibleElement *> &p_Books)
{
    QVector<BookOutline> books;
    books.reserve(p_Books.size());
    for (const BibleElement *book : p_Books) {
        BookOutline outline{book->getName(), {}};
        outline.lastVerses.reserve(book->m_Children.size());
        for (const BibleElement *chapter : book->m_Children) {
            const QList<BibleElement *> &verses = chapter->m_Children;
            // The count stands in only when the last verse has no positive number. Verses 1, 2, 4
            // give 4, not 3; an empty chapter gives 0, so read() accepts no verse in it.
            int last = int(verses.size());
            if (!verses.isEmpty() && verses.last()->number() > 0)
                last = verses.last()->number();
            outline.lastVerses << last;
        }
        books << outline;
    }
    return books;
}

ReferenceParser::ReferenceParser(QVector<BookOutline> p_Books)
    : m_Books(std::move(p_Books))
{
    // The built-in names go by position: a shorter outline gets only as many of them as it has
    // books, and books past the 66th are known by their own names alone.
    const int books = qMin(int(m_Books.size()), bookCount);
    QVector<QPair<QString, int>> fullNames;
    for (int book = 0; book < books; ++book) {
        fullNames << qMakePair(utf8(englishNames[book]), book)
                  << qMakePair(utf8(spanishNames[book]), book);
    }
    for (const auto &others : otherNames) {
        if (others.book < books) {
            for (const QString &name : utf8(others.names).split(QLatin1Char('|')))
                fullNames << qMakePair(name, others.book);
        }
    }
    QVector<QPair<QString, int>> textNames;
    for (int book = 0; book < m_Books.size(); ++book)
        textNames << qMakePair(m_Books.at(book).name, book);

    // A beginning of two books' names is claimed by neither. Two letters at
    // least, or a number and a letter: "ge", "1s".
    for (const auto *names : {&fullNames, &textNames}) {
        for (const auto &name : *names) {
            const QString key = compact(folded(name.first));
            for (int length = 2; length < key.size(); ++length) {
                const QString start = key.left(length);
                // Names of one book may share a beginning: "mal" comes from Malachi and Malaquías
                // alike and stays 38. "ma" is 38 until Matthew, book 39, makes it -1, and Mark
                // cannot take it back, since -1 differs from 40 too.
                const auto known = m_Names.constFind(start);
                if (known == m_Names.constEnd())
                    m_Names.insert(start, name.second);
                else if (known.value() != name.second)
                    m_Names[start] = -1;
            }
        }
    }
    // Whole names and abbreviations overrule beginnings; the text's own names
    // overrule all.
    for (const auto &name : std::as_const(fullNames))
        addName(name.first, name.second);
    // Puts back the number the table leaves out: "sam" is entered as "1sam" for book 8 and "2sam"
    // for book 9. Here too "ez", left at -1 by Ezra and Ezekiel above, becomes 25.
    for (int book = 0; book < books; ++book) {
        const QString number = numberOf(book) > 0 ? QString::number(numberOf(book)) : QString();
        for (const QString &abbreviation : utf8(abbreviations[book]).split(QLatin1Char('|')))
            addName(number + abbreviation, book);
    }
    for (const auto &name : std::as_const(textNames))
        addName(name.first, name.second);
}

// insert() replaces the value a key had, even -1, so the last call for a name wins. A name of
// nothing but blanks and periods folds to an empty key and is left out.
void ReferenceParser::addName(const QString &p_Name, int p_Book)
{
    const QString key = compact(folded(p_Name));
    if (!key.isEmpty())
        m_Names.insert(key, p_Book);
}

int ReferenceParser::findBook(const QString &p_Typed) const
{
    const QString name = folded(p_Typed);
    // An ordinal before a numbered book's name: "1", "1st", "1ª", "I", "First",
    // "Primera", then perhaps "epistle of", "carta a los", "de".
    static const QRegularExpression ordinal(QStringLiteral(
        "^(?:([123])(?:st|nd|rd|era|er|ra|da|ro|do|a|o)?|(iii|ii|i) |(first|second|third|primera|"
        "primero|primer|segunda|segundo|tercera|tercero|tercer) )"
        " ?(?:(?:epistle|epistola|carta|letter) )?(?:(?:of|de|a los|a las|a) )?(\\S.*)$"));
    // Roman numerals and words need a blank after them, or "Isaiah" would be read as "I" and
    // "saiah"; a digit needs none, so "1john" matches. "2da carta a los Corintios" leaves
    // "corintios" in group 4 and is looked up as "2corintios".
    const QRegularExpressionMatch match = ordinal.match(name);
    if (match.hasMatch()) {
        // A Roman numeral's length is its value, "iii" being 3. Among the words, "s" starts both
        // second and segundo, "t" both third and tercero, and the others mean 1.
        int number = 1;
        if (match.capturedLength(1) > 0)
            number = match.captured(1).toInt();
        else if (match.capturedLength(2) > 0)
            number = int(match.capturedLength(2));
        else if (match.captured(3).startsWith(QLatin1Char('s')))
            number = 2;
        else if (match.captured(3).startsWith(QLatin1Char('t')))
            number = 3;
        const int book = m_Names.value(QString::number(number) + compact(match.captured(4)), -1);
        // A miss is not final: a text may give a book a title that only looks like an ordinal and
        // a name, so the whole name is still looked up below.
        if (book >= 0)
            return book;
    }
    return m_Names.value(compact(name), -1);
}

// NoReference stands until the book is looked up, so input of the wrong shape returns it. The
// checks then go book, chapter, verse, because each one indexes with what the one before it has
// proved to be in range.
ReferenceParser::Parsed ReferenceParser::read(const QString &p_Typed) const
{
    Parsed parsed;
    // The book is all up to the first digit after a letter: "1 John", "Jn3:16".
    static const QRegularExpression shape(
        QStringLiteral("^(.*?\\p{L}[\\p{L}\\p{M}.\\s]*?)\\s*([0-9].*)?$"),
        QRegularExpression::UseUnicodePropertiesOption);
    // The groups are the first number, the second and the range's end: "3:16-18" gives 3, 16, 18,
    // and "3-4" gives 3, none, 4. The separator may stand without a second number, so a half-typed
    // "John 3:" reads as chapter 3.
    static const QRegularExpression numbers(
        QStringLiteral("^([0-9]+)(?:\\s*[:,.]\\s*|\\s+)?([0-9]+)?"
                       "(?:\\s*[-\u2010\u2011\u2012\u2013\u2014]\\s*([0-9]+))?\\s*\\.?$"),
        QRegularExpression::UseUnicodePropertiesOption);

    const QRegularExpressionMatch whole = shape.match(p_Typed.trimmed());
    if (!whole.hasMatch())
        return parsed;
    QRegularExpressionMatch place;
    if (whole.capturedLength(2) > 0) {
        place = numbers.match(whole.captured(2));
        // Anything left over, as in "John 3:16 love", spoils the whole reference, even after a
        // known book.
        if (!place.hasMatch())
            return parsed;
    }
    parsed.typedBook = whole.captured(1).trimmed();
    VerseReference &reference = parsed.place;
    reference.book = findBook(parsed.typedBook);
    if (reference.book < 0 || reference.book >= m_Books.size()) {
        reference.book = -1;
        parsed.reading = Reading::NoBook;
        return parsed;
    }
    const QVector<int> &lastVerses = m_Books.at(reference.book).lastVerses;
    // A group that took no part gives 0. As a range's end that means no range; a 0 typed as
    // chapter or verse fails the checks below.
    const auto given = [&place](int p_Group) {
        return place.capturedLength(p_Group) > 0 ? numberIn(place.captured(p_Group)) : 0;
    };
    reference.chapter = 1;
    reference.verse = 1;
    int end = 0;
    if (place.hasMatch()) {
        if (place.capturedLength(2) > 0) {
            reference.chapter = given(1);
            reference.verse = given(2);
            end = given(3);
        } else if (lastVerses.size() == 1) {
            // In a book of one chapter the number is the verse: Jude 3 is Jude 1:3.
            reference.verse = given(1);
            // So "Jude 3-5" is verses 3 to 5, while "John 3-4" below drops its 4.
            end = given(3);
        } else {
            // A range of chapters, "John 3-4", is read from its first.
            reference.chapter = given(1);
        }
    }
    // Must come before lastVerses is indexed, and parse() counts on it too: NoVerse implies a
    // chapter it can look up. A book with no chapters in the outline always ends here.
    if (reference.chapter < 1 || reference.chapter > lastVerses.size()) {
        parsed.reading = Reading::NoChapter;
        return parsed;
    }
    const int lastVerse = lastVerses.at(reference.chapter - 1);
    if (reference.verse < 1 || reference.verse > lastVerse) {
        parsed.reading = Reading::NoVerse;
        return parsed;
    }
    // For verse 16 in a chapter of 36, an end of 99 becomes 36, while 12, or 0 for none, leaves
    // 16.
    reference.lastVerse = end > reference.verse ? qMin(end, lastVerse) : reference.verse;
    parsed.reading = Reading::Place;
    return parsed;
}

ReferenceParser::Result ReferenceParser::parse(const QString &p_Typed) const
{
    const Parsed parsed = read(p_Typed);
    Result result;
    switch (parsed.reading) {
    case Reading::Place:
        result.ok = true;
        result.place = parsed.place;
        break;
    case Reading::NoReference:
        result.error = tr("Type a book, a chapter and a verse, such as “John 3:16”");
        break;
    case Reading::NoBook:
        result.error = tr("No book called “%1”").arg(parsed.typedBook);
        break;
    case Reading::NoChapter: {
        const BookOutline &book = m_Books.at(parsed.place.book);
        result.error = tr("%1 has %n chapter(s)", nullptr, int(book.lastVerses.size())).arg(book.name);
        break;
    }
    case Reading::NoVerse: {
        const BookOutline &book = m_Books.at(parsed.place.book);
        const int chapter = parsed.place.chapter;
        result.error = tr("%1 %2 has %n verse(s)", nullptr, book.lastVerses.at(chapter - 1))
                           .arg(book.name, QString::number(chapter));
        break;
    }
    }
    return result;
}

// A chapter or verse out of range still counts: "John 99" is a reference, "love 3" is not. A word
// that is also a book's name, such as "Acts", counts even alone.
bool ReferenceParser::looksLikeReference(const QString &p_Typed) const
{
    const Reading reading = read(p_Typed).reading;
    return reading != Reading::NoReference && reading != Reading::NoBook;
}

QStringList ReferenceParser::completions() const
{
    QStringList names;
    const auto add = [&names](const QString &p_Name) {
        // The comparison ignores case but not accents, so "Genesis" from the text and "Génesis"
        // from the table are both offered.
        if (!p_Name.isEmpty() && !names.contains(p_Name, Qt::CaseInsensitive))
            names << p_Name;
    };
    for (const BookOutline &book : m_Books)
        add(book.name);
    const bool spanish = QLocale().language() == QLocale::Spanish;
    const int books = qMin(int(m_Books.size()), bookCount);
    for (int book = 0; book < books; ++book)
        add(utf8(spanish ? spanishNames[book] : englishNames[book]));
    return names;
}

QString ReferenceParser::nameOf(const VerseReference &p_Place) const
{
    // Tested from left to right, since the book must be in range before at() fetches its chapters.
    // A default VerseReference, with book -1, gives an empty name.
    if (!p_Place.isValid() || p_Place.book >= m_Books.size()
        || p_Place.chapter > m_Books.at(p_Place.book).lastVerses.size())
        return QString();
    QString name = QStringLiteral("%1 %2:%3")
                       .arg(m_Books.at(p_Place.book).name)
                       .arg(p_Place.chapter)
                       .arg(p_Place.verse);
    if (p_Place.lastVerse > p_Place.verse)
        name += QLatin1Char('-') + QString::number(p_Place.lastVerse);
    return name;
}
