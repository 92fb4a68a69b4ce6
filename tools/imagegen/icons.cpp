/*
 * Paints the program's icons as vector drawings on square grids of 32 or 256 units, so one set of
 * coordinates serves every pixel size. The four functions at the end each make a transparent
 * canvas, let useGrid() scale the painter to the grid, then call the helpers from the backmost
 * layer to the frontmost. The helpers work in grid units and need that scaling done first; they
 * take the pixel size only so that lineWidth() can keep outlines at least one pixel wide. Later
 * layers cover or tint earlier ones, so the order of calls is part of each drawing.
 */
#include "canvas.h"
#include "drawings.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>

namespace {

// ---- ribbon tabs (32-unit grid) -------------------------------------------

const qreal ribbonGrid = 32;

// The swallow tail is cut by the point at (16, 24), between tips that touch the grid's bottom
// edge. The shape is symmetric about x = 16, where the symbols are centred too.
QPainterPath ribbonShape()
{
    QPainterPath path;
    path.moveTo(5, 0);
    path.lineTo(27, 0);
    path.lineTo(27, 32);
    path.lineTo(16, 24);
    path.lineTo(5, 32);
    path.closeSubpath();
    return path;
}

// Satin look: light band left of centre, darker folds at both edges.
QBrush satin(const QColor &base)
{
    // The gradient runs exactly between the ribbon's side edges, x = 5 to 27, so a change of the
    // ribbon's width must be repeated here. The light band at 0.3 falls at 5 + 0.3 * 22 = 11.6.
    QLinearGradient gradient(5, 0, 27, 0);
    gradient.setColorAt(0, base.darker(160));
    gradient.setColorAt(0.3, base.lighter(135));
    gradient.setColorAt(0.6, base);
    gradient.setColorAt(1, base.darker(175));
    return gradient;
}

void drawRibbon(QPainter &painter, const QColor &base, int size)
{
    const QPainterPath shape = ribbonShape();
    painter.fillPath(shape, satin(base));
    // The tab comes out from under the book's top edge, so its top lies in shadow.
    QLinearGradient shade(0, 0, 0, 6);
    // Below y = 6 the gradient goes on with its last, fully transparent colour, so filling the
    // whole shape darkens just the top.
    shade.setColorAt(0, QColor(0, 0, 0, 110));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    painter.fillPath(shape, shade);
    painter.setBrush(Qt::NoBrush);
    // At 16 pixels one grid unit is half a pixel, so lineWidth() returns 2 units instead of 1. The
    // miter join keeps the tips and the notch sharp.
    painter.setPen(QPen(base.darker(230), lineWidth(1, size, ribbonGrid), Qt::SolidLine,
                        Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(shape);
}

// Returns open centre lines, not filled shapes; they become visible through the pen in
// drawGoldStroke(). A new enumerator without a case here would give an empty path and so a ribbon
// with no symbol.
QPainterPath ribbonSymbol(RibbonSymbol symbol)
{
    QPainterPath path;
    switch (symbol) {
    case RibbonSymbol::Bar:
        path.moveTo(11, 13.5);
        path.lineTo(21, 13.5);
        break;
    case RibbonSymbol::Cross:
        path.moveTo(12, 9);
        path.lineTo(20, 17);
        path.moveTo(20, 9);
        path.lineTo(12, 17);
        break;
    case RibbonSymbol::Question: {
        const QRectF bowl(12, 5.5, 8, 8);
        // arcTo() alone would join the arc to the path's current point with a stray line, so the
        // start is moved onto the arc first.
        path.arcMoveTo(bowl, 160);
        // Angles run anticlockwise from three o'clock, so -250 sweeps clockwise from 160 to -90
        // degrees. That is the bottom of the bowl, (16, 13.5), from where the stem goes straight
        // down.
        path.arcTo(bowl, 160, -250);
        path.lineTo(16, 16.5);
        path.moveTo(16, 20.5); // the dot: a zero-ish stroke drawn with a round cap
        path.lineTo(16, 20.6);
        break;
    }
    }
    return path;
}

void drawGoldStroke(QPainter &painter, const QPainterPath &path, qreal width)
{
    painter.setBrush(Qt::NoBrush);
    // The dark stroke goes first and is 1.6 wider, which leaves a rim of 0.8 units on each side of
    // the gold. With the width of 3 used for ribbons it is 4.6 wide.
    painter.setPen(QPen(QColor(60, 35, 0, 190), width + 1.6, Qt::SolidLine, Qt::RoundCap,
                        Qt::RoundJoin));
    painter.drawPath(path);
    QLinearGradient gold(0, 6, 0, 22);
    gold.setColorAt(0, QColor(255, 246, 160));
    gold.setColorAt(1, QColor(240, 178, 24));
    painter.setPen(QPen(QBrush(gold), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
}

// ---- arrows (32-unit grid) ------------------------------------------------

const qreal arrowGrid = 32;

// The stroke adds 2 units on every side, so the finished shape spans about x 3 to 28 and y 2.5 to
// 29.5 and still fits the grid.
QPainterPath leftTriangle()
{
    QPainterPath triangle;
    triangle.moveTo(5, 16);
    triangle.lineTo(26, 4.5);
    triangle.lineTo(26, 27.5);
    triangle.closeSubpath();
    // Growing the triangle by a round-joined stroke rounds its corners.
    QPainterPathStroker stroker;
    stroker.setWidth(4);
    stroker.setJoinStyle(Qt::RoundJoin);
    // The union matters because the caller also outlines this path: the stroke's inner edge would
    // otherwise be drawn as a second triangle inside the arrow.
    return triangle.united(stroker.createStroke(triangle)).simplified();
}

// Lays a white sheen over the part of the ellipse that lies inside clip, so the ellipse may reach
// far outside the shape. The arrow's ellipse starts above the canvas at y = -11.
void drawGloss(QPainter &painter, const QPainterPath &clip, const QRectF &ellipse)
{
    QLinearGradient gloss(0, ellipse.top(), 0, ellipse.bottom());
    // Above this stop the sheen keeps its full strength. For the arrow the fade starts at -11 +
    // 0.4 * 28 = 0.2 and ends at y = 17, just below the middle.
    gloss.setColorAt(0.4, QColor(255, 255, 255, 200));
    gloss.setColorAt(1, QColor(255, 255, 255, 25));
    QPainterPath highlight;
    highlight.addEllipse(ellipse);
    painter.fillPath(highlight.intersected(clip), gloss);
}

// The shading runs straight down and the gloss is centred on x = 16, so arrowIcon() can mirror
// this drawing without the light seeming to change sides. The outline comes last to cover the edge
// of the gloss.
void drawLeftArrow(QPainter &painter, int size)
{
    const QPainterPath shape = leftTriangle();
    QLinearGradient body(0, 2, 0, 30);
    body.setColorAt(0, QColor(160, 240, 120));
    body.setColorAt(0.5, QColor(70, 190, 50));
    body.setColorAt(1, QColor(28, 112, 20));
    painter.fillPath(shape, body);
    drawGloss(painter, shape, QRectF(-4, -11, 40, 28));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(22, 80, 14), lineWidth(1.2, size, arrowGrid)));
    painter.drawPath(shape);
}

// ---- application icon (256-unit grid) -------------------------------------

const qreal bigGrid = 256;
// The other parts of the book are placed from this rectangle, but the bookmark and the cross have
// coordinates of their own and must be moved by hand with it.
const QRectF frontCover(36, 14, 158, 200);
const QPointF bookDepth(12, 12);

void drawBookBack(QPainter &painter, int size)
{
    const QRectF back = frontCover.translated(bookDepth);
    painter.setPen(QPen(QColor(10, 26, 64), lineWidth(3, size, bigGrid)));
    painter.setBrush(QColor(22, 50, 112));
    painter.drawRoundedRect(back, 12, 12);

    // Shifted by 0.6 of the depth, 7.2 units, the pages show to the right of and below the front
    // cover, and the back cover shows 4.8 units beyond them.
    const QRectF pages = frontCover.translated(bookDepth * 0.6).adjusted(6, 4, 0, 0);
    QLinearGradient paper(pages.topLeft(), pages.bottomRight());
    paper.setColorAt(0, QColor(255, 251, 236));
    paper.setColorAt(1, QColor(222, 206, 168));
    painter.setPen(QPen(QColor(150, 126, 86), lineWidth(2, size, bigGrid)));
    painter.setBrush(paper);
    painter.drawRect(pages);
}

// The ribbon starts at y = 200, above the front cover's lower edge at 214. It must be drawn before
// the front, which hides its top, and after the back, which would cover part of its tail.
void drawBookmark(QPainter &painter, int size)
{
    QPainterPath ribbon;
    ribbon.moveTo(70, 200);
    ribbon.lineTo(94, 200);
    ribbon.lineTo(94, 250);
    ribbon.lineTo(82, 239);
    ribbon.lineTo(70, 250);
    ribbon.closeSubpath();
    QLinearGradient red(70, 0, 94, 0);
    red.setColorAt(0, QColor(130, 14, 20));
    red.setColorAt(0.35, QColor(232, 62, 62));
    red.setColorAt(1, QColor(140, 16, 22));
    painter.fillPath(ribbon, red);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(80, 8, 12), lineWidth(2, size, bigGrid)));
    painter.drawPath(ribbon);
}

void drawBookFront(QPainter &painter, int size)
{
    QLinearGradient blue(frontCover.topLeft(), frontCover.bottomRight());
    blue.setColorAt(0, QColor(96, 152, 236));
    blue.setColorAt(0.55, QColor(36, 84, 176));
    blue.setColorAt(1, QColor(22, 56, 128));
    painter.setPen(QPen(QColor(10, 30, 74), lineWidth(3, size, bigGrid)));
    painter.setBrush(blue);
    painter.drawRoundedRect(frontCover, 12, 12);

    // Spine: a darker band with a lit groove beside it.
    QPainterPath spine;
    // The band ends 22 units from the cover's left edge, at x = 58. The inset of 1.5 is half the
    // border's width, which keeps the band off the border's inner half.
    spine.addRoundedRect(frontCover.adjusted(1.5, 1.5, -frontCover.width() + 22, -1.5), 10, 10);
    painter.fillPath(spine, QColor(8, 24, 64, 110));
    painter.setPen(QPen(QColor(160, 200, 255, 120), lineWidth(3, size, bigGrid)));
    painter.drawLine(QPointF(frontCover.left() + 26, frontCover.top() + 6),
                     QPointF(frontCover.left() + 26, frontCover.bottom() - 6));
}

// Centred on x = 128, midway between the spine's groove at 62 and the cover's right edge at 194.
// Joining the bars keeps the outline from crossing the middle.
QPainterPath crossShape()
{
    QPainterPath vertical;
    vertical.addRoundedRect(QRectF(117, 42, 22, 128), 3, 3);
    QPainterPath horizontal;
    horizontal.addRoundedRect(QRectF(88, 74, 80, 22), 3, 3);
    return vertical.united(horizontal);
}

void drawCross(QPainter &painter, int size)
{
    QLinearGradient gold(0, 42, 0, 170);
    gold.setColorAt(0, QColor(255, 244, 168));
    gold.setColorAt(0.5, QColor(246, 198, 52));
    gold.setColorAt(1, QColor(214, 150, 18));
    painter.setPen(QPen(QColor(110, 70, 0), lineWidth(3, size, bigGrid)));
    painter.setBrush(gold);
    painter.drawPath(crossShape());
}

const QPointF lensCentre(174, 166);
const qreal lensRadius = 44;
// Starts about 48 units from the lens centre, on the diagonal and beneath the rim, which covers
// radius 38 to 50. Its round end reaches x = 248, so little room is left on the grid.
const QLineF handle(208, 200, 236, 228);

// The silhouette for the shadow. As one shape it gives an even tint; a disc and a grip filled
// separately would be darker where they overlap.
QPainterPath magnifierOutline()
{
    QPainterPath outline;
    outline.addEllipse(lensCentre, lensRadius + 8, lensRadius + 8);
    QPainterPath grip;
    grip.moveTo(handle.p1());
    grip.lineTo(handle.p2());
    QPainterPathStroker stroker;
    stroker.setWidth(24);
    stroker.setCapStyle(Qt::RoundCap);
    return outline.united(stroker.createStroke(grip));
}

void drawHandle(QPainter &painter, int size)
{
    // At right angles to the handle and about 12 units long, half the pen's width, so the wood's
    // gradient runs from one long edge to the other.
    const QPointF across(8.5, -8.5);
    const QPointF middle = handle.center();
    QLinearGradient wood(middle + across, middle - across);
    wood.setColorAt(0, QColor(150, 92, 44));
    wood.setColorAt(0.35, QColor(96, 54, 22));
    wood.setColorAt(1, QColor(46, 24, 8));
    painter.setPen(QPen(QColor(30, 14, 4), 24 + 2 * lineWidth(1.5, size, bigGrid),
                        Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(handle);
    painter.setPen(QPen(QBrush(wood), 24, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(handle);
}

void drawLens(QPainter &painter, int size)
{
    // All the glass colours are translucent, so the book and the cross stay visible through the
    // lens.
    QRadialGradient glass(lensCentre - QPointF(14, 14), lensRadius * 1.4);
    glass.setColorAt(0, QColor(255, 255, 255, 170));
    glass.setColorAt(0.5, QColor(190, 225, 255, 110));
    glass.setColorAt(1, QColor(90, 150, 225, 150));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glass);
    painter.drawEllipse(lensCentre, lensRadius, lensRadius);

    const qreal shine = lensRadius - 14;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 210), lineWidth(6, size, bigGrid), Qt::SolidLine,
                        Qt::RoundCap));
    // drawArc() counts in sixteenths of a degree, so the shine runs from 100 to 170 degrees, at
    // the upper left where the glass is brightest.
    painter.drawArc(QRectF(lensCentre - QPointF(shine, shine), QSizeF(shine, shine) * 2),
                    100 * 16, 70 * 16);
}

void drawRim(QPainter &painter, int size)
{
    QLinearGradient steel(lensCentre - QPointF(40, 40), lensCentre + QPointF(40, 40));
    steel.setColorAt(0, QColor(250, 252, 255));
    steel.setColorAt(0.5, QColor(170, 180, 192));
    steel.setColorAt(1, QColor(96, 106, 120));
    painter.setBrush(Qt::NoBrush);
    // A 12-unit pen on radius 44 covers 38 to 50; the two thin circles below edge it at exactly
    // those radii.
    painter.setPen(QPen(QBrush(steel), 12));
    painter.drawEllipse(lensCentre, lensRadius, lensRadius);
    painter.setPen(QPen(QColor(40, 46, 56), lineWidth(2, size, bigGrid)));
    painter.drawEllipse(lensCentre, lensRadius + 6, lensRadius + 6);
    painter.drawEllipse(lensCentre, lensRadius - 6, lensRadius - 6);
}

void drawMagnifier(QPainter &painter, int size)
{
    painter.fillPath(magnifierOutline().translated(4, 6), QColor(0, 0, 0, 70));
    drawHandle(painter, size);
    drawLens(painter, size);
    drawRim(painter, size);
}

// ---- information sign (256-unit grid) -------------------------------------

const QPointF signCentre(128, 128);

void drawSignDisc(QPainter &painter, int size)
{
    QLinearGradient rim(0, 8, 0, 248);
    rim.setColorAt(0, QColor(255, 255, 255));
    rim.setColorAt(1, QColor(196, 208, 224));
    // At 16 pixels this outline grows to 16 units and reaches radius 120 + 8 = 128, exactly the
    // canvas edge. Any smaller size would clip it.
    painter.setPen(QPen(QColor(16, 44, 100), lineWidth(4, size, bigGrid)));
    painter.setBrush(rim);
    painter.drawEllipse(signCentre, 120, 120);

    QLinearGradient blue(0, 24, 0, 232);
    blue.setColorAt(0, QColor(110, 176, 246));
    blue.setColorAt(0.5, QColor(40, 110, 214));
    blue.setColorAt(1, QColor(18, 62, 150));
    painter.setPen(QPen(QColor(20, 60, 130), lineWidth(2, size, bigGrid)));
    painter.setBrush(blue);
    painter.drawEllipse(signCentre, 104, 104);
}

QPainterPath letterI()
{
    QPainterPath letter;
    letter.addEllipse(QPointF(128, 66), 18, 18);
    QPainterPath stem;
    stem.moveTo(102, 104);
    stem.lineTo(144, 104);
    stem.lineTo(144, 180);
    stem.lineTo(156, 180);
    stem.lineTo(156, 198);
    stem.lineTo(100, 198);
    stem.lineTo(100, 180);
    stem.lineTo(112, 180);
    stem.lineTo(112, 120);
    stem.lineTo(102, 120);
    stem.closeSubpath();
    return letter.united(stem);
}

void drawSignLetter(QPainter &painter)
{
    const QPainterPath letter = letterI();
    painter.fillPath(letter.translated(3, 4), QColor(6, 26, 70, 110));
    painter.fillPath(letter, Qt::white);
}

} // namespace

