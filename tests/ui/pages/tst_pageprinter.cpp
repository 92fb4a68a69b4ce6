#include "ui/pages/pageprinter.h"

#include "app/translation.h"
#include "ui/pages/chapterview.h"
#include "ui/pages/versepage.h"
#include "printedpages.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPalette>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <functional>

using printed::Page;
using printed::Word;
using printed::layoutPages;
using printed::medianHeight;
using printed::words;

namespace {

const QString title = QStringLiteral("King James Version");
const PrintedPassage psalm{QStringLiteral("Psalm 119"), {title}, {}};

// What the footer of each page must read, in the untranslated interface.
QString footer(const QString &p_Passage, int p_Page, int p_Pages)
{
    return QStringLiteral("%1 · King James Version · page %2 of %3").arg(p_Passage).arg(p_Page).arg(p_Pages);
}

const QString continued = QStringLiteral("Psalm 119 (continued)");

// A chapter as long as the longest: 176 numbered lines of 6 to 35 words, so
// that some wrap and some are cut by a page's end.
QStringList chapterLines()
{
    static const char *const words[] = {
        "blessed", "are", "the", "undefiled", "in", "way", "who", "walk", "law", "of",
        "lord", "they", "keep", "his", "testimonies", "and", "seek", "him", "with", "whole",
        "heart", "also", "do", "no", "iniquity", "ways", "thou", "hast", "commanded", "us",
        "precepts", "diligently"};
    const int wordCount = int(sizeof words / sizeof *words);
    QStringList lines;
    for (int verse = 1; verse <= 176; ++verse) {
        QStringList line(QString::number(verse));
        const int length = 6 + (verse * 7) % 30;
        for (int i = 0; i < length; ++i)
            line << QLatin1String(words[(verse * 5 + i * 3) % wordCount]);
        lines << line.join(QLatin1Char(' '));
    }
    return lines;
}

// The chapter as the chapter view shows it: a heading, then a verse a line.
QTextDocument *chapterDocument(const QFont &p_Font, QObject *p_Parent)
{
    QString html = QStringLiteral("<h2>Psalm 119</h2>");
    for (const QString &line : chapterLines())
        html += QStringLiteral("<p>") + line.toHtmlEscaped() + QStringLiteral("</p>");
    auto *document = new QTextDocument(p_Parent);
    document->setDefaultFont(p_Font);
    document->setHtml(html);
    return document;
}

// A screen font of 16 pixels, or of 12 points, reads at 12 points on paper.
QFont bodyFont(bool p_Pixels)
{
    QFont font(QStringLiteral("DejaVu Serif"));
    if (p_Pixels)
        font.setPixelSize(16);
    else
        font.setPointSize(12);
    return font;
}

} // namespace

class PagePrinterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void chapter_data();
    void chapter();
    void pageGeometry_data();
    void pageGeometry();
    void margins_data();
    void margins();
    void verse();
    void pageRange();
    void noGrounds();
    void notes();
    void spanish();
    void blackOnDarkScheme();
    void documentLeftAlone();
    void dialog();
    void suggestedName_data();
    void suggestedName();

private:
    QString print(const QTextDocument &p_Document, const PrintedPassage &p_Passage = psalm,
                  const QPageSize &p_Size = QPageSize(QPageSize::A4),
                  QPrinter::PrinterMode p_Mode = QPrinter::HighResolution, int p_From = 0, int p_To = 0);
    QString nextPdf();
    void answerDialog(QWidget &p_Window, const std::function<void(QPrintDialog &)> &p_Answer);
    void addSizeRows();

    QTemporaryDir m_Dir;
    int m_Printed = 0;
};

void PagePrinterTest::initTestCase()
{
    if (!printed::toolsFound())
        QSKIP("printing not tested: pdftotext and pdftoppm read the printed pages back "
              "(package poppler-utils; ./dev test installs it)");
    QVERIFY(m_Dir.isValid());
}

QString PagePrinterTest::nextPdf()
{
    return m_Dir.filePath(QStringLiteral("printed%1.pdf").arg(++m_Printed));
}

// Prints to a PDF file of its own, in the margins a print starts with, and
// gives its path.
QString PagePrinterTest::print(const QTextDocument &p_Document, const PrintedPassage &p_Passage,
                               const QPageSize &p_Size, QPrinter::PrinterMode p_Mode, int p_From, int p_To)
{
    const QString path = nextPdf();
    QPrinter printer(p_Mode);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(p_Size);
    raiseMargins(printer);
    if (p_From > 0)
        printer.setFromTo(p_From, p_To);
    printDocument(p_Document, p_Passage, printer);
    return path;
}

