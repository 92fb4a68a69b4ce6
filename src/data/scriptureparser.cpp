#include "data/scriptureparser.h"

#include <QXmlStreamReader>
#include <QtAlgorithms>
#include <QtEndian>

#include <array>
#include <cstring>

ScriptureTags readTagsWithXmlReader(const QString &p_Xml)
{
    const QLatin1String bibleTag("BIBLE"), bookTag("BOOK"), chapterTag("CHAPTER"), verseTag("VERSE");
    const QLatin1String nameKey("NAME"), numberKey("NUMBER"), textKey("TEXT");
    ScriptureTags result;
    bool titled = false;
    QXmlStreamReader reader(p_Xml);
    reader.readNext();
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.tokenType() == QXmlStreamReader::StartElement) {
            const auto name = reader.name(); // a QStringRef in Qt 5, a QStringView in Qt 6
            ScriptureTag tag;
            if (name == bibleTag && !titled) {
                result.title = reader.attributes().value(nameKey).toString();
                titled = true;
            } else if (name == bookTag) {
                tag.kind = ScriptureTag::Book;
                tag.label = reader.attributes().value(nameKey).toString();
                result.tags.append(tag);
            } else if (name == chapterTag) {
                tag.kind = ScriptureTag::Chapter;
                tag.label = reader.attributes().value(numberKey).toString();
                result.tags.append(tag);
            } else if (name == verseTag) {
                const QXmlStreamAttributes attributes = reader.attributes();
                tag.kind = ScriptureTag::Verse;
                tag.label = attributes.value(numberKey).toString();
                tag.text = attributes.value(textKey).toString();
                result.tags.append(tag);
            }
        }
        reader.readNext();
    }
    result.error = reader.hasError();
    return result;
}

namespace {

// The references the plain layout may hold, and what they stand for.
const struct
{
    QLatin1String reference;
    char character;
} references[] = {
    {QLatin1String("&#13;"), '\r'}, {QLatin1String("&#10;"), '\n'},
    {QLatin1String("&amp;"), '&'},  {QLatin1String("&lt;"), '<'},
    {QLatin1String("&gt;"), '>'},   {QLatin1String("&quot;"), '"'},
    {QLatin1String("&apos;"), '\''},
};

// ASCII that a value holds as it is: printable, and not a quote, an
// ampersand or a less-than sign.
constexpr std::array<bool, 256> plainAsciiTable()
{
    std::array<bool, 256> table{};
    for (int c = 0x20; c < 0x7F; ++c)
        table[c] = c != '"' && c != '&' && c != '<';
    return table;
}

constexpr std::array<bool, 256> plainAscii = plainAsciiTable();

// Sixteen bytes compared at once; as signed bytes, those beyond ASCII are
// below a space.
using Bytes16 = signed char __attribute__((vector_size(16)));

// The offset of the first byte in p_Bytes that is not plain ASCII, or 16.
int firstStop(const char *p_Bytes)
{
    Bytes16 x;
    std::memcpy(&x, p_Bytes, sizeof x);
    const Bytes16 stop = (x < 0x20) | (x == 0x7F) | (x == '"') | (x == '&') | (x == '<');
    quint64 halves[2];
    std::memcpy(halves, &stop, sizeof halves);
    for (int half = 0; half < 2; ++half) {
        // Byte i of a half is its i-th byte in memory whatever the byte order.
        const quint64 bits = qFromLittleEndian(halves[half]);
        if (bits != 0)
            return half * 8 + qCountTrailingZeroBits(bits) / 8;
    }
    return 16;
}

// The end of the run of plain ASCII that starts at p_At, found sixteen bytes
// at a time: nearly all of a text is such runs.
const char *skipPlainAscii(const char *p_At, const char *p_End)
{
    while (p_End - p_At >= 16) {
        const int stop = firstStop(p_At);
        if (stop < 16)
            return p_At + stop;
        p_At += 16;
    }
    while (p_At < p_End && plainAscii[uchar(*p_At)])
        ++p_At;
    return p_At;
}

// Scans the plain layout: the declaration, BIBLE with its NAME, then BOOK,
// CHAPTER and VERSE tags nested properly, attributes in the writer's order,
// separated only by blanks and line feeds. Character data that XML would
// normalise or reject, and bytes that are not UTF-8 of such characters, make
// it give up.
class PlainLayoutScanner
{
public:
    explicit PlainLayoutScanner(const QByteArray &xml)
        : m_Begin(xml.constData())
        , m_At(m_Begin)
        , m_End(m_Begin + xml.size())
    {
    }

    bool scan(QVector<PlainTag> &tags, PlainValue &title);

private:
    enum Depth { InBible, InBook, InChapter };

    bool take(QLatin1String literal);
    bool takeValue(PlainValue &value);
    bool takeReference();
    bool takeMultiByte();
    void skipSpace();
    bool scanTag(Depth &depth, QVector<PlainTag> &tags);

