#pragma once

#include <QChar>
#include <QString>

// The letters a search takes as one: a, á, à, â, ä (and the same for e, i,
// o, u and y, in both cases) fold to the plain letter, the curly quotes to
// ' and ", the long dashes to -. Every other character, ñ among them, stays
// itself. Each character folds to one character, so a match found in a
// folded text lies at the same places in the text as it stands.
QChar foldedLetter(QChar p_Char);
QString foldedLetters(const QString &p_Text);
