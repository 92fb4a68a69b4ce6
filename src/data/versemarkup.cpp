/*
 * Turns a verse's tab-parted items into positions, ranges and titles checked against the length of
 * its text. TextMarkup leaves finding the line to VerseLineFile and parses it anew on each verse()
 * call, keeping no result. Only the answer of setsParagraphs() is remembered, and it comes from
 * the raw items without a full parse.
 */
#include "data/versemarkup.h"


namespace {

const QByteArray fileHead = QByteArrayLiteral("VERIDANE-MARKUP 1");

// A whole non-negative number filling p_Text; -1 otherwise.
int numberIn(const QByteArray &p_Text)
{
    bool ok = false;
    const int number = p_Text.toInt(&ok);
    // toInt() accepts a sign, so "+5" and "-0" have to be refused here; empty text already fails
    // in toInt().
    return ok && number >= 0 && !p_Text.startsWith('+') && !p_Text.startsWith('-') ? number : -1;
}

// Whether a verse's items part its chapter into paragraphs or lines: a
// paragraph at a chapter's start alone does not, as a text that marks only
// those would set each chapter as one paragraph.
bool partsParagraphs(const QByteArray &p_Items, int p_Verse)
{
    // In verse 1, "P0" alone gives false, while "P5" or an "L" item gives true.
    for (const QByteArray &item : p_Items.split('\t')) {
        if (item.startsWith('L') || (item.startsWith('P') && !(p_Verse == 1 && item == "P0")))
            return true;
    }
    return false;
}

// "12-20" as a range within p_Length.
bool rangeIn(const QByteArray &p_Text, int p_Length, VerseMarkup::Range *p_Range)
{
    const int dash = p_Text.indexOf('-');
    if (dash < 0)
        return false;
    p_Range->start = numberIn(p_Text.left(dash));
    p_Range->end = numberIn(p_Text.mid(dash + 1));
    // A bad number is -1 and fails these comparisons too. With a length of 20, "12-20" passes and
    // covers units 12 to 19; with 19 it is refused. p_Range is written even on failure, so it
    // counts only when the result is true.
    return p_Range->start >= 0 && p_Range->start < p_Range->end && p_Range->end <= p_Length;
}

} // namespace

VerseMarkup parseVerseMarkup(const QByteArray &p_Items, int p_Length)
{
    VerseMarkup markup;
    // Splitting comes before unescaping, so a tab written as an escape inside a title or note does
    // not end its item.
    for (const QByteArray &item : p_Items.split('\t')) {
        if (item.isEmpty())
            continue;
        const QByteArray rest = item.mid(1);
        // Only the first colon parts the position from what follows: "N5:see 3:16" is a note at 5
        // reading "see 3:16".
        const int colon = rest.indexOf(':');
        VerseMarkup::Range range;
        switch (item.at(0)) {
        case 'T':
            if (!rest.isEmpty())
                markup.titlesBefore << unescapedField(rest);
            break;
        case 'E':
            if (!rest.isEmpty())
                markup.titlesAfter << unescapedField(rest);
            break;
        case 'P': {
            const int at = numberIn(rest);
            // A position equal to p_Length is allowed: it stands at the end of the text.
            if (at >= 0 && at <= p_Length)
                markup.paragraphs << at;
            break;
        }
        case 'L': {
            const int at = colon < 0 ? -1 : numberIn(rest.left(colon));
            const int level = colon < 0 ? -1 : numberIn(rest.mid(colon + 1));
            if (at >= 0 && at <= p_Length && level >= 1)
                markup.lines.append({at, level});
            break;
        }
        case 'J':
            if (rangeIn(rest, p_Length, &range))
                markup.jesus << range;
            break;
        case 'A':
            if (rangeIn(rest, p_Length, &range))
                markup.added << range;
            break;
        case 'N': {
            const int at = colon < 0 ? -1 : numberIn(rest.left(colon));
            if (at >= 0 && at <= p_Length && colon + 1 < rest.size())
                markup.notes.append({at, unescapedField(rest.mid(colon + 1))});
            break;
        }
        default:
            break;
        }
    }
    return markup;
}

TextMarkup::TextMarkup(const QString &p_File)
    : m_Lines(p_File, fileHead)
{
}

TextMarkup TextMarkup::fromBytes(const QByteArray &p_Bytes)
{
    TextMarkup markup;
    markup.m_Lines = VerseLineFile::fromBytes(p_Bytes, fileHead);
    return markup;
}

VerseMarkup TextMarkup::verse(const ReadingPlace &p_Place, int p_Length) const
{
    return parseVerseMarkup(m_Lines.items(p_Place), p_Length);
}

bool TextMarkup::setsParagraphs() const
{
    // visit() returns false when the visitor stopped it, here at the first verse that parts its
    // chapter, hence the negation. A file without lines gives 0, and later calls reuse the stored
    // answer.
    if (m_Paragraphs < 0)
        m_Paragraphs = !m_Lines.visit([](int p_Verse, const QByteArray &p_Items) {
            return !partsParagraphs(p_Items, p_Verse);
        });
    return m_Paragraphs == 1;
}
