#include "ui/pages/pageprinter.h"

#include <QApplication>
#include <QImage>
#include <QPageSize>
#include <QPalette>
#include <QPrintDialog>
#include <QPrinter>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>

namespace {

const QString title = QStringLiteral("King James Version");

// What the footer of each page must read, in the untranslated interface.
QString footer(int p_Page, int p_Pages)
{
    return QStringLiteral("King James Version · page %1 of %2").arg(p_Page).arg(p_Pages);
}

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

QStringList words(const QString &p_Text)
{
    return p_Text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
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

struct Word
{
    QString text;
    QRectF box; // in points, from the page's top left
};

struct Page
{
    QSizeF size; // in points
    QVector<Word> words;
};

// The words of each page with their boxes, as pdftotext -bbox gives them.
QVector<Page> readBoxes(const QByteArray &p_Html)
{
    QVector<Page> pages;
    QXmlStreamReader xml(p_Html);
    const auto number = [&xml](const char *p_Name) {
        return xml.attributes().value(QLatin1String(p_Name)).toDouble();
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("page")) {
            pages.append({QSizeF(number("width"), number("height")), {}});
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            const QRectF box(QPointF(number("xMin"), number("yMin")), QPointF(number("xMax"), number("yMax")));
            pages.last().words.append({xml.readElementText(), box});
        }
    }
    return pages;
}

qreal medianHeight(const QVector<Word> &p_Words)
{
    QVector<qreal> heights;
    for (const Word &word : p_Words)
        heights << word.box.height();
    std::sort(heights.begin(), heights.end());
    return heights.isEmpty() ? 0 : heights.at(heights.size() / 2);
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
    void verse();
    void pageRange();
    void blackOnDarkScheme();
    void documentLeftAlone();
    void dialog();

private:
    QString print(const QTextDocument &p_Document, const QPageSize &p_Size = QPageSize(QPageSize::A4),
                  QPrinter::PrinterMode p_Mode = QPrinter::HighResolution, int p_From = 0, int p_To = 0);
    QByteArray run(const QString &p_Program, const QStringList &p_Arguments);
    QStringList layoutPages(const QString &p_Pdf);
    void addSizeRows();

    QTemporaryDir m_Dir;
    int m_Printed = 0;
};

void PagePrinterTest::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        QSKIP("printing not tested: pdftotext and pdftoppm read the printed pages back "
              "(package poppler-utils; ./dev test installs it)");
    QVERIFY(m_Dir.isValid());
}

// Prints to a PDF file of its own and gives its path.
QString PagePrinterTest::print(const QTextDocument &p_Document, const QPageSize &p_Size,
                               QPrinter::PrinterMode p_Mode, int p_From, int p_To)
{
    const QString path = m_Dir.filePath(QStringLiteral("printed%1.pdf").arg(++m_Printed));
    QPrinter printer(p_Mode);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(p_Size);
    if (p_From > 0)
        printer.setFromTo(p_From, p_To);
    printDocument(p_Document, title, printer);
    return path;
}

QByteArray PagePrinterTest::run(const QString &p_Program, const QStringList &p_Arguments)
{
    QProcess process;
    process.start(p_Program, p_Arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning("%s failed: %s", qPrintable(p_Program), process.readAllStandardError().constData());
        return QByteArray();
    }
    return process.readAllStandardOutput();
}

// The text of each page as laid out, lines trimmed and blank lines dropped;
// ligatures ("\uFB01") read as their letters, as the reader reads them.
QStringList PagePrinterTest::layoutPages(const QString &p_Pdf)
{
    const QString text = QString::fromUtf8(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          p_Pdf, QStringLiteral("-")}))
        .normalized(QString::NormalizationForm_KC);
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast(); // after the last page's form feed
    for (QString &page : pages) {
        QStringList lines;
        for (const QString &line : page.split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty())
                lines << line.simplified();
        }
        page = lines.join(QLatin1Char('\n'));
    }
    return pages;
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

