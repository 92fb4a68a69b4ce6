#include "ui/pages/pageprinter.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <memory>

namespace {

// Far enough from the paper's edge for any printer's unprintable rim, for a
// hand holding the sheet and for a binder's holes.
const qreal leastMargin = 15; // millimetres

// The notes print a little smaller than the passage, as footnotes do.
const qreal noteScale = 0.85;
const qreal footerScale = 0.8;

// The resolution a document without a paint device of its own, such as a
// copy, is laid out at: the one its fonts take on the screen.
QPointF layoutDpi()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return {96, 96};
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return {96, 96};
    return {qreal(qRound(screen->logicalDotsPerInchX())), qreal(qRound(screen->logicalDotsPerInchY()))};
}

// Draws the part of p_Document within p_View at the painter's origin, in black
// whatever the window's colours, as on paper.
void drawView(QPainter &p_Painter, const QTextDocument &p_Document, const QRectF &p_View)
{
    p_Painter.save();
    p_Painter.translate(0, -p_View.top());
    p_Painter.setClipRect(p_View);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = p_View;
    context.palette.setColor(QPalette::Text, Qt::black);
    p_Document.documentLayout()->draw(&p_Painter, context);
    p_Painter.restore();
}

// A line printed on each page beside the text: the footer, or the heading of
// the pages after the first.
class PageLine
{
public:
    PageLine(const QFont &p_Font, Qt::Alignment p_Alignment, qreal p_Margin, qreal p_Width)
    {
        m_Text.setDefaultFont(p_Font);
        m_Text.setDocumentMargin(p_Margin);
        m_Text.setDefaultTextOption(QTextOption(p_Alignment));
        m_Text.setTextWidth(p_Width);
    }

    qreal height(const QString &p_Line)
    {
        m_Text.setPlainText(p_Line);
        return m_Text.size().height();
    }

    // With its top at p_Top.
    void draw(QPainter &p_Painter, const QString &p_Line, qreal p_Top)
    {
        m_Text.setPlainText(p_Line);
        p_Painter.save();
        p_Painter.translate(0, p_Top);
        drawView(p_Painter, m_Text, QRectF(QPointF(0, 0), m_Text.size()));
        p_Painter.restore();
    }

private:
    QTextDocument m_Text;
};

// p_Format without its ground; false if it had none.
template<typename Format>
bool withoutGround(Format &p_Format)
{
    if (!p_Format.hasProperty(QTextFormat::BackgroundBrush) && !p_Format.hasProperty(QTextFormat::BackgroundImageUrl))
        return false;
    p_Format.clearBackground();
    p_Format.clearProperty(QTextFormat::BackgroundImageUrl);
    return true;
}

void clearFrameGrounds(QTextFrame *p_Frame)
{
    QTextFrameFormat frame = p_Frame->frameFormat();
    if (withoutGround(frame))
        p_Frame->setFrameFormat(frame);
    if (auto *table = qobject_cast<QTextTable *>(p_Frame)) {
        for (int row = 0; row < table->rows(); ++row) {
            for (int column = 0; column < table->columns(); ++column) {
                QTextTableCell cell = table->cellAt(row, column);
                QTextCharFormat format = cell.format();
                if (withoutGround(format))
                    cell.setFormat(format);
            }
        }
    }
    for (QTextFrame *child : p_Frame->childFrames())
        clearFrameGrounds(child);
}

// Paper takes the words alone: the grounds of blocks, characters, frames and
// table cells are cleared in p_Document. Grounds drawn beside the document,
// as the pages' TextGrounds paint theirs on the browser, or laid only
// through a block's layout (QTextLayout's additional formats, a highlighter)
// are never copied to a clone, so the copy printed lacks them already.
void clearGrounds(QTextDocument &p_Document)
{
    QTextCursor edit(&p_Document);
    edit.beginEditBlock();
    clearFrameGrounds(p_Document.rootFrame());
    for (QTextBlock block = p_Document.begin(); block.isValid(); block = block.next()) {
        edit.setPosition(block.position());
        QTextBlockFormat format = block.blockFormat();
        if (withoutGround(format))
            edit.setBlockFormat(format);
        QTextCharFormat blockChars = block.charFormat();
        if (withoutGround(blockChars))
            edit.setBlockCharFormat(blockChars);
        // Setting a fragment's format may merge it with its neighbours: the
        // fragments are read before any is changed.
        struct Range
        {
            int start;
            int length;
            QTextCharFormat format;
        };
        QVector<Range> grounded;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat chars = fragment.charFormat();
            if (withoutGround(chars))
                grounded.append({fragment.position(), fragment.length(), chars});
        }
        for (const Range &range : qAsConst(grounded)) {
            edit.setPosition(range.start);
            edit.setPosition(range.start + range.length, QTextCursor::KeepAnchor);
            edit.setCharFormat(range.format);
        }
    }
    edit.endEditBlock();
}

