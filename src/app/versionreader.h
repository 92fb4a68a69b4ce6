#pragma once

#include <QtGlobal>

struct VersionParts
{
    quint32 major;
    quint32 minor;
    quint32 build;
    quint32 revision;
};

// Reads the four-part file version that the build recorded in the executable
// at path. Returns false and leaves out untouched when the file cannot be
// read, is not an ELF file or carries no version record.
bool readFileVersion(const wchar_t *path, VersionParts &out);