    const char *m_Begin;
    const char *m_At;
    const char *m_End;
};

bool PlainLayoutScanner::take(QLatin1String literal)
{
    if (m_End - m_At < literal.size() || std::memcmp(m_At, literal.data(), size_t(literal.size())) != 0)
        return false;
    m_At += literal.size();
    return true;
}

void PlainLayoutScanner::skipSpace()
{
    while (m_At < m_End && (*m_At == ' ' || *m_At == '\n'))
        ++m_At;
}

bool PlainLayoutScanner::takeReference()
{
    for (const auto &entry : references) {
        if (take(entry.reference))
            return true;
    }
    return false;
}

// One character of two or three bytes. Leaves C1 controls, surrogates,
// non-characters, characters beyond the BMP and malformed or overlong
// sequences to the general reader.
bool PlainLayoutScanner::takeMultiByte()
{
    const auto byte = [this](int i) { return uchar(m_At[i]); };
    const auto continues = [&](int i) { return m_End - m_At > i && (byte(i) & 0xC0) == 0x80; };
    const uchar lead = byte(0);
    if (lead >= 0xC2 && lead < 0xE0 && continues(1)) {
        const uint c = (lead & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
        if (c < 0xA0)
            return false;
        m_At += 2;
        return true;
    }
    if (lead >= 0xE0 && lead < 0xF0 && continues(1) && continues(2)) {
        const uint c = (lead & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
        if (c < 0x800 || (c >= 0xD800 && c < 0xE000) || c >= 0xFFFE)
            return false;
        m_At += 3;
        return true;
    }
    return false;
}

bool PlainLayoutScanner::takeValue(PlainValue &value)
{
    if (!take(QLatin1String("\"")))
        return false;
    value.at = int(m_At - m_Begin);
    for (;;) {
        m_At = skipPlainAscii(m_At, m_End);
        if (m_At == m_End)
            return false;
        if (*m_At == '"')
            break;
        if (*m_At == '&') {
            if (!takeReference())
                return false;
            value.references = true;
        } else {
            if (!takeMultiByte())
                return false;
            value.ascii = false;
        }
    }
    value.size = int(m_At - m_Begin) - value.at;
    ++m_At;
    return true;
}

bool PlainLayoutScanner::scanTag(Depth &depth, QVector<PlainTag> &tags)
{
    PlainTag tag;
    if (depth == InChapter && take(QLatin1String("<VERSE NUMBER="))) {
        tag.kind = ScriptureTag::Verse;
        if (!takeValue(tag.label) || !take(QLatin1String(" TEXT=")) || !takeValue(tag.text)
            || !take(QLatin1String("/>")))
            return false;
    } else if (depth == InBook && take(QLatin1String("<CHAPTER NUMBER="))) {
        tag.kind = ScriptureTag::Chapter;
        if (!takeValue(tag.label) || !take(QLatin1String(">")))
            return false;
        depth = InChapter;
    } else if (depth == InBible && take(QLatin1String("<BOOK NAME="))) {
        tag.kind = ScriptureTag::Book;
        if (!takeValue(tag.label) || !take(QLatin1String(">")))
            return false;
        depth = InBook;
    } else if (depth == InChapter && take(QLatin1String("</CHAPTER>"))) {
        depth = InBook;
        return true;
    } else if (depth == InBook && take(QLatin1String("</BOOK>"))) {
        depth = InBible;
        return true;
    } else {
        return false;
    }
    tags.append(tag);
    return true;
}

bool PlainLayoutScanner::scan(QVector<PlainTag> &tags, PlainValue &title)
{
    if (!take(QLatin1String("<?xml version=\"1.0\"?>")))
        return false;
    skipSpace();
    if (!take(QLatin1String("<BIBLE NAME=")) || !takeValue(title) || !take(QLatin1String(">")))
        return false;
    Depth depth = InBible;
    for (;;) {
        skipSpace();
        if (depth == InBible && take(QLatin1String("</BIBLE>")))
            break;
        if (!scanTag(depth, tags))
            return false;
    }
    skipSpace();
    return m_At == m_End;
}

} // namespace

bool readTagsInPlainLayout(const QByteArray &p_Xml, QVector<PlainTag> &p_Tags, PlainValue *p_Title)
{
    QVector<PlainTag> tags;
    tags.reserve(p_Xml.size() / 128); // about one verse per 150 bytes
    PlainValue title;
    if (!PlainLayoutScanner(p_Xml).scan(tags, title))
        return false;
    p_Tags = std::move(tags);
    if (p_Title != nullptr)
        *p_Title = title;
    return true;
}

namespace {

// Appends what the reference at p_At stands for; returns its length. The
// scanner let no other reference through, so a lone '&' cannot occur here.
int takeReference(const char *p_At, const char *p_End, QString &p_Text)
{
    for (const auto &entry : references) {
        const int length = entry.reference.size();
        if (p_End - p_At >= length && std::memcmp(p_At, entry.reference.data(), size_t(length)) == 0) {
            p_Text += QLatin1Char(entry.character);
            return length;
        }
    }
    p_Text += QLatin1Char('&');
    return 1;
}

} // namespace

QString plainValueText(const QByteArray &p_Xml, const PlainValue &p_Value)
{
    const char *at = p_Xml.constData() + p_Value.at;
    if (!p_Value.references)
        return p_Value.ascii ? QString::fromLatin1(at, p_Value.size)
                             : QString::fromUtf8(at, p_Value.size);
    const char *end = at + p_Value.size;
    QString text;
    text.reserve(p_Value.size);
    while (at < end) {
        const char *reference = static_cast<const char *>(std::memchr(at, '&', size_t(end - at)));
        const char *runEnd = reference != nullptr ? reference : end;
        text += QString::fromUtf8(at, int(runEnd - at));
        at = runEnd;
        if (reference == nullptr)
            break;
        at += takeReference(at, end, text);
    }
    return text;
}
