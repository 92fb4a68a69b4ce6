// Runs on a real X server whose dpi and Xft.dpi are VERIDANE_TEST_DPI (see
// test_hidpi.sh): the window must be the same book, drawn at the screen's scale.
#include "app/scaling.h"
#include "app/startup.h"
#include "ui/window/aboutdialog.h"
#include "ui/window/mainwindow.h"
#include "ui/window/paper.h"
#include "fitting.h"
#include "shippedwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>
#include <QtMath>
#include <QtTest>

#include <memory>

namespace {

QSize deviceSize(const QSize &logical, qreal ratio)
{
    return QSize(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio));
}

QImage premultiplied(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Every drawing in an image file and in its @2x file.
QList<QImage> drawingsOf(const QString &file)
{
    const int dot = file.lastIndexOf(QLatin1Char('.'));
    QList<QImage> drawings;
    for (const QString &name : {file, file.left(dot) + QLatin1String("@2x") + file.mid(dot)}) {
        QImageReader reader(name);
        do {
            const QImage drawing = reader.read();
            if (!drawing.isNull())
                drawings.append(premultiplied(drawing));
        } while (reader.jumpToNextImage());
    }
    return drawings;
}

QScreen *otherScreen(const QScreen *screen)
{
    for (QScreen *other : QGuiApplication::screens())
        if (other != screen)
            return other;
    return nullptr;
}

} // namespace

class HiDpiTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void devicePixelRatio();
    void bookListRows();
    void bookPicture();
    void pictures_data();
    void pictures();
    void bookPictureOnAnotherScreen();

private:
    int m_Dpi = 0;
    qreal m_Ratio = 1;
    std::unique_ptr<MainWindow> m_Window;
    AboutDialog *m_About = nullptr;
};

void HiDpiTest::initTestCase()
{
    m_Dpi = qEnvironmentVariableIntValue("VERIDANE_TEST_DPI");
    if (m_Dpi <= 0 || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server set up by test_hidpi.sh (VERIDANE_TEST_DPI, platform xcb)");
    m_Ratio = m_Dpi / 96.0;
    initResources();
    setApplicationIdentity(QStringLiteral("1.0.0.0"));
    m_Window = shippedWindow();
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    m_About = new AboutDialog(m_Window.get());
    m_About->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_About));
}

void HiDpiTest::cleanupTestCase()
{
    m_Window.reset();
}

void HiDpiTest::devicePixelRatio()
{
    QCOMPARE(m_Window->windowHandle()->screen()->devicePixelRatio(), m_Ratio);
    QCOMPARE(m_Window->devicePixelRatioF(), m_Ratio);
    QCOMPARE(m_About->devicePixelRatioF(), m_Ratio);
    QCOMPARE(m_Window->size(), QSize(732, 521));
}

// The 96 dpi run records its rows; the scaled runs must show as many.
void HiDpiTest::bookListRows()
{
    auto *books = m_Window->findChild<QListWidget *>(QStringLiteral("book_box"));
    QVERIFY(books->count() > 0);
    QVERIFY(!books->horizontalScrollBar()->isVisible());
    const int rows = wholeRows(books);
    QVERIFY(rows > 0);

    QFile record(qEnvironmentVariable("VERIDANE_ROWS_FILE"));
    if (m_Dpi == 96) {
        QVERIFY2(record.open(QIODevice::WriteOnly), "VERIDANE_ROWS_FILE");
        record.write(QByteArray::number(rows));
        return;
    }
    QVERIFY2(record.open(QIODevice::ReadOnly), "the 96 dpi run records its rows in VERIDANE_ROWS_FILE");
    bool ok = false;
    const int rowsAt96 = record.readAll().toInt(&ok);
    QVERIFY(ok);
    QVERIFY2(rows >= rowsAt96, qPrintable(QStringLiteral("%1 rows, %2 at 96 dpi").arg(rows).arg(rowsAt96)));
}

