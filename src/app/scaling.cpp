/*
 * Makes windows follow both the screen's scale and the desktop's font size. followDesktopFont
 * folds the font's scale into Qt's global factor and shrinks the font by the same amount, so text
 * keeps the desktop's size while everything else grows.
 */
#include "app/scaling.h"

#include <QApplication>
#include <QFont>
#include <QScreen>
#include <QSize>
#include <QtGui/private/qhighdpiscaling_p.h>

#include <algorithm>

void enableHighDpiScaling()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 always scales and always uses high-resolution pixmaps.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#endif
    // Qt 5 would round 1.25 and 1.5 to whole factors and draw 150% at 200%.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

qreal fontScale(qreal p_PointSize, const QSize &p_Window, const QSize &p_Available)
{
    const qreal wanted = p_PointSize / plainFontPointSize;
    const qreal room = std::min(qreal(p_Available.width()) / p_Window.width(),
                                qreal(p_Available.height()) / p_Window.height());
    // The lower bound is applied last, so a window larger than the screen, with room below 1,
    // still gets 1.
    return std::max(qreal(1), std::min(wanted, room));
}

namespace {

qreal pointSizeOf(const QFont &p_Font, const QScreen *p_Screen)
{
    if (p_Font.pointSizeF() > 0)
        return p_Font.pointSizeF();
    // A font set in pixels has no point size: 16 pixels at 96 dots per inch make 12 points.
    return p_Font.pixelSize() * 72.0 / p_Screen->logicalDotsPerInchY();
}

// The scale the user asked for through the environment, which the font's
// scale multiplies rather than replaces.
qreal environmentScale()
{
    bool ok = false;
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok && scale > 0 ? scale : 1;
}

} // namespace

void followDesktopFont(const QSize &p_Window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    QFont font = QApplication::font();
    const qreal pointSize = pointSizeOf(font, screen);
    const qreal scale = fontScale(pointSize, p_Window, screen->availableSize());
    if (qFuzzyCompare(scale, qreal(1)))
        return;
    QHighDpiScaling::setGlobalFactor(environmentScale() * scale);
    // An 18 point font wants a scale of 2; with room for only 1.5 it is set to 12, which shows as
    // 18.
    font.setPointSizeF(pointSize / scale);
    QApplication::setFont(font);
}