QImage ribbonIcon(int size, const QColor &colour, RibbonSymbol symbol)
{
    QImage image = blankCanvas(size, size);
    QPainter painter(&image);
    useGrid(painter, size, ribbonGrid);
    drawRibbon(painter, colour, size);
    drawGoldStroke(painter, ribbonSymbol(symbol), 3);
    return image;
}

QImage arrowIcon(int size, ArrowDirection direction)
{
    QImage image = blankCanvas(size, size);
    QPainter painter(&image);
    useGrid(painter, size, arrowGrid);
    if (direction == ArrowDirection::Right) {
        // Mirrors the drawing: x becomes 32 - x, so the tip at 5 lands on 27. The shift is in grid
        // units and relies on useGrid() having run.
        painter.translate(arrowGrid, 0);
        painter.scale(-1, 1);
    }
    drawLeftArrow(painter, size);
    return image;
}

QImage appIcon(int size)
{
    QImage image = blankCanvas(size, size);
    QPainter painter(&image);
    useGrid(painter, size, bigGrid);
    drawBookBack(painter, size);
    drawBookmark(painter, size);
    drawBookFront(painter, size);
    drawCross(painter, size);
    drawMagnifier(painter, size);
    return image;
}

QImage aboutIcon(int size)
{
    QImage image = blankCanvas(size, size);
    QPainter painter(&image);
    useGrid(painter, size, bigGrid);
    drawSignDisc(painter, size);
    QPainterPath face;
    // One unit smaller than the blue disc, so the gloss stays off the outer half of its outline.
    // The letter follows the gloss so that its shadow is not washed out.
    face.addEllipse(signCentre, 103, 103);
    drawGloss(painter, face, QRectF(40, 18, 176, 118));
    drawSignLetter(painter);
    return image;
}
