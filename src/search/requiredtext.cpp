#include "search/requiredtext.h"

#include "search/letterfolding.h"

#include <algorithm>

namespace {

// One of these texts is in every match; none at all when nothing is known.
struct Required
{
    std::vector<std::string> anyOf;

    bool known() const { return !anyOf.empty(); }
    // How well it sifts the verses: by its shortest text, then by how few.
    size_t shortest() const
    {
        size_t length = std::string::npos;
        for (const std::string &text : anyOf)
            length = std::min(length, text.size());
        return known() ? length : 0;
    }
    bool betterThan(const Required &p_Other) const
    {
        if (shortest() != p_Other.shortest())
            return shortest() > p_Other.shortest();
        return known() && anyOf.size() < p_Other.anyOf.size();
    }
};

// A character that stands for itself, as the folded copy holds it; 0 for
// one that means something in a pattern or has no byte of its own there.
char literalByte(QChar p_Char)
{
    const ushort u = foldedLetter(p_Char).unicode();
    if (u < 0x20 || u > 0x7e || QLatin1String("\\^$.[](){}|*+?").contains(QChar(u)))
        return 0;
    return char(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u);
}

class Reader
{
public:
    Reader(const QString &p_Pattern, int p_Least)
        : m_Pattern(p_Pattern)
        , m_Least(size_t(p_Least))
    {
    }

    Required alternation()
    {
        Required all;
        bool every = true;
        do {
            const Required branch = sequence();
            every = every && branch.known();
            if (every)
                all.anyOf.insert(all.anyOf.end(), branch.anyOf.begin(), branch.anyOf.end());
        } while (take(QLatin1Char('|')));
        return every ? all : Required();
    }

private:
    Required sequence()
    {
        Required best;
        std::string run;
        const auto endRun = [&] {
            if (run.size() >= m_Least) {
                Required literal{{run}};
                if (literal.betterThan(best))
                    best = literal;
            }
            run.clear();
        };
        while (!atEnd() && peek() != QLatin1Char('|') && peek() != QLatin1Char(')')) {
            const QChar c = peek();
            if (c == QLatin1Char('(')) {
                endRun();
                ++m_At;
                Required group;
                if (take(QLatin1Char('?'))) {
                    const bool lookahead = !take(QLatin1Char(':'));
                    if (lookahead)
                        ++m_At; // = or !
                    group = alternation();
                    if (lookahead)
                        group = Required();
                } else {
                    group = alternation();
                }
                take(QLatin1Char(')'));
                if (optional())
                    group = Required();
                if (group.betterThan(best) && group.shortest() >= m_Least)
                    best = group;
                continue;
            }
            const char byte = literalByte(c);
            if (byte != 0) {
                ++m_At;
                if (quantifierAhead()) {
                    // Left out, or repeated: only a + keeps it in every match.
                    const bool kept = peek() == QLatin1Char('+');
                    if (kept)
                        run += byte;
                    endRun();
                    optional();
                } else {
                    run += byte;
                }
                continue;
            }
            endRun();
            skipAtom();
            optional();
        }
        endRun();
        return best;
    }

    // An escape, a class, a dot or an anchor, which holds no known text.
    void skipAtom()
    {
        const QChar c = peek();
        ++m_At;
        if (c == QLatin1Char('\\')) {
            // The digits of a code or a backreference are no text.
            const QChar kind = atEnd() ? QChar() : peek();
            ++m_At;
            const auto skipWhile = [this](const QString &p_Digits, int p_Most) {
                for (int i = 0; i < p_Most && !atEnd() && p_Digits.contains(peek().toLower()); ++i)
                    ++m_At;
            };
            if (kind == QLatin1Char('x'))
                skipWhile(QStringLiteral("0123456789abcdef"), 4);
            else if (kind == QLatin1Char('0'))
                skipWhile(QStringLiteral("01234567"), 3);
            else if (kind.isDigit())
                skipWhile(QStringLiteral("0123456789"), 9);
        } else if (c == QLatin1Char('[')) {
            take(QLatin1Char('^'));
            take(QLatin1Char(']')); // a ] first is one of the class's characters
            while (!atEnd() && peek() != QLatin1Char(']'))
                m_At += peek() == QLatin1Char('\\') ? 2 : 1;
            ++m_At;
        }
    }

    bool quantifierAhead() const
    {
        return !atEnd() && QLatin1String("?*+{").contains(peek());
    }

    // Skips a quantifier; true if it lets what it follows be left out.
    bool optional()
    {
        bool leftOut = false;
        while (quantifierAhead()) {
            const QChar q = peek();
            ++m_At;
            if (q == QLatin1Char('{')) {
                leftOut = true; // counts are not looked into
                while (!atEnd() && peek() != QLatin1Char('}'))
                    ++m_At;
                ++m_At;
            } else if (q != QLatin1Char('+')) {
                leftOut = true;
            }
        }
        return leftOut;
    }

    bool atEnd() const { return m_At >= m_Pattern.size(); }
    QChar peek() const { return m_Pattern.at(m_At); }
    bool take(QChar p_Char)
    {
        if (atEnd() || peek() != p_Char)
            return false;
        ++m_At;
        return true;
    }

    const QString &m_Pattern;
    const size_t m_Least;
    int m_At = 0;
};

} // namespace

std::vector<std::string> requiredText(const QString &p_Pattern, int p_Least)
{
    Reader reader(p_Pattern, p_Least);
    Required required = reader.alternation();
    if (required.shortest() < size_t(p_Least))
        return {};
    std::sort(required.anyOf.begin(), required.anyOf.end());
    required.anyOf.erase(std::unique(required.anyOf.begin(), required.anyOf.end()), required.anyOf.end());
    return required.anyOf;
}