// As many pixels as the window has device pixels, drawn one to one.
void HiDpiTest::bookPicture()
{
    const QPixmap book = m_Window->findChild<QLabel *>(QStringLiteral("backgroung_label"))
                             ->pixmap(Qt::ReturnByValue);
    const QSize window = deviceSize(m_Window->size(), m_Ratio);
    QVERIFY2(book.width() >= window.width() && book.height() >= window.height(),
             qPrintable(QStringLiteral("%1x%2 for %3x%4").arg(book.width()).arg(book.height())
                            .arg(window.width()).arg(window.height())));
    QCOMPARE(book.devicePixelRatio(), m_Ratio);
}

void HiDpiTest::pictures_data()
{
    QTest::addColumn<QSize>("logical");
    QTest::addColumn<QString>("file");
    QTest::newRow("help_button") << QSize(32, 32) << ":/images/help.ico";
    QTest::newRow("minimize_button") << QSize(32, 32) << ":/images/minimize.ico";
    QTest::newRow("close_button") << QSize(32, 32) << ":/images/exit.ico";
    QTest::newRow("prev_button") << QSize(16, 16) << ":/images/Actions-arrow-left.ico";
    QTest::newRow("next_button") << QSize(16, 16) << ":/images/Actions-arrow-right.ico";
    QTest::newRow("icon_label") << QSize(128, 128) << ":/images/main_icon.ico";
    QTest::newRow("date_label") << QSize(322, 40) << ":/images/logo.png";
}

// An icon whose pixmap has fewer pixels than asked for would be enlarged on
// screen; where the files hold a drawing of the very size, it is that one.
void HiDpiTest::pictures()
{
    QFETCH(QSize, logical);
    QFETCH(QString, file);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QPixmap shown;
    if (auto *button = m_Window->findChild<QAbstractButton *>(name)) {
        QCOMPARE(button->iconSize(), logical);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
        shown = button->icon().pixmap(logical, m_Ratio); // as the style draws it
#else
        shown = button->icon().pixmap(logical); // at the application's ratio, as the style draws it
#endif
    } else {
        auto *label = m_About->findChild<QLabel *>(name);
        QVERIFY(label != nullptr);
        shown = label->pixmap(Qt::ReturnByValue);
    }
    QCOMPARE(shown.size(), deviceSize(logical, m_Ratio));
    const QList<QImage> drawings = drawingsOf(file);
    QVERIFY(!drawings.isEmpty());
    for (const QImage &drawing : drawings) {
        if (drawing.size() == shown.size())
            QVERIFY(premultiplied(shown.toImage()) == drawing);
    }
}

// A window moved to a screen of another scale keeps its logical size, so no
// resize tells it to draw the book anew. The scaled runs have a second X
// screen, which a window reaches by being made anew there, as setScreen does.
void HiDpiTest::bookPictureOnAnotherScreen()
{
    QWindow *window = m_Window->windowHandle();
    QScreen *home = window->screen();
    QScreen *other = otherScreen(home);
    if (other == nullptr)
        QSKIP("needs a second screen (test_hidpi.sh gives the scaled runs one)");
    QVERIFY(other->devicePixelRatio() != home->devicePixelRatio());

    auto *book = m_Window->findChild<QLabel *>(QStringLiteral("backgroung_label"));
    for (QScreen *screen : {other, home}) {
        const qreal ratio = screen->devicePixelRatio();
        window->setScreen(screen);
        QTRY_COMPARE(m_Window->devicePixelRatioF(), ratio);
        QTRY_COMPARE(book->pixmap(Qt::ReturnByValue).devicePixelRatio(), ratio);
        QCOMPARE(book->pixmap(Qt::ReturnByValue).size(), ::bookPicture(m_Window->width(), ratio).size());
    }
}

int main(int argc, char *argv[])
{
    enableHighDpiScaling();
    QApplication app(argc, argv);
    HiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