// p_Font at p_Scale of the size of p_Size.
QFont sizedAs(QFont p_Font, const QFont &p_Size, qreal p_Scale = 1)
{
    if (p_Size.pixelSize() > 0)
        p_Font.setPixelSize(qMax(1, qRound(p_Size.pixelSize() * p_Scale)));
    else if (p_Size.pointSizeF() > 0)
        p_Font.setPointSizeF(p_Size.pointSizeF() * p_Scale);
    return p_Font;
}

// The notes after the passage, whose text is in p_Text: a small heading,
// then a note a line, "a Genesis 1:2 Heb. moved".
void appendNotes(QTextDocument &p_Document, const QVector<PrintedNote> &p_Notes, const QTextCharFormat &p_Text)
{
    if (p_Notes.isEmpty())
        return;
    QTextCharFormat text;
    text.setForeground(Qt::black);
    text.setFont(sizedAs(p_Text.font(), p_Text.font(), noteScale));
    text.setFontWeight(QFont::Normal);
    text.setFontItalic(false);
    QTextCharFormat heading = text;
    heading.setFont(sizedAs(text.font(), p_Text.font()));
    heading.setFontWeight(QFont::Bold);
    QTextCharFormat mark = text;
    mark.setFontWeight(QFont::Bold);
    QTextCharFormat verse = text;
    verse.setFontItalic(true);

    const qreal line = QFontMetricsF(heading.font()).lineSpacing();
    QTextCursor edit(&p_Document);
    edit.beginEditBlock();
    edit.movePosition(QTextCursor::End);
    QTextBlockFormat headingBlock;
    headingBlock.setTopMargin(line);
    headingBlock.setBottomMargin(line / 4);
    edit.insertBlock(headingBlock, heading);
    edit.insertText(
        QCoreApplication::translate("PagePrinter", "Notes", "the heading of the notes printed after a passage"),
        heading);
    QTextBlockFormat noteBlock;
    noteBlock.setBottomMargin(line / 8);
    for (const PrintedNote &note : p_Notes) {
        edit.insertBlock(noteBlock, text);
        edit.insertText(note.mark, mark);
        edit.insertText(QStringLiteral(" "), text);
        if (!note.verse.isEmpty()) {
            edit.insertText(note.verse, verse);
            edit.insertText(QStringLiteral(" "), text);
        }
        edit.insertText(note.text, text);
    }
    edit.endEditBlock();
}

// A page's part of the document laid out without pages: from top to end,
// and the middles of its first and last lines.
struct Slice
{
    qreal top;
    qreal end;
    qreal firstLine;
    qreal lastLine;
};

// Where each page's part of p_Document begins and ends, p_First high on the
// first page and p_Later on the others: a page ends before the first line
// that would cross its foot, and takes at least one line.
QVector<Slice> slicePages(const QTextDocument &p_Document, qreal p_First, qreal p_Later)
{
    QVector<Slice> pages{{0, 0, 0, 0}};
    bool holdsLine = false;
    const QAbstractTextDocumentLayout *layout = p_Document.documentLayout();
    for (QTextBlock block = p_Document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *lines = block.layout();
        const qreal top = layout->blockBoundingRect(block).top();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal lineTop = top + line.y();
            const qreal lineBottom = lineTop + line.height();
            const qreal middle = lineTop + line.height() / 2;
            Slice &page = pages.last();
            const qreal room = pages.size() == 1 ? p_First : p_Later;
            if (holdsLine && lineBottom - page.top > room) {
                page.end = qMin(lineTop, page.top + room);
                pages.append({lineTop, lineBottom, middle, middle});
            } else {
                page.end = lineBottom;
                if (!holdsLine)
                    page.firstLine = middle;
                page.lastLine = middle;
            }
            holdsLine = true;
        }
    }
    Slice &last = pages.last();
    last.end = qMin(qMax(last.end, p_Document.size().height()), last.top + (pages.size() == 1 ? p_First : p_Later));
    return pages;
}

