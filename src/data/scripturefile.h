#pragma once

#include <QString>

// The text of one scripture data file: a 4-byte big-endian length and a zlib
// stream, inflated and decoded as UTF-8 up to the first NUL. A file that cannot
// be read or inflated gives an empty string.
QString readScriptureText(const QString &p_File);
