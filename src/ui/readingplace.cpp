#include "ui/readingplace.h"

#include <QListWidget>
#include <QTreeWidget>

namespace {

// "Genesis 1" is chapter 1, "Genesis 1:2" verse 2: the number after the last
// separator, which no book name puts there.
int numberOf(const QTreeWidgetItem &p_Row, QChar p_Separator)
{
    const QString name = p_Row.text(0);
    return name.mid(name.lastIndexOf(p_Separator) + 1).toInt();
}

QTreeWidgetItem *chapterRow(const QTreeWidget &p_Contents, int p_Chapter)
{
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

QTreeWidgetItem *rowOf(const QTreeWidget &p_Contents, const ReadingPlace &p_Place)
{
    QTreeWidgetItem *chapter = chapterRow(p_Contents, p_Place.chapter);
    if (chapter == nullptr || p_Place.verse == 0 || chapter->childCount() == 0)
        return chapter;
    QTreeWidgetItem *nearest = chapter->child(0);
    for (int i = 0; i < chapter->childCount(); ++i) {
        QTreeWidgetItem *verse = chapter->child(i);
        if (numberOf(*verse, QLatin1Char(':')) > p_Place.verse)
            break;
        nearest = verse;
    }
    return nearest;
}
