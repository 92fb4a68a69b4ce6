/*
 * Writes a chapter's verses into a document through one text cursor and records where everything
 * landed. typesetChapter chooses each verse's block and inserts its number; VerseSetter then cuts
 * the verse's TEXT into runs of one format and inserts them with the note letters. Both fill the
 * same SetChapter with positions read from the moving cursor. These are plain numbers that don't
 * follow later edits, so text inserted ahead of them would make them wrong. documentRanges uses
 * them to turn offsets in a verse's TEXT into places in the document.
 */
#include "ui/pages/chaptertypesetter.h"

#include "data/bibleelement.h"
#include "data/versemarkup.h"
#include "ui/pages/quotation.h"

#include <QTextBlockFormat>
#include <QTextCursor>

#include <algorithm>

const char redLetterInk[] = "#a01818";

namespace {

// The three gaps are fixed pixels, while the indent below is multiplied by the text's pixel size
// and so grows with the zoom.
const int verseGap = 3;     // below a verse's line, a verse a line
const int paragraphGap = 6; // below a paragraph
const int titleGap = 6;     // above a title
const qreal indentEms = 1.5; // a poetry level's indent

// The heading's line ends where the first verse's block begins.
QTextBlockFormat verseLine()
{
    QTextBlockFormat line;
    line.setBottomMargin(verseGap);
    return line;
}

// A paragraph ends with a gap; a poetry line's next line sits close.
QTextBlockFormat paragraph()
{
    QTextBlockFormat block;
    block.setBottomMargin(paragraphGap);
    return block;
}

// At level 1 and 16 pixels the left margin is 24 + 24 = 48 and the first line is pulled back by
// 24, so it starts at 24 and its wrapped lines at 48.
QTextBlockFormat poetryLine(int p_Level, qreal p_Pixels)
{
    QTextBlockFormat block;
    // A long line wraps under its own start, one level further in.
    block.setLeftMargin(p_Level * indentEms * p_Pixels + indentEms * p_Pixels);
    block.setTextIndent(-indentEms * p_Pixels);
    return block;
}

QTextBlockFormat titleBlock()
{
    QTextBlockFormat block;
    // A stanza's title leads with its Hebrew letter ("א ALEPH."), which would
    // set the line right to left.
    block.setLayoutDirection(Qt::LeftToRight);
    block.setTopMargin(titleGap);
    block.setBottomMargin(verseGap);
    return block;
}

// Reads the pixel size set on the format itself; a format without one gives 0, and poetry would
// lose its indent.
qreal pixelsOf(const QTextCharFormat &p_Format)
{
    return p_Format.property(QTextFormat::FontPixelSize).toReal();
}

// Raised type comes out smaller by itself.
QTextCharFormat raised(QTextCharFormat p_Format)
{
    p_Format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    return p_Format;
}

// A range holds its start but not its end: 5 to 9 covers 5 and 8, not 9.
bool within(const QVector<VerseMarkup::Range> &p_Ranges, int p_At)
{
    return std::any_of(p_Ranges.cbegin(), p_Ranges.cend(),
                       [p_At](const VerseMarkup::Range &p_Range) { return p_Range.start <= p_At && p_At < p_Range.end; });
}

// Inserting a line feed or paragraph separator would open a new block. Each is swapped for one
// line separator, so the length and all offsets into TEXT stay as they were.
QString oneBlock(QString p_Text)
{
    for (QChar &c : p_Text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator)
            c = QChar::LineSeparator;
    }
    return p_Text;
}

// Sets one verse of a chapter after its block has been chosen.
class VerseSetter
{
public:
    VerseSetter(QTextCursor &p_Edit, const ChapterOptions &p_Options, const QTextCharFormat &p_Text,
                SetChapter &p_Set)
        : m_Edit(p_Edit)
        , m_Options(p_Options)
        , m_Text(p_Text)
        , m_Set(p_Set)
    {
    }

    void set(int p_Index, const QString &p_Text, const VerseMarkup &p_Markup);

private:
    void note(int p_Index, const QString &p_Text);

    // The setter only borrows these four, so it must not outlive the typesetChapter call that
    // makes it.
    QTextCursor &m_Edit;
    const ChapterOptions &m_Options;
    const QTextCharFormat &m_Text;
    SetChapter &m_Set;
};

