/*
 * Tests the about dialog's content, its opening and closing through the main window, and how
 * readable it is under different palettes. For the last, the shown dialog is grabbed as a picture,
 * the labels' areas are converted into that picture's device pixels, and contrast is measured from
 * the pixels found there. Each test and data row gets its own main window from init; cleanup
 * destroys it, with any dialogs still open, and puts back the application's palette, which the
 * tests share.
 */
#include "app/startup.h"
#include "contrast.h"
#include "ui/window/aboutdialog.h"
#include "ui/window/mainwindow.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// One format lets == compare pixels alone, and this one keeps the alpha channel that logoContrast
// reads from the logo.
QImage imageOf(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// p_Area of p_Widget, in the device pixels of a grab of p_Top.
QRect inGrab(const QWidget *p_Widget, const QRect &p_Area, const QWidget *p_Top, qreal p_Ratio)
{
    // Moved to p_Top's coordinates first, then scaled, then rounded outwards so that partly
    // covered pixels are kept. At a ratio of 1.5, an area at (10, 5) of 21 x 11 becomes (15, 7.5)
    // of 31.5 x 16.5, and so (15, 7) of 32 x 17.
    const QRectF logical(p_Area.translated(p_Widget->mapTo(p_Top, QPoint())));
    return QRectF(logical.topLeft() * p_Ratio, logical.size() * p_Ratio).toAlignedRect();
}

// The logo's ink, where its drawing is opaque, against the ground that shows
// where it is clear; the lettering, far larger than the gold accent, decides
// both medians.
qreal logoContrast(const QImage &p_Shot, const QImage &p_Logo, const QPoint &p_At)
{
    QVector<qreal> ink;
    QVector<qreal> ground;
    for (int y = 0; y < p_Logo.height(); ++y) {
        for (int x = 0; x < p_Logo.width(); ++x) {
            // Pixels with an alpha from 1 to 254 go into neither list: on screen they are a blend
            // of ink and ground and would blur both. p_Logo must already have the size it is drawn
            // at, as its pixels are matched one to one with those of p_Shot from p_At on.
            const int alpha = qAlpha(p_Logo.pixel(x, y));
            const qreal level = luminance(p_Shot.pixel(p_At + QPoint(x, y)));
            if (alpha == 255)
                ink.append(level);
            else if (alpha == 0)
                ground.append(level);
        }
    }
    return contrast(median(ink), median(ground));
}

} // namespace

class AboutDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void nameAndVersion_data();
    void nameAndVersion();
    void pictures();
    void siteLink();
    void readableOnItsGround_data();
    void readableOnItsGround();
    void eachClickOpensOne();
    void f1OpensOne();
    void closingTheMainWindowEndsTheProgram();

private:
    QList<AboutDialog *> dialogs() const;

    QTemporaryDir m_Empty; // no data files: these tests need no scripture text
    std::unique_ptr<MainWindow> m_Window;
};

void AboutDialogTest::initTestCase()
{
    initResources();
    QVERIFY(m_Empty.isValid());
}

void AboutDialogTest::init()
{
    // Repeated for each test, because nameAndVersion changes the application's version.
    setApplicationIdentity(QStringLiteral("1.0.0.0"));
    m_Window = std::make_unique<MainWindow>(m_Empty.path());
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_Window.get()));
}

void AboutDialogTest::cleanup()
{
    m_Window.reset();
    // The palette belongs to the application and outlives the window. Reset here, it is restored
    // even when a readability check fails and leaves its test early.
    QApplication::setPalette(QApplication::style()->standardPalette());
}

// Finds dialogs whether shown or hidden, so the count drops only when one is deleted.
QList<AboutDialog *> AboutDialogTest::dialogs() const
{
    return m_Window->findChildren<AboutDialog *>(QString(), Qt::FindDirectChildrenOnly);
}

void AboutDialogTest::nameAndVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("versionText");
    QTest::newRow("1.0.0.0") << "1.0.0.0" << "<span style=\" font-size:18pt;\">1.0.0.0</span>";
    QTest::newRow("unreadable version") << "" << "<span style=\" font-size:18pt;\"></span>";
}

