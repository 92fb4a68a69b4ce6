#pragma once

#include <QList>
#include <QString>
#include <QVector>

class BibleElement;

// Tells which verses' first texts contain a match of a pattern taken as a
// case-insensitive QRegExp. Patterns that are plain ASCII text (optionally
// anchored with a leading caret) are looked up in a lower-cased copy of all
// texts instead of running the expression on every verse; the answer is the
// same. An invalid expression matches nothing.
class VerseSearch
{
public:
    // Deeper nesting of groups is refused like an invalid expression: the
    // expression parser recurses once per level and would run out of stack.
    static constexpr int maxGroupNesting = 200;

    explicit VerseSearch(const QList<BibleElement *> &p_Books);

    // One flag per verse, in the order of books, chapters and verses.
    QVector<bool> matches(const QString &p_Pattern) const;

private:
    enum Verses { AllVerses, UnusualVerses };

    void markLiteral(const QString &p_Needle, QVector<bool> &p_Hits) const;
    void markAnchored(const QString &p_Needle, QVector<bool> &p_Hits) const;
    void markWithExpression(const QString &p_Pattern, Verses p_Verses,
                            QVector<bool> &p_Hits) const;

    QVector<BibleElement *> m_Verses;
    QString m_Lowered;           // each verse's text, ASCII letters lowered, then a NUL
    QVector<int> m_Starts;       // where each verse begins in m_Lowered, and its end
    QVector<int> m_Unusual;      // verses with characters that case-fold to ASCII
};
