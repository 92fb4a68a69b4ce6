#include "ui/window/paper.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QList>
#include <QMargins>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QRegion>
#include <QResource>
#include <QScreen>
#include <QThreadPool>
#include <QtMath>

#include <memory>
#include <utility>

namespace {

// The dark ink the pages' texts are printed in.
const QColor ink(Qt::black);

// The 100% drawing; the @2x one has the same shape.
const int bookWidth = 1024;
const int bookHeight = 728;

QSize deviceSize(const QSize &p_Size, qreal p_Ratio)
{
    return QSize(qCeil(p_Size.width() * p_Ratio), qCeil(p_Size.height() * p_Ratio));
}

bool announcesNewRatio(QEvent::Type p_Type)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (p_Type == QEvent::DevicePixelRatioChange)
        return true;
#endif
    // Sent to every widget of a window that has moved to another screen.
    return p_Type == QEvent::ScreenChangeInternal;
}

// Keeps the book picture drawn at its window's device pixel ratio.
class BookRedrawer : public QObject
{
public:
    explicit BookRedrawer(QLabel *p_Book)
        : QObject(p_Book)
        , m_Book(p_Book)
    {
        p_Book->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_Book && announcesNewRatio(event->type()))
            redraw();
        return QObject::eventFilter(watched, event);
    }

private:
    void redraw()
    {
        const qreal ratio = m_Book->devicePixelRatioF();
        const QPixmap shown = m_Book->pixmap(Qt::ReturnByValue);
        // Nothing shown yet: the first resize or show puts it in place.
        if (shown.isNull() || shown.devicePixelRatio() == ratio)
            return;
        m_Book->setPixmap(bookPicture(m_Book->width(), ratio));
    }

    QLabel *m_Book;
};

// A ring of ink around the control of its window that has the focus, as wide
// in logical pixels on every screen. It lies over the whole window, so that
// no widget holding the control clips it, and lets the mouse through.
class FocusRing : public QWidget
{
public:
    explicit FocusRing(QWidget *p_Window)
        : QWidget(p_Window)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
        // A dialog or a popup with the focus takes the ring away.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *p_Now) {
            ring(p_Now != nullptr && p_Now != window() && p_Now->window() == window() ? p_Now : nullptr);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide)
            follow();
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect inside = rect().marginsRemoved(margins());
        painter.setClipRegion(QRegion(rect()).subtracted(QRegion(inside)));
        painter.fillRect(rect(), ink);
    }

private:
    static constexpr int ringWidth = 2;

    static QMargins margins() { return QMargins(ringWidth, ringWidth, ringWidth, ringWidth); }

    // The control moves with every widget that holds it; a layout moves
    // those without moving the control within them.
    void ring(QWidget *p_Control)
    {
        for (const QPointer<QWidget> &watched : std::as_const(m_Watched)) {
            if (watched != nullptr)
                watched->removeEventFilter(this);
        }
        m_Watched.clear();
        m_Ringed = p_Control;
        for (QWidget *holder = p_Control; holder != nullptr && holder != parentWidget();
             holder = holder->parentWidget()) {
            holder->installEventFilter(this);
            m_Watched.append(holder);
        }
        follow();
    }

    void follow()
    {
        if (m_Ringed == nullptr || !m_Ringed->isVisible()) {
            hide();
            return;
        }
        const QRect control(m_Ringed->mapTo(parentWidget(), QPoint(0, 0)), m_Ringed->size());
        setGeometry(control.marginsAdded(margins()));
        raise();
        show();
    }

    QPointer<QWidget> m_Ringed;
    QList<QPointer<QWidget>> m_Watched;
};

// The light scheme that the book was drawn for, on the lightest paper of the
// picture; from it come black text, a white base and the shades of frames
// and bevels.
QPalette paperPalette()
{
    QPalette palette(QColor(253, 249, 237));
    palette.setColor(QPalette::Link, Qt::blue);
    palette.setColor(QPalette::LinkVisited, Qt::magenta);
    return palette;
}

// The 100% drawing as the pixels a window paints, unpacked at build time and
// used where they lie; null if they are missing or of another size.
QImage unpackedBook()
{
    const QResource unpacked(QStringLiteral(":/images/the_book.argb32"));
    const auto *pixels = reinterpret_cast<const uchar *>(unpacked.data());
    if (pixels == nullptr || unpacked.compressionAlgorithm() != QResource::NoCompression
        || unpacked.size() != qint64(bookWidth) * bookHeight * 4)
        return QImage();
    const QImage book(pixels, bookWidth, bookHeight, QImage::Format_ARGB32_Premultiplied);
    // Pixels must be aligned as whole words, which a resource's bytes need not be.
    return quintptr(pixels) % alignof(quint32) == 0 ? book : book.copy();
}

