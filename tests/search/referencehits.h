#pragma once

#include "data/bibleelement.h"
#include "search/letterfolding.h"

#include <QRegExp>
#include <QStringList>
#include <QVector>

// Hits by the plain rule: the expression run on every verse's first text.
inline QVector<bool> referenceHits(const QList<BibleElement *> &books, const QRegExp &expression)
{
    QVector<bool> hits;
    for (BibleElement *book : books)
        for (BibleElement *chapter : qAsConst(book->m_Children))
            for (BibleElement *verse : qAsConst(chapter->m_Children))
                hits.append(expression.isValid() && expression.indexIn(verse->getText(0)) != -1);
    return hits;
}

// Hits by the window's rule: QRegExp, case-insensitive, finding the pattern
// with its letters folded (unless exact) and, for whole words, bounded by \b,
// in each verse folded alike; nothing for an invalid pattern.
inline QVector<bool> definedHits(const QList<BibleElement *> &books, const QString &pattern,
                                 bool exact = false, bool words = false)
{
    const auto fold = [exact](const QString &text) { return exact ? text : foldedLetters(text); };
    const bool valid = QRegExp(fold(pattern), Qt::CaseInsensitive, QRegExp::RegExp).isValid();
    const QString bounded = words && !pattern.isEmpty() ? QStringLiteral("\\b(?:") + fold(pattern) + QStringLiteral(")\\b")
                                                        : fold(pattern);
    const QRegExp expression(bounded, Qt::CaseInsensitive, QRegExp::RegExp);
    QVector<bool> hits;
    for (BibleElement *book : books)
        for (BibleElement *chapter : qAsConst(book->m_Children))
            for (BibleElement *verse : qAsConst(chapter->m_Children))
                hits.append(valid && expression.isValid() && expression.indexIn(fold(verse->getText(0))) != -1);
    return hits;
}

// The names of the verses flagged in p_Hits, one flag per verse in the
// order of the text.
inline QStringList hitNames(const QList<BibleElement *> &books, const QVector<bool> &hits)
{
    QStringList names;
    int i = 0;
    for (const BibleElement *book : books)
        for (const BibleElement *chapter : book->m_Children)
            for (const BibleElement *verse : chapter->m_Children)
                if (hits.at(i++))
                    names << verse->getName();
    return names;
}

// The names of the verses that the window's rule finds for a pattern, with
// its letters folded as the window searches at first, in the order of the text.
inline QStringList referenceNames(const QList<BibleElement *> &books, const QString &pattern)
{
    return hitNames(books, definedHits(books, pattern));
}
