#pragma once

// Printed pages read back as a reader sees them: pdftotext (poppler-utils)
// gives each page's text and the box of each word, pdftoppm its picture.

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdlib>

namespace printed {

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

// Points in a millimetre.
constexpr qreal pointsPerMm = 72 / 25.4;

inline bool toolsFound()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()
           && !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// What p_Program writes, or nothing if it fails.
inline QByteArray run(const QString &p_Program, const QStringList &p_Arguments)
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

inline QStringList words(const QString &p_Text)
{
    return p_Text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

// The text of each page as laid out, lines trimmed and blank lines dropped;
// ligatures ("\uFB01") read as their letters, as the reader reads them.
inline QStringList layoutPages(const QString &p_Pdf)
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

// The words of each page with their boxes, as pdftotext -bbox gives them.
inline QVector<Page> wordBoxes(const QString &p_Pdf)
{
    const QByteArray html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), p_Pdf, QStringLiteral("-")});
    QVector<Page> pages;
    QXmlStreamReader xml(html);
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

inline qreal medianHeight(const QVector<Word> &p_Words)
{
    QVector<qreal> heights;
    for (const Word &word : p_Words)
        heights << word.box.height();
    std::sort(heights.begin(), heights.end());
    return heights.isEmpty() ? 0 : heights.at(heights.size() / 2);
}

// Each page drawn at p_Dpi in colour, through files in p_Dir.
inline QVector<QImage> pictures(const QString &p_Pdf, int p_Dpi, const QString &p_Dir)
{
    const QString prefix = QDir(p_Dir).filePath(QStringLiteral("picture"));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(p_Dpi), p_Pdf, prefix});
    QVector<QImage> pages;
    const QStringList files =
        QDir(p_Dir).entryList({QStringLiteral("picture-*.ppm")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        pages << QImage(QDir(p_Dir).filePath(file));
        QFile::remove(QDir(p_Dir).filePath(file));
    }
    return pages;
}

// The pixels of p_Picture of about p_Colour.
inline int pixelsOf(const QImage &p_Picture, const QColor &p_Colour)
{
    const QImage picture = p_Picture.convertToFormat(QImage::Format_RGB32);
    int found = 0;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = line[x];
            const int distance = std::abs(qRed(pixel) - p_Colour.red()) + std::abs(qGreen(pixel) - p_Colour.green())
                                 + std::abs(qBlue(pixel) - p_Colour.blue());
            found += distance < 24 ? 1 : 0;
        }
    }
    return found;
}

// The nearest any word of p_Pages comes to a page's edge, in millimetres.
inline qreal nearestToEdge(const QVector<Page> &p_Pages)
{
    qreal nearest = 1000;
    for (const Page &page : p_Pages) {
        for (const Word &word : page.words) {
            const QRectF &box = word.box;
            nearest = std::min({nearest, box.left(), box.top(), page.size.width() - box.right(),
                                page.size.height() - box.bottom()});
        }
    }
    return nearest / pointsPerMm;
}

// The pixels of p_Picture darker than mid grey, as ink is.
inline int inkPixels(const QImage &p_Picture)
{
    int found = 0;
    for (int y = 0; y < p_Picture.height(); ++y) {
        for (int x = 0; x < p_Picture.width(); ++x)
            found += qGray(p_Picture.pixel(x, y)) < 128 ? 1 : 0;
    }
    return found;
}

} // namespace printed
