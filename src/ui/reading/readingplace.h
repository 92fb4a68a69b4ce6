#pragma once

#include "data/readingposition.h"

#include <QList>
#include <QTreeWidgetItem>

class BibleElement;
class Library;
struct ComparedVerse;
class QTreeWidget;

// A verse's row in the chapter tree: its name and its verse are read from
// the verse, so that a book's thousand rows are made without copies.
class VerseRow : public QTreeWidgetItem
{
public:
    VerseRow(QTreeWidgetItem *p_Chapter, BibleElement *p_Verse);
    QVariant data(int p_Column, int p_Role) const override;

private:
    BibleElement *m_Verse;
};

// The row of the chapter tree that stands for p_Element, a chapter or a
// verse of the book the tree shows: the tree holds the book's chapters and
// their verses in the text's order. Null for anything else.
QTreeWidgetItem *rowOf(const QTreeWidget &p_Contents, const BibleElement *p_Element);

// The verse a row of the chapter tree or the hit tree stands for; null for
// a chapter or book row.
const BibleElement *verseOfRow(const QTreeWidgetItem *p_Row);

// The chapter a row stands in: a verse row's chapter, or the chapter a
// chapter row holds or names; null for a book row or none.
const BibleElement *chapterOfRow(const QTreeWidgetItem *p_Row);
// Names the chapter a chapter row stands for, which then need hold no verse rows.
void setChapterOfRow(QTreeWidgetItem &p_Row, BibleElement *p_Chapter);

// The verse at p_Place in every text of p_Library, text p_Shown first, each
// with its text's title and place in the chooser; where a text lacks the
// verse, none.
QList<ComparedVerse> versesInEveryText(Library &p_Library, int p_Shown, const ReadingPlace &p_Place);
