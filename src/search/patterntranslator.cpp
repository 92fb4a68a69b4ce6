#include "search/patterntranslator.h"

#include "search/textalphabet.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

bool isOctal(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('7');
}

bool isHex(QChar c)
{
    const QChar lower = c.toLower();
    return (lower >= QLatin1Char('0') && lower <= QLatin1Char('9'))
           || (lower >= QLatin1Char('a') && lower <= QLatin1Char('f'));
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

std::string byteEscape(int code)
{
    char text[8];
    std::snprintf(text, sizeof text, "\\x%02x", code);
    return text;
}

// Where the set is an ASCII letter in both cases or a lone ASCII letter or
// digit, it is written as such, so the automaton can skip ahead to literal
// text; otherwise as a bracket expression. An empty set is written as one
// that nothing can match.
std::string byteClass(const TextAlphabet::Bytes &bytes)
{
    if (bytes.none())
        return "[^\\x00-\\xff]";
    const size_t count = bytes.count();
    for (int lower = 'a'; count <= 2 && lower <= 'z'; ++lower) {
        const int upper = lower - 'a' + 'A';
        if (count == 2 && bytes[size_t(lower)] && bytes[size_t(upper)])
            return std::string("(?i:") + char(lower) + ')';
        if (count == 1 && (bytes[size_t(lower)] || bytes[size_t(upper)]))
            return std::string(1, char(bytes[size_t(lower)] ? lower : upper));
    }
    std::string out = "[";
    for (int code = 0; code < 256;) {
        if (!bytes[size_t(code)]) {
            ++code;
            continue;
        }
        int last = code;
        while (last + 1 < 256 && bytes[size_t(last + 1)])
            ++last;
        out += byteEscape(code);
        if (last > code)
            out += '-' + byteEscape(last);
        code = last + 1;
    }
    return out + ']';
}

} // namespace

PatternTranslator::PatternTranslator(const QString &p_Pattern, const TextAlphabet &p_Alphabet, bool p_Folded)
    : m_Pattern(p_Pattern)
    , m_Alphabet(p_Alphabet)
    , m_Folded(p_Folded)
{
}

QChar PatternTranslator::peek(int p_Ahead) const
{
    const int at = m_Pos + p_Ahead;
    return at < m_Pattern.size() ? m_Pattern.at(at) : QChar();
}

bool PatternTranslator::translate(std::string &p_Result)
{
    m_Pos = 0;
    std::string out;
    bool empty = false;
    if (!alternation(out, empty, true) || !atEnd())
        return false;
    // Counted in what is left after trimming; besides the boundaries, a
    // backslash in the translation only ever starts a byte's escape ("\\x").
    m_WordBoundaries = out.find("\\b") != std::string::npos || out.find("\\B") != std::string::npos;
    p_Result = out;
    return true;
}

bool PatternTranslator::alternation(std::string &p_Out, bool &p_Empty, bool p_Trim)
{
    if (!sequence(p_Out, p_Empty, p_Trim))
        return false;
    while (!atEnd() && peek() == QLatin1Char('|')) {
        ++m_Pos;
        p_Out += '|';
        bool empty = false;
        if (!sequence(p_Out, empty, p_Trim))
            return false;
        p_Empty = p_Empty || empty;
    }
    return true;
}

// A text holds a match of the sequence exactly when it holds one of the
// sequence without the items at its ends that match the empty string
// anywhere; with p_Trim those are left out, sparing the automaton the work of
// "(.*)*" in front of "z".
bool PatternTranslator::sequence(std::string &p_Out, bool &p_Empty, bool p_Trim)
{
    struct Item
    {
        std::string text;
        bool empty;
    };
    std::vector<Item> items;
    while (!atEnd() && peek() != QLatin1Char('|') && peek() != QLatin1Char(')')) {
        Item item{std::string(), false};
        if (!repeated(item.text, item.empty))
            return false;
        items.push_back(item);
    }
    const auto matchesEmpty = [](const Item &item) { return item.empty; };
    p_Empty = std::all_of(items.cbegin(), items.cend(), matchesEmpty);
    auto first = items.cbegin();
    auto last = items.cend();
    if (p_Trim) {
        first = std::find_if_not(first, last, matchesEmpty);
        while (last != first && (last - 1)->empty)
            --last;
    }
    for (auto item = first; item != last; ++item)
        p_Out += item->text;
    return true;
}

