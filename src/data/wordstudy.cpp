/*
 * Finds the Strong's numbers tagged on a verse's words and the dictionary entry behind a number.
 * WordNumbers takes a verse's items from its VerseLineFile and has parseTaggedWords check them
 * against the text's length. StrongsDictionary keeps the file's bytes whole, with a hash from
 * number to line, and splits a line only when entry() asks for it. Both sides bring numbers to the
 * form "H430", so a word's number finds its entry.
 */
#include "data/wordstudy.h"

#include "data/scripturefile.h"

#include <QFile>
#include <QRegularExpression>

#include <cstring>

namespace {

const QByteArray wordsHead = QByteArrayLiteral("VERIDANE-WORDS 1");
const QByteArray strongsHead = QByteArrayLiteral("VERIDANE-STRONGS 1");

// Digits alone, at most six of them; -1 otherwise.
int digitsIn(const QByteArray &p_Text)
{
    // Six digits reach 999999 at most, so the sum below cannot overflow an int.
    if (p_Text.isEmpty() || p_Text.size() > 6)
        return -1;
    int number = 0;
    for (const char c : p_Text) {
        if (c < '0' || c > '9')
            return -1;
        number = number * 10 + (c - '0');
    }
    return number;
}

// "H0430" as "H430"; empty unless a letter H or G and digits.
QString normalNumber(const QByteArray &p_Text)
{
    if (p_Text.size() < 2 || (p_Text.at(0) != 'H' && p_Text.at(0) != 'G'))
        return QString();
    const int number = digitsIn(p_Text.mid(1));
    // Above zero refuses both the -1 of a bad text and "H0".
    return number > 0 ? QLatin1Char(p_Text.at(0)) + QString::number(number) : QString();
}

} // namespace

QVector<TaggedWord> parseTaggedWords(const QByteArray &p_Items, int p_Length)
{
    QVector<TaggedWord> words;
    for (const QByteArray &item : p_Items.split('\t')) {
        const int dash = item.indexOf('-');
        const int colon = item.indexOf(':');
        // A missing colon is -1 and so falls below the dash as well. In "W0-3:G1063" the dash is
        // at 2 and the colon at 4, which gives start 0 and end 3.
        if (!item.startsWith('W') || dash < 0 || colon < dash)
            continue;
        TaggedWord word;
        word.start = digitsIn(item.mid(1, dash - 1));
        word.end = digitsIn(item.mid(dash + 1, colon - dash - 1));
        // An unreadable end is -1 and fails the second test, as an empty range does. Ranges are
        // not compared with each other, so overlapping ones come through.
        if (word.start < 0 || word.end <= word.start || word.end > p_Length)
            continue;
        for (const QByteArray &number : item.mid(colon + 1).split(' ')) {
            const QString normal = normalNumber(number);
            if (!normal.isEmpty())
                word.numbers << normal;
        }
        if (!word.numbers.isEmpty())
            words << word;
    }
    return words;
}

QString strongsNumber(const QString &p_Text)
{
    // Leading zeros are eaten before the first captured digit, which must be 1 to 9:
    // "strong:h0430" gives "H430" and "H0" nothing. Unlike in digitsIn, they do not count towards
    // the six digits.
    static const QRegularExpression number(QStringLiteral("^(?:strong:)?([HG])0*([1-9][0-9]{0,5})$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = number.match(p_Text.trimmed());
    return match.hasMatch() ? match.captured(1).toUpper() + match.captured(2) : QString();
}

WordNumbers::WordNumbers(const QString &p_File)
    : m_Lines(p_File, wordsHead)
{
}

WordNumbers WordNumbers::fromBytes(const QByteArray &p_Bytes)
{
    WordNumbers numbers;
    numbers.m_Lines = VerseLineFile::fromBytes(p_Bytes, wordsHead);
    return numbers;
}

bool WordNumbers::isEmpty() const
{
    return m_Lines.visit([](int, const QByteArray &) { return false; });
}

QVector<TaggedWord> WordNumbers::words(const ReadingPlace &p_Place, int p_Length) const
{
    return parseTaggedWords(m_Lines.items(p_Place), p_Length);
}

// m_Read starts false here; a default-made dictionary has it true, so its read() never looks for a
// file.
StrongsDictionary::StrongsDictionary(const QString &p_File)
    : m_File(p_File)
    , m_Read(false)
{
}

StrongsDictionary StrongsDictionary::fromBytes(const QByteArray &p_Bytes)
{
    StrongsDictionary dictionary;
    dictionary.index(p_Bytes);
    return dictionary;
}

void StrongsDictionary::read() const
{
    if (m_Read)
        return;
    // Set before the file is looked for, so a missing one is not tried again.
    m_Read = true;
    if (QFile::exists(m_File))
        index(readScriptureBytes(m_File));
}

int StrongsDictionary::count() const
{
    read();
    return m_Entries.size();
}

// A line whose number is not a letter H or G and digits is left out; a
// number given twice keeps its first entry.
void StrongsDictionary::index(const QByteArray &p_Bytes) const
{
    m_Read = true;
    m_Entries.clear();
    m_Bytes.clear();
    // The head must fill the whole first line. Bytes refused here leave an empty dictionary, since
    // both members were cleared above.
    if (!p_Bytes.startsWith(strongsHead)
        || (p_Bytes.size() > strongsHead.size() && p_Bytes.at(strongsHead.size()) != '\n'))
        return;
    m_Bytes = p_Bytes;
    const char *data = m_Bytes.constData();
    const int size = m_Bytes.size();
    for (int start = strongsHead.size() + 1; start < size;) {
        const auto *newline = static_cast<const char *>(memchr(data + start, '\n', size_t(size - start)));
        const int end = newline != nullptr ? int(newline - data) : size;
        // The search stops at the line's end, so a line without a tab cannot borrow the next
        // line's.
        const auto *tab = static_cast<const char *>(memchr(data + start, '\t', size_t(end - start)));
        if (tab != nullptr && data[start] != '#') {
            const QString number = normalNumber(QByteArray(data + start, int(tab - data) - start));
            if (!number.isEmpty() && !m_Entries.contains(number.toLatin1()))
                m_Entries.insert(number.toLatin1(), qMakePair(start, end));
        }
        start = end + 1;
    }
}

StrongsEntry StrongsDictionary::entry(const QString &p_Number) const
{
    read();
    // Text that is no number becomes an empty key, which index() never stores, so it ends as an
    // invalid entry.
    const auto line = m_Entries.constFind(strongsNumber(p_Number).toLatin1());
    if (line == m_Entries.constEnd())
        return StrongsEntry();
    const QList<QByteArray> fields = m_Bytes.mid(line->first, line->second - line->first).split('\t');
    StrongsEntry entry;
    entry.number = QString::fromLatin1(line.key());
    QString *parts[] = {&entry.word, &entry.transliteration, &entry.pronunciation, &entry.definition,
                        &entry.renderings};
    // Field 0 is the number, so part i is field i + 1. A line of three fields fills word and
    // transliteration and leaves the rest empty.
    for (int i = 0; i < 5 && i + 1 < fields.size(); ++i)
        *parts[i] = unescapedField(fields.at(i + 1));
    return entry;
}