// Calls p_Answer on the print dialog once it is shown over p_Window.
void PagePrinterTest::answerDialog(QWidget &p_Window, const std::function<void(QPrintDialog &)> &p_Answer)
{
    auto *answer = new QTimer(&p_Window);
    answer->setInterval(10);
    connect(answer, &QTimer::timeout, &p_Window, [answer, p_Answer] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        answer->stop();
        p_Answer(*dialog);
    });
    answer->start();
}

void PagePrinterTest::addSizeRows()
{
    QTest::addColumn<QPageSize>("pageSize");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("pixelFont");
    QTest::newRow("A4, printer resolution, font in pixels")
        << QPageSize(QPageSize::A4) << int(QPrinter::HighResolution) << true;
    QTest::newRow("A4, printer resolution, font in points")
        << QPageSize(QPageSize::A4) << int(QPrinter::HighResolution) << false;
    QTest::newRow("Letter, printer resolution, font in pixels")
        << QPageSize(QPageSize::Letter) << int(QPrinter::HighResolution) << true;
    QTest::newRow("A4, screen resolution, font in pixels")
        << QPageSize(QPageSize::A4) << int(QPrinter::ScreenResolution) << true;
}

void PagePrinterTest::chapter_data()
{
    addSizeRows();
}

// Every word once and in order, the heading first; each later page headed
// as the passage continued, and each page's footer naming the passage, the
// text and the page's number among all.
void PagePrinterTest::chapter()
{
    QFETCH(QPageSize, pageSize);
    QFETCH(int, mode);
    QFETCH(bool, pixelFont);
    QObject owner;
    const QTextDocument *document = chapterDocument(bodyFont(pixelFont), &owner);
    const QStringList pages = layoutPages(print(*document, psalm, pageSize, QPrinter::PrinterMode(mode)));
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    QVERIFY(pages.first().startsWith(QStringLiteral("Psalm 119\n1 ")));

    QStringList printed;
    for (int i = 0; i < pages.size(); ++i) {
        QStringList lines = pages.at(i).split(QLatin1Char('\n'));
        QCOMPARE(lines.takeLast(), footer(QStringLiteral("Psalm 119"), i + 1, pages.size()));
        if (i > 0)
            QCOMPARE(lines.takeFirst(), continued);
        printed << words(lines.join(QLatin1Char(' ')));
    }
    const QStringList expected = words(QStringLiteral("Psalm 119 ") + chapterLines().join(QLatin1Char(' ')));
    QCOMPARE(printed.size(), expected.size());
    QCOMPARE(printed, expected);
}

void PagePrinterTest::pageGeometry_data()
{
    addSizeRows();
}

// The text prints at the size it reads on the screen, fills each page down to
// the footer and never runs into it; a later page's heading, in a line of its
// own above the text, is about as large as the text.
void PagePrinterTest::pageGeometry()
{
    QFETCH(QPageSize, pageSize);
    QFETCH(int, mode);
    QFETCH(bool, pixelFont);
    QObject owner;
    const QTextDocument *document = chapterDocument(bodyFont(pixelFont), &owner);
    const QVector<Page> pages = printed::wordBoxes(print(*document, psalm, pageSize, QPrinter::PrinterMode(mode)));
    QVERIFY(pages.size() >= 2);
    const int footerWords = words(footer(QStringLiteral("Psalm 119"), 1, pages.size())).size();
    const int headingWords = words(continued).size();
    for (int i = 0; i < pages.size(); ++i) {
        const Page &page = pages.at(i);
        QCOMPARE(page.size.toSize(), pageSize.sizePoints());
        const int heading = i > 0 ? headingWords : 0;
        QVERIFY(page.words.size() > footerWords + heading);
        const QVector<Word> head = page.words.mid(0, heading);
        const QVector<Word> body = page.words.mid(heading, page.words.size() - footerWords - heading);
        const QVector<Word> foot = page.words.mid(heading + body.size());
        qreal bodyTop = page.size.height();
        qreal bodyBottom = 0;
        for (const Word &word : body) {
            bodyTop = qMin(bodyTop, word.box.top());
            bodyBottom = qMax(bodyBottom, word.box.bottom());
        }
        const qreal lineHeight = medianHeight(body);
        QVERIFY2(lineHeight > 10 && lineHeight < 18, qPrintable(QString::number(lineHeight)));
        for (const Word &word : foot)
            QVERIFY2(word.box.top() > bodyBottom && word.box.bottom() < page.size.height(),
                     qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(word.text)));
        for (const Word &word : head) {
            QVERIFY2(word.box.bottom() < bodyTop, qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(word.text)));
            QVERIFY2(qAbs(word.box.height() - lineHeight) < 0.25 * lineHeight, qPrintable(word.text));
        }
        QVERIFY(bodyTop < 0.15 * page.size.height());
        if (i + 1 < pages.size()) // a full page ends within two lines of its footer
            QVERIFY2(foot.first().box.top() - bodyBottom < 3 * lineHeight,
                     qPrintable(QStringLiteral("page %1 ends at %2").arg(i + 1).arg(bodyBottom)));
    }
}

