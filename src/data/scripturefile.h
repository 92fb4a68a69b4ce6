#pragma once

#include <QByteArray>
#include <QString>

// Largest text a data file may inflate to. The shipped text is about 5 MB;
// the cap keeps a damaged or hostile length field or stream from claiming
// unbounded memory.
constexpr int maxScriptureBytes = 32 * 1024 * 1024;

// The inflated bytes of a data file's frame: a 4-byte big-endian length and
// one zlib stream. Empty when the frame is damaged or inflates beyond
// maxScriptureBytes.
QByteArray inflateScripture(const QByteArray &p_Frame);

// The UTF-8 text of one data file: its frame inflated, up to the first NUL.
// A file that cannot be read or inflated gives no bytes. A compiled-in file
// whose text the build also compiled in unpacked gives that text, in place.
QByteArray readScriptureBytes(const QString &p_File);
