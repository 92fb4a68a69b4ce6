#pragma once

#include "data/readingposition.h"

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QString>

#include <functional>

// A text field of such a line as it reads: "\\", "\t" and "\n" stand for
// a backslash, a tab and a line feed.
QString unescapedField(const QByteArray &p_Field);

// A data file of one line per verse, beside a text: its head line, then lines
// of the verse's book (from 1), chapter and verse and its items, parted by
// tabs; "#" starts a comment. The file is read when first asked for, or ahead
// of that through read(), and only indexed: a verse's items are handed out as
// they stand, for the file's own reader to take apart.
class VerseLineFile
{
public:
    // No lines.
    VerseLineFile() = default;
    // The lines of data file p_File, which may not exist, under head p_Head.
    VerseLineFile(const QString &p_File, const QByteArray &p_Head);
    // The lines in p_Bytes, as the file inflates to.
    static VerseLineFile fromBytes(const QByteArray &p_Bytes, const QByteArray &p_Head);

    void read() const;
    bool isRead() const { return m_Read; }

    // The items of the verse at p_Place; empty where it has no line.
    QByteArray items(const ReadingPlace &p_Place) const;
    // Hands each line's verse number and items to p_Visit, in no set order,
    // until it returns false; false then.
    bool visit(const std::function<bool(int p_Verse, const QByteArray &p_Items)> &p_Visit) const;

private:
    void index(const QByteArray &p_Bytes) const;
    static quint32 key(int p_Book, int p_Chapter, int p_Verse);

    QString m_File;
    QByteArray m_Head;
    mutable bool m_Read = true;
    mutable QByteArray m_Bytes;
    mutable QHash<quint32, QPair<int, int>> m_Lines; // the items' start and end in m_Bytes
};