// Needs m_Set.verses to be sized already and the cursor to stand just after the verse's number.
void VerseSetter::set(int p_Index, const QString &p_Text, const VerseMarkup &p_Markup)
{
    SetVerse &verse = m_Set.verses[p_Index];
    // Where a run of TEXT ends: a break, a note, a change of ink or slant.
    QVector<int> cuts{0, int(p_Text.size())};
    if (m_Set.paragraphs) {
        for (const int at : p_Markup.paragraphs)
            cuts << at;
        for (const VerseMarkup::Line &line : p_Markup.lines)
            cuts << line.position;
    }
    if (m_Options.notes) {
        for (const VerseMarkup::Note &note : p_Markup.notes)
            cuts << note.position;
    }
    for (const QVector<VerseMarkup::Range> *ranges : {&p_Markup.jesus, &p_Markup.added}) {
        for (const VerseMarkup::Range &range : *ranges)
            cuts << range.start << range.end;
    }
    std::sort(cuts.begin(), cuts.end());
    // unique drops only neighbouring duplicates, hence the sort first. With 20 characters, a note
    // at 8 and red from 8 to 20, the cuts are 0, 8, 20 and the runs 0 to 8 and 8 to 20. An empty
    // TEXT leaves the single cut 0.
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    QTextCharFormat red = m_Text;
    red.setForeground(QColor(QLatin1String(redLetterInk)));
    for (int i = 0; i < cuts.size(); ++i) {
        const int at = cuts.at(i);
        // The block at 0 was already chosen by typesetChapter, before the number went in.
        if (m_Set.paragraphs && at > 0) {
            const auto line = std::find_if(p_Markup.lines.cbegin(), p_Markup.lines.cend(),
                                           [at](const VerseMarkup::Line &p_Line) { return p_Line.position == at; });
            if (line != p_Markup.lines.cend())
                m_Edit.insertBlock(poetryLine(line->level, pixelsOf(m_Text)), m_Text);
            else if (p_Markup.paragraphs.contains(at))
                m_Edit.insertBlock(paragraph(), m_Text);
        }
        // Notes come after the break, so a letter at the start of a new line stands on that line
        // and not at the end of the one before.
        if (m_Options.notes) {
            for (int n = 0; n < p_Markup.notes.size(); ++n) {
                if (p_Markup.notes.at(n).position == at)
                    note(p_Index, p_Markup.notes.at(n).text);
            }
        }
        // The last cut is the end of TEXT: a note there still gets its letter, but no run follows.
        if (i + 1 == cuts.size())
            break;
        const int next = cuts.at(i + 1);
        // Testing the run's first character is enough, since every range's start and end is itself
        // a cut.
        QTextCharFormat format = m_Options.redLetters && within(p_Markup.jesus, at) ? red : m_Text;
        if (within(p_Markup.added, at))
            format.setFontItalic(true);
        // Must be taken before the insertion, which moves the cursor past the run.
        verse.pieces.append(qMakePair(at, m_Edit.position()));
        m_Edit.insertText(oneBlock(p_Text.mid(at, next - at)), format);
    }
    // An empty verse still gets one piece, though documentRanges finds nothing in it.
    if (verse.pieces.isEmpty())
        verse.pieces.append(qMakePair(0, m_Edit.position()));
    verse.end = m_Edit.position();
}

void VerseSetter::note(int p_Index, const QString &p_Text)
{
    // The count before the append is the new note's index. The letter, the link and the text
    // property all derive from it, and ChapterView::clicked looks the note up by that property.
    const int index = m_Set.notes.size();
    QTextCharFormat letter = raised(m_Text);
    letter.setForeground(QColor(QLatin1String(redLetterInk)).darker(150));
    letter.setToolTip(p_Text);
    letter.setProperty(notePropertyId, index);
    letter.setAnchor(true);
    letter.setAnchorHref(QStringLiteral("note:%1").arg(index));
    m_Set.notes.append({noteLetter(index), p_Index, m_Edit.position(), p_Text});
    m_Edit.insertText(noteLetter(index), letter);
}

} // namespace

