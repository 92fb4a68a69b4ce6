#ifndef VERIDANE_IMAGEGEN_CANVAS_H
#define VERIDANE_IMAGEGEN_CANVAS_H

#include <QImage>
#include <QPainter>
#include <QtGlobal>

// Painting happens on premultiplied pixels (Qt's exact, fast path); callers convert on save.
inline QImage blankCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Icons are designed on a fixed square grid; this maps the grid onto the requested size.
inline void useGrid(QPainter &painter, int size, qreal grid)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / grid, size / grid);
}

// An outline thinner than one device pixel turns to mush at small sizes.
inline qreal lineWidth(qreal gridUnits, int size, qreal grid)
{
    return qMax(gridUnits, grid / size);
}

#endif