void PagePrinterTest::margins_data()
{
    QTest::addColumn<QPageSize>("pageSize");
    QTest::addColumn<qreal>("readerMargins"); // mm, as set in the dialog's page setup; 0 for untouched
    QTest::addColumn<qreal>("least"); // mm

    QTest::newRow("A4, as the dialog offers it") << QPageSize(QPageSize::A4) << 0.0 << 15.0;
    QTest::newRow("Letter, as the dialog offers it") << QPageSize(QPageSize::Letter) << 0.0 << 15.0;
    QTest::newRow("A4, the reader's narrower margins") << QPageSize(QPageSize::A4) << 8.0 << 8.0;
    QTest::newRow("Letter, the reader's wider margins") << QPageSize(QPageSize::Letter) << 30.0 << 30.0;
}

// Through the dialog, as the reader prints: every word of every page, the
// later pages' headings and the footers too, lies within the margins the
// dialog shows, at least 15 mm from each edge unless the reader set
// narrower ones in the page setup, which then hold.
void PagePrinterTest::margins()
{
    QFETCH(QPageSize, pageSize);
    QFETCH(qreal, readerMargins);
    QFETCH(qreal, least);
    QWidget window;
    QObject owner;
    const QTextDocument *document = chapterDocument(bodyFont(true), &owner);
    const QString pdf = nextPdf();
    QMarginsF offered;
    answerDialog(window, [&](QPrintDialog &p_Dialog) {
        QPrinter *printer = p_Dialog.printer();
        offered = printer->pageLayout().margins(QPageLayout::Millimeter);
        // As the dialog leaves the printer once the reader has chosen a file,
        // the paper and, in the page setup, the margins.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        printer->setPageSize(pageSize);
        if (readerMargins > 0) {
            QPageLayout layout = printer->pageLayout();
            layout.setUnits(QPageLayout::Millimeter);
            QVERIFY(layout.setMargins(QMarginsF(readerMargins, readerMargins, readerMargins, readerMargins)));
            printer->setPageLayout(layout);
        }
        p_Dialog.done(QDialog::Accepted);
    });
    printWithDialog(*document, psalm, &window);
    for (const qreal margin : {offered.left(), offered.top(), offered.right(), offered.bottom()})
        QVERIFY2(qAbs(margin - 15) < 0.01, qPrintable(QString::number(margin)));

    const QVector<Page> pages = printed::wordBoxes(pdf);
    QVERIFY(pages.size() >= 3);
    for (const Page &page : pages)
        QCOMPARE(page.size.toSize(), pageSize.sizePoints());
    const qreal nearest = printed::nearestToEdge(pages);
    QVERIFY2(nearest >= least - 0.2, qPrintable(QString::number(nearest)));
    // The text starts at the margin, not far within it.
    QVERIFY2(nearest < least + 3, qPrintable(QString::number(nearest)));
}

// One verse on one page: its name as a larger heading, then its text.
void PagePrinterTest::verse()
{
    QObject owner;
    const QString name = QStringLiteral("Genesis 1:1");
    const QString text = QStringLiteral("In the beginning God created the heaven and the earth.");
    QTextDocument *document = verseDocument(name, text, &owner);
    QCOMPARE(document->parent(), &owner);
    document->setDefaultFont(bodyFont(true));
    const QString pdf = print(*document, {name, {title}, {}});

    QCOMPARE(layoutPages(pdf), QStringList(name + QLatin1Char('\n') + text + QLatin1Char('\n') + footer(name, 1, 1)));
    const QVector<Page> pages = printed::wordBoxes(pdf);
    QCOMPARE(pages.size(), 1);
    const QVector<Word> &words = pages.first().words;
    const int nameWords = printed::words(name).size();
    const qreal headingHeight = medianHeight(words.mid(0, nameWords));
    const qreal textHeight = medianHeight(words.mid(nameWords, printed::words(text).size()));
    QVERIFY2(headingHeight > 1.3 * textHeight,
             qPrintable(QStringLiteral("%1 against %2").arg(headingHeight).arg(textHeight)));
}

