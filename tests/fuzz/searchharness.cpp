#include "searchharness.h"

#include "data/bibleelement.h"
#include "search/letterfolding.h"
#include "search/versesearch.h"

#include <QRegExp>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Verses from the text, and ones with characters whose case mappings,
// classes or widths trip a translation: long s, final sigma, dotted and
// dotless i, the Kelvin sign, no-break space, next line, a surrogate pair
// and a lone surrogate, line ends, digits.
const QStringList &trickyVerses()
{
    static const QStringList texts = {
        QStringLiteral("In the beginning God created the heaven and the earth."),
        QStringLiteral("Render therefore unto C\u00e6sar the things which are C\u00e6sar\u2019s;"),
        QStringLiteral("\u00c6neas \u2014 and the LORD said: Let it be so?"),
        QStringLiteral("love, hate (peace) [war] {time} a+b a.b a*b a|b ^x$ back\\slash"),
        QString(),
        QStringLiteral("\u017ftone and \u03bb\u03cc\u03b3\u03bf\u03c2 \u03a3\u03c3"),
        QStringLiteral("\u0130stanbul \u0131z 300 \u212a"),
        QStringLiteral("no\u00a0break next\u0085line"),
        QStringLiteral("tab\there\nnew line\r\n"),
        QStringLiteral("deseret \U00010400\U00010428 lone \xd800") ,
        QStringLiteral("\u00e9mile \u00c9MILE caf\u00e9 na\u00efve _under_score_ 12 345"),
        QStringLiteral("zzzz aaaa ssss"),
        QStringLiteral("\u03bb\u03cc\u03b3\u03bf\u03b9 \u03a3\u03bf\u03c6\u03af\u03b1 \u00c0 \u00e0"),
    };
    return texts;
}

// Verses of the other texts: curly quotes and dashes in the modern English
// one; accented capitals, circumflexes, the diaeresis, the n with a tilde and
// the inverted marks in the Spanish one. Alone they have a code in place for
// each word character; after the tricky verses many of theirs take codes of
// other characters, as in the Spanish text, where there are more word
// characters than word codes.
const QStringList &otherTextVerses()
{
    static const QStringList texts = {
        QStringLiteral("God said, \u201cLet there be light,\u201d and there was light."),
        QStringLiteral("\u201cDon\u2019t prophesy!\u201d\u2014they prophesy\u2014 \u201cDon\u2019t prophesy "
                       "about these things. Disgrace won\u2019t overtake us.\u201d"),
        QStringLiteral("Yahweh said to Abraham, \u201cWhy did Sarah laugh, saying, \u2018Will I really "
                       "bear a child when I am old?\u2019"),
        QStringLiteral("Habl\u00f3 todav\u00eda Dios \u00e1 Mois\u00e9s, y d\u00edjole: Yo soy JEHOV\u00c1;"),
        QStringLiteral("\u00a1Ay Se\u00f1or! \u00bfqu\u00e9 dir\u00e9, ya que Israel ha vuelto las espaldas "
                       "delante de sus enemigos?"),
        QStringLiteral("Oraci\u00f3n de Mois\u00e9s var\u00f3n de Dios. SE\u00d1OR, t\u00fa nos has sido "
                       "refugio en generaci\u00f3n y en generaci\u00f3n."),
        QStringLiteral("Y D\u00cdJOLE su suegra Noemi: Hija m\u00eda, \u00bfno te tengo de buscar descanso, "
                       "que te sea bueno?"),
        QStringLiteral("Y \u00e9l dijo: Vino tu hermano con enga\u00f1o, y tom\u00f3 tu bendici\u00f3n."),
        QStringLiteral("Y DESPU\u00c9S movi\u00f3 el pueblo de Haseroth, y asentaron el campo en el desierto "
                       "de Par\u00e1n."),
        QStringLiteral("SEG\u00daN su antojo busca el que se desv\u00eda, y se entremete en todo negocio."),
        QStringLiteral("Y la cig\u00fce\u00f1a, y la garza seg\u00fan su especie, y el murci\u00e9lago; "
                       "Ch\u00e2m, pr\u00eestamo, \u00f4, \u00c1, \u00ce, \u00fb."),
    };
    return texts;
}

// The verses as one book of one chapter, made once.
struct Text
{
    explicit Text(const QStringList &p_Verses)
        : verses(p_Verses)
    {
        auto *chapter = new BibleElement(&owner);
        for (const QString &t : verses) {
            auto *verse = new BibleElement(&owner);
            verse->addText(t);
            chapter->m_Children.append(verse);
        }
        auto *book = new BibleElement(&owner);
        book->m_Children.append(chapter);
        books.append(book);
        search = std::make_unique<VerseSearch>(books);
    }

    QStringList verses;
    QObject owner;
    QList<BibleElement *> books;
    std::unique_ptr<VerseSearch> search;
};

