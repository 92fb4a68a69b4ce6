#pragma once

#include <QChar>
#include <QHash>
#include <QString>

#include <bitset>
#include <string>

// The characters of a text, each given a one-byte code, so that the text can
// be searched as Latin-1 bytes by an automaton and a pattern's one-character
// atoms become explicit byte sets. Word characters get the codes of ASCII
// word characters and the others the rest, so the automaton's ASCII word
// boundary falls where QRegExp's does.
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

    // The character's code, assigning a new one if needed; -1 when the
    // character cannot have one.
    int add(QChar p_Char);
    int code(QChar p_Char) const { return m_Codes.value(p_Char.unicode(), -1); }
    static bool isTame(QChar p_Char);

    // The codes of the characters that the one-character QRegExp atom
    // (a literal, an escape, a class or '.') matches, case-insensitively.
    // False when QRegExp's answer for some character of the text depends on
    // the rest of the pattern: a pattern of plain characters is compared by
    // case folding, any other one by lower case.
    bool atomBytes(const QString &p_Atom, Bytes &p_Bytes) const;

private:
    QHash<ushort, int> m_Codes;
    QString m_Characters; // in the order of their codes
    std::string m_ByCode;  // the code of each of m_Characters
    std::string m_FreeWord;   // codes still free, word and other
    std::string m_FreeOther;
    struct Atom
    {
        bool ok;
        Bytes bytes;
    };
    mutable QHash<QString, Atom> m_Atoms;
};
