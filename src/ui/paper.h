#pragma once

#include <QString>

class QIcon;
class QLabel;
class QPixmap;
class QSize;

// The open book that fills the window: the picture at p_Width logical pixels
// for a screen of device pixel ratio p_Ratio, at full device resolution.
QPixmap bookPicture(int p_Width, qreal p_Ratio);

// The drawing of the book that is scaled down to p_DeviceWidth pixels: the
// smallest one at least that wide, so the picture is never enlarged.
QString bookPictureFile(int p_DeviceWidth);

// p_Icon drawn p_Size logical pixels large for a screen of ratio p_Ratio, as
// the styles draw icons.
QPixmap iconPixmap(const QIcon &p_Icon, const QSize &p_Size, qreal p_Ratio);

// Texts lying on the pages are printed in the book's own dark ink whatever the
// colour scheme: a dark scheme's light text would vanish on the paper.
void printOnPaper(QLabel *p_Label);