// Counts in base 26 without a zero, hence the i - 1 in each step. Index 27 starts with i = 28,
// giving "b", then i = 1, giving "a" in front: "ab".
QString noteLetter(int p_Index)
{
    QString letter;
    for (int i = p_Index + 1; i > 0; i = (i - 1) / 26)
        letter.prepend(QChar(QLatin1Char('a').unicode() + (i - 1) % 26));
    return letter;
}

// With pieces (0, 100) and (8, 110) and a length of 20, TEXT 5 to 12 gives (105, 3) and (110, 4);
// what stands between the pieces is left out.
QVector<QPair<int, int>> SetVerse::documentRanges(int p_From, int p_To, int p_Length) const
{
    QVector<QPair<int, int>> ranges;
    for (int i = 0; i < pieces.size(); ++i) {
        const int pieceStart = pieces.at(i).first;
        // Pieces store only their starts, so the last one ends at p_Length, which must be the size
        // of the verse's whole TEXT.
        const int pieceEnd = i + 1 < pieces.size() ? pieces.at(i + 1).first : p_Length;
        const int from = qMax(p_From, pieceStart);
        const int to = qMin(p_To, pieceEnd);
        if (from < to)
            ranges.append({pieces.at(i).second + from - pieceStart, to - from});
    }
    return ranges;
}

SetChapter typesetChapter(QTextCursor &p_Edit, const BibleElement &p_Chapter, const TextMarkup *p_Markup,
                          const ChapterOptions &p_Options, const QTextCharFormat &p_Text)
{
    SetChapter set;
    set.paragraphs = p_Options.paragraphs && p_Markup != nullptr && p_Markup->setsParagraphs();
    const QString chapter = p_Chapter.getName();
    const BibleElement *book = p_Chapter.holder();
    QTextCharFormat number = p_Text;
    number.setFontWeight(QFont::Bold);
    if (set.paragraphs)
        number = raised(number);
    QTextCharFormat title = p_Text;
    title.setFontItalic(true);
    VerseSetter setter(p_Edit, p_Options, p_Text, set);
    // One entry for each child, in the same order, so that an index serves both lists.
    set.verses.resize(p_Chapter.m_Children.size());
    bool fresh = false; // a title stands after the verse before
    for (int i = 0; i < p_Chapter.m_Children.size(); ++i) {
        const BibleElement *verse = p_Chapter.m_Children.at(i);
        const QString text = verse->getText(0);
        const VerseMarkup markup = p_Markup != nullptr && book != nullptr
                                       ? p_Markup->verse({book->number(), p_Chapter.number(), verse->number()},
                                                         text.size())
                                       : VerseMarkup();
        // Titles are set with paragraphs off too; only the breaks inside the text depend on that
        // option.
        for (const QString &before : markup.titlesBefore) {
            p_Edit.insertBlock(titleBlock(), title);
            p_Edit.insertText(before, title);
        }
        const auto line = std::find_if(markup.lines.cbegin(), markup.lines.cend(),
                                       [](const VerseMarkup::Line &p_Line) { return p_Line.position == 0; });
        if (!set.paragraphs) {
            p_Edit.insertBlock(verseLine(), number);
        } else if (line != markup.lines.cend()) {
            p_Edit.insertBlock(poetryLine(line->level, pixelsOf(p_Text)), number);
        } else if (i == 0 || fresh || markup.paragraphs.contains(0) || !markup.titlesBefore.isEmpty()) {
            // The first verse and one after a title need a block of their own, or they would run
            // on in the heading's or the title's line.
            p_Edit.insertBlock(paragraph(), number);
        } else {
            p_Edit.insertText(QStringLiteral(" "), p_Text);
        }
        // Taken after the parting blank, so that blank belongs to neither verse.
        set.verses[i].start = p_Edit.position();
        // The no-break space keeps the number on the same line as the verse's first word.
        p_Edit.insertText(verseNumber(chapter, *verse) + QChar(QChar::Nbsp), number);
        setter.set(i, text, markup);
        for (const QString &after : markup.titlesAfter) {
            p_Edit.insertBlock(titleBlock(), title);
            p_Edit.insertText(after, title);
        }
        fresh = !markup.titlesAfter.isEmpty();
    }
    return set;
}
