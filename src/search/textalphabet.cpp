#include "search/textalphabet.h"

#include "search/letterfolding.h"

#include <QRegExp>

namespace {

bool isWordCharacter(QChar c)
{
    static const QRegExp boundary(QStringLiteral("\\b"));
    return boundary.indexIn(QString(c)) == 0;
}

std::string codesBetween(int from, int to)
{
    std::string codes;
    for (int code = from; code <= to; ++code)
        codes += char(code);
    return codes;
}

// Atoms seen before are answered from a cache of this size at most.
constexpr int maxCachedAtoms = 4096;

} // namespace

TextAlphabet::TextAlphabet()
    : m_Codes(0x10000, -2)
    , m_FreeWord(codesBetween('A', 'Z') + codesBetween('a', 'z') + '_' + codesBetween('0', '9'))
{
    for (int code = 0; code < 256; ++code) {
        if (m_FreeWord.find(char(code)) == std::string::npos && char(code) != separator)
            m_FreeOther += char(code);
    }
}

// Case-insensitive QRegExp compares plain patterns by case folding and the
// others by lower case; where the mappings agree, so do both ways. Surrogates
// are folded as pairs by the one and singly by the other.
bool TextAlphabet::isTame(QChar c)
{
    const QChar lower = c.toLower();
    const QChar upper = c.toUpper();
    return !c.isSurrogate() && c.toCaseFolded() == lower && upper.toLower() == lower
           && lower.toUpper() == upper && c.toTitleCase() == upper
           && (c.unicode() < 0x80) == (lower.unicode() < 0x80)
           && (c.unicode() < 0x80) == (upper.unicode() < 0x80);
}

int TextAlphabet::add(QChar c)
{
    short &known = m_Codes[c.unicode()];
    if (known != -2)
        return known;
    known = -1;
    const bool word = isWordCharacter(c);
    const bool inPlace = !word || !m_FreeWord.empty();
    std::string &free = word && inPlace ? m_FreeWord : m_FreeOther;
    if (!isTame(c) || free.empty())
        return -1;
    // ASCII keeps its own code where it can, which lets the automaton see
    // literal text; the others take codes from the end, digits first.
    size_t slot = c.unicode() < 0x80 ? free.find(char(c.unicode())) : std::string::npos;
    if (slot == std::string::npos)
        slot = free.size() - 1;
    const int code = static_cast<unsigned char>(free[slot]);
    free.erase(slot, 1);
    known = short(inPlace ? code : code | outOfPlace);
    m_Characters += c;
    m_ByCode += char(code);
    m_Atoms[0].clear();
    m_Atoms[1].clear();
    return known;
}

TextAlphabet::Coding TextAlphabet::encode(const QString &p_Text, char *p_Out)
{
    Coding coding = Coding::Full;
    for (const QChar c : p_Text) {
        const int known = m_Codes[c.unicode()];
        const int code = known != -2 ? known : add(c);
        if (code < 0)
            coding = Coding::Partial;
        else if ((code & outOfPlace) != 0 && coding == Coding::Full)
            coding = Coding::WordsOutOfPlace;
        *p_Out++ = char(code >= 0 ? code & 0xff : 0);
    }
    return coding;
}

bool TextAlphabet::atomBytes(const QString &p_Atom, bool p_Folded, Bytes &p_Bytes) const
{
    QHash<QString, Atom> &atoms = m_Atoms[p_Folded ? 1 : 0];
    auto cached = atoms.constFind(p_Atom);
    if (cached == atoms.constEnd()) {
        // indexIn takes the plain-pattern way for a lone literal, exactMatch
        // the general one.
        QRegExp plain(p_Atom, Qt::CaseInsensitive, QRegExp::RegExp);
        QRegExp general(p_Atom, Qt::CaseInsensitive, QRegExp::RegExp);
        Atom atom{plain.isValid(), Bytes()};
        for (int i = 0; atom.ok && i < m_Characters.size(); ++i) {
            const QChar c = m_Characters.at(i);
            const QString text(p_Folded ? foldedLetter(c) : c);
            const bool matched = general.exactMatch(text);
            atom.ok = matched == (plain.indexIn(text) == 0);
            atom.bytes[static_cast<unsigned char>(m_ByCode[size_t(i)])] = matched;
        }
        if (atoms.size() >= maxCachedAtoms)
            atoms.clear();
        cached = atoms.insert(p_Atom, atom);
    }
    p_Bytes = cached.value().bytes;
    return cached.value().ok;
}
