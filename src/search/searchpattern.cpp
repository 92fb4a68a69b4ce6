#include "search/searchpattern.h"

#include "search/letterfolding.h"
#include "search/versesearch.h"

SearchPattern::SearchPattern()
    : m_Options{true, false}
    , m_Expression(VerseSearch::expression(QStringLiteral("(")))
{
}

SearchPattern::SearchPattern(const QString &p_Pattern, SearchOptions p_Options)
    : m_Typed(p_Pattern)
    , m_Options(p_Options)
{
    const QString pattern = p_Options.exactLetters ? p_Pattern : foldedLetters(p_Pattern);
    m_Expression = VerseSearch::expression(pattern);
    // The bounds go round a valid pattern only: round "a)(b" they would
    // make one of it. The empty pattern lists every verse, as it does alone.
    if (m_Expression.isValid() && p_Options.wholeWords && !pattern.isEmpty()) {
        m_Pattern = QLatin1String("\\b(?:") + pattern + QLatin1String(")\\b");
        m_Expression = VerseSearch::expression(m_Pattern);
    } else {
        m_Pattern = pattern;
    }
    if (!m_Expression.isValid() && !VerseSearch::refuses(m_Pattern))
        m_Error = m_Expression.errorString();
}

QString SearchPattern::prepared(const QString &p_Verse) const
{
    return folds() ? foldedLetters(p_Verse) : p_Verse;
}

bool SearchPattern::isFoundIn(const QString &p_Verse) const
{
    return m_Expression.isValid() && m_Expression.indexIn(prepared(p_Verse)) != -1;
}
