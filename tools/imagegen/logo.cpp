/*
 * Draws the word mark by stroking one path that holds the centre lines of eight letters, then lays
 * a separately coloured tail over the first. Each letter function appends to the shared path at a
 * given x and returns its width, which lettering uses to place the next one. logoPicture centres
 * the result and paints shadow, letters and tail in that order. Coordinates are in units of the
 * unscaled logo, and y grows downwards.
 */
#include "canvas.h"
#include "drawings.h"

#include <QLinearGradient>
#include <QPainterPath>

// The word mark is drawn as geometric strokes rather than set in a font, so it
// looks the same on every machine that regenerates it.

namespace {

const int logoWidth = 322;
const int logoHeight = 40;
const qreal stroke = 4.5;
const qreal capLine = 5;
const qreal xLine = 14;
const qreal baseLine = 31;
const qreal bowl = baseLine - xLine; // diameter of round letters
const qreal bowlMiddle = xLine + bowl / 2;
// Measured between centre lines, so the visible gap between two upright stems is 13.5 - 4.5 = 9.
const qreal spacing = 13.5;

// Each letter adds its centre lines at x and returns its width.
using Letter = qreal (*)(QPainterPath &, qreal);

qreal letterQ(QPainterPath &path, qreal x)
{
    path.addEllipse(QRectF(x, capLine, 28, baseLine - capLine));
    return 28;
}

qreal letterU(QPainterPath &path, qreal x)
{
    path.moveTo(x, xLine);
    path.lineTo(x, bowlMiddle);
    // Angles start at three o'clock and positive sweeps run counter-clockwise, so this goes from
    // the left side through the bottom to the right.
    path.arcTo(QRectF(x, xLine, bowl, bowl), 180, 180);
    path.moveTo(x + bowl, xLine);
    path.lineTo(x + bowl, baseLine);
    return bowl;
}

qreal letterE(QPainterPath &path, qreal x)
{
    path.moveTo(x, bowlMiddle);
    path.lineTo(x + bowl, bowlMiddle);
    // Starts where the bar ends and stops 55 degrees short of a full circle, which leaves the
    // opening below the bar.
    path.arcTo(QRectF(x, xLine, bowl, bowl), 0, 305);
    return bowl;
}

qreal letterN(QPainterPath &path, qreal x)
{
    path.moveTo(x, xLine);
    path.lineTo(x, baseLine);
    path.moveTo(x, bowlMiddle);
    path.arcTo(QRectF(x, xLine, bowl, bowl), 180, -180);
    path.lineTo(x + bowl, baseLine);
    return bowl;
}

qreal letterM(QPainterPath &path, qreal x)
{
    const qreal arch = 14;
    path.moveTo(x, xLine);
    path.lineTo(x, baseLine);
    // The second arch starts on the right stem of the first, so the two share it and the letter is
    // 28 wide, not 28 plus a gap.
    for (int i = 0; i < 2; ++i) {
        const qreal left = x + i * arch;
        path.moveTo(left, xLine + arch / 2);
        path.arcTo(QRectF(left, xLine, arch, arch), 180, -180);
        path.lineTo(left + arch, baseLine);
    }
    return 2 * arch;
}

qreal letterA(QPainterPath &path, qreal x)
{
    path.addEllipse(QRectF(x, xLine, bowl, bowl));
    path.moveTo(x + bowl, xLine);
    path.lineTo(x + bowl, baseLine);
    return bowl;
}

qreal letterR(QPainterPath &path, qreal x)
{
    path.moveTo(x, xLine);
    path.lineTo(x, baseLine);
    path.moveTo(x, bowlMiddle);
    path.arcTo(QRectF(x, xLine, bowl, bowl), 180, -90);
    path.lineTo(x + 11, xLine);
    return 11;
}

qreal letterK(QPainterPath &path, qreal x)
{
    path.moveTo(x, capLine);
    path.lineTo(x, baseLine);
    path.moveTo(x + 14, xLine);
    path.lineTo(x, xLine + 11);
    // The leg starts just below the arm's centre line, well inside the stroke width, so the two
    // join without a gap.
    path.moveTo(x + 5.5, xLine + 7.5);
    path.lineTo(x + 15, baseLine);
    return 15;
}

QPainterPath lettering()
{
    const Letter letters[] = {letterQ, letterU, letterE, letterN,
                              letterM, letterA, letterR, letterK};
    QPainterPath path;
    qreal x = 0;
    for (Letter letter : letters)
        x += letter(path, x) + spacing;
    return path;
}

// A path of its own because it takes another brush. Only x follows the letter; the y values are
// fixed and run past the base line at 31.
QPainterPath tail(qreal qLeft)
{
    QPainterPath path;
    path.moveTo(qLeft + 19, 26);
    path.lineTo(qLeft + 29, 36);
    return path;
}

QPen inkPen(const QBrush &brush)
{
    return QPen(brush, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

QImage logoPicture(int scale)
{
    QImage image = blankCanvas(logoWidth * scale, logoHeight * scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Scales the pen width and gradients along with the coordinates, so everything below stays in
    // unscaled units.
    painter.scale(scale, scale);

    QPainterPath letters = lettering();
    // The bounding box covers centre lines only, and half a stroke sticks out on either side. The
    // spacing added after the last letter draws nothing and does not count.
    const qreal inkWidth = letters.boundingRect().width() + stroke;
    // Rounding puts the left edge of the ink on a whole unit, and the added half stroke moves from
    // that edge to the centre line.
    const qreal left = qRound((logoWidth - inkWidth) / 2) + stroke / 2;
    letters.translate(left, 0);
    const QPainterPath accent = tail(left);

    painter.strokePath(letters.translated(0.8, 1.2), inkPen(QColor(0, 0, 0, 60)));
    QLinearGradient ink(0, capLine, 0, baseLine);
    ink.setColorAt(0, QColor(48, 88, 150));
    ink.setColorAt(1, QColor(18, 38, 80));
    painter.strokePath(letters, inkPen(ink));

    QLinearGradient gold(0, 24, 0, 37);
    gold.setColorAt(0, QColor(250, 214, 96));
    gold.setColorAt(1, QColor(196, 134, 20));
    painter.strokePath(accent, inkPen(gold));
    return image;
}
