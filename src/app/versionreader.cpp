/*
 * Finds the version record in an ELF executable and splits its two words into four version parts.
 * readFileVersion hands the open file to an ElfReader, whose findSection reads the file header,
 * the section table, the section names and at last the bytes of the matching section. The header
 * comes first because it sets the word size and byte order by which number and section decode the
 * rest. A failure at any step returns false before the caller's parts are written.
 */
#include "app/versionreader.h"

#include "app/versionrecord.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstddef>
#include <cstring>

namespace {

struct SectionHeader
{
    quint64 nameOffset = 0;
    quint64 type = 0;
    quint64 offset = 0;
    quint64 size = 0;
};

constexpr quint64 sectionWithoutBytes = 8; // SHT_NOBITS

// Just enough of an ELF reader to find one section by name, for 32- and
// 64-bit files of either byte order. Every offset is checked against the file.
class ElfReader
{
public:
    explicit ElfReader(QFile &file)
        : m_File(file)
    {
    }

    bool findSection(const char *name, QByteArray &content);
    quint64 number(const QByteArray &bytes, int at, int width) const;

private:
    bool readHeader();
    bool readBytes(quint64 offset, quint64 length, QByteArray &out) const;
    SectionHeader section(const QByteArray &table, quint64 index) const;

    QFile &m_File;
    bool m_Is64 = false;
    bool m_BigEndian = false;
    quint64 m_TableOffset = 0;
    quint64 m_EntrySize = 0;
    quint64 m_Count = 0;
    quint64 m_NamesIndex = 0;
};

bool ElfReader::readBytes(quint64 offset, quint64 length, QByteArray &out) const
{
    const quint64 fileSize = quint64(m_File.size());
    // The length is compared with what is left after offset, not added to it, since a huge offset
    // plus length could wrap past 64 bits and look small.
    if (offset > fileSize || length > fileSize - offset || !m_File.seek(qint64(offset)))
        return false;
    out = m_File.read(qint64(length));
    return quint64(out.size()) == length;
}

// Takes the most significant byte first, whichever way the file stores it: bytes 34 12 give 0x1234
// from a little-endian file and 0x3412 from a big-endian one. The caller must see to it that at +
// width lies within bytes.
quint64 ElfReader::number(const QByteArray &bytes, int at, int width) const
{
    quint64 value = 0;
    for (int i = 0; i < width; ++i) {
        const int index = m_BigEndian ? at + i : at + width - 1 - i;
        value = value << 8 | quint8(bytes.at(index));
    }
    return value;
}

bool ElfReader::readHeader()
{
    QByteArray header;
    if (!readBytes(0, 52, header) || !header.startsWith("\x7f" "ELF"))
        return false;
    const char fileClass = header.at(4);
    const char byteOrder = header.at(5);
    if ((fileClass != 1 && fileClass != 2) || (byteOrder != 1 && byteOrder != 2))
        return false;
    m_Is64 = fileClass == 2;
    m_BigEndian = byteOrder == 2;
    if (m_Is64 && !readBytes(0, 64, header))
        return false;
    const int base = m_Is64 ? 0x28 : 0x20;
    const int offsetWidth = m_Is64 ? 8 : 4;
    m_TableOffset = number(header, base, offsetWidth);
    // In a 64-bit file this is 0x28 + 8 + 10 = 58, in a 32-bit one 0x20 + 4 + 10 = 46: the place
    // of e_shentsize, with e_shnum and e_shstrndx behind it.
    const int fields = base + offsetWidth + 10; // behind e_flags, e_ehsize, e_phentsize, e_phnum
    m_EntrySize = number(header, fields, 2);
    m_Count = number(header, fields + 2, 2);
    m_NamesIndex = number(header, fields + 4, 2);
    // Entries may be larger than the standard's but not smaller, or section would read past the
    // last one. The index test also turns away a file with no sections.
    return m_EntrySize >= (m_Is64 ? 64u : 40u) && m_NamesIndex < m_Count;
}

SectionHeader ElfReader::section(const QByteArray &table, quint64 index) const
{
    const int at = int(index * m_EntrySize);
    SectionHeader header;
    header.nameOffset = number(table, at, 4);
    header.type = number(table, at + 4, 4);
    if (m_Is64) {
        header.offset = number(table, at + 24, 8);
        header.size = number(table, at + 32, 8);
    } else {
        header.offset = number(table, at + 16, 4);
        header.size = number(table, at + 20, 4);
    }
    return header;
}

bool ElfReader::findSection(const char *name, QByteArray &content)
{
    QByteArray table;
    if (!readHeader() || !readBytes(m_TableOffset, m_Count * m_EntrySize, table))
        return false;
    const SectionHeader namesHeader = section(table, m_NamesIndex);
    QByteArray names;
    if (!readBytes(namesHeader.offset, namesHeader.size, names))
        return false;
    const quint64 nameLength = std::strlen(name);
    for (quint64 i = 0; i < m_Count; ++i) {
        const SectionHeader header = section(table, i);
        if (header.type == sectionWithoutBytes || header.nameOffset >= quint64(names.size()))
            continue;
        const char *candidate = names.constData() + header.nameOffset;
        const quint64 room = quint64(names.size()) - header.nameOffset;
        // One byte more than the name's length takes in the closing null, so a longer name with
        // the same start does not match.
        if (room > nameLength && std::memcmp(candidate, name, nameLength + 1) == 0)
            return readBytes(header.offset, header.size, content);
    }
    return false;
}

} // namespace

bool readFileVersion(const wchar_t *path, VersionParts &out)
{
    if (path == nullptr)
        return false;
    QFile file(QString::fromWCharArray(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    ElfReader reader(file);
    QByteArray content;
    if (!reader.findSection(VersionRecord::sectionName, content)
        || content.size() < int(sizeof(VersionRecord::Record))
        || !content.startsWith(QByteArray(VersionRecord::magic, sizeof(VersionRecord::magic))))
        return false;
    const int wordsAt = int(offsetof(VersionRecord::Record, fileVersionMS));
    // The reader decodes the words because it knows the file's byte order. A first word of
    // 0x00020005 gives major 2 and minor 5.
    const quint64 mostSignificant = reader.number(content, wordsAt, 4);
    const quint64 leastSignificant = reader.number(content, wordsAt + 4, 4);
    out.major = quint32(mostSignificant >> 16);
    out.minor = quint32(mostSignificant & 0xFFFFu);
    out.build = quint32(leastSignificant >> 16);
    out.revision = quint32(leastSignificant & 0xFFFFu);
    return true;
}
