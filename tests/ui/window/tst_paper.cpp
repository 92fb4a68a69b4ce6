#include "app/startup.h"
#include "data/library.h"
#include "contrast.h"
#include "ui/pages/versepage.h"
#include "ui/window/mainwindow.h"
#include "ui/window/paper.h"

#include <QApplication>
#include <QCheckBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QResource>
#include <QStyle>
#include <QStyleOptionButton>
#include <QtMath>
#include <QtTest>

#include <memory>

class PaperTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void bookPictureFile_data();
    void bookPictureFile();
    void bookPictureAtFullScale_data();
    void bookPictureAtFullScale();
    void unpackedBookUsedInPlace();
    void bookPictureScaled_data();
    void bookPictureScaled();
    void bookDrawnWhileShowing_data();
    void bookDrawnWhileShowing();
    void isBookPicture_data();
    void isBookPicture();
    void inkOnPaper_data();
    void inkOnPaper();
    void marksLegible_data();
    void marksLegible();
};

void PaperTest::initTestCase()
{
    initResources();
    setApplicationIdentity(QStringLiteral("1.0.0.0"));
}

void PaperTest::cleanup()
{
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void PaperTest::bookPictureFile_data()
{
    QTest::addColumn<int>("deviceWidth");
    QTest::addColumn<int>("drawingWidth");

    // 100% reads the small drawing, as before, and never the big one.
    QTest::newRow("100%") << 732 << 1024;
    QTest::newRow("as wide as the small drawing") << 1024 << 1024;
    QTest::newRow("one pixel wider") << 1025 << 2048;
    QTest::newRow("125%") << 915 << 1024;
    QTest::newRow("150%") << 1098 << 2048;
    QTest::newRow("200%") << 1464 << 2048;
}

// The drawing scaled down to the window is never narrower than the window.
void PaperTest::bookPictureFile()
{
    QFETCH(int, deviceWidth);
    QFETCH(int, drawingWidth);
    QImageReader drawing(::bookPictureFile(deviceWidth));
    QCOMPARE(drawing.size().width(), drawingWidth);
    QVERIFY(drawing.size().width() >= deviceWidth);
    QCOMPARE(drawing.size().height() * 1024, 728 * drawing.size().width());
}

void PaperTest::bookPictureAtFullScale_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("the form's width") << 732;
    QTest::newRow("wider") << 1000;
    QTest::newRow("as wide as the drawing") << 1024;
    QTest::newRow("narrower") << 300;
}

// At 100% the window shows the very pixels it showed before it could scale.
void PaperTest::bookPictureAtFullScale()
{
    QFETCH(int, width);
    // Before, the 1x drawing was scaled to the width with the height rounded
    // up, as Qt 5's scaledToWidth rounds it (Qt 6's rounds to nearest).
    const QPixmap drawing(QStringLiteral("://images/the_book.png"));
    const QPixmap before = drawing.scaled(width, qCeil(qreal(width) * drawing.height() / drawing.width()),
                                          Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QPixmap now = bookPicture(width, 1.0);
    QCOMPARE(now.devicePixelRatio(), 1.0);
    QCOMPARE(now.size(), before.size());
    QVERIFY(now.toImage() == before.toImage());
}

// The 100% drawing is shown from the pixels compiled into the program, with
// no copy of them in memory, and those pixels are the PNG's.
void PaperTest::unpackedBookUsedInPlace()
{
    const QResource unpacked(QStringLiteral(":/images/the_book.argb32"));
    QVERIFY(unpacked.isValid());
    const QImage shown = bookPicture(1024, 1.0).toImage();
    QCOMPARE(static_cast<const void *>(shown.constBits()), static_cast<const void *>(unpacked.data()));
    const QImage drawing = QImage(QStringLiteral("://images/the_book.png"))
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown.format(), drawing.format());
    QVERIFY(shown == drawing);
}

void PaperTest::bookPictureScaled_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("deviceSize");

    QTest::newRow("125%") << 732 << 1.25 << QSize(915, 652);
    QTest::newRow("150%") << 732 << 1.5 << QSize(1098, 782);
    QTest::newRow("200%") << 732 << 2.0 << QSize(1464, 1042);
    QTest::newRow("200%, narrower") << 300 << 2.0 << QSize(600, 428);
}

// The same book in logical pixels, filled with the screen's device pixels.
void PaperTest::bookPictureScaled()
{
    QFETCH(int, width);
    QFETCH(qreal, ratio);
    QFETCH(QSize, deviceSize);
    const QPixmap picture = bookPicture(width, ratio);
    QCOMPARE(picture.size(), deviceSize);
    QCOMPARE(picture.devicePixelRatio(), ratio);
    QVERIFY(picture.height() / ratio >= bookPicture(width, 1.0).height());
}

void PaperTest::bookDrawnWhileShowing_data()
{
    QTest::addColumn<int>("widen"); // pixels added to the width first
    QTest::addColumn<bool>("shown"); // else only grabbed

    QTest::newRow("as laid out") << 0 << true;
    QTest::newRow("resized before showing") << 100 << true;
    QTest::newRow("grabbed, never shown") << 0 << false;
}

