#include "searchharness.h"

#include "data/bibleelement.h"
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

void compare(const Text &text, const QString &pattern, QRegExp &expression)
{
    const QVector<bool> hits = text.search->matches(pattern);
    for (int i = 0; i < text.verses.size(); ++i) {
        const bool expected = expression.isValid() && expression.indexIn(text.verses.at(i)) != -1;
        if (hits.at(i) != expected) {
            std::fprintf(stderr, "pattern \"%s\" on verse %d of %d: search says %d, QRegExp %d\n",
                         pattern.toUtf8().constData(), i, int(text.verses.size()), int(hits.at(i)),
                         int(expected));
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
    QRegExp expression(pattern, Qt::CaseInsensitive, QRegExp::RegExp);
    for (const Text *text : {&all, &other})
        compare(*text, pattern, expression);
}
