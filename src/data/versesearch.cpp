/*
 * Tells for each verse whether a pattern occurs in its text. The constructor flattens books and
 * chapters into m_Verses and writes the lowered texts one after another into m_Lowered, with
 * m_Starts leading from an offset back to its verse. Plain patterns are looked up there, then the
 * expression decides the verses in m_Unusual again; other patterns run on every verse. The
 * expression reads the elements anew, so they must outlive the search and keep their texts.
 */
#include "data/versesearch.h"

#include "data/bibleelement.h"

#include <QRegExp>
#include <QStringMatcher>

#include <algorithm>

namespace {

// A non-ASCII character that some case mapping turns into ASCII (the Kelvin
// sign, a dotted capital I, a long s): such verses always take the general path.
bool foldsToAscii(QChar c)
{
    return c.unicode() >= 0x80
           && (c.toLower().unicode() < 0x80 || c.toUpper().unicode() < 0x80
               || c.toCaseFolded().unicode() < 0x80 || c.toTitleCase().unicode() < 0x80);
}

QChar lowerAscii(QChar c)
{
    // One unit in, one unit out: the offsets in m_Starts hold for the lowered text because no
    // character grows or vanishes.
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') ? QChar(u + ('a' - 'A')) : c;
}

// Printable ASCII without the characters that mean something in a QRegExp.
bool isPlainText(const QString &pattern)
{
    for (const QChar c : pattern) {
        const ushort u = c.unicode();
        if (u < 0x20 || u > 0x7E || QLatin1String("\\^$.[](){}|*+?").contains(c))
            return false;
    }
    return true;
}

// How deep unescaped parentheses nest; brackets inside classes count too,
// which only errs towards refusing.
int groupNesting(const QString &pattern)
{
    int depth = 0;
    int deepest = 0;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // The character after a backslash is skipped, so "\(a" counts no group, while "((a)(b))"
        // goes 1, 2, 1, 2, 1, 0 and gives 2.
        if (c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('('))
            deepest = qMax(deepest, ++depth);
        else if (c == QLatin1Char(')') && depth > 0)
            --depth;
    }
    return deepest;
}

QString loweredAscii(const QString &text)
{
    QString lowered(text.size(), Qt::Uninitialized);
    std::transform(text.cbegin(), text.cend(), lowered.begin(), lowerAscii);
    return lowered;
}

bool hasCharacterFoldingToAscii(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), foldsToAscii);
}

} // namespace

VerseSearch::VerseSearch(const QList<BibleElement *> &p_Books)
{
    int length = 0;
    for (BibleElement *book : p_Books) {
        for (BibleElement *chapter : qAsConst(book->m_Children)) {
            for (BibleElement *verse : qAsConst(chapter->m_Children)) {
                m_Verses.append(verse);
                // The extra unit is the closing NUL: "In" and "God" take 3 + 4 = 7 units, and
                // m_Starts becomes 0, 3, 7.
                length += verse->getText(0).size() + 1;
            }
        }
    }
    m_Lowered.resize(length);
    m_Starts.reserve(m_Verses.size() + 1);
    QChar *out = m_Lowered.data();
    for (int i = 0; i < m_Verses.size(); ++i) {
        // The buffer was sized from the first pass, so getText(0) has to return the same length
        // here.
        const QString text = m_Verses.at(i)->getText(0);
        m_Starts.append(int(out - m_Lowered.constData()));
        out = std::transform(text.cbegin(), text.cend(), out, lowerAscii);
        *out++ = QChar(0);
        if (hasCharacterFoldingToAscii(text))
            m_Unusual.append(i);
    }
    m_Starts.append(length);
}

QVector<bool> VerseSearch::matches(const QString &p_Pattern) const
{
    QVector<bool> hits(m_Verses.size(), false);
    if (isPlainText(p_Pattern)) {
        markLiteral(loweredAscii(p_Pattern), hits);
        // Has to come second, as it overwrites flags: a Kelvin sign stays as it is in m_Lowered,
        // where a literal "k" does not find it.
        markWithExpression(p_Pattern, UnusualVerses, hits);
    } else if (p_Pattern.startsWith(QLatin1Char('^')) && isPlainText(p_Pattern.mid(1))) {
        markAnchored(loweredAscii(p_Pattern.mid(1)), hits);
        markWithExpression(p_Pattern, UnusualVerses, hits);
    } else {
        markWithExpression(p_Pattern, AllVerses, hits);
    }
    return hits;
}

// The needle holds no NUL, so a match never spans two verses.
void VerseSearch::markLiteral(const QString &p_Needle, QVector<bool> &p_Hits) const
{
    if (p_Needle.isEmpty()) {
        p_Hits.fill(true);
        return;
    }
    const QStringMatcher matcher(p_Needle, Qt::CaseSensitive);
    int from = 0;
    int position;
    while ((position = matcher.indexIn(m_Lowered, from)) != -1) {
        // The first start beyond the position belongs to the next verse, hence the - 1: with
        // starts 0, 3, 7, position 4 gives index 2 and so verse 1.
        const int verse = int(std::upper_bound(m_Starts.cbegin(), m_Starts.cend(), position)
                              - m_Starts.cbegin()) - 1;
        p_Hits[verse] = true;
        // One hit settles a verse, so the search resumes at the next; after the last verse this is
        // the closing entry of m_Starts.
        from = m_Starts.at(verse + 1);
    }
}

void VerseSearch::markAnchored(const QString &p_Needle, QVector<bool> &p_Hits) const
{
    for (int i = 0; i < m_Verses.size(); ++i) {
        const int start = m_Starts.at(i);
        p_Hits[i] = QStringView(m_Lowered).mid(start, m_Starts.at(i + 1) - start).startsWith(p_Needle);
    }
}

// QString::indexOf(QRegExp) copies the expression on every call; one
// expression matched with indexIn from position 0 gives the same answer.
void VerseSearch::markWithExpression(const QString &p_Pattern, Verses p_Verses,
                                     QVector<bool> &p_Hits) const
{
    // Returning early leaves the flags as they came: all false for AllVerses, the fast lookup's
    // answer for UnusualVerses.
    if ((p_Verses == UnusualVerses && m_Unusual.isEmpty())
        || groupNesting(p_Pattern) > maxGroupNesting)
        return;
    QRegExp expression(p_Pattern, Qt::CaseInsensitive, QRegExp::RegExp);
    if (!expression.isValid())
        return;
    const auto mark = [&](int i) {
        p_Hits[i] = expression.indexIn(m_Verses.at(i)->getText(0)) != -1;
    };
    if (p_Verses == UnusualVerses) {
        std::for_each(m_Unusual.cbegin(), m_Unusual.cend(), mark);
    } else {
        for (int i = 0; i < m_Verses.size(); ++i)
            mark(i);
    }
}