// The book drawn while the books are made is the one the first frame shows,
// unless the window has changed size meanwhile; exposing it draws nothing more.
void PaperTest::bookDrawnWhileShowing()
{
    QFETCH(int, widen);
    QFETCH(bool, shown);
    Library library;
    library.readSoon(0);
    MainWindow window(library, 0);
    auto *book = window.findChild<QLabel *>(QStringLiteral("backgroung_label"));
    if (widen != 0)
        window.resize(window.width() + widen, window.height());
    if (shown)
        window.show();
    else
        window.grab();
    const QPixmap drawn = book->pixmap(Qt::ReturnByValue);
    QVERIFY(::isBookPicture(drawn, window.width(), window.devicePixelRatioF()));
    QVERIFY(drawn.toImage() == bookPicture(window.width(), window.devicePixelRatioF()).toImage());
    QCOMPARE(book->geometry(), window.rect());
    if (!shown)
        return;
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(book->pixmap(Qt::ReturnByValue).cacheKey(), drawn.cacheKey());
}

void PaperTest::isBookPicture_data()
{
    QTest::addColumn<int>("drawnWidth"); // 0: nothing drawn
    QTest::addColumn<qreal>("drawnRatio");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<bool>("fits");

    QTest::newRow("as drawn") << 732 << 1.0 << 1.0 << true;
    QTest::newRow("as drawn, 150%") << 732 << 1.5 << 1.5 << true;
    QTest::newRow("one pixel narrower") << 731 << 1.0 << 1.0 << false;
    QTest::newRow("another ratio") << 732 << 1.0 << 1.25 << false;
    // 488 at 150% has the device size of 732 at 100%.
    QTest::newRow("same device size, another ratio") << 488 << 1.5 << 1.0 << false;
    QTest::newRow("nothing drawn") << 0 << 1.0 << 1.0 << false;
}

// The window draws the book again only when what it shows does not fit its
// width of 732 at the screen's ratio.
void PaperTest::isBookPicture()
{
    QFETCH(int, drawnWidth);
    QFETCH(qreal, drawnRatio);
    QFETCH(qreal, ratio);
    QFETCH(bool, fits);
    const QPixmap shown = drawnWidth > 0 ? bookPicture(drawnWidth, drawnRatio) : QPixmap();
    QCOMPARE(::isBookPicture(shown, 732, ratio), fits);
}

void PaperTest::inkOnPaper_data()
{
    addSchemeRows();
}

// Measured on what the window shows: each text against the paper behind it.
void PaperTest::inkOnPaper()
{
    QFETCH(QPalette, scheme);
    QFETCH(bool, switchWhileOpen);
    if (!switchWhileOpen)
        QApplication::setPalette(scheme);
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (switchWhileOpen)
        QApplication::setPalette(scheme);
    // A search's count line, and the boxes beside the search.
    window.findChild<QLineEdit *>(QStringLiteral("search_edit"))->setText(QStringLiteral("e"));
    QTRY_VERIFY(!window.findChild<QLabel *>(QStringLiteral("count_label"))->text().isEmpty());
    const QImage shot = window.grab().toImage();

    for (const char *name : {"name_edit", "text_label", "title_label", "label", "label_2", "label_4",
                             "text_caption", "verse_view_button", "chapter_view_button", "count_label",
                             "exact_box", "words_box"}) {
        auto *label = window.findChild<QWidget *>(QLatin1String(name));
        QVERIFY2(label != nullptr && !label->property("text").toString().isEmpty(), name);
        // A build of one text has no chooser to caption.
        if (label->objectName() == QLatin1String("text_caption") && compiledInTexts().size() == 1)
            continue;
        QRect area = label->visibleRegion().boundingRect();
        // A box's caption alone: its box stands out from the paper whatever the ink.
        if (auto *box = qobject_cast<QCheckBox *>(label)) {
            QStyleOptionButton option;
            option.initFrom(box);
            area &= box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        }
        area.translate(label->mapTo(&window, QPoint()));
        const qreal ratio = inkContrast(shot, area);
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(QLatin1String(name)).arg(ratio)));
    }

    // The link alone, right of the "©".
    auto *notice = window.findChild<QLabel *>(QStringLiteral("label_4"));
    QRect link = notice->rect().translated(notice->mapTo(&window, QPoint()));
    link.setLeft(link.left() + notice->fontMetrics().horizontalAdvance(QStringLiteral("\u00a9 ")) + 2);
    const qreal ratio = inkContrast(shot, link);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("link: %1:1").arg(ratio)));
}

void PaperTest::marksLegible_data()
{
    addSchemeRows();
}

// A match marked as the page and the hits' tool tips mark it, on a label in
// the scheme's own colours, light text on a dark ground where it is dark:
// the ink on the marker's yellow, inside the mark.
void PaperTest::marksLegible()
{
    QFETCH(QPalette, scheme);
    QLabel label;
    QPalette palette = scheme;
    palette.setColor(QPalette::Window, scheme.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, scheme.color(QPalette::ToolTipText));
    label.setPalette(palette);
    label.setAutoFillBackground(true);
    label.setMargin(0);
    const QString text = QStringLiteral("WWWWWWWWWWWWWWWW");
    label.setText(markedVerse(text, SearchPattern(text, {})));
    label.adjustSize();
    const QImage shot = label.grab().toImage();
    const int width = label.fontMetrics().horizontalAdvance(text);
    const QRect mark(2, 2, width - 4, label.fontMetrics().height() - 4);
    const qreal ratio = inkContrast(shot, mark);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1:1").arg(ratio)));
}

QTEST_MAIN(PaperTest)
#include "tst_paper.moc"
