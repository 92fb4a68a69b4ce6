/*
 * Writes several texts' versions of a verse into one document, a heading block and a text block
 * for each, and maps positions in it back to the verses for marking and copying. show() keeps the
 * list in m_Verses and lays the blocks in its order; the search marks and the copy then work from
 * that list and the block numbers, so the two must change together. The verses are held by pointer
 * and read again at each marking and copy, so they must live as long as they are listed.
 */
#include "ui/pages/compareview.h"

#include "data/bibleelement.h"
#include "ui/pages/quotation.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const int headingPixels = 16;
const int entryGap = 12;

} // namespace

CompareView::CompareView(QTextBrowser *p_Browser, QObject *parent)
    : BrowserPage(p_Browser, tr("Compare"), parent)
{
}

// Verse i has its heading in block 2i and its text in block 2i + 1.
void CompareView::show(const QList<ComparedVerse> &p_Verses)
{
    m_Verses = p_Verses;
    QTextDocument *document = m_Browser->document();
    document->clear();
    QTextCursor edit(document);
    edit.beginEditBlock();
    for (int i = 0; i < m_Verses.size(); ++i) {
        const ComparedVerse &compared = m_Verses.at(i);
        QTextBlockFormat heading;
        heading.setTopMargin(i > 0 ? entryGap : 0);
        // The cleared document already holds one empty block, which the first heading fills;
        // inserting another would shift every block number by one.
        if (i > 0)
            edit.insertBlock();
        edit.setBlockFormat(heading);
        edit.insertText(compared.verse != nullptr
                            ? tr("%1 — %2", "a verse's name and its text's title")
                                  .arg(compared.verse->getName(), compared.title)
                            : compared.title,
                        headingFormat(headingPixels));
        // A fresh block format, since the text would otherwise inherit the heading's top margin.
        edit.insertBlock(QTextBlockFormat(), textFormat());
        // A lacking verse still takes its two blocks, so the verses after it keep their numbers.
        if (compared.verse == nullptr) {
            QTextCharFormat note = textFormat();
            note.setFontItalic(true);
            edit.insertText(tr("This text lacks the verse."), note);
            continue;
        }
        const QString text = compared.verse->getText(0);
        // A second block here would break textStart()'s count, and a changed length would part
        // offsets in getText(0) from positions in the document.
        edit.insertText(asOneBlock(text), textFormat());
    }
    edit.endEditBlock();
    finishLayout();
    m_Grounds->setMarks(findMarks());
    m_Browser->verticalScrollBar()->setValue(0);
}

int CompareView::textStart(int p_Index) const
{
    return m_Browser->document()->findBlockByNumber(2 * p_Index + 1).position();
}

TextGrounds::Ranges CompareView::findMarks() const
{
    TextGrounds::Ranges marks;
    for (int i = 0; i < m_Verses.size(); ++i) {
        if (const BibleElement *verse = m_Verses.at(i).verse)
            marks << marksIn(textStart(i), verse->getText(0));
    }
    return marks;
}

void CompareView::applyZoom(QTextCursor &p_Edit)
{
    QTextCharFormat size;
    // Only the size is merged, so bold headings and the italic note survive a zoom.
    size.setProperty(QTextFormat::FontPixelSize, textFormat().property(QTextFormat::FontPixelSize));
    p_Edit.select(QTextCursor::Document);
    p_Edit.mergeCharFormat(size);
}

QString CompareView::copyText() const
{
    const QTextCursor selection = m_Browser->textCursor();
    QStringList quotations;
    for (int i = 0; i < m_Verses.size(); ++i) {
        const ComparedVerse &compared = m_Verses.at(i);
        if (compared.verse == nullptr)
            continue;
        if (!selection.hasSelection())
            quotations << verseQuotation(*compared.verse, compared.title);
        else
            quotations << selectedQuotation(i, selection.selectionStart(), selection.selectionEnd());
    }
    // Verses outside the selection gave empty strings, which would leave stray blank lines in the
    // joined copy.
    quotations.removeAll(QString());
    return quotations.join(QLatin1String("\n\n"));
}

// Verse p_Index as far as the selection from p_Start to p_End touches it:
// nothing if it lies outside, the selected words if it takes any, else all.
QString CompareView::selectedQuotation(int p_Index, int p_Start, int p_End) const
{
    const ComparedVerse &compared = m_Verses.at(p_Index);
    const int heading = m_Browser->document()->findBlockByNumber(2 * p_Index).position();
    const int text = textStart(p_Index);
    const QString words = compared.verse->getText(0);
    if (p_End <= heading || p_Start > text + words.size())
        return QString();
    // Document positions become offsets in the verse, held within its length. With the text at 21,
    // a selection from 24 to 31 gives 3 to 10, seven characters; one from 2 to 10, within the
    // heading, gives 0 to 0, and the whole verse is quoted.
    const int from = qBound(0, p_Start - text, words.size());
    const int to = qBound(0, p_End - text, words.size());
    const QString selected = words.mid(from, to - from).trimmed();
    return wordsQuotation(selected.isEmpty() ? words : selected, compared.verse->getName(), compared.title);
}
