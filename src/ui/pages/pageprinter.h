#pragma once

#include <QString>

class QObject;
class QPrinter;
class QTextDocument;
class QWidget;

// Printing what a right page shows. The document is laid out as on the screen
// and scaled to the printer's resolution, so a page reads at the size the
// window shows at 100 %. Every page ends in a centred footer naming the title
// and the page: "King James Version · page 2 of 5".

// The footer of page p_Page (from 1) of p_Pages.
QString printFooter(const QString &p_Title, int p_Page, int p_Pages);

// Prints p_Document, page after page, onto p_Printer, which must be set up
// and not yet painted on; the printer's page range, if it has one, is kept.
// p_Document itself is left as it is.
void printDocument(const QTextDocument &p_Document, const QString &p_Title, QPrinter &p_Printer);

// Asks with the system's print dialog, titled "Print", where and how to print,
// and prints only if the reader accepts; printing to a PDF file is one of the
// dialog's choices.
void printWithDialog(const QTextDocument &p_Document, const QString &p_Title, QWidget *p_Parent);

// The printable form of one verse, which the verse page shows in two labels:
// its name as a bold, larger heading, its text below.
QTextDocument *verseDocument(const QString &p_Name, const QString &p_Text, QObject *p_Parent);
