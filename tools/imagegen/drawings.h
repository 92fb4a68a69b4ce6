#ifndef VERIDANE_IMAGEGEN_DRAWINGS_H
#define VERIDANE_IMAGEGEN_DRAWINGS_H

#include <QColor>
#include <QImage>

// Every icon is one vector drawing rendered at the size asked for.

enum class RibbonSymbol { Bar, Cross, Question };
QImage ribbonIcon(int size, const QColor &colour, RibbonSymbol symbol);

enum class ArrowDirection { Left, Right };
QImage arrowIcon(int size, ArrowDirection direction);

QImage appIcon(int size);
QImage aboutIcon(int size);

// scale 2 draws the same picture at twice the pixels, for 2x screens.
QImage bookPicture(int scale = 1);
QImage logoPicture(int scale = 1);

#endif
