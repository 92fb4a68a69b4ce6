#pragma once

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
    QVector<ScriptureTag> tags; // in document order, up to the first error
    bool error = false;         // the XML is not well-formed
};

// The BOOK, CHAPTER and VERSE start tags of a scripture document: element
// names matched case-sensitively by local name, attributes by qualified name,
// a missing attribute read as an empty string.
ScriptureTags readScriptureTags(const QString &p_Xml);

// The general reader behind readScriptureTags.
ScriptureTags readTagsWithXmlReader(const QString &p_Xml);

// A fast reader for documents in exactly the layout our data-file writer
// produces. It refuses (returns false) anything else, leaving that document
// to the general reader, so both always give the same tags.
bool readTagsInPlainLayout(const QString &p_Xml, QVector<ScriptureTag> &p_Tags);
