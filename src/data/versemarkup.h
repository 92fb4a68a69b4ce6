#pragma once

#include "data/readingposition.h"
#include "data/verselinefile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// How a printed Bible sets a verse, carried beside its TEXT so that the search
// and its hits never see it: where paragraphs and poetry lines start, the
// titles around it, the words of Jesus, the words the translators added and
// the notes. Positions count UTF-16 units of the verse's TEXT; ranges are
// half open.
struct VerseMarkup
{
    struct Range
    {
        int start = 0;
        int end = 0;
        bool operator==(const Range &p_Other) const { return start == p_Other.start && end == p_Other.end; }
    };
    struct Line
    {
        int position = 0;
        int level = 1; // the indent, from 1
        bool operator==(const Line &p_Other) const
        {
            return position == p_Other.position && level == p_Other.level;
        }
    };
    struct Note
    {
        int position = 0; // the mark stands before the character here
        QString text;
        bool operator==(const Note &p_Other) const { return position == p_Other.position && text == p_Other.text; }
    };

    QStringList titlesBefore; // a psalm's title, a stanza's letter
    QVector<int> paragraphs;
    QVector<Line> lines;
    QVector<Range> jesus;
    QVector<Range> added;
    QVector<Note> notes;
    QStringList titlesAfter; // an epistle's subscription

    bool isEmpty() const
    {
        return titlesBefore.isEmpty() && paragraphs.isEmpty() && lines.isEmpty() && jesus.isEmpty()
               && added.isEmpty() && notes.isEmpty() && titlesAfter.isEmpty();
    }
};

// One verse's line of a markup file, its items after the verse's numbers,
// checked against a TEXT of p_Length units: an item out of the text, an empty
// or reversed range or an unknown letter is left out, so a damaged file
// never places anything outside its verse.
VerseMarkup parseVerseMarkup(const QByteArray &p_Items, int p_Length);

// The markup of one text, in a file of lines ("VERIDANE-MARKUP 1", then a
// line per verse), each verse's line taken apart only when that verse is
// asked for: a whole text's markup stays a few megabytes of bytes and an index.
class TextMarkup
{
public:
    // No markup.
    TextMarkup() = default;
    // The markup in data file p_File, which may not exist.
    explicit TextMarkup(const QString &p_File);
    // The markup in p_Bytes, as the file inflates to.
    static TextMarkup fromBytes(const QByteArray &p_Bytes);

    // Reads the file now if it is still to read.
    void read() const { m_Lines.read(); }
    bool isRead() const { return m_Lines.isRead(); }

    // The markup of the verse at p_Place, its TEXT p_Length units long.
    VerseMarkup verse(const ReadingPlace &p_Place, int p_Length) const;
    // The text sets paragraphs or poetry lines within its chapters: without
    // them a chapter is shown a verse a line.
    bool setsParagraphs() const;

private:
    VerseLineFile m_Lines;
    mutable int m_Paragraphs = -1; // not yet known
};
