#pragma once

#include <QRegExp>
#include <QString>

// How a pattern is matched beyond QRegExp's own rules.
struct SearchOptions
{
    // The letters as they stand; otherwise both the pattern and the verses
    // are matched with their letters folded (see foldedLetters()).
    bool exactLetters = false;
    // A hit begins and ends at word boundaries: the pattern is taken as
    // \b(?:pattern)\b.
    bool wholeWords = false;
};

// A pattern as the search and the marks take it. A verse is a hit when
// expression() finds a match in prepared(verse): the folded pattern in the
// folded verse unless the letters are exact, always case-insensitively.
// The places of a match in prepared(verse) are its places in the verse.
class SearchPattern
{
public:
    // Matches nothing.
    SearchPattern();
    SearchPattern(const QString &p_Pattern, SearchOptions p_Options);

    const QString &typed() const { return m_Typed; }
    SearchOptions options() const { return m_Options; }
    // What the search runs: folded unless the letters are exact, and
    // bounded by \b for whole words.
    const QString &pattern() const { return m_Pattern; }
    bool folds() const { return !m_Options.exactLetters; }

    bool isValid() const { return m_Expression.isValid(); }
    // Why the pattern is not a valid expression, in QRegExp's words; empty
    // where it is, or where it is refused as too deep or too large.
    const QString &error() const { return m_Error; }

    const QRegExp &expression() const { return m_Expression; }
    QString prepared(const QString &p_Verse) const;
    bool isFoundIn(const QString &p_Verse) const;

    // Both match alike: the same pattern run, folded or not.
    bool operator==(const SearchPattern &p_Other) const
    {
        return m_Pattern == p_Other.m_Pattern && folds() == p_Other.folds() && isValid() == p_Other.isValid();
    }
    bool operator!=(const SearchPattern &p_Other) const { return !(*this == p_Other); }

private:
    QString m_Typed;
    SearchOptions m_Options;
    QString m_Pattern;
    QRegExp m_Expression;
    QString m_Error;
};
