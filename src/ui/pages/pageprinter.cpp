#include "ui/pages/pageprinter.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>

namespace {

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

// The footer line, centred, in the document's font.
class Footer
{
public:
    Footer(const QTextDocument &p_Document, qreal p_Width)
    {
        m_Text.setDefaultFont(p_Document.defaultFont());
        m_Text.setDocumentMargin(0);
        m_Text.setDefaultTextOption(QTextOption(Qt::AlignHCenter));
        m_Text.setTextWidth(p_Width);
    }

    // The band kept free for it at the foot of each page: its line and a blank
    // line parting it from the text.
    qreal band(const QString &p_Widest)
    {
        m_Text.setPlainText(p_Widest);
        return 2 * m_Text.size().height();
    }

    void draw(QPainter &p_Painter, const QString &p_Line, qreal p_PageHeight)
    {
        m_Text.setPlainText(p_Line);
        const QSizeF size = m_Text.size();
        p_Painter.save();
        p_Painter.translate(0, p_PageHeight - size.height());
        drawView(p_Painter, m_Text, QRectF(QPointF(0, 0), size));
        p_Painter.restore();
    }

private:
    QTextDocument m_Text;
};

} // namespace

QString printFooter(const QString &p_Title, int p_Page, int p_Pages)
{
    return QCoreApplication::translate("PagePrinter", "%1 · page %2 of %3")
        .arg(p_Title)
        .arg(p_Page)
        .arg(p_Pages);
}

void printDocument(const QTextDocument &p_Document, const QString &p_Title, QPrinter &p_Printer)
{
    // A copy laid out as on the screen, then painted scaled up to the printer.
    const std::unique_ptr<QTextDocument> text(p_Document.clone());
    const QPointF dpi = layoutDpi();
    const qreal scaleX = p_Printer.logicalDpiX() / dpi.x();
    const qreal scaleY = p_Printer.logicalDpiY() / dpi.y();
    const QSizeF paper(p_Printer.width() / scaleX, p_Printer.height() / scaleY);

    Footer footer(*text, paper.width());
    const int widestNumber = 888; // no wider than any page count
    const qreal band = footer.band(printFooter(p_Title, widestNumber, widestNumber));
    text->setPageSize(QSizeF(paper.width(), paper.height() - band));
    const int pages = text->pageCount();
    const int first = p_Printer.fromPage() > 0 ? p_Printer.fromPage() : 1;
    const int last = p_Printer.toPage() > 0 ? qMin(p_Printer.toPage(), pages) : pages;

    QPainter painter(&p_Printer);
    if (!painter.isActive())
        return;
    painter.scale(scaleX, scaleY);
    const QSizeF page = text->pageSize();
    for (int number = first; number <= last; ++number) {
        if (number != first)
            p_Printer.newPage();
        drawView(painter, *text, QRectF(QPointF(0, (number - 1) * page.height()), page));
        footer.draw(painter, printFooter(p_Title, number, pages), paper.height());
    }
}

void printWithDialog(const QTextDocument &p_Document, const QString &p_Title, QWidget *p_Parent)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(p_Title);
    QPrintDialog dialog(&printer, p_Parent);
    dialog.setWindowTitle(QCoreApplication::translate("PagePrinter", "Print"));
    if (dialog.exec() == QDialog::Accepted)
        printDocument(p_Document, p_Title, printer);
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
