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
