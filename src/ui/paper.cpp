#include "ui/paper.h"

#include <QIcon>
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

QPixmap iconPixmap(const QIcon &p_Icon, const QSize &p_Size, qreal p_Ratio)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 hands out the 1x drawing for a fractional ratio, to be enlarged on
    // screen; take the next whole ratio's drawing and scale it down instead.
    QPixmap pixmap = p_Icon.pixmap(p_Size, qCeil(p_Ratio));
    const QSize device(qCeil(p_Size.width() * p_Ratio), qCeil(p_Size.height() * p_Ratio));
    if (pixmap.size() != device)
        pixmap = pixmap.scaled(device, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(p_Ratio);
    return pixmap;
#else
    // With high-DPI pixmaps on, Qt 5 draws for the application's ratio.
    Q_UNUSED(p_Ratio)
    return p_Icon.pixmap(p_Size);
#endif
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
