/*
 * Links the rows of the chapter tree with the verses and chapters they stand for. A verse row
 * carries a pointer to its verse, which verseOfRow() reads back; rowOf() goes the other way by
 * using positions in the text as row indexes. Chapter rows are identified by a chapter stored on
 * them or by their first verse row. The last function gathers one place from all the texts for
 * comparison.
 */
#include "ui/reading/readingplace.h"

#include "data/bibleelement.h"
#include "data/library.h"
#include "data/scripture.h"
#include "ui/pages/compareview.h"

#include <QTreeWidget>

// The base constructor appends the row to p_Chapter, so rows must be made in verse order for
// rowOf() to find them. The verse is not owned and must outlive the row.
VerseRow::VerseRow(QTreeWidgetItem *p_Chapter, BibleElement *p_Verse)
    : QTreeWidgetItem(p_Chapter, UserType)
    , m_Verse(p_Verse)
{
}

QVariant VerseRow::data(int p_Column, int p_Role) const
{
    if (p_Column == 0 && (p_Role == Qt::DisplayRole || p_Role == Qt::EditRole))
        return m_Verse->getName();
    if (p_Column == 0 && p_Role == Qt::UserRole)
        return QVariant::fromValue(m_Verse);
    return QTreeWidgetItem::data(p_Column, p_Role);
}

// The depth tells the kind: a book has no holder, a chapter's holder has none, a verse's holder
// has one. The third verse of the second chapter is sought at top-level row 1, child 2.
QTreeWidgetItem *rowOf(const QTreeWidget &p_Contents, const BibleElement *p_Element)
{
    if (p_Element == nullptr || p_Element->holder() == nullptr)
        return nullptr;
    const bool verse = p_Element->holder()->holder() != nullptr;
    const BibleElement *chapter = verse ? p_Element->holder() : p_Element;
    const int chapterIndex = chapter->holder()->m_Children.indexOf(const_cast<BibleElement *>(chapter));
    QTreeWidgetItem *chapterRow = p_Contents.topLevelItem(chapterIndex);
    // The tree may show another book.
    if (chapterRow == nullptr || (chapterRow->childCount() > 0
                                  && verseOfRow(chapterRow->child(0))->holder() != chapter))
        return nullptr;
    if (!verse)
        return chapterRow;
    // A chapter row without verse rows ends in null here, since child() and verseOfRow() both give
    // null.
    QTreeWidgetItem *row = chapterRow->child(chapter->m_Children.indexOf(const_cast<BibleElement *>(p_Element)));
    return verseOfRow(row) == p_Element ? row : nullptr;
}

const BibleElement *verseOfRow(const QTreeWidgetItem *p_Row)
{
    if (p_Row == nullptr)
        return nullptr;
    return qobject_cast<const BibleElement *>(p_Row->data(0, Qt::UserRole).value<BibleElement *>());
}

namespace {

// Kept apart from Qt::UserRole, so that verseOfRow() still gives null for a named chapter row.
constexpr int chapterRole = Qt::UserRole + 1;

} // namespace

void setChapterOfRow(QTreeWidgetItem &p_Row, BibleElement *p_Chapter)
{
    p_Row.setData(0, chapterRole, QVariant::fromValue(p_Chapter));
}

const BibleElement *chapterOfRow(const QTreeWidgetItem *p_Row)
{
    if (const BibleElement *verse = verseOfRow(p_Row))
        return verse->holder();
    if (p_Row != nullptr) {
        if (const auto *named = qobject_cast<const BibleElement *>(p_Row->data(0, chapterRole).value<BibleElement *>()))
            return named;
    }
    // A chapter row that was not named is known by its first verse.
    const BibleElement *first = p_Row != nullptr && p_Row->childCount() > 0 ? verseOfRow(p_Row->child(0)) : nullptr;
    return first != nullptr ? first->holder() : nullptr;
}

// With four texts and p_Shown 2 the order is 2, 0, 1, 3; the stored index keeps each text's own
// place.
QList<ComparedVerse> versesInEveryText(Library &p_Library, int p_Shown, const ReadingPlace &p_Place)
{
    QList<ComparedVerse> verses;
    for (int i = 0; i < p_Library.count(); ++i) {
        const Scripture &text = p_Library.text(i);
        const ComparedVerse compared{text.verse(p_Place), text.title(), i};
        if (i == p_Shown)
            verses.prepend(compared);
        else
            verses.append(compared);
    }
    return verses;
}
