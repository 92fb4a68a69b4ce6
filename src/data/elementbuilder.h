#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QVector>

class BibleElement;
class QObject;
struct PlainTag;
struct ScriptureTag;

// Makes the elements of one data file from its tags, in document order:
// every element owned by p_Owner, the books appended to p_Books, chapters
// and verses to their parents' children. A chapter before the file's first
// book and a verse before its first chapter are skipped; a new book does not
// end the current chapter. Returns the file's last book, or nullptr.
BibleElement *addElements(QObject *p_Owner, QList<BibleElement *> &p_Books,
                          const QVector<ScriptureTag> &p_Tags);

// The elements of plain-layout files, made in two steps: every book at once,
// since the book list needs them all, and a book's chapters and verses only
// when they are first needed. The plain layout nests properly, so a book's
// chapters and verses are exactly the tags up to the next book.
class PendingBooks
{
public:
    // Makes the books of one file, owned by p_Owner and appended to p_Books;
    // keeps the file's bytes until their chapters and verses are made.
    // Returns the file's last book, or nullptr.
    BibleElement *addFile(QObject *p_Owner, QList<BibleElement *> &p_Books, const QByteArray &p_Xml,
                          const QVector<PlainTag> &p_Tags);

    // Makes the chapters and verses of p_Book, if they are still to be made.
    void fill(BibleElement *p_Book);
    // Makes every chapter and verse still to be made.
    void fillAll();
    // Makes those of the first book, in document order, that still has them to make.
    void fillNext();
    bool isEmpty() const { return m_Books.isEmpty(); }

private:
    struct Book
    {
        QObject *owner;
        QByteArray xml;        // shared by the books of one file
        QVector<PlainTag> tags;
        int first;             // the tags of its chapters and verses
        int end;
    };

    void make(BibleElement *p_Book, const Book &p_Range);

    QHash<BibleElement *, Book> m_Books;
    QVector<BibleElement *> m_Order; // document order, for fillAll
};
