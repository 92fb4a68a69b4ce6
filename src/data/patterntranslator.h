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
class PatternTranslator
{
public:
    PatternTranslator(const QString &p_Pattern, const TextAlphabet &p_Alphabet);

    bool translate(std::string &p_Result);

private:
    bool alternation(std::string &p_Out);
    bool sequence(std::string &p_Out);
    bool repeated(std::string &p_Out);
    bool atom(std::string &p_Out, bool &p_ZeroWidth);
    bool group(std::string &p_Out);
    bool escape(std::string &p_Out, bool &p_ZeroWidth);
    bool characterClass(std::string &p_Out);
    bool quantifier(std::string &p_Out);
    bool oneCharacter(int p_Length, std::string &p_Out);
    bool number(int &p_Value);

    bool atEnd() const { return m_Pos >= m_Pattern.size(); }
    QChar peek(int p_Ahead = 0) const;

    const QString &m_Pattern;
    const TextAlphabet &m_Alphabet;
    int m_Pos = 0;
};
