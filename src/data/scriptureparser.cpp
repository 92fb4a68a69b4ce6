#include "data/scriptureparser.h"

#include <QXmlStreamReader>

ScriptureTags readScriptureTags(const QString &p_Xml)
{
    ScriptureTags result;
    if (readTagsInPlainLayout(p_Xml, result.tags))
        return result;
    return readTagsWithXmlReader(p_Xml);
}

ScriptureTags readTagsWithXmlReader(const QString &p_Xml)
{
    const QLatin1String bookTag("BOOK"), chapterTag("CHAPTER"), verseTag("VERSE");
    const QLatin1String nameKey("NAME"), numberKey("NUMBER"), textKey("TEXT");
    ScriptureTags result;
    QXmlStreamReader reader(p_Xml);
    reader.readNext();
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.tokenType() == QXmlStreamReader::StartElement) {
            const QStringRef name = reader.name();
            ScriptureTag tag;
            if (name == bookTag) {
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

// Scans the plain layout: the declaration, BIBLE with its NAME, then BOOK,
// CHAPTER and VERSE tags nested properly, attributes in the writer's order,
// separated only by blanks and line feeds. Character data that XML would
// normalise or reject makes it give up.
class PlainLayoutScanner
{
public:
    explicit PlainLayoutScanner(const QString &xml)
        : m_At(xml.constData())
        , m_End(xml.constData() + xml.size())
    {
    }

    bool scan(QVector<ScriptureTag> &tags);

private:
    enum Depth { InBible, InBook, InChapter };

    bool take(QLatin1String literal);
    bool takeValue(QString &value);
    bool takeEntity(QString &value);
    void skipSpace();
    bool scanTag(Depth &depth, QVector<ScriptureTag> &tags);

    const QChar *m_At;
    const QChar *m_End;
};

bool PlainLayoutScanner::take(QLatin1String literal)
{
    if (m_End - m_At < literal.size())
        return false;
    for (int i = 0; i < literal.size(); ++i)
        if (m_At[i].unicode() != uchar(literal.at(i).toLatin1()))
            return false;
    m_At += literal.size();
    return true;
}

void PlainLayoutScanner::skipSpace()
{
    while (m_At < m_End && (m_At->unicode() == ' ' || m_At->unicode() == '\n'))
        ++m_At;
}

bool isPlainValueChar(ushort c)
{
    if (c < 0x80)
        return c >= 0x20 && c < 0x7F && c != '"' && c != '&' && c != '<';
    // Leave controls, surrogates and non-characters to the general reader.
    return (c >= 0xA0 && c < 0xD800) || (c >= 0xE000 && c < 0xFFFE);
}

bool PlainLayoutScanner::takeEntity(QString &value)
{
    static const struct
    {
        QLatin1String reference;
        QChar character;
    } entities[] = {
        {QLatin1String("&#13;"), QChar('\r')}, {QLatin1String("&#10;"), QChar('\n')},
        {QLatin1String("&amp;"), QChar('&')},  {QLatin1String("&lt;"), QChar('<')},
        {QLatin1String("&gt;"), QChar('>')},   {QLatin1String("&quot;"), QChar('"')},
        {QLatin1String("&apos;"), QChar('\'')},
    };
    for (const auto &entity : entities) {
        if (take(entity.reference)) {
            value.append(entity.character);
            return true;
        }
    }
    return false;
}

bool PlainLayoutScanner::takeValue(QString &value)
{
    if (!take(QLatin1String("\"")))
        return false;
    const QChar *start = m_At;
    while (m_At < m_End && isPlainValueChar(m_At->unicode()))
        ++m_At;
    value = QString(start, int(m_At - start));
    while (m_At < m_End && m_At->unicode() == '&') {
        if (!takeEntity(value))
            return false;
        start = m_At;
        while (m_At < m_End && isPlainValueChar(m_At->unicode()))
            ++m_At;
        value.append(start, int(m_At - start));
    }
    return take(QLatin1String("\""));
}

bool PlainLayoutScanner::scanTag(Depth &depth, QVector<ScriptureTag> &tags)
{
    ScriptureTag tag;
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

bool PlainLayoutScanner::scan(QVector<ScriptureTag> &tags)
{
    QString ignored;
    if (!take(QLatin1String("<?xml version=\"1.0\"?>")))
        return false;
    skipSpace();
    if (!take(QLatin1String("<BIBLE NAME=")) || !takeValue(ignored) || !take(QLatin1String(">")))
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

bool readTagsInPlainLayout(const QString &p_Xml, QVector<ScriptureTag> &p_Tags)
{
    QVector<ScriptureTag> tags;
    tags.reserve(p_Xml.size() / 160); // about one verse per 160 characters
    if (!PlainLayoutScanner(p_Xml).scan(tags))
        return false;
    p_Tags = std::move(tags);
    return true;
}
