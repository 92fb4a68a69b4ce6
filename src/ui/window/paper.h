#pragma once

#include <QString>

#include <future>
#include <initializer_list>

class QAbstractButton;
class QIcon;
class QImage;
class QLabel;
class QPixmap;
class QSize;
class QWidget;

// The open book that fills the window: the picture at p_Width logical pixels
// for a screen of device pixel ratio p_Ratio, at full device resolution.
QPixmap bookPicture(int p_Width, qreal p_Ratio);
// The same as an image, which may be drawn on any thread.
QImage bookImage(int p_Width, qreal p_Ratio);
// bookImage drawn on a pooled thread, where its scaling runs as one task
// instead of being split over the pool.
std::future<QImage> bookImageSoon(int p_Width, qreal p_Ratio);

// Whether p_Shown is what bookPicture(p_Width, p_Ratio) gives: of its size
// and ratio.
bool isBookPicture(const QPixmap &p_Shown, int p_Width, qreal p_Ratio);

// The drawing of the book that is scaled down to p_DeviceWidth pixels: the
// smallest one at least that wide, so the picture is never enlarged.
QString bookPictureFile(int p_DeviceWidth);

// p_Icon drawn p_Size logical pixels large for a screen of ratio p_Ratio, as
// the styles draw icons.
QPixmap iconPixmap(const QIcon &p_Icon, const QSize &p_Size, qreal p_Ratio);

// Gives each button's icon a drawing at the exact device size of its icon size
// on every screen, so that no scale enlarges a smaller drawing.
void drawIconsForScreens(std::initializer_list<QAbstractButton *> p_Buttons);

// Redraws p_Book, the book picture that fills its window, whenever the
// window's device pixel ratio changes: a move to a screen of another scale
// keeps the window's logical size and so brings no resize.
void redrawBookOnRatioChange(QLabel *p_Book);

// Texts lying on the pages (labels, check boxes' captions) are printed in the
// book's own dark ink whatever the colour scheme: a dark scheme's light text
// would vanish on the paper.
void printOnPaper(QWidget *p_Text);
void printOnPaper(std::initializer_list<QWidget *> p_Texts);

// p_Widget and everything in it drawn in the light scheme the book was drawn
// for, on its paper, whatever the desktop's scheme: a blue link and a logo in
// dark ink need a light ground.
void layOnPaper(QWidget *p_Widget);

// Rings the control of p_Window that has the focus in the book's ink, just
// outside it: the flat buttons lying on the paper show no focus of their own
// and the lists hardly any, and a mark inside the buttons would crowd the
// ribbons' drawings and the view buttons' captions, which fill them.
void ringFocusInInk(QWidget *p_Window);