// Draws the lines of p_Slice with its top at the painter's origin, in black
// unless a line's format says otherwise. Line by line, not through the
// document's layout, which also draws, clipped away, the line above the
// part asked for: a page would hold the last line of the page before it,
// unseen but read by any program that takes the text out of the file. The
// documents printed hold text alone; no list's bullets or table's borders.
void drawSlice(QPainter &p_Painter, const QTextDocument &p_Document, const Slice &p_Slice, qreal p_Width)
{
    p_Painter.save();
    p_Painter.translate(0, -p_Slice.top);
    p_Painter.setClipRect(QRectF(0, p_Slice.top, p_Width, p_Slice.end - p_Slice.top));
    p_Painter.setPen(Qt::black);
    const QAbstractTextDocumentLayout *layout = p_Document.documentLayout();
    for (QTextBlock block = p_Document.begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        if (box.bottom() < p_Slice.firstLine || box.top() > p_Slice.lastLine)
            continue;
        const QTextLayout *lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal middle = box.top() + line.y() + line.height() / 2;
            if (middle >= p_Slice.firstLine && middle <= p_Slice.lastLine)
                line.draw(&p_Painter, box.topLeft());
        }
    }
    p_Painter.restore();
}

} // namespace

QString printFooter(const PrintedPassage &p_Passage, int p_Page, int p_Pages)
{
    QStringList names;
    if (!p_Passage.passage.isEmpty())
        names << p_Passage.passage;
    if (!p_Passage.texts.isEmpty())
        names << p_Passage.texts.join(QLatin1String(", "));
    if (names.isEmpty())
        return QCoreApplication::translate("PagePrinter", "page %1 of %2").arg(p_Page).arg(p_Pages);
    return QCoreApplication::translate("PagePrinter", "%1 · page %2 of %3")
        .arg(names.join(QStringLiteral(" · ")))
        .arg(p_Page)
        .arg(p_Pages);
}

QString printContinued(const QString &p_Passage)
{
    return QCoreApplication::translate("PagePrinter", "%1 (continued)",
                                       "the heading of a passage's printed pages after the first")
        .arg(p_Passage);
}

