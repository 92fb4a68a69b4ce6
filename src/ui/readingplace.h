#pragma once

#include <QList>

class BibleElement;
class Library;
struct ComparedVerse;
class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

// Where the reader is: a book's row, a chapter's and a verse's numbers as the
// text labels them, 0 for none. The texts share their numbering, so a place
// taken in one text is found in another.
struct ReadingPlace
{
    int book = -1;
    int chapter = 0;
    int verse = 0;
};

// The place that the book list and the chapter tree show.
ReadingPlace shownPlace(const QListWidget &p_Books, const QTreeWidget &p_Contents);

// The row of a book's chapter tree for p_Place's chapter and verse: the
// chapter's row for no verse; where the text lacks the verse, the nearest
// one before it, or the chapter's first. Null when it lacks the chapter.
QTreeWidgetItem *rowOf(const QTreeWidget &p_Contents, const ReadingPlace &p_Place);

// The verse a row of the chapter tree or the hit tree stands for; null for
// a chapter or book row.
const BibleElement *verseOfRow(const QTreeWidgetItem *p_Row);

// The chapter of p_Books that holds p_Verse; null when none does.
const BibleElement *chapterOf(const QList<BibleElement *> &p_Books, const BibleElement *p_Verse);

// The index among p_Books of the book that holds p_Chapter; -1 for none.
int bookOf(const QList<BibleElement *> &p_Books, const BibleElement *p_Chapter);

// Where p_Verse stands among p_Books; no book when it is not there.
ReadingPlace placeOf(const QList<BibleElement *> &p_Books, const BibleElement *p_Verse);

// The verse at p_Place among p_Books, whose book must have its chapters
// made; null where the text lacks it.
const BibleElement *verseAt(const QList<BibleElement *> &p_Books, const ReadingPlace &p_Place);

// The verse at p_Place in every text of p_Library, text p_Shown first, each
// with its text's title; where a text lacks the verse, none.
QList<ComparedVerse> versesInEveryText(Library &p_Library, int p_Shown, const ReadingPlace &p_Place);