const char *const atoms[] = {
    "a", "s", "S", "e", "i", "I", "k", "K", "z", " ", ",", "-", ":", "_", "0", "3",
    "\u017f", "\u03c2", "\u03c3", "\u03a3", "\u212a", "\u0130", "\u0131", "\u00e6", "\u00c6",
    "\u00e9", "\u2019", "\u2014", "\u00e1", "\u00c1", "\u00c9", "\u00f1", "\u00d1", "\u00bf",
    "\u00a1", "\u201c", "\u201d",
    ".", ".", "\\w", "\\W", "\\s", "\\S", "\\d", "\\D", "\\n", "\\t", "\\r", "\\.", "\\(",
    "\\x41", "\\x17f", "\\x263A", "\\x", "\\0101", "\\0", "\\08", "\\p", "\\e", "\\-",
    "[a-z]", "[^aeiou]", "[\u00e6-\u017f]", "[\\w]", "[^\\s]", "[]a]", "[^]a]", "[z-a]",
    "[a-]", "[\\x41-\\x5a]", "[.]", "[\\d\\W]", "[sS]", "[^s]", "[\u00e1-\u00fa]", "[\u00c1\u00c9]",
    "[^\u201d]", "[?\u00bf]",
};
const char *const anchors[] = {"^", "$", "\\b", "\\B"};
const char *const quantifiers[] = {"*", "+", "?", "{2}", "{1,}", "{,2}", "{0,3}", "{}", "{,}",
                                   "{0}", "{3,2}", "{1025}", "{2"};
const char *const groupOpeners[] = {"(", "(?:", "(?=", "(?!"};

// Reads the fuzzer's bytes as grammar choices; runs out into zeros.
class Choices
{
public:
    Choices(const std::uint8_t *data, std::size_t size) : m_Data(data), m_Size(size) {}

    unsigned pick(unsigned count) { return m_Pos < m_Size ? m_Data[m_Pos++] % count : 0; }
    bool done() const { return m_Pos >= m_Size; }

private:
    const std::uint8_t *m_Data;
    std::size_t m_Size;
    std::size_t m_Pos = 0;
};

template<std::size_t N>
QString pickFrom(Choices &choices, const char *const (&list)[N])
{
    return QString::fromUtf8(list[choices.pick(unsigned(N))]);
}

QString alternation(Choices &choices, int depth);

QString item(Choices &choices, int depth)
{
    QString out;
    switch (choices.pick(8)) {
    case 0:
        out = pickFrom(choices, anchors);
        break;
    case 1:
        out = depth < 2 ? pickFrom(choices, groupOpeners) + alternation(choices, depth + 1)
                              + QLatin1Char(')')
                        : pickFrom(choices, atoms);
        break;
    case 2:
        out = QStringLiteral("\\1");
        break;
    default:
        out = pickFrom(choices, atoms);
        break;
    }
    if (choices.pick(3) == 0)
        out += pickFrom(choices, quantifiers);
    return out;
}

QString sequence(Choices &choices, int depth)
{
    QString out;
    const unsigned items = 1 + choices.pick(3);
    for (unsigned i = 0; i < items && !choices.done(); ++i)
        out += item(choices, depth);
    return out;
}

QString alternation(Choices &choices, int depth)
{
    QString out = sequence(choices, depth);
    while (out.size() < 24 && choices.pick(4) == 0)
        out += QLatin1Char('|') + sequence(choices, depth);
    return out;
}

QString patternFrom(const std::uint8_t *data, std::size_t size)
{
    if (size > 0 && data[0] == 'r')
        return QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size) - 1).left(20);
    Choices choices(data, size);
    return alternation(choices, 0).left(40);
}

// The larger count of the quantifier at p_At ("{3}", "{2,5}", "{4,}"),
// with its length; 1 for "*", "+" and "?", which QRegExp runs as a loop
// rather than as copies; 0 for no quantifier.
int countAt(const QString &p_Pattern, int p_At, int &p_Length, bool &p_Varies)
{
    p_Length = 0;
    p_Varies = false;
    if (p_At >= p_Pattern.size())
        return 0;
    const QChar c = p_Pattern.at(p_At);
    if (c == QLatin1Char('*') || c == QLatin1Char('+') || c == QLatin1Char('?')) {
        p_Length = 1;
        p_Varies = true;
        return 1;
    }
    if (c != QLatin1Char('{'))
        return 0;
    const int close = p_Pattern.indexOf(QLatin1Char('}'), p_At);
    if (close < 0)
        return 0;
    const QStringList bounds = p_Pattern.mid(p_At + 1, close - p_At - 1).split(QLatin1Char(','));
    if (bounds.size() > 2)
        return 0;
    int larger = 0;
    for (const QString &bound : bounds) {
        bool number = false;
        const int value = bound.toInt(&number);
        if (!bound.isEmpty() && !number)
            return 0;
        larger = qMax(larger, value);
    }
    p_Length = close - p_At + 1;
    p_Varies = bounds.size() == 2 && bounds.at(0) != bounds.at(1);
    return qMax(larger, 1);
}

} // namespace