QString printFileName(const PrintedPassage &p_Passage)
{
    QStringList names;
    if (!p_Passage.passage.isEmpty())
        names << p_Passage.passage;
    if (!p_Passage.texts.isEmpty())
        names << p_Passage.texts.join(QLatin1String(", "));
    QString name = names.join(QLatin1String(" - "));
    // The same name on every system, as a file printed on one is copied to
    // another: none of the characters that Windows, FAT and SMB refuse (a
    // colon is fine on Linux, but would keep the file from a USB stick or a
    // shared folder). The verse's colon becomes a full stop, "John 3.16", as
    // verses are also written; the others become hyphens.
    for (QChar &c : name) {
        if (c == QLatin1Char(':'))
            c = QLatin1Char('.');
        else if (c.unicode() < 0x20 || QStringLiteral("\\/*?\"<>|").contains(c))
            c = QLatin1Char('-');
    }
    // Windows drops a name's trailing full stops and spaces.
    while (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    return name.trimmed().isEmpty() ? QString() : name.trimmed() + QLatin1String(".pdf");
}

void raiseMargins(QPrinter &p_Printer)
{
    QPageLayout layout = p_Printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF margins = layout.margins();
    const QMarginsF raised(qMax(margins.left(), leastMargin), qMax(margins.top(), leastMargin),
                           qMax(margins.right(), leastMargin), qMax(margins.bottom(), leastMargin));
    if (raised != margins && layout.setMargins(raised))
        p_Printer.setPageLayout(layout);
}

void printDocument(const QTextDocument &p_Document, const PrintedPassage &p_Passage, QPrinter &p_Printer)
{
    // A copy laid out as on the screen, then painted scaled up to the printer.
    const std::unique_ptr<QTextDocument> text(p_Document.clone());
    clearGrounds(*text);
    QTextCursor start(text.get());
    const QTextCharFormat heading = start.charFormat();
    start.movePosition(QTextCursor::End);
    const QTextCharFormat body = start.charFormat();
    appendNotes(*text, p_Passage.notes, body);

    const QPointF dpi = layoutDpi();
    const qreal scaleX = p_Printer.logicalDpiX() / dpi.x();
    const qreal scaleY = p_Printer.logicalDpiY() / dpi.y();
    const QSizeF paper(p_Printer.width() / scaleX, p_Printer.height() / scaleY);
    text->setTextWidth(paper.width());

    // The footer a little smaller than the interface's type, as footers
    // are, and so that a comparison's titles fit on its line.
    PageLine footer(sizedAs(text->defaultFont(), text->defaultFont(), footerScale), Qt::AlignHCenter, 0,
                    paper.width());
    const int widestNumber = 888; // no wider than any page count
    // The band kept free for the footer at the foot of each page: its line
    // and a blank line parting it from the text.
    const qreal footerBand = 2 * footer.height(printFooter(p_Passage, widestNumber, widestNumber));
    // The heading of the later pages: the passage's heading at its text's
    // size, aligned with the text, half a line above it.
    PageLine continued(sizedAs(heading.font(), body.font()), Qt::AlignLeft, text->documentMargin(), paper.width());
    const QString continuedLine = p_Passage.passage.isEmpty() ? QString() : printContinued(p_Passage.passage);
    const qreal headingHeight = continuedLine.isEmpty() ? 0 : continued.height(continuedLine);
    const qreal headingBand =
        continuedLine.isEmpty()
            ? 0
            : headingHeight + QFontMetricsF(body.font()).lineSpacing() / 2 - text->documentMargin();
    const qreal room = paper.height() - footerBand;
    const QVector<Slice> slices = slicePages(*text, room, room - headingBand);
    const int pages = slices.size();
    const int first = p_Printer.fromPage() > 0 ? p_Printer.fromPage() : 1;
    const int last = p_Printer.toPage() > 0 ? qMin(p_Printer.toPage(), pages) : pages;

    QPainter painter(&p_Printer);
    if (!painter.isActive())
        return;
    painter.scale(scaleX, scaleY);
    for (int number = first; number <= last; ++number) {
        if (number != first)
            p_Printer.newPage();
        const Slice &slice = slices.at(number - 1);
        const qreal top = number > 1 ? headingBand : 0;
        if (number > 1 && !continuedLine.isEmpty())
            continued.draw(painter, continuedLine, 0);
        painter.save();
        painter.translate(0, top);
        drawSlice(painter, *text, slice, paper.width());
        painter.restore();
        const QString footerLine = printFooter(p_Passage, number, pages);
        footer.draw(painter, footerLine, paper.height() - footer.height(footerLine));
    }
}

void printWithDialog(const QTextDocument &p_Document, const PrintedPassage &p_Passage, QWidget *p_Parent)
{
    QPrinter printer(QPrinter::HighResolution);
    // Qt's dialog suggests, for a print to a file, the document's name with
    // whatever follows its last full stop taken for a suffix and replaced
    // by ".pdf": a name that ends in ".pdf" comes through whole.
    printer.setDocName(printFileName(p_Passage));
    // Raised before the dialog, not after: the reader sees the margins that
    // will print in the dialog's page setup, and what they set there holds,
    // narrower or wider.
    raiseMargins(printer);
    QPrintDialog dialog(&printer, p_Parent);
    dialog.setWindowTitle(QCoreApplication::translate("PagePrinter", "Print"));
    if (dialog.exec() == QDialog::Accepted)
        printDocument(p_Document, p_Passage, printer);
}

QTextDocument *verseDocument(const QString &p_Name, const QString &p_Text, QObject *p_Parent)
{
    auto *document = new QTextDocument(p_Parent);
    QTextCursor cursor(document);
    // Sized against the default font, so a font set later carries the heading.
    QTextCharFormat heading;
    heading.setFontWeight(QFont::Bold);
    heading.setProperty(QTextFormat::FontSizeAdjustment, 2);
    QTextBlockFormat headingBlock;
    headingBlock.setBottomMargin(QFontMetricsF(document->defaultFont()).lineSpacing() / 2);
    cursor.setBlockFormat(headingBlock);
    cursor.insertText(p_Name, heading);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(p_Text);
    return document;
}