// The pages the dialog's range asks for, numbered among all the pages.
void PagePrinterTest::pageRange()
{
    QObject owner;
    const QTextDocument *document = chapterDocument(bodyFont(true), &owner);
    const int all = layoutPages(print(*document)).size();
    QVERIFY(all >= 3);
    const QStringList pages = layoutPages(print(*document, psalm, QPageSize(QPageSize::A4), QPrinter::HighResolution, 2, 3));
    QCOMPARE(pages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(pages.at(i).startsWith(continued + QLatin1Char('\n')));
        QVERIFY(pages.at(i).endsWith(footer(QStringLiteral("Psalm 119"), i + 2, all)));
    }
    QVERIFY(!pages.at(0).split(QLatin1Char('\n')).contains(QStringLiteral("Psalm 119")));
}

// Paper takes the words without their grounds: neither a block's (the
// current verse's blue), nor a character's (the search's yellow), nor a
// frame's, nor one laid through a line's layout alone, on any page.
void PagePrinterTest::noGrounds()
{
    QObject owner;
    QTextDocument *document = chapterDocument(bodyFont(true), &owner);
    const QColor current = QColor(QLatin1String(ChapterView::currentGround));
    const QColor mark = QColor(QLatin1String(markGround));
    const QColor frame = QColor(QStringLiteral("#ff8080"));
    const QList<QColor> grounds{current, mark, frame};
    QTextCursor edit(document);
    QTextBlockFormat currentLine;
    currentLine.setBackground(current);
    edit.setPosition(document->findBlockByNumber(3).position());
    edit.mergeBlockFormat(currentLine);
    QTextCharFormat marked;
    marked.setBackground(mark);
    for (const int line : {5, 120}) { // on the first page and a later one
        edit.setPosition(document->findBlockByNumber(line).position());
        edit.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        edit.mergeCharFormat(marked);
    }
    QTextFrameFormat framed;
    framed.setBackground(frame);
    edit.movePosition(QTextCursor::End);
    QTextFrame *box = edit.insertFrame(framed);
    edit.insertText(QStringLiteral("a framed line"));
    const QTextBlock laidOut = document->findBlockByNumber(9);
    QTextLayout::FormatRange range;
    range.start = 0;
    range.length = laidOut.length() - 1;
    range.format.setBackground(current);
    laidOut.layout()->setFormats({range});
    document->setTextWidth(600);

    // The page as the screen draws it holds all three colours.
    QImage screen(document->size().toSize(), QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        document->drawContents(&painter);
    }
    for (const QColor &ground : grounds)
        QVERIFY2(printed::pixelsOf(screen, ground) > 500, qPrintable(ground.name()));
    QImage laidOutOnly = screen.copy(document->documentLayout()->blockBoundingRect(laidOut).toRect());
    QVERIFY(printed::pixelsOf(laidOutOnly, current) > 100);

    const QVector<QImage> pages = printed::pictures(print(*document), 36, m_Dir.path());
    QVERIFY(pages.size() >= 3);
    for (int i = 0; i < pages.size(); ++i) {
        for (const QColor &ground : grounds)
            QVERIFY2(printed::pixelsOf(pages.at(i), ground) == 0,
                     qPrintable(QStringLiteral("page %1: %2").arg(i + 1).arg(ground.name())));
        QVERIFY(printed::inkPixels(pages.at(i)) > 100);
    }
    QCOMPARE(box->frameFormat().background().color(), frame); // the page's own stays
}