// The drawing that p_File holds, as a window paints it; the 100% one
// without decoding it.
QImage bookDrawing(const QString &p_File)
{
    if (p_File == bookPictureFile(bookWidth)) {
        const QImage unpacked = unpackedBook();
        if (!unpacked.isNull())
            return unpacked;
    }
    return QImage(p_File).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QString bookPictureFile(int p_DeviceWidth)
{
    if (p_DeviceWidth <= bookWidth)
        return QStringLiteral("://images/the_book.png");
    return QStringLiteral("://images/the_book@2x.png");
}

// The picture keeps its 100% size in logical pixels, whole pixels rounded up
// as QPixmap::scaledToWidth does, and fills it with device pixels.
static QSize bookDeviceSize(int p_Width, qreal p_Ratio)
{
    const int height = qCeil(qreal(p_Width) * bookHeight / bookWidth);
    return deviceSize(QSize(p_Width, height), p_Ratio);
}

bool isBookPicture(const QPixmap &p_Shown, int p_Width, qreal p_Ratio)
{
    return !p_Shown.isNull() && p_Shown.devicePixelRatio() == p_Ratio
           && p_Shown.size() == bookDeviceSize(p_Width, p_Ratio);
}

QImage bookImage(int p_Width, qreal p_Ratio)
{
    const QSize device = bookDeviceSize(p_Width, p_Ratio);
    const QImage drawing = bookDrawing(bookPictureFile(device.width()));
    QImage scaled = drawing.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(p_Ratio);
    return scaled;
}

QPixmap bookPicture(int p_Width, qreal p_Ratio)
{
    return QPixmap::fromImage(bookImage(p_Width, p_Ratio));
}

std::future<QImage> bookImageSoon(int p_Width, qreal p_Ratio)
{
    auto drawing = std::make_shared<std::packaged_task<QImage()>>(
        [p_Width, p_Ratio] { return bookImage(p_Width, p_Ratio); });
    std::future<QImage> image = drawing->get_future();
    QThreadPool::globalInstance()->start([drawing] { (*drawing)(); });
    return image;
}

void redrawBookOnRatioChange(QLabel *p_Book)
{
    new BookRedrawer(p_Book);
}

QPixmap iconPixmap(const QIcon &p_Icon, const QSize &p_Size, qreal p_Ratio)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 hands out the 1x drawing for a fractional ratio, to be enlarged on
    // screen. The next whole ratio finds the @2x files' drawings: one of the
    // exact device size where there is one (the ribbons' 150% drawing), else
    // the one for that whole ratio, scaled down.
    const int whole = qCeil(p_Ratio);
    const QSize device = deviceSize(p_Size, p_Ratio);
    QPixmap pixmap = p_Icon.pixmap(device / whole, whole);
    if (pixmap.size() != device)
        pixmap = p_Icon.pixmap(p_Size, whole).scaled(device, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    pixmap.setDevicePixelRatio(p_Ratio);
    return pixmap;
#else
    // With high-DPI pixmaps on, Qt 5 draws for the application's ratio.
    Q_UNUSED(p_Ratio)
    return p_Icon.pixmap(p_Size);
#endif
}

void drawIconsForScreens(std::initializer_list<QAbstractButton *> p_Buttons)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // Where Qt 6 would enlarge a smaller drawing, the icon gets one of its own.
    for (QAbstractButton *button : p_Buttons) {
        const QSize size = button->iconSize();
        QIcon icon = button->icon();
        for (const QScreen *screen : QGuiApplication::screens()) {
            const qreal ratio = screen->devicePixelRatio();
            if (icon.pixmap(size, ratio).size() != deviceSize(size, ratio))
                icon.addPixmap(iconPixmap(button->icon(), size, ratio));
        }
        button->setIcon(icon);
    }
#else
    // Qt 5 asks an icon for device pixels and scales a larger drawing down.
    Q_UNUSED(p_Buttons)
#endif
}

void printOnPaper(QWidget *p_Text)
{
    // The style sheet's first polish puts back the palette it finds on the
    // widget, so polish before, not after, the ink is set.
    p_Text->ensurePolished();
    // The light scheme's colours, which the pages were drawn for. A check
    // box keeps its scheme's text colour, which draws its mark in its box.
    QPalette palette = p_Text->palette();
    palette.setColor(QPalette::WindowText, ink);
    if (qobject_cast<QLabel *>(p_Text) != nullptr)
        palette.setColor(QPalette::Text, ink);
    palette.setColor(QPalette::Link, Qt::blue);
    palette.setColor(QPalette::LinkVisited, Qt::magenta);
    p_Text->setPalette(palette);
}

void printOnPaper(std::initializer_list<QWidget *> p_Texts)
{
    for (QWidget *text : p_Texts)
        printOnPaper(text);
}

void layOnPaper(QWidget *p_Widget)
{
    // A style sheet (the main window's reaches its dialogs) fixes each
    // widget's palette as it finds it at the first polish, so nothing in
    // p_Widget would inherit its colours: polish, then colour every widget.
    p_Widget->ensurePolished();
    const QPalette paper = paperPalette();
    p_Widget->setPalette(paper);
    for (QWidget *child : p_Widget->findChildren<QWidget *>())
        child->setPalette(paper);
}

void ringFocusInInk(QWidget *p_Window)
{
    new FocusRing(p_Window);
}