// An atom and at most one quantifier; QRegExp refuses a second one.
bool PatternTranslator::repeated(std::string &p_Out, bool &p_Empty)
{
    std::string item;
    bool zeroWidth = false;
    if (!atom(item, zeroWidth, p_Empty))
        return false;
    if (atEnd() || !QStringLiteral("*+?{").contains(peek())) {
        p_Out += item;
        return true;
    }
    // A repeated anchor means something of QRegExp's own.
    if (zeroWidth)
        return false;
    p_Out += "(?:" + item + ')';
    int least = 0;
    if (!quantifier(p_Out, least))
        return false;
    p_Empty = p_Empty || least == 0;
    return true;
}

// Anchors and boundaries match the empty string only in some places.
bool PatternTranslator::atom(std::string &p_Out, bool &p_ZeroWidth, bool &p_Empty)
{
    p_Empty = false;
    const QChar c = peek();
    switch (c.unicode()) {
    case '(':
        return group(p_Out, p_Empty);
    case '[':
        return characterClass(p_Out);
    case '\\':
        return escape(p_Out, p_ZeroWidth);
    case '^':
    case '$':
        p_ZeroWidth = true;
        p_Out += char(c.unicode());
        ++m_Pos;
        return true;
    case ')':
    case ']':
    case '{':
    case '}':
    case '*':
    case '+':
    case '?':
        return false;
    default:
        return oneCharacter(1, p_Out);
    }
}

bool PatternTranslator::group(std::string &p_Out, bool &p_Empty)
{
    ++m_Pos;
    if (peek() == QLatin1Char('?')) {
        if (peek(1) != QLatin1Char(':'))
            return false; // lookahead
        m_Pos += 2;
    }
    p_Out += "(?:";
    if (!alternation(p_Out, p_Empty, false) || peek() != QLatin1Char(')'))
        return false;
    ++m_Pos;
    p_Out += ')';
    return true;
}

bool PatternTranslator::escape(std::string &p_Out, bool &p_ZeroWidth)
{
    if (m_Pos + 1 >= m_Pattern.size())
        return false;
    const QChar c = peek(1);
    if (c == QLatin1Char('b') || c == QLatin1Char('B')) {
        p_ZeroWidth = true;
        p_Out += c == QLatin1Char('b') ? "\\b" : "\\B";
        m_Pos += 2;
        return true;
    }
    if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
        return false; // a backreference
    int length = 2;
    if (c == QLatin1Char('0')) {
        while (length < 5 && isOctal(peek(length)))
            ++length;
    } else if (c == QLatin1Char('x')) {
        while (length < 6 && isHex(peek(length)))
            ++length;
    }
    return oneCharacter(length, p_Out);
}

// The class ends at the first ']' that is neither its first member nor
// escaped.
bool PatternTranslator::characterClass(std::string &p_Out)
{
    int length = 1;
    if (peek(length) == QLatin1Char('^'))
        ++length;
    if (peek(length) == QLatin1Char(']'))
        ++length;
    while (m_Pos + length < m_Pattern.size() && peek(length) != QLatin1Char(']'))
        length += peek(length) == QLatin1Char('\\') ? 2 : 1;
    if (m_Pos + length >= m_Pattern.size())
        return false;
    return oneCharacter(length + 1, p_Out);
}

bool PatternTranslator::oneCharacter(int p_Length, std::string &p_Out)
{
    TextAlphabet::Bytes bytes;
    if (!m_Alphabet.atomBytes(m_Pattern.mid(m_Pos, p_Length), m_Folded, bytes))
        return false;
    m_Pos += p_Length;
    p_Out += byteClass(bytes);
    return true;
}

bool PatternTranslator::number(int &p_Value)
{
    p_Value = 0;
    const int start = m_Pos;
    while (isDigit(peek())) {
        p_Value = qMin(p_Value * 10 + (peek().unicode() - '0'), 100000);
        ++m_Pos;
    }
    return m_Pos > start;
}

// QRegExp reads "{}" as {0,0}, "{,}" as {0,}, "{,m}" as {0,m}.
bool PatternTranslator::quantifier(std::string &p_Out, int &p_Least)
{
    const QChar c = peek();
    ++m_Pos;
    if (c != QLatin1Char('{')) {
        p_Least = c == QLatin1Char('+') ? 1 : 0;
        p_Out += char(c.unicode());
        return true;
    }
    int low = 0;
    int high = 0;
    number(low);
    bool open = false;
    if (peek() == QLatin1Char(',')) {
        ++m_Pos;
        open = !number(high);
    } else {
        high = low;
    }
    if (peek() != QLatin1Char('}') || (!open && high < low))
        return false;
    ++m_Pos;
    p_Least = low;
    p_Out += '{' + std::to_string(low) + ',' + (open ? std::string() : std::to_string(high)) + '}';
    return true;
}