// The notes follow the passage under their heading, each with its mark and
// verse, a little smaller than the text.
void PagePrinterTest::notes()
{
    QObject owner;
    const QTextDocument *document = chapterDocument(bodyFont(true), &owner);
    PrintedPassage annotated = psalm;
    annotated.notes = {{QStringLiteral("a"), QStringLiteral("Psalm 119:1"), QStringLiteral("Or, perfect, or, sincere.")},
                       {QStringLiteral("b"), QStringLiteral("Psalm 119:176"), QStringLiteral("Heb. lost.")}};
    const QString pdf = print(*document, annotated);
    const QStringList pages = layoutPages(pdf);
    QVERIFY(pages.size() >= 3);
    QStringList lines = pages.last().split(QLatin1Char('\n'));
    QCOMPARE(lines.takeLast(), footer(QStringLiteral("Psalm 119"), pages.size(), pages.size()));
    QCOMPARE(lines.mid(lines.size() - 3),
             QStringList({QStringLiteral("Notes"), QStringLiteral("a Psalm 119:1 Or, perfect, or, sincere."),
                          QStringLiteral("b Psalm 119:176 Heb. lost.")}));
    QVERIFY(lines.at(lines.size() - 4).endsWith(chapterLines().last().section(QLatin1Char(' '), -3)));

    const QVector<Page> boxes = printed::wordBoxes(pdf);
    QCOMPARE(boxes.size(), pages.size());
    const QVector<Word> &last = boxes.last().words;
    const int footerWords = words(footer(QStringLiteral("Psalm 119"), 1, 1)).size();
    const int noteWords = words(lines.mid(lines.size() - 2).join(QLatin1Char(' '))).size();
    const QVector<Word> noted = last.mid(last.size() - footerWords - noteWords, noteWords);
    const Word heading = last.at(last.size() - footerWords - noteWords - 1);
    QCOMPARE(heading.text, QStringLiteral("Notes"));
    const qreal textHeight = medianHeight(last.mid(0, last.size() - footerWords - noteWords - 1));
    QVERIFY2(medianHeight(noted) < 0.95 * textHeight, qPrintable(QString::number(medianHeight(noted))));
    QVERIFY(heading.box.top() > last.at(last.size() - footerWords - noteWords - 2).box.bottom() + 0.5 * textHeight);
}

// In Spanish, the footer's page, the later pages' headings and the notes'.
void PagePrinterTest::spanish()
{
    QCOMPARE(interfaceLanguage({QStringLiteral("es")}), QStringLiteral("es"));
    QTranslator catalogue;
    QVERIFY(catalogue.load(QStringLiteral("veridane_es"), QStringLiteral(":/translations/")));
    QVERIFY(QCoreApplication::installTranslator(&catalogue));
    QObject owner;
    const QTextDocument *document = chapterDocument(bodyFont(true), &owner);
    const PrintedPassage salmo{QStringLiteral("Salmos 119"), {QStringLiteral("Reina Valera 1909")},
                               {{QStringLiteral("a"), QStringLiteral("Salmos 119:1"), QStringLiteral("O, perfectos.")}}};
    const QStringList pages = layoutPages(print(*document, salmo));
    QCoreApplication::removeTranslator(&catalogue);
    QVERIFY(pages.size() >= 3);
    QVERIFY(pages.at(1).startsWith(QStringLiteral("Salmos 119 (continuación)\n")));
    QVERIFY(pages.at(1).endsWith(QStringLiteral("\nSalmos 119 · Reina Valera 1909 · página 2 de %1").arg(pages.size())));
    QVERIFY(pages.last().contains(QStringLiteral("\nNotas\na Salmos 119:1 O, perfectos.\n")));
}

// A window in a dark scheme draws light text; paper takes dark text.
void PagePrinterTest::blackOnDarkScheme()
{
    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Base, Qt::black);
    QApplication::setPalette(dark);
    QObject owner;
    const QString pdf = print(*verseDocument(QStringLiteral("Genesis 1:1"),
                                             QStringLiteral("In the beginning God created the heaven and the earth."),
                                             &owner));
    QApplication::setPalette(original);

    const QString picture = m_Dir.filePath(QStringLiteral("page"));
    printed::run(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("72"),
                                             QStringLiteral("-singlefile"), pdf, picture});
    const QImage page(picture + QStringLiteral(".pgm"));
    QVERIFY(!page.isNull());
    const int ink = printed::inkPixels(page);
    QVERIFY2(ink > 200, qPrintable(QString::number(ink)));
}

// The page's own document keeps its layout and its grounds: printing lays
// out a copy.
void PagePrinterTest::documentLeftAlone()
{
    QObject owner;
    QTextDocument *document = chapterDocument(bodyFont(true), &owner);
    QTextCursor edit(document->findBlockByNumber(2));
    QTextBlockFormat ground;
    ground.setBackground(QColor(QLatin1String(ChapterView::currentGround)));
    edit.mergeBlockFormat(ground);
    document->setTextWidth(500);
    const QSizeF pageSize = document->pageSize();
    const QSizeF size = document->size();
    const QString html = document->toHtml();
    PrintedPassage annotated = psalm;
    annotated.notes = {{QStringLiteral("a"), QStringLiteral("Psalm 119:1"), QStringLiteral("Or, perfect.")}};
    print(*document, annotated);
    QCOMPARE(document->pageSize(), pageSize);
    QCOMPARE(document->size(), size);
    QCOMPARE(document->pageCount(), 1);
    QCOMPARE(document->toHtml(), html);
}

