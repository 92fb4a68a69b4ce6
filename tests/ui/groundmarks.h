#pragma once

#include "ui/pages/textgrounds.h"

#include <QString>
#include <QTextBlock>

#include <algorithm>

// The block's text from p_From on, each run the painted marks cover in
// brackets: "the [earth] was".
inline QString bracketedMarks(const QTextBlock &p_Block, int p_From, const TextGrounds::Ranges &p_Marks)
{
    QString text;
    bool marked = false;
    const QString plain = p_Block.text();
    for (int i = p_From; i <= plain.size(); ++i) {
        const int at = p_Block.position() + i;
        const bool inMark = std::any_of(p_Marks.cbegin(), p_Marks.cend(), [at](const QPair<int, int> &p_Mark) {
            return p_Mark.first <= at && at < p_Mark.first + p_Mark.second;
        });
        if (inMark != marked)
            text += inMark ? QLatin1Char('[') : QLatin1Char(']');
        marked = inMark;
        if (i < plain.size())
            text += plain.at(i);
    }
    return text;
}
