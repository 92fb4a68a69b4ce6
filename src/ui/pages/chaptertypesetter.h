#pragma once

#include <QPair>
#include <QString>
#include <QTextCharFormat>
#include <QVector>

class BibleElement;
class QTextCursor;
class TextMarkup;

// How the chapter view sets a chapter; every choice lasts for the run.
struct ChapterOptions
{
    bool paragraphs = true; // as printed; off: one verse a line
    bool redLetters = true; // the words of Jesus in red
    bool notes = true;      // the notes' letters in the text
};

// Where one verse stands in the document. Its TEXT runs in pieces: a line or
// paragraph break or a note's letter may stand between two of them.
struct SetVerse
{
    int start = 0; // its number's first position
    int end = 0;   // after its last character
    QVector<QPair<int, int>> pieces; // where each piece of TEXT starts: (in TEXT, in the document)

    // The document's ranges (start, length) that hold TEXT p_From to p_To.
    QVector<QPair<int, int>> documentRanges(int p_From, int p_To, int p_Length) const;
};

struct SetNote
{
    QString letter;   // "a", "b", … "z", "aa", …
    int verse = 0;    // the index of the verse it belongs to
    int position = 0; // its letter in the document
    QString text;
};

struct SetChapter
{
    QVector<SetVerse> verses;
    QVector<SetNote> notes;
    bool paragraphs = false; // set in paragraphs, not a verse a line
};

// The words of Jesus: a dark red of about 7:1 on the page's paper.
extern const char redLetterInk[];
// The text property that a note's letter carries: the note's index.
constexpr int notePropertyId = QTextFormat::UserProperty + 1;

// Sets p_Chapter's verses after p_Edit, as its text's markup and p_Options
// say: paragraphs run on, each verse led by its number in small raised type;
// poetry lines stand on their own, indented by level; titles in italics above
// (or below) their verse; the words of Jesus in red, added words in italics,
// a note as a small raised letter whose text is its tool tip. Without markup,
// or with paragraphs off, each verse is a line led by its number in bold, as
// the view always set it. p_Text is the verses' format at the view's zoom.
SetChapter typesetChapter(QTextCursor &p_Edit, const BibleElement &p_Chapter, const TextMarkup *p_Markup,
                          const ChapterOptions &p_Options, const QTextCharFormat &p_Text);

// A note's letter from its index: 0 "a", 25 "z", 26 "aa".
QString noteLetter(int p_Index);
