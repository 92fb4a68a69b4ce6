#pragma once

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