void AboutDialogTest::nameAndVersion()
{
    QFETCH(QString, version);
    QFETCH(QString, versionText);
    QCoreApplication::setApplicationVersion(version);
    AboutDialog dialog(m_Window.get());
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("version_label"))->text(), versionText);
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("name_label"))->text(),
             QStringLiteral("<span style=\" font-size:24pt;\">Veridane</span>"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("About..."));
}

// The window icon is the about sign; the big picture is the application's icon.
void AboutDialogTest::pictures()
{
    AboutDialog dialog(m_Window.get());
    const QIcon about(QStringLiteral(":/images/Actions-help-about.ico"));
    QCOMPARE(imageOf(dialog.windowIcon().pixmap(32, 32)), imageOf(about.pixmap(32, 32)));

    const QPixmap icon = dialog.findChild<QLabel *>(QStringLiteral("icon_label"))->pixmap(Qt::ReturnByValue);
    QCOMPARE(icon.size() / icon.devicePixelRatio(), QSize(128, 128));
    QCOMPARE(imageOf(icon), imageOf(QGuiApplication::windowIcon().pixmap(128, 128)));
    // Without this, the comparison above would also pass if both icons were the same picture.
    QVERIFY(imageOf(icon) != imageOf(about.pixmap(128, 128)));

    const QPixmap logo = dialog.findChild<QLabel *>(QStringLiteral("date_label"))->pixmap(Qt::ReturnByValue);
    QCOMPARE(logo.size() / logo.devicePixelRatio(), QSize(322, 40));
}

void AboutDialogTest::siteLink()
{
    AboutDialog dialog(m_Window.get());
    auto *notice = dialog.findChild<QLabel *>(QStringLiteral("label_2"));
    QVERIFY(notice->openExternalLinks());
    QVERIFY(notice->text().contains(QLatin1String("Quenmark")));
    QVERIFY(notice->text().contains(QLatin1String(
        "<a href=\"" VERIDANE_SITE_URL "\"><span style=\" text-decoration: underline; "
        "color:#0000ff;\">" VERIDANE_SITE_HOST "</span></a>")));
}

// The rows must fill the two columns that the test fetches, scheme and switchWhileOpen.
void AboutDialogTest::readableOnItsGround_data()
{
    addSchemeRows();
}

// Measured on what the dialog shows: the texts, the link and the logo
// against the ground behind them.
void AboutDialogTest::readableOnItsGround()
{
    QFETCH(QPalette, scheme);
    QFETCH(bool, switchWhileOpen);
    // The palette comes either before the dialog is built or after it is on screen; the second
    // case fails if colours are picked only at construction.
    if (!switchWhileOpen)
        QApplication::setPalette(scheme);
    AboutDialog dialog(m_Window.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    if (switchWhileOpen)
        QApplication::setPalette(scheme);
    // Grabbed once, after either order, so that all the measurements below look at the same
    // picture.
    const QPixmap grab = dialog.grab();
    const QImage shot = grab.toImage();
    const qreal ratio = grab.devicePixelRatio();

    for (const char *name : {"name_label", "version_label", "label_2"}) {
        auto *label = dialog.findChild<QLabel *>(QLatin1String(name));
        QVERIFY2(label != nullptr && !label->text().isEmpty(), name);
        const qreal textRatio = inkContrast(shot, inGrab(label, label->rect(), &dialog, ratio));
        QVERIFY2(textRatio >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(QLatin1String(name)).arg(textRatio)));
    }

    // The link alone, right of "© Quenmark, ".
    auto *notice = dialog.findChild<QLabel *>(QStringLiteral("label_2"));
    const QFontMetrics metrics = notice->fontMetrics();
    QRect link = notice->contentsRect();
    // setLeft keeps the right edge and setWidth keeps the left one, so the start must be set
    // first. With contents from 0 and a prefix 80 wide, the link starts at 82. This relies on the
    // notice being drawn from the left edge on one line.
    link.setLeft(link.left() + metrics.horizontalAdvance(QStringLiteral("\u00a9 Quenmark, ")) + 2);
    link.setWidth(metrics.horizontalAdvance(QStringLiteral(VERIDANE_SITE_HOST)));
    const qreal linkRatio = inkContrast(shot, inGrab(notice, link, &dialog, ratio));
    QVERIFY2(linkRatio >= 4.5, qPrintable(QStringLiteral("link: %1:1").arg(linkRatio)));

    auto *label = dialog.findChild<QLabel *>(QStringLiteral("date_label"));
    const QPixmap logo = label->pixmap(Qt::ReturnByValue);
    // Works out where in the label the pixmap is drawn, in logical pixels. A logo 322 wide,
    // centred in contents 400 wide, would start at (400 - 322) / 2 = 39.
    const QRect drawn = QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                            logo.size() / logo.devicePixelRatio(), label->contentsRect());
    const QRect where = inGrab(label, drawn, &dialog, ratio);
    // Brought to the size it has in the grab, 644 x 80 at a ratio of 2. The default fast scaling
    // picks existing pixels rather than blending them, so clear and opaque ones stay so.
    const QImage logoImage = imageOf(logo).scaled(where.size());
    const qreal logoRatio = logoContrast(shot, logoImage, where.topLeft());
    QVERIFY2(logoRatio >= 3, qPrintable(QStringLiteral("logo: %1:1").arg(logoRatio)));
}

