#include "ui/paper.h"

#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QtMath>

namespace {

// The 100% drawing; the @2x one has the same shape.
const int bookWidth = 1024;
const int bookHeight = 728;

} // namespace

QString bookPictureFile(int p_DeviceWidth)
{
    if (p_DeviceWidth <= bookWidth)
        return QStringLiteral("://images/the_book.png");
    return QStringLiteral("://images/the_book@2x.png");
}

QPixmap bookPicture(int p_Width, qreal p_Ratio)
{
    // The picture keeps its 100% size in logical pixels, whole pixels rounded
    // up as QPixmap::scaledToWidth does, and fills it with device pixels.
    const int height = qCeil(qreal(p_Width) * bookHeight / bookWidth);
    const QSize device(qCeil(p_Width * p_Ratio), qCeil(height * p_Ratio));
    const QPixmap book(bookPictureFile(device.width()));
    QPixmap scaled = book.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(p_Ratio);
    return scaled;
}

void printOnPaper(QLabel *p_Label)
{
    // The style sheet's first polish puts back the palette it finds on the
    // label, so polish before, not after, the ink is set.
    p_Label->ensurePolished();
    // The light scheme's colours, which the pages were drawn for.
    QPalette palette = p_Label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Link, Qt::blue);
    palette.setColor(QPalette::LinkVisited, Qt::magenta);
    p_Label->setPalette(palette);
}
