#pragma once

#include <QList>
#include <QString>

class BibleElement;
class QTreeWidgetItem;

// Verses as they are pasted into a message: the words first, then where they
// stand and in which translation.

// The verse's text, a line feed, then its name and the title in brackets:
// "In the beginning …\nGenesis 1:1 (King James Version)".
QString verseQuotation(const BibleElement &p_Verse, const QString &p_Title);

// Words taken from verses, a line feed, then where they stand and the title:
// "In the beginning …\nGenesis 1:1-3 (King James Version)".
QString wordsQuotation(const QString &p_Words, const QString &p_Where, const QString &p_Title);

// A verse's number: its name past its chapter's name and the colon, "3" for
// "Genesis 1:3" in "Genesis 1"; the whole name if it lies in no such chapter.
QString verseNumber(const QString &p_Chapter, const BibleElement &p_Verse);

// Where verses p_First to p_Last of chapter p_Chapter stand: "Genesis 1:1-3",
// or the verse's name alone when they are one.
QString verseRange(const QString &p_Chapter, const BibleElement &p_First, const BibleElement &p_Last);

// Verses of one chapter, in the order given.
struct Passage
{
    QString chapter; // its name, "Genesis 2"
    QList<const BibleElement *> verses;
};

// Each passage under a line naming its chapter and the title, "Genesis 2
// (King James Version)", each verse on a line of its own led by its number;
// passages are parted by an empty line.
QString passageQuotation(const QList<Passage> &p_Passages, const QString &p_Title);

// What a row of the chapter tree or the hit tree stands for: a verse row its
// verse, a chapter row the verses under it, a book row the chapters under it.
// Empty for a row that holds no verse.
QString rowQuotation(const QTreeWidgetItem &p_Row, const QString &p_Title);

// Puts p_Text on the clipboard as plain text, with an HTML flavour of the
// same lines for programs that paste formatted text.
void copyQuotation(const QString &p_Text);
