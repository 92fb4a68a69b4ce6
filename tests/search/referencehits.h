#pragma once

#include "data/bibleelement.h"

#include <QRegExp>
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
