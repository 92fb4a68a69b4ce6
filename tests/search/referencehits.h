#pragma once

#include "data/bibleelement.h"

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

// The names of the verses that the plain rule finds for a pattern searched
// as the window does (case-insensitive), in the order of the text.
inline QStringList referenceNames(const QList<BibleElement *> &books, const QString &pattern)
{
    return hitNames(books, referenceHits(books, QRegExp(pattern, Qt::CaseInsensitive)));
}
