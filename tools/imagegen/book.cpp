#include "canvas.h"
#include "drawings.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QTransform>

#include <cmath>

// The window scales this picture to its width, so the page areas must line up with
// the widgets laid over them: left page under the left column, right page under the
// verse view, a brown cover border round both.

namespace {

const int pictureWidth = 1024;
const int pictureHeight = 728;
const qreal gutter = pictureWidth / 2.0;
const QRectF coverRect(0.5, 24.5, pictureWidth - 1, pictureHeight - 25);
const qreal coverRadius = 18;

// The top edge arches above the cover and dips into the gutter, as an open book's does.
QPainterPath leftPage()
{
    QPainterPath path;
    path.moveTo(26, 40);
    path.cubicTo(150, 14, 400, 0, 508, 38);
    path.lineTo(508, 704);
    path.cubicTo(400, 710, 150, 707, 26, 702);
    path.closeSubpath();
    return path;
}

QPainterPath mirrored(const QPainterPath &path)
{
    return QTransform(-1, 0, 0, 1, pictureWidth, 0).map(path);
}

QPainterPath coverShape()
{
    QPainterPath path;
    path.addRoundedRect(coverRect, coverRadius, coverRadius);
    return path;
}

// Page edges under the top sheet show towards the outer and lower side.
QPainterPath pageStack(const QPainterPath &page, qreal outward)
{
    QPainterPath stack;
    for (int layer = 1; layer <= 3; ++layer)
        stack = stack.united(page.translated(outward * layer * 2, layer * 2));
    return stack;
}

// Darker where the boards bend: the outer edges and the spine.
QBrush bends()
{
    QLinearGradient bend(0, 0, pictureWidth, 0);
    bend.setColorAt(0, QColor(0, 0, 0, 80));
    bend.setColorAt(0.04, QColor(0, 0, 0, 0));
    bend.setColorAt(0.46, QColor(0, 0, 0, 0));
    bend.setColorAt(0.5, QColor(0, 0, 0, 110));
    bend.setColorAt(0.54, QColor(0, 0, 0, 0));
    bend.setColorAt(0.96, QColor(0, 0, 0, 0));
    bend.setColorAt(1, QColor(0, 0, 0, 80));
    return bend;
}

void drawCover(QPainter &painter)
{
    const QPainterPath cover = coverShape();
    QLinearGradient leather(0, coverRect.top(), 0, coverRect.bottom());
    leather.setColorAt(0, QColor(140, 90, 48));
    leather.setColorAt(0.5, QColor(112, 68, 34));
    leather.setColorAt(1, QColor(86, 50, 22));
    painter.fillPath(cover, leather);

    painter.fillPath(cover, bends());

    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 214, 160, 60), 1.5, Qt::DashLine));
    const QRectF tooling = coverRect.adjusted(8, 8, -8, -8);
    painter.drawRoundedRect(tooling, coverRadius - 8, coverRadius - 8);
    painter.setPen(QPen(QColor(52, 28, 10), 2));
    painter.drawPath(cover);
}

// A soft shadow: the pages drawn small and scaled up smoothly, which blurs them.
void drawShadow(QPainter &painter, const QPainterPath &pages, int scale)
{
    const int shrink = 8;
    QImage small = blankCanvas(pictureWidth * scale / shrink, pictureHeight * scale / shrink);
    QPainter smallPainter(&small);
    smallPainter.setRenderHint(QPainter::Antialiasing);
    smallPainter.scale(qreal(scale) / shrink, qreal(scale) / shrink);
    smallPainter.fillPath(pages, QColor(0, 0, 0, 150));
    smallPainter.end();

    painter.save();
    painter.setClipPath(coverShape());
    painter.drawImage(QRectF(4, 7, pictureWidth, pictureHeight),
                      small.scaled(pictureWidth * scale, pictureHeight * scale,
                                   Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.restore();
}

QColor blend(const QColor &from, const QColor &to, qreal amount)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * amount,
                            from.greenF() + (to.greenF() - from.greenF()) * amount,
                            from.blueF() + (to.blueF() - from.blueF()) * amount);
}

// Many stops from a smooth curve: a few linear stops show as bands across a wide page.
QBrush paper(qreal outerX)
{
    const QColor light(253, 249, 237);
    const QColor dark(200, 178, 136);
    QLinearGradient gradient(outerX, 0, gutter, 0);
    const int stops = 32;
    for (int i = 0; i <= stops; ++i) {
        const qreal t = qreal(i) / stops;
        const qreal towardsGutter = 0.85 * std::pow(t, 4.0);
        const qreal outerEdge = 0.25 * std::exp(-t / 0.012);
        gradient.setColorAt(t, blend(light, dark, qMin(1.0, towardsGutter + outerEdge)));
    }
    return gradient;
}

void drawPage(QPainter &painter, const QPainterPath &page, qreal outerX, qreal outward)
{
    painter.setPen(QPen(QColor(176, 150, 108), 1));
    painter.setBrush(QColor(232, 220, 190));
    painter.drawPath(pageStack(page, outward));
    painter.setPen(QPen(QColor(186, 164, 124), 1));
    painter.setBrush(paper(outerX));
    painter.drawPath(page);
}

void drawGutter(QPainter &painter, const QPainterPath &pages)
{
    QLinearGradient fold(gutter - 26, 0, gutter + 26, 0);
    fold.setColorAt(0, QColor(60, 38, 16, 0));
    fold.setColorAt(0.5, QColor(60, 38, 16, 120));
    fold.setColorAt(1, QColor(60, 38, 16, 0));
    painter.fillPath(pages, fold);
    painter.setPen(QPen(QColor(70, 44, 20), 2.5));
    painter.drawLine(QPointF(gutter, 40), QPointF(gutter, 705));
}

} // namespace

QImage bookPicture(int scale)
{
    QImage image = blankCanvas(pictureWidth * scale, pictureHeight * scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);

    const QPainterPath left = leftPage();
    const QPainterPath right = mirrored(left);
    QPainterPath pages = pageStack(left, -1).united(pageStack(right, 1));
    pages.addRect(QRectF(gutter - 6, 40, 12, 666));

    drawCover(painter);
    drawShadow(painter, pages, scale);
    painter.fillRect(QRectF(gutter - 5, 38, 10, 668), QColor(120, 96, 64));
    drawPage(painter, left, 26, -1);
    drawPage(painter, right, pictureWidth - 26, 1);
    drawGutter(painter, pages);
    return image;
}