void AboutDialogTest::eachClickOpensOne()
{
    auto *help = m_Window->findChild<QToolButton *>(QStringLiteral("help_button"));
    for (int i = 0; i < 3; ++i)
        help->click();
    const QList<AboutDialog *> open = dialogs();
    QCOMPARE(open.size(), 3);
    for (AboutDialog *dialog : open) {
        QVERIFY(dialog->isVisible());
        QVERIFY(!dialog->isModal());
    }
    QCOMPARE(QApplication::activeModalWidget(), nullptr);

    // Watches for the deletion, which may come only after some events. The list still holds the
    // old address at index 1, which must not be used after that.
    QPointer<AboutDialog> closed = open.at(1);
    closed->findChild<QPushButton *>(QStringLiteral("close_button"))->click();
    QTRY_VERIFY(closed.isNull());
    QCOMPARE(dialogs().size(), 2);
    QVERIFY(open.at(0)->isVisible() && open.at(2)->isVisible());

    // The main window still takes input while the others stay open.
    help->click();
    QCOMPARE(dialogs().size(), 3);
}

// A shortcut animates the button, so the click arrives a moment later.
void AboutDialogTest::f1OpensOne()
{
    QTest::keyClick(m_Window.get(), Qt::Key_F1);
    QTRY_COMPARE(dialogs().size(), 1);
    // The new dialog took the focus; F1 belongs to the main window.
    m_Window->activateWindow();
    // The second key press waits for this, since the shortcut does not act while the dialog is the
    // active window.
    QTRY_COMPARE(QApplication::activeWindow(), m_Window.get());
    QTest::keyClick(m_Window.get(), Qt::Key_F1);
    QTRY_COMPARE(dialogs().size(), 2);
}

void AboutDialogTest::closingTheMainWindowEndsTheProgram()
{
    auto *help = m_Window->findChild<QToolButton *>(QStringLiteral("help_button"));
    help->click();
    help->click();
    int openWhenClosing = 0;
    // Queued before exec and run inside it. Counting comes before the click, so that the final
    // check shows both dialogs were open when the window closed.
    QTimer::singleShot(0, m_Window.get(), [&] {
        for (AboutDialog *dialog : dialogs())
            openWhenClosing += dialog->isVisible() ? 1 : 0;
        m_Window->findChild<QToolButton *>(QStringLiteral("close_button"))->click();
    });
    // Ends a loop that closing the window left running; its code 99 then fails the comparison with
    // 0.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(99); });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(openWhenClosing, 2);
}

QTEST_MAIN(AboutDialogTest)
#include "tst_aboutdialog.moc"
