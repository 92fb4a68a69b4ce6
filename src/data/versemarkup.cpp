#include "data/versemarkup.h"

#include "data/scripturefile.h"

#include <QFile>

#include <cstring>

namespace {

const QByteArray fileHead = QByteArrayLiteral("VERIDANE-MARKUP 1");

// A whole non-negative number filling p_Text; -1 otherwise.
int numberIn(const QByteArray &p_Text)
{
    bool ok = false;
    const int number = p_Text.toInt(&ok);
    return ok && number >= 0 && !p_Text.startsWith('+') && !p_Text.startsWith('-') ? number : -1;
}

// Whether a verse's items part its chapter into paragraphs or lines: a
// paragraph at a chapter's start alone does not, as a text that marks only
// those would set each chapter as one paragraph.
bool partsParagraphs(const QByteArray &p_Items, int p_Verse)
{
    for (const QByteArray &item : p_Items.split('\t')) {
        if (item.startsWith('L') || (item.startsWith('P') && !(p_Verse == 1 && item == "P0")))
            return true;
    }
    return false;
}

QString unescaped(const QByteArray &p_Text)
{
    QByteArray text;
    text.reserve(p_Text.size());
    for (int i = 0; i < p_Text.size(); ++i) {
        const char c = p_Text.at(i);
        if (c != '\\' || i + 1 == p_Text.size()) {
            text += c;
            continue;
        }
        const char next = p_Text.at(++i);
        text += next == 't' ? '\t' : next == 'n' ? '\n' : next;
    }
    return QString::fromUtf8(text);
}

// "12-20" as a range within p_Length.
bool rangeIn(const QByteArray &p_Text, int p_Length, VerseMarkup::Range *p_Range)
{
    const int dash = p_Text.indexOf('-');
    if (dash < 0)
        return false;
    p_Range->start = numberIn(p_Text.left(dash));
    p_Range->end = numberIn(p_Text.mid(dash + 1));
    return p_Range->start >= 0 && p_Range->start < p_Range->end && p_Range->end <= p_Length;
}

} // namespace

VerseMarkup parseVerseMarkup(const QByteArray &p_Items, int p_Length)
{
    VerseMarkup markup;
    for (const QByteArray &item : p_Items.split('\t')) {
        if (item.isEmpty())
            continue;
        const QByteArray rest = item.mid(1);
        const int colon = rest.indexOf(':');
        VerseMarkup::Range range;
        switch (item.at(0)) {
        case 'T':
            if (!rest.isEmpty())
                markup.titlesBefore << unescaped(rest);
            break;
        case 'E':
            if (!rest.isEmpty())
                markup.titlesAfter << unescaped(rest);
            break;
        case 'P': {
            const int at = numberIn(rest);
            if (at >= 0 && at <= p_Length)
                markup.paragraphs << at;
            break;
        }
        case 'L': {
            const int at = colon < 0 ? -1 : numberIn(rest.left(colon));
            const int level = colon < 0 ? -1 : numberIn(rest.mid(colon + 1));
            if (at >= 0 && at <= p_Length && level >= 1)
                markup.lines.append({at, level});
            break;
        }
        case 'J':
            if (rangeIn(rest, p_Length, &range))
                markup.jesus << range;
            break;
        case 'A':
            if (rangeIn(rest, p_Length, &range))
                markup.added << range;
            break;
        case 'N': {
            const int at = colon < 0 ? -1 : numberIn(rest.left(colon));
            if (at >= 0 && at <= p_Length && colon + 1 < rest.size())
                markup.notes.append({at, unescaped(rest.mid(colon + 1))});
            break;
        }
        default:
            break;
        }
    }
    return markup;
}

TextMarkup::TextMarkup(const QString &p_File)
    : m_File(p_File)
    , m_Read(false)
{
}

TextMarkup TextMarkup::fromBytes(const QByteArray &p_Bytes)
{
    TextMarkup markup;
    markup.index(p_Bytes);
    return markup;
}

void TextMarkup::read() const
{
    if (m_Read)
        return;
    m_Read = true;
    if (QFile::exists(m_File))
        index(readScriptureBytes(m_File));
}

quint32 TextMarkup::key(int p_Book, int p_Chapter, int p_Verse)
{
    return quint32(p_Book) << 20 | quint32(p_Chapter & 0x3ff) << 10 | quint32(p_Verse & 0x3ff);
}

// A file without its head line holds nothing; a line that names no verse is
// skipped.
void TextMarkup::index(const QByteArray &p_Bytes) const
{
    m_Read = true;
    m_Lines.clear();
    m_Paragraphs = false;
    if (!p_Bytes.startsWith(fileHead) || (p_Bytes.size() > fileHead.size() && p_Bytes.at(fileHead.size()) != '\n'))
        return;
    m_Bytes = p_Bytes;
    // By hand, without a copy per number: a text has some twenty thousand lines.
    const char *data = m_Bytes.constData();
    const int size = m_Bytes.size();
    m_Lines.reserve(int(m_Bytes.count('\n')));
    int start = fileHead.size() + 1;
    while (start < size) {
        const auto *newline = static_cast<const char *>(memchr(data + start, '\n', size_t(size - start)));
        const int end = newline != nullptr ? int(newline - data) : size;
        int numbers[3] = {0, 0, 0};
        int at = start;
        bool numbered = data[start] != '#';
        for (int &number : numbers) {
            int digits = 0;
            for (; at < end && data[at] >= '0' && data[at] <= '9' && digits < 6; ++at, ++digits)
                number = number * 10 + (data[at] - '0');
            numbered = numbered && digits > 0 && (at == end || data[at] == '\t');
            if (at < end)
                ++at;
        }
        if (numbered && numbers[0] >= 1 && numbers[1] < 0x400 && numbers[2] < 0x400) {
            m_Lines.insert(key(numbers[0] - 1, numbers[1], numbers[2]), qMakePair(at, end));
            if (!m_Paragraphs)
                m_Paragraphs = partsParagraphs(QByteArray::fromRawData(data + at, end - at), numbers[2]);
        }
        start = end + 1;
    }
}

VerseMarkup TextMarkup::verse(const ReadingPlace &p_Place, int p_Length) const
{
    read();
    const auto line = m_Lines.constFind(key(p_Place.book, p_Place.chapter, p_Place.verse));
    if (line == m_Lines.constEnd() || p_Place.book < 0)
        return {};
    return parseVerseMarkup(m_Bytes.mid(line->first, line->second - line->first), p_Length);
}

bool TextMarkup::setsParagraphs() const
{
    read();
    return m_Paragraphs;
}
