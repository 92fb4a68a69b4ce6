#pragma once

#include <QChar>
#include <QHash>
#include <QString>

#include <bitset>
#include <string>
#include <vector>

// The characters of a text, each given a one-byte code, so that the text can
// be searched as Latin-1 bytes by an automaton and a pattern's one-character
// atoms become explicit byte sets. Word characters get the codes of ASCII
// word characters and the others the rest, so the automaton's ASCII word
// boundary falls where QRegExp's does. There are 63 such codes; word
// characters beyond them (a Spanish text has more, with its accented letters
// in both cases) take codes of the others, and only word boundaries then go
// wrong in the texts that hold them.
//
// Only characters whose case mappings agree with each other get a code:
// for the others QRegExp answers differently depending on how it runs the
// pattern, and the texts holding them are left to QRegExp.
class TextAlphabet
{
public:
    using Bytes = std::bitset<256>;
    // A code no character gets, to separate texts: the line feed, so that in
    // multi-line mode ^ and $ match at the ends of each text.
    static constexpr char separator = '\n';

    TextAlphabet();

    // How well a text's codes stand for it: fully; but for word boundaries,
    // around word characters with codes of other characters; or not, as some
    // character has no code (its place then holds a zero).
    enum class Coding { Full, WordsOutOfPlace, Partial };

    // Writes the text's codes, adding characters as needed.
    Coding encode(const QString &p_Text, char *p_Out);

    // The codes of the characters that the one-character QRegExp atom
    // (a literal, an escape, a class or '.') matches, case-insensitively;
    // with p_Folded, of those whose folded letter it matches.
    // False when QRegExp's answer for some character of the text depends on
    // the rest of the pattern: a pattern of plain characters is compared by
    // case folding, any other one by lower case.
    bool atomBytes(const QString &p_Atom, bool p_Folded, Bytes &p_Bytes) const;

private:
    // Marks, in m_Codes, a word character coded as another character.
    static constexpr short outOfPlace = 0x100;

    // The character's code, assigning a new one if needed, with outOfPlace
    // added if so; -1 when the character cannot have one.
    int add(QChar p_Char);
    static bool isTame(QChar p_Char);

    std::vector<short> m_Codes; // by character; -1 refused, -2 not seen yet
    QString m_Characters;   // in the order they were added
    std::string m_ByCode;   // the code of each of m_Characters
    std::string m_FreeWord; // codes still free, for word characters and others
    std::string m_FreeOther;
    struct Atom
    {
        bool ok;
        Bytes bytes;
    };
    mutable QHash<QString, Atom> m_Atoms[2]; // exact, folded
};
