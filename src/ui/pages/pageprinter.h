#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class QObject;
class QPrinter;
class QTextDocument;
class QWidget;

// Printing what a right page shows. The document is laid out as on the screen
// and scaled to the printer's resolution, so a page reads at the size the
// window shows at 100 %. The page's grounds (the current verse's, the
// search's marks) stay on the screen: paper takes the words alone. Each page
// after the first is headed "Psalm 119 (continued)"; every page ends in a
// centred footer naming the passage, its texts and the page:
// "Psalm 119 · King James Version · page 2 of 5". The passage's notes, if
// any, follow it under a small heading.

// A note of the passage: its mark, the verse it belongs to and its text,
// {"a", "Genesis 1:2", "Heb. moved"}.
struct PrintedNote
{
    QString mark;
    QString verse;
    QString text;
};

// What a print names and what it ends with.
struct PrintedPassage
{
    QString passage;   // "Psalm 119", "John 3:16"; empty for a blank page
    QStringList texts; // the titles of the texts shown, in the chooser's order
    QVector<PrintedNote> notes;
};

// The footer of page p_Page (from 1) of p_Pages.
QString printFooter(const PrintedPassage &p_Passage, int p_Page, int p_Pages);

// The heading of each page after the first: "Psalm 119 (continued)".
QString printContinued(const QString &p_Passage);

// The file name the print dialog suggests for a print to a file:
// "Psalm 119 - King James Version.pdf", "John 3.16 - King James Version.pdf".
QString printFileName(const PrintedPassage &p_Passage);

// The margins a print starts with: each one below 15 mm is raised to it,
// as far as the printer's paper allows; wider ones stay.
void raiseMargins(QPrinter &p_Printer);

// Prints p_Document, page after page, within p_Printer's margins; the printer
// must be set up and not yet painted on. Its page range, if it has one, is
// kept. p_Document itself is left as it is.
void printDocument(const QTextDocument &p_Document, const PrintedPassage &p_Passage, QPrinter &p_Printer);

// Asks with the system's print dialog, titled "Print", where and how to print,
// and prints only if the reader accepts; printing to a PDF file is one of the
// dialog's choices. The dialog shows the raised margins, which the reader
// may change in its page setup.
void printWithDialog(const QTextDocument &p_Document, const PrintedPassage &p_Passage, QWidget *p_Parent);

// The printable form of one verse, which the verse page shows in two labels:
// its name as a bold, larger heading, its text below.
QTextDocument *verseDocument(const QString &p_Name, const QString &p_Text, QObject *p_Parent);