// The system's dialog, titled, over the window, offering to print to a file
// under the passage's name, and gone once answered.
void PagePrinterTest::dialog()
{
    QWidget window;
    QObject owner;
    const QTextDocument *document = verseDocument(QStringLiteral("Genesis 1:1"), QStringLiteral("In the beginning"), &owner);
    QPointer<QPrintDialog> shown;
    QString shownTitle;
    QString docName;
    const QWidget *over = nullptr;
    answerDialog(window, [&](QPrintDialog &p_Dialog) {
        shown = &p_Dialog;
        shownTitle = p_Dialog.windowTitle();
        docName = p_Dialog.printer()->docName();
        over = p_Dialog.parentWidget();
        p_Dialog.reject();
    });
    printWithDialog(*document, {QStringLiteral("Genesis 1:1"), {title}, {}}, &window);
    QCOMPARE(shownTitle, QStringLiteral("Print"));
    QCOMPARE(over, &window);
    QCOMPARE(docName, QStringLiteral("Genesis 1.1 - King James Version.pdf"));
    QVERIFY(shown.isNull()); // gone with the call, not left to the window
}

void PagePrinterTest::suggestedName_data()
{
    QTest::addColumn<QString>("passage");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("name");

    const QStringList kingJames{title};
    QTest::newRow("chapter") << "Psalm 119" << kingJames << "Psalm 119 - King James Version.pdf";
    QTest::newRow("verse, its colon a full stop") << "John 3:16" << kingJames << "John 3.16 - King James Version.pdf";
    QTest::newRow("another text") << "Juan 3:16" << QStringList{QStringLiteral("Reina Valera 1909")}
                                  << "Juan 3.16 - Reina Valera 1909.pdf";
    QTest::newRow("comparison, every text in order")
        << "John 3:16"
        << QStringList{title, QStringLiteral("World English Bible"), QStringLiteral("Reina Valera 1909")}
        << "John 3.16 - King James Version, World English Bible, Reina Valera 1909.pdf";
    QTest::newRow("characters a file name cannot hold")
        << "1 John 5:7" << QStringList{QStringLiteral("A \"Draft\" <1/2>?*|\\")}
        << "1 John 5.7 - A -Draft- -1-2-----.pdf";
    QTest::newRow("title ending in a full stop") << "Psalm 23" << QStringList{QStringLiteral("Ver.")}
                                                 << "Psalm 23 - Ver.pdf";
    QTest::newRow("an empty page") << "" << kingJames << "King James Version.pdf";
    QTest::newRow("nothing named") << "" << QStringList() << "";
}

// The name a print to a file is offered under, which tells passages and
// texts apart and suits any system's files; on X11, where Qt's dialog fills
// in the file name, that name in full (the suite runs this on Xvfb too).
void PagePrinterTest::suggestedName()
{
    QFETCH(QString, passage);
    QFETCH(QStringList, texts);
    QFETCH(QString, name);
    const PrintedPassage printedPassage{passage, texts, {}};
    QCOMPARE(printFileName(printedPassage), name);

    QWidget window;
    QObject owner;
    const QTextDocument *document = verseDocument(passage, QStringLiteral("In the beginning"), &owner);
    QString docName;
    QStringList fileFields;
    answerDialog(window, [&](QPrintDialog &p_Dialog) {
        docName = p_Dialog.printer()->docName();
        for (const QLineEdit *field : p_Dialog.findChildren<QLineEdit *>()) {
            if (field->text().endsWith(QLatin1String(".pdf")))
                fileFields << field->text();
        }
        p_Dialog.reject();
    });
    printWithDialog(*document, printedPassage, &window);
    QCOMPARE(docName, name);
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !name.isEmpty()) {
        QCOMPARE(fileFields.size(), 1);
        QVERIFY2(fileFields.first().endsWith(QLatin1Char('/') + name), qPrintable(fileFields.first()));
    }
}

QTEST_MAIN(PagePrinterTest)
#include "tst_pageprinter.moc"
