/*
 * Indexes a text's verse lines by number and hands out their items as raw bytes. The first items()
 * or visit() triggers read(), which inflates the file and passes it to index(); fromBytes() goes
 * to index() directly. The index holds offsets into m_Bytes, so the two are replaced together.
 */
#include "data/verselinefile.h"

#include "data/scripturefile.h"

#include <QFile>

#include <cstring>

// Works on bytes and decodes UTF-8 last. An escaped character other than t or n stands for itself,
// and a lone backslash at the end is kept.
QString unescapedField(const QByteArray &p_Field)
{
    QByteArray text;
    text.reserve(p_Field.size());
    for (int i = 0; i < p_Field.size(); ++i) {
        const char c = p_Field.at(i);
        if (c != '\\' || i + 1 == p_Field.size()) {
            text += c;
            continue;
        }
        const char next = p_Field.at(++i);
        text += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return QString::fromUtf8(text);
}

VerseLineFile::VerseLineFile(const QString &p_File, const QByteArray &p_Head)
    : m_File(p_File)
    , m_Head(p_Head)
    , m_Read(false)
{
}

VerseLineFile VerseLineFile::fromBytes(const QByteArray &p_Bytes, const QByteArray &p_Head)
{
    VerseLineFile file;
    file.m_Head = p_Head;
    file.index(p_Bytes);
    return file;
}

void VerseLineFile::read() const
{
    if (m_Read)
        return;
    // Set before the file is looked for, so a missing file is not looked for again.
    m_Read = true;
    if (QFile::exists(m_File))
        index(readScriptureBytes(m_File));
}

// Ten bits each for verse and chapter, the book from 0 above them: book 0, chapter 2, verse 3
// gives 2 * 1024 + 3 = 2051.
quint32 VerseLineFile::key(int p_Book, int p_Chapter, int p_Verse)
{
    return quint32(p_Book) << 20 | quint32(p_Chapter & 0x3ff) << 10 | quint32(p_Verse & 0x3ff);
}

// A file without its head line holds nothing; a line that names no verse is
// skipped. By hand, without a copy per number: a text has tens of thousands
// of lines.
void VerseLineFile::index(const QByteArray &p_Bytes) const
{
    m_Read = true;
    m_Lines.clear();
    m_Bytes.clear();
    // The head must fill its whole line, so a head ending in "1" does not accept a file whose
    // first line ends in "10".
    if (!p_Bytes.startsWith(m_Head) || (p_Bytes.size() > m_Head.size() && p_Bytes.at(m_Head.size()) != '\n'))
        return;
    m_Bytes = p_Bytes;
    const char *data = m_Bytes.constData();
    const int size = m_Bytes.size();
    m_Lines.reserve(int(m_Bytes.count('\n')));
    int start = m_Head.size() + 1;
    while (start < size) {
        const auto *newline = static_cast<const char *>(memchr(data + start, '\n', size_t(size - start)));
        const int end = newline != nullptr ? int(newline - data) : size;
        int numbers[3] = {0, 0, 0};
        int at = start;
        bool numbered = data[start] != '#';
        for (int &number : numbers) {
            int digits = 0;
            // Six digits cannot overflow an int; a seventh stays unread where a tab is due, so the
            // line is skipped.
            for (; at < end && data[at] >= '0' && data[at] <= '9' && digits < 6; ++at, ++digits)
                number = number * 10 + (data[at] - '0');
            numbered = numbered && digits > 0 && (at == end || data[at] == '\t');
            if (at < end)
                ++at;
        }
        // A chapter or verse of 1024 or more would lose its high bits in key() and land on another
        // verse. Of two lines for one verse the later wins.
        if (numbered && numbers[0] >= 1 && numbers[1] < 0x400 && numbers[2] < 0x400)
            m_Lines.insert(key(numbers[0] - 1, numbers[1], numbers[2]), qMakePair(at, end));
        start = end + 1;
    }
}

QByteArray VerseLineFile::items(const ReadingPlace &p_Place) const
{
    read();
    if (p_Place.book < 0)
        return QByteArray();
    const auto line = m_Lines.constFind(key(p_Place.book, p_Place.chapter, p_Place.verse));
    if (line == m_Lines.constEnd())
        return QByteArray();
    return m_Bytes.mid(line->first, line->second - line->first);
}

bool VerseLineFile::visit(const std::function<bool(int p_Verse, const QByteArray &p_Items)> &p_Visit) const
{
    read();
    for (auto line = m_Lines.constBegin(); line != m_Lines.constEnd(); ++line) {
        // fromRawData copies nothing: the items point into m_Bytes, so a visitor that keeps them
        // must make a deep copy.
        if (!p_Visit(int(line.key() & 0x3ff),
                     QByteArray::fromRawData(m_Bytes.constData() + line->first, line->second - line->first)))
            return false;
    }
    return true;
}
