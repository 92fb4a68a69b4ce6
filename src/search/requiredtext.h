#pragma once

#include <QString>

#include <string>
#include <vector>

// Texts that every match of a valid QRegExp pattern holds, one of them at
// least, as the search's folded copy of the verses writes them (letters
// folded, ASCII lowered): "(love|hate)" gives "love" and "hate",
// "\bgod\b" gives "god", "^and.*lord" the longer "lord". Only those
// verses that hold one need the automaton. Nothing where the pattern
// promises no such text of at least p_Least characters in every match:
// ".", "l[aeiou]", "(lord)?", "a|b*".
std::vector<std::string> requiredText(const QString &p_Pattern, int p_Least = 2);