// QRegExp tries every way of sharing a verse among the copies of a counted
// group that can match more than one length (an empty alternative, an
// anchor and a back reference count: each can match nothing), and nested
// counts multiply the copies. Beyond three such copies its time grows far
// faster than the count: "(.*){902}" takes minutes under the sanitizers on
// these verses, "(.{0,9}){99}" half a minute without them. No pattern the
// reader types needs so many, so the judge is not asked.
bool referenceTooSlow(const QString &p_Pattern)
{
    static constexpr int mostCopies = 3;
    struct Group
    {
        bool varies = false;
        int copies = 1; // of a varying group inside, counted with its own count
    };
    QVector<Group> open{Group()};
    bool alternativeStart = true;
    for (int i = 0; i < p_Pattern.size(); ++i) {
        const QChar c = p_Pattern.at(i);
        Group &group = open.last();
        if (c == QLatin1Char('\\') && i + 1 < p_Pattern.size()) {
            const QChar escaped = p_Pattern.at(++i);
            if (escaped.isDigit() || escaped == QLatin1Char('b') || escaped == QLatin1Char('B'))
                group.varies |= escaped != QLatin1Char('0');
            alternativeStart = false;
            continue;
        }
        if (c == QLatin1Char('[')) {
            // A class's "]" first, or after "^", is one of its characters.
            int end = i + 1;
            if (end < p_Pattern.size() && p_Pattern.at(end) == QLatin1Char('^'))
                ++end;
            if (end < p_Pattern.size() && p_Pattern.at(end) == QLatin1Char(']'))
                ++end;
            while (end < p_Pattern.size() && p_Pattern.at(end) != QLatin1Char(']'))
                end += p_Pattern.at(end) == QLatin1Char('\\') ? 2 : 1;
            i = end;
            alternativeStart = false;
            continue;
        }
        if (c == QLatin1Char('(')) {
            Group inner;
            inner.varies = p_Pattern.mid(i, 3) == QLatin1String("(?=")
                           || p_Pattern.mid(i, 3) == QLatin1String("(?!");
            open.append(inner);
            if (p_Pattern.mid(i, 2) == QLatin1String("(?"))
                i += 2;
            alternativeStart = true;
            continue;
        }
        if (c == QLatin1Char('|') || (c == QLatin1Char(')') && open.size() > 1)) {
            group.varies |= alternativeStart;
            if (c == QLatin1Char('|')) {
                alternativeStart = true;
                continue;
            }
            const Group closed = open.takeLast();
            int length = 0;
            bool varies = false;
            const int count = countAt(p_Pattern, i + 1, length, varies);
            const int copies = closed.varies ? qMax(count, 1) * closed.copies : 1;
            if (copies > mostCopies)
                return true;
            Group &outer = open.last();
            outer.varies |= closed.varies || varies;
            outer.copies = qMax(outer.copies, copies);
            i += length;
            alternativeStart = false;
            continue;
        }
        if (c == QLatin1Char('^') || c == QLatin1Char('$')) {
            group.varies = true;
            alternativeStart = false;
            continue;
        }
        int length = 0;
        bool varies = false;
        if (countAt(p_Pattern, i, length, varies) > 0) {
            group.varies |= varies;
            i += length - 1;
            continue;
        }
        alternativeStart = false;
    }
    return false;
}

namespace {

// With p_Folded, both the pattern and the verses have their letters folded,
// as the window searches them at first.
void compare(const Text &text, const QString &pattern, QRegExp &expression, bool p_Folded)
{
    const QVector<bool> hits = text.search->matches(SearchPattern(pattern, {!p_Folded, false}));
    for (int i = 0; i < text.verses.size(); ++i) {
        const QString verse = p_Folded ? foldedLetters(text.verses.at(i)) : text.verses.at(i);
        const bool expected = expression.isValid() && expression.indexIn(verse) != -1;
        if (hits.at(i) != expected) {
            std::fprintf(stderr, "pattern \"%s\"%s on verse %d of %d: search says %d, QRegExp %d\n",
                         pattern.toUtf8().constData(), p_Folded ? " folded" : "", i,
                         int(text.verses.size()), int(hits.at(i)), int(expected));
            std::abort();
        }
    }
}

} // namespace

void checkSearchPattern(const std::uint8_t *p_Data, std::size_t p_Size)
{
    static const Text all(trickyVerses() + otherTextVerses());
    static const Text other(otherTextVerses());
    const QString pattern = patternFrom(p_Data, p_Size);
    if (referenceTooSlow(pattern)) {
        // What the search answers itself must still come, or the fuzzer's
        // timeout reports the hang; the verses it leaves to QRegExp would
        // take as long as the judge.
        for (const Text *text : {&all, &other})
            text->search->begin(pattern);
        return;
    }
    // QRegExp's own answer, but where the search refuses a pattern as too
    // deep or too large to compile (its own tests check those limits).
    QRegExp expression = VerseSearch::expression(pattern);
    QRegExp folded = VerseSearch::expression(foldedLetters(pattern));
    for (const Text *text : {&all, &other}) {
        compare(*text, pattern, expression, false);
        compare(*text, pattern, folded, true);
    }
}
