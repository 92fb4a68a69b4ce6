#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// Turns fuzzer bytes into a short search pattern (from the expression grammar,
// or taken as text when the first byte is 'r') and aborts when the search
// answers differently from QRegExp on a small set of real and hostile verses,
// searched all together and, with every word character in place, the verses
// of the modern English and Spanish texts alone.
void checkSearchPattern(const std::uint8_t *p_Data, std::size_t p_Size);

// Whether QRegExp, the judge, would take longer over p_Pattern on those verses
// than the fuzzer waits: the search is then asked alone, and not compared.
bool referenceTooSlow(const QString &p_Pattern);
