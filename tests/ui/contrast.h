#pragma once

// Contrast as the eye sees it, measured on grabbed pixels, and the dark colour
// schemes that the window and the dialog must stay readable under.

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QStyle>
#include <QTest>
#include <QVector>
#include <QtMath>

#include <algorithm>

// WCAG relative luminance of an sRGB colour.
inline qreal luminance(QRgb pixel)
{
    const auto channel = [](int value) {
        const qreal c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel))
           + 0.0722 * channel(qBlue(pixel));
}

inline qreal contrast(qreal a, qreal b)
{
    return (qMax(a, b) + 0.05) / (qMin(a, b) + 0.05);
}

inline qreal median(QVector<qreal> levels)
{
    if (levels.isEmpty())
        return 0;
    std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
    return levels.at(levels.size() / 2);
}

// The paper is what most of the area shows; the ink is the pixel that stands
// out from it the most.
inline qreal inkContrast(const QImage &image, const QRect &area)
{
    QVector<qreal> levels;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            levels.append(luminance(image.pixel(x, y)));
    if (levels.isEmpty())
        return 0;
    const qreal paper = median(levels);
    qreal best = 1;
    for (qreal level : levels)
        best = qMax(best, contrast(paper, level));
    return best;
}

// A dark scheme as qt5ct, Breeze Dark and GNOME's dark style give it: light text.
inline QPalette darkPalette()
{
    QPalette palette(QColor(53, 53, 53));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(35, 35, 35));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Link, QColor(42, 130, 218));
    palette.setColor(QPalette::LinkVisited, QColor(160, 112, 208));
    palette.setColor(QPalette::ToolTipBase, QColor(53, 53, 53));
    palette.setColor(QPalette::ToolTipText, Qt::white);
    return palette;
}

// qt5ct's "darker" scheme, the darkest ground of them.
inline QPalette darkerPalette()
{
    QPalette palette(QColor(66, 66, 69), QColor(34, 32, 32));
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Base, QColor(61, 61, 61));
    palette.setColor(QPalette::Text, Qt::white);
    palette.setColor(QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(18, 96, 138));
    palette.setColor(QPalette::Link, QColor(9, 134, 211));
    palette.setColor(QPalette::LinkVisited, QColor(167, 11, 6));
    palette.setColor(QPalette::ToolTipBase, QColor(34, 32, 32));
    palette.setColor(QPalette::ToolTipText, Qt::white);
    return palette;
}

// The schemes to read the window under, light first; the last is chosen
// while the window is already open.
inline void addSchemeRows()
{
    QTest::addColumn<QPalette>("scheme");
    QTest::addColumn<bool>("switchWhileOpen");
    QTest::newRow("light scheme") << QApplication::style()->standardPalette() << false;
    QTest::newRow("dark scheme") << darkPalette() << false;
    QTest::newRow("qt5ct darker") << darkerPalette() << false;
    QTest::newRow("dark scheme chosen while open") << darkPalette() << true;
}
