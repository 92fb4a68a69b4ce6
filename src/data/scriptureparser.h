#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

// A BOOK, CHAPTER or VERSE start tag, with the attributes loading reads.
struct ScriptureTag
{
    enum Kind : quint8 { Book, Chapter, Verse };

    Kind kind = Book;
    QString label; // NAME of a book, NUMBER of a chapter or a verse
    QString text;  // TEXT of a verse
};

struct ScriptureTags
{
    QString title;              // NAME of the first BIBLE, the translation's title
    QVector<ScriptureTag> tags; // in document order, up to the first error
    bool error = false;         // the XML is not well-formed
};

// The BOOK, CHAPTER and VERSE start tags of a scripture document: element
// names matched case-sensitively by local name, attributes by qualified name,
// a missing attribute read as an empty string.
ScriptureTags readTagsWithXmlReader(const QString &p_Xml);

// An attribute value of the plain layout as it stands between its quotes in
// the UTF-8 document: checked, but not yet decoded.
struct PlainValue
{
    int at = 0;               // offset of the first byte
    int size = 0;             // bytes
    bool ascii = true;        // no byte beyond ASCII
    bool references = false;  // holds entity or character references

    // Its bytes are its characters, one for one.
    bool isLatin1() const { return ascii && !references; }
};

struct PlainTag
{
    ScriptureTag::Kind kind = ScriptureTag::Book;
    PlainValue label;
    PlainValue text;
};

// A fast reader for UTF-8 documents in exactly the layout our data-file writer
// produces. It refuses (returns false) anything else, leaving that document to
// the general reader, so both always give the same tags. The values stay in
// p_Xml; plainValueText decodes them, and the BIBLE's NAME, when p_Title is given.
bool readTagsInPlainLayout(const QByteArray &p_Xml, QVector<PlainTag> &p_Tags,
                           PlainValue *p_Title = nullptr);

// The text of a value that readTagsInPlainLayout found in p_Xml.
QString plainValueText(const QByteArray &p_Xml, const PlainValue &p_Value);
