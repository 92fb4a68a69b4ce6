#pragma once

#include "data/elementbuilder.h"
#include "data/readingposition.h"
#include "data/scriptureparser.h"

#include <QList>
#include <QObject>
#include <QString>

class BibleElement;
struct ScriptureReading;

// One text held in memory: its books, chapters and verses, every element
// owned by this object. A book's chapters and verses are made when first
// needed, or ahead of that through fillNext(), since only the book list needs
// them all at once.
class Scripture : public QObject
{
    Q_OBJECT

public:
    explicit Scripture(QObject *parent = nullptr);

    // Appends the books of one data file. Returns the name of its last book,
    // an empty name after an XML error, and a null one when the file has no text.
    QString add(const ScriptureReading &p_Reading);

    // The books, whose chapters and verses may still be to make.
    const QList<BibleElement *> &books() const { return m_Books; }
    // Every book with all its chapters and verses.
    const QList<BibleElement *> &allBooks() const;
    // Makes the chapters and verses of book p_Index, if they are still to make.
    void fill(int p_Index);
    // Makes the next book's chapters and verses; true once all are made.
    bool fillNext();
    bool isMade() const { return m_Pending.isEmpty(); }

    // Addressed access by the numbers the text labels its chapters and
    // verses with, making the book's chapters and verses if they are still
    // to make; null where the text lacks the book, chapter or verse.
    const BibleElement *chapter(int p_Book, int p_Chapter) const;
    const BibleElement *verse(const ReadingPlace &p_Place) const;
    // The verse at p_Place, or where the text lacks it the nearest one
    // before it in its chapter, or the chapter's first; null without the chapter.
    const BibleElement *nearestVerse(const ReadingPlace &p_Place) const;
    // Where an element of this text stands: a verse's book, chapter and
    // verse, a chapter's book and chapter; no book for anything else.
    ReadingPlace placeOf(const BibleElement *p_Element) const;

    // The title its first data file gives, named wherever verses are copied.
    const QString &title() const { return m_Title; }

private:
    QList<BibleElement *> m_Books;
    mutable PendingBooks m_Pending;
    QString m_Title;
};
