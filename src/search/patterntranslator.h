#pragma once

#include <QString>

#include <string>

class TextAlphabet;

// Rewrites a valid QRegExp pattern (case-insensitive, full regular
// expressions) into RE2 syntax over the byte codes of a text alphabet, for
// RE2's Latin-1 mode. Every one-character atom becomes the explicit byte set
// that QRegExp itself gives it; groups, alternation, repetition and anchors
// carry over. Backreferences, lookahead and the like have no equivalent:
// then, or when the pattern is not valid, translate() fails.
//
// The translation answers only whether a text holds a match: parts at either
// end of a top-level alternative that match the empty string anywhere, such
// as "(.*)*" in "(.*)*z", are left out.
class PatternTranslator
{
public:
    // With p_Folded, an atom stands for every character whose folded letter
    // it matches.
    PatternTranslator(const QString &p_Pattern, const TextAlphabet &p_Alphabet, bool p_Folded = false);

    bool translate(std::string &p_Result);

    // Whether the last translation holds a word boundary (\b or \B), which
    // only texts with every word character in place answer rightly.
    bool usesWordBoundaries() const { return m_WordBoundaries; }

private:
    // p_Empty tells whether what was read matches the empty string at any
    // place, whatever the text around it.
    bool alternation(std::string &p_Out, bool &p_Empty, bool p_Trim);
    bool sequence(std::string &p_Out, bool &p_Empty, bool p_Trim);
    bool repeated(std::string &p_Out, bool &p_Empty);
    bool atom(std::string &p_Out, bool &p_ZeroWidth, bool &p_Empty);
    bool group(std::string &p_Out, bool &p_Empty);
    bool escape(std::string &p_Out, bool &p_ZeroWidth);
    bool characterClass(std::string &p_Out);
    bool quantifier(std::string &p_Out, int &p_Least);
    bool oneCharacter(int p_Length, std::string &p_Out);
    bool number(int &p_Value);

    bool atEnd() const { return m_Pos >= m_Pattern.size(); }
    QChar peek(int p_Ahead = 0) const;

    const QString &m_Pattern;
    const TextAlphabet &m_Alphabet;
    const bool m_Folded;
    int m_Pos = 0;
    bool m_WordBoundaries = false;
};
