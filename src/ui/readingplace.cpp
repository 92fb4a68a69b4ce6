/*
 * Translates between rows of the widgets, verses of a text and a ReadingPlace made of numbers.
 * Chapter and verse numbers are parsed from the labels instead of being taken from row positions,
 * which lets a place from one text be looked up in another. Going from a verse to its place
 * searches the books by pointer; going back matches the numbers. Comparing texts takes one place
 * and looks it up in each of them.
 */
#include "ui/readingplace.h"

#include "data/bibleelement.h"
#include "data/library.h"
#include "data/scripture.h"
#include "ui/compareview.h"

#include <QListWidget>
#include <QTreeWidget>

namespace {

// "Genesis 1" is chapter 1, "Genesis 1:2" verse 2: the number after the last
// separator, which no book name puts there.
int numberOf(const QString &p_Name, QChar p_Separator)
{
    // "1 John 3:16" split at the colon gives 16, and "1 John 3" split at the space gives 3. A name
    // without the separator is parsed whole, and whatever is not a number gives 0, the value for
    // none.
    return p_Name.mid(p_Name.lastIndexOf(p_Separator) + 1).toInt();
}

int numberOf(const QTreeWidgetItem &p_Row, QChar p_Separator)
{
    return numberOf(p_Row.text(0), p_Separator);
}

QTreeWidgetItem *chapterRow(const QTreeWidget &p_Contents, int p_Chapter)
{
    // Compares labels, not indexes, so a chapter is found even where the rows before it are
    // incomplete.
    for (int i = 0; i < p_Contents.topLevelItemCount(); ++i) {
        QTreeWidgetItem *chapter = p_Contents.topLevelItem(i);
        if (numberOf(*chapter, QLatin1Char(' ')) == p_Chapter)
            return chapter;
    }
    return nullptr;
}

} // namespace

ReadingPlace shownPlace(const QListWidget &p_Books, const QTreeWidget &p_Contents)
{
    ReadingPlace place;
    // currentRow() is -1 when no book is selected, the same value ReadingPlace uses for no book.
    place.book = p_Books.currentRow();
    const QTreeWidgetItem *row = p_Contents.currentItem();
    if (row == nullptr)
        return place;
    const QTreeWidgetItem *chapter = row->parent() != nullptr ? row->parent() : row;
    place.chapter = numberOf(*chapter, QLatin1Char(' '));
    if (row != chapter)
        place.verse = numberOf(*row, QLatin1Char(':'));
    return place;
}

// Looks only at chapter and verse: the tree must already show p_Place.book.
QTreeWidgetItem *rowOf(const QTreeWidget &p_Contents, const ReadingPlace &p_Place)
{
    QTreeWidgetItem *chapter = chapterRow(p_Contents, p_Place.chapter);
    if (chapter == nullptr || p_Place.verse == 0 || chapter->childCount() == 0)
        return chapter;
    QTreeWidgetItem *nearest = chapter->child(0);
    for (int i = 0; i < chapter->childCount(); ++i) {
        QTreeWidgetItem *verse = chapter->child(i);
        // Relies on verse rows in ascending order. With rows 36 and 38 and verse 37 wanted, 36 is
        // kept and the loop stops at 38; a verse before the first row leaves the first.
        if (numberOf(*verse, QLatin1Char(':')) > p_Place.verse)
            break;
        nearest = verse;
    }
    return nearest;
}

const BibleElement *verseOfRow(const QTreeWidgetItem *p_Row)
{
    if (p_Row == nullptr)
        return nullptr;
    return qobject_cast<const BibleElement *>(p_Row->data(0, Qt::UserRole).value<BibleElement *>());
}

// Compares pointers, so p_Verse must come from these same books and not from another text. The
// search may walk through every chapter.
const BibleElement *chapterOf(const QList<BibleElement *> &p_Books, const BibleElement *p_Verse)
{
    for (const BibleElement *book : p_Books) {
        for (const BibleElement *chapter : book->m_Children) {
            if (chapter->m_Children.contains(const_cast<BibleElement *>(p_Verse)))
                return chapter;
        }
    }
    return nullptr;
}

// A null chapter ends the loop before it starts and gives -1.
int bookOf(const QList<BibleElement *> &p_Books, const BibleElement *p_Chapter)
{
    for (int b = 0; b < p_Books.size() && p_Chapter != nullptr; ++b) {
        if (p_Books.at(b)->m_Children.contains(const_cast<BibleElement *>(p_Chapter)))
            return b;
    }
    return -1;
}

ReadingPlace placeOf(const QList<BibleElement *> &p_Books, const BibleElement *p_Verse)
{
    ReadingPlace place;
    const BibleElement *chapter = p_Verse != nullptr ? chapterOf(p_Books, p_Verse) : nullptr;
    if (chapter == nullptr)
        return place;
    place.book = bookOf(p_Books, chapter);
    place.chapter = numberOf(chapter->getName(), QLatin1Char(' '));
    place.verse = numberOf(p_Verse->getName(), QLatin1Char(':'));
    return place;
}

// Wants an exact match, unlike rowOf(), which settles for the nearest earlier verse. The range
// check also covers the book -1 of an empty place.
const BibleElement *verseAt(const QList<BibleElement *> &p_Books, const ReadingPlace &p_Place)
{
    if (p_Place.book < 0 || p_Place.book >= p_Books.size())
        return nullptr;
    for (const BibleElement *chapter : p_Books.at(p_Place.book)->m_Children) {
        if (numberOf(chapter->getName(), QLatin1Char(' ')) != p_Place.chapter)
            continue;
        for (const BibleElement *verse : chapter->m_Children) {
            if (numberOf(verse->getName(), QLatin1Char(':')) == p_Place.verse)
                return verse;
        }
    }
    return nullptr;
}

QList<ComparedVerse> versesInEveryText(Library &p_Library, int p_Shown, const ReadingPlace &p_Place)
{
    QList<ComparedVerse> verses;
    for (int i = 0; i < p_Library.count(); ++i) {
        Scripture &text = p_Library.text(i);
        // Has to come before verseAt(), which needs the book's chapters to be made.
        text.fill(p_Place.book);
        // A text without the verse still gets an entry, with a null verse, so the list is as long
        // as the library.
        const ComparedVerse compared{verseAt(text.books(), p_Place), text.title()};
        if (i == p_Shown)
            verses.prepend(compared);
        else
            verses.append(compared);
    }
    return verses;
}
