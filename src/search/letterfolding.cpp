#include "search/letterfolding.h"

namespace {

// The plain letter of each of U+00C0..U+00FF, or 0 where it folds to
// itself: the grave, acute, circumflex and diaeresis fold, the tilde and the
// ring do not.
constexpr char latin1Letters[] =
    "AAA\0A\0\0\0EEEEIIII\0\0OOO\0O\0\0UUUUY\0\0" // U+00C0..U+00DF
    "aaa\0a\0\0\0eeeeiiii\0\0ooo\0o\0\0uuuuy\0y"; // U+00E0..U+00FF

} // namespace

QChar foldedLetter(QChar p_Char)
{
    const ushort u = p_Char.unicode();
    if (u < 0xC0)
        return p_Char;
    if (u <= 0xFF) {
        const char plain = latin1Letters[u - 0xC0];
        return plain != '\0' ? QChar(QLatin1Char(plain)) : p_Char;
    }
    switch (u) {
    case 0x0176: // Ŷ
    case 0x0178: // Ÿ
    case 0x1EF2: // Ỳ
        return QLatin1Char('Y');
    case 0x0177: // ŷ
    case 0x1EF3: // ỳ
        return QLatin1Char('y');
    case 0x2013: // en dash
    case 0x2014: // em dash
        return QLatin1Char('-');
    case 0x2018:
    case 0x2019:
        return QLatin1Char('\'');
    case 0x201C:
    case 0x201D:
        return QLatin1Char('"');
    default:
        return p_Char;
    }
}

// A text with nothing to fold is shared, not copied.
QString foldedLetters(const QString &p_Text)
{
    const QChar *const begin = p_Text.constData();
    const QChar *const end = begin + p_Text.size();
    const QChar *first = begin;
    while (first != end && foldedLetter(*first) == *first)
        ++first;
    if (first == end)
        return p_Text;
    QString folded = p_Text;
    QChar *out = folded.data();
    for (qsizetype i = first - begin; i < folded.size(); ++i)
        out[i] = foldedLetter(out[i]);
    return folded;
}
