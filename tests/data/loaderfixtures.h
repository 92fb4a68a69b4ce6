#pragma once

// Data files written for the loader's tests, on the data floor and in the
// window alike, and what the tests read back from the elements loaded.

#include "data/bibleelement.h"
#include "data/scripture.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace loader {

inline const QByteArray plainDeclaration("<?xml version=\"1.0\"?>\n");

inline QByteArray document(const QByteArray &body, const QByteArray &declaration = plainDeclaration)
{
    return declaration + "<BIBLE NAME=\"Test\">\n" + body + "</BIBLE>\n";
}

// A book whose verse texts name their verse.
inline QByteArray bookXml(const QByteArray &name, int chapters, int verses)
{
    QByteArray xml = "<BOOK NAME=\"" + name + "\">";
    for (int c = 1; c <= chapters; ++c) {
        xml += "<CHAPTER NUMBER=\"" + QByteArray::number(c) + "\">";
        for (int v = 1; v <= verses; ++v)
            xml += "<VERSE NUMBER=\"" + QByteArray::number(v) + "\" TEXT=\"" + name + " "
                   + QByteArray::number(c) + ":" + QByteArray::number(v) + " text\"/>";
        xml += "</CHAPTER>";
    }
    return xml + "</BOOK>\n";
}

// The tree that bookXml describes, in the shape outline() gives.
inline QStringList outlineOf(const QString &name, int chapters, int verses)
{
    QStringList lines(name);
    for (int c = 1; c <= chapters; ++c) {
        const QString chapter = QStringLiteral("%1 %2").arg(name).arg(c);
        lines << name + '/' + chapter;
        for (int v = 1; v <= verses; ++v)
            lines << name + '/' + chapter + '/' + chapter + ':' + QString::number(v);
    }
    return lines;
}

// Letters that deflate poorly, in a comment the loader skips: makes a file bigger.
inline QByteArray padding(int length)
{
    if (length == 0)
        return QByteArray();
    QByteArray letters;
    quint32 state = 2463534242u;
    for (int i = 0; i < length; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        letters += char('a' + state % 26);
    }
    return "<!--" + letters + "-->\n";
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline bool writeData(const QString &path, const QByteArray &xml)
{
    return writeFile(path, qCompress(xml));
}

// Every element's name, and each verse's text, in document order.
inline QStringList namesAndTexts(const QList<BibleElement *> &books)
{
    QStringList lines;
    for (const BibleElement *book : books) {
        lines << book->getName();
        for (const BibleElement *chapter : book->m_Children) {
            lines << chapter->getName();
            for (const BibleElement *verse : chapter->m_Children)
                lines << verse->getName() + '|' + verse->getText(0);
        }
    }
    return lines;
}

// A book with its chapters and verses.
inline int treeSize(const BibleElement *book)
{
    int size = 1;
    for (const BibleElement *chapter : book->m_Children)
        size += 1 + chapter->m_Children.size();
    return size;
}

// Folders that reading ahead must load as reading at once does: the files
// and their bytes, none for the text compiled in.
inline void addReadAheadRows()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QByteArrayList>("contents");

    const QByteArray general = document(bookXml("General", 2, 2), "<?xml version='1.0'?>\n");
    QTest::newRow("compiled in") << QStringList() << QByteArrayList();
    QTest::newRow("smallest first, each afresh")
        << QStringList{"a.dat", "b.dat"}
        << QByteArrayList{qCompress(document(bookXml("Big", 3, 3) + padding(400))),
                          qCompress(document("<VERSE NUMBER=\"1\" TEXT=\"stray\"/>" + bookXml("Small", 1, 2)))};
    QTest::newRow("another layout, then an XML error")
        << QStringList{"general.dat", "broken.dat"}
        << QByteArrayList{qCompress(general), qCompress(document(bookXml("Cut", 1, 1)).chopped(20) + padding(300))};
    QTest::newRow("damaged among good") << QStringList{"good.dat", "bad.dat"}
                                        << QByteArrayList{qCompress(document(bookXml("Good", 1, 1))),
                                                          qCompress(document(bookXml("Bad", 1, 1))).left(30)};
    QTest::newRow("no data files") << QStringList{"other.txt"} << QByteArrayList{"text"};
}

// Every element of a text, book by book in document order.
inline QList<BibleElement *> allElements(const Scripture &text)
{
    QList<BibleElement *> elements;
    for (BibleElement *book : text.allBooks()) {
        elements << book;
        for (BibleElement *chapter : book->m_Children)
            elements << chapter << chapter->m_Children;
    }
    return elements;
}

inline QStringList bookNames(const Scripture &text)
{
    QStringList names;
    for (const BibleElement *book : text.allBooks())
        names << book->getName();
    return names;
}

} // namespace loader