// Every word once and in order, the heading first, and each page's footer
// naming the title and its number among all.
void PagePrinterTest::chapter()
{
    QFETCH(QPageSize, pageSize);
    QFETCH(int, mode);
    QFETCH(bool, pixelFont);
    QObject owner;
    const QTextDocument *document = chapterDocument(bodyFont(pixelFont), &owner);
    const QStringList pages = layoutPages(print(*document, pageSize, QPrinter::PrinterMode(mode)));
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
    QVERIFY(pages.first().startsWith(QStringLiteral("Psalm 119\n1 ")));

    QStringList printed;
    for (int i = 0; i < pages.size(); ++i) {
        QStringList lines = pages.at(i).split(QLatin1Char('\n'));
        QCOMPARE(lines.takeLast(), footer(i + 1, pages.size()));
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
// the footer and never runs into it.
void PagePrinterTest::pageGeometry()
{
    QFETCH(QPageSize, pageSize);
    QFETCH(int, mode);
    QFETCH(bool, pixelFont);
    QObject owner;
    const QTextDocument *document = chapterDocument(bodyFont(pixelFont), &owner);
    const QString pdf = print(*document, pageSize, QPrinter::PrinterMode(mode));
    const QVector<Page> pages = readBoxes(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    QVERIFY(pages.size() >= 2);
    const int footerWords = words(footer(1, pages.size())).size();
    for (int i = 0; i < pages.size(); ++i) {
        const Page &page = pages.at(i);
        QCOMPARE(page.size.toSize(), pageSize.sizePoints());
        QVERIFY(page.words.size() > footerWords);
        const QVector<Word> body = page.words.mid(0, page.words.size() - footerWords);
        const QVector<Word> foot = page.words.mid(body.size());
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
        QVERIFY(bodyTop < 0.15 * page.size.height());
        if (i + 1 < pages.size()) // a full page ends within two lines of its footer
            QVERIFY2(foot.first().box.top() - bodyBottom < 3 * lineHeight,
                     qPrintable(QStringLiteral("page %1 ends at %2").arg(i + 1).arg(bodyBottom)));
    }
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
    const QString pdf = print(*document);

    QCOMPARE(layoutPages(pdf), QStringList(name + QLatin1Char('\n') + text + QLatin1Char('\n') + footer(1, 1)));
    const QVector<Page> pages = readBoxes(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
    QCOMPARE(pages.size(), 1);
    const QVector<Word> &printed = pages.first().words;
    const int nameWords = words(name).size();
    const qreal headingHeight = medianHeight(printed.mid(0, nameWords));
    const qreal textHeight = medianHeight(printed.mid(nameWords, words(text).size()));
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
    const QStringList pages = layoutPages(print(*document, QPageSize(QPageSize::A4), QPrinter::HighResolution, 2, 3));
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages.at(0).endsWith(footer(2, all)));
    QVERIFY(pages.at(1).endsWith(footer(3, all)));
    QVERIFY(!pages.at(0).contains(QStringLiteral("Psalm 119")));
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
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("72"),
                                    QStringLiteral("-singlefile"), pdf, picture});
    const QImage page(picture + QStringLiteral(".pgm"));
    QVERIFY(!page.isNull());
    int darkPixels = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            darkPixels += qGray(page.pixel(x, y)) < 96 ? 1 : 0;
    }
    QVERIFY2(darkPixels > 200, qPrintable(QString::number(darkPixels)));
}

// The page's own document keeps its layout: printing lays out a copy.
void PagePrinterTest::documentLeftAlone()
{
    QObject owner;
    QTextDocument *document = chapterDocument(bodyFont(true), &owner);
    document->setTextWidth(500);
    const QSizeF pageSize = document->pageSize();
    const QSizeF size = document->size();
    const QString html = document->toHtml();
    print(*document);
    QCOMPARE(document->pageSize(), pageSize);
    QCOMPARE(document->size(), size);
    QCOMPARE(document->pageCount(), 1);
    QCOMPARE(document->toHtml(), html);
}

// The system's dialog, titled, over the window, and gone once answered.
void PagePrinterTest::dialog()
{
    QWidget window;
    QObject owner;
    const QTextDocument *document = verseDocument(QStringLiteral("Genesis 1:1"), QStringLiteral("In the beginning"), &owner);
    QPointer<QPrintDialog> shown;
    QString shownTitle;
    QString docName;
    const QWidget *over = nullptr;
    QTimer answer;
    answer.setInterval(10);
    connect(&answer, &QTimer::timeout, &window, [&] {
        auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (dialog == nullptr)
            return;
        answer.stop();
        shown = dialog;
        shownTitle = dialog->windowTitle();
        docName = dialog->printer()->docName();
        over = dialog->parentWidget();
        dialog->reject();
    });
    answer.start();
    printWithDialog(*document, title, &window);
    QCOMPARE(shownTitle, QStringLiteral("Print"));
    QCOMPARE(over, &window);
    QCOMPARE(docName, title);
    QVERIFY(shown.isNull()); // gone with the call, not left to the window
}

QTEST_MAIN(PagePrinterTest)
#include "tst_pageprinter.moc"
