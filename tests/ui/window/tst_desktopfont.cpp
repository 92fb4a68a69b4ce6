// Runs on a real X server whose dpi is VERIDANE_TEST_DPI, under a desktop whose
// font is VERIDANE_TEST_FONT_POINTS large (see test_desktopfont.sh): the window
// must grow with the font as it grows with the dpi, so that nothing in it is cut.
#include "app/scaling.h"
#include "app/startup.h"
#include "data/library.h"
#include "data/scripture.h"
#include "ui/window/aboutdialog.h"
#include "ui/window/mainwindow.h"
#include "fitting.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// The application's font as the desktop gave it, before the window scaled.
qreal desktopPoints = 0;

qreal askedPoints()
{
    return qEnvironmentVariable("VERIDANE_TEST_FONT_POINTS").toDouble();
}

} // namespace

class DesktopFontTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void scale();
    void window_data();
    void window();
    void aboutDialog();

private:
    template<class T> T *child(const char *name) const
    {
        return m_Window->findChild<T *>(QLatin1String(name));
    }
    void openWidestBook();
    void checkFits();

    int m_Dpi = 0;
    std::unique_ptr<MainWindow> m_Window;
};

void DesktopFontTest::initTestCase()
{
    m_Dpi = qEnvironmentVariableIntValue("VERIDANE_TEST_DPI");
    if (m_Dpi <= 0 || askedPoints() <= 0 || QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server and a desktop font set up by test_desktopfont.sh");
    m_Window = std::make_unique<MainWindow>();
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
}

void DesktopFontTest::cleanupTestCase()
{
    m_Window.reset();
}

// Drawn as a desktop of the font's ratio more dpi would draw it, with the
// text as large as the desktop asked.
void DesktopFontTest::scale()
{
    QCOMPARE(desktopPoints, askedPoints());
    const qreal fontRatio = std::max(qreal(1), askedPoints() / plainFontPointSize);
    const qreal screenRatio = m_Dpi / 96.0;
    // The toolkit keeps its factor in single precision.
    const qreal ratio = m_Window->devicePixelRatioF();
    QVERIFY2(qAbs(ratio - screenRatio * fontRatio) < 1e-4, qPrintable(QString::number(ratio)));
    QCOMPARE(m_Window->size(), MainWindow::bookSize);
    const qreal shownPoints = QFontInfo(child<QListWidget>("book_box")->font()).pointSizeF() * fontRatio;
    QVERIFY2(qAbs(shownPoints - askedPoints()) < 0.1, qPrintable(QString::number(shownPoints)));
}

void DesktopFontTest::window_data()
{
    QTest::addColumn<int>("text");
    const auto texts = compiledInTexts();
    for (int index = 0; index < texts.size(); ++index)
        QTest::newRow(qPrintable(texts[index].title)) << index;
}

// The longest name of a book, its last chapter open, its verses as hits.
void DesktopFontTest::window()
{
    QFETCH(int, text);
    m_Window->showText(text);
    openWidestBook();
    if (QTest::currentTestFailed())
        return;
    checkFits();
    if (QTest::currentTestFailed())
        return;
    auto *books = child<QListWidget>("book_box");
    QVERIFY2(wholeRows(books) >= 10, qPrintable(QString::number(wholeRows(books))));
}

void DesktopFontTest::openWidestBook()
{
    auto *books = child<QListWidget>("book_box");
    const QFontMetrics metrics = books->fontMetrics();
    QListWidgetItem *widest = books->item(0);
    for (int row = 1; row < books->count(); ++row) {
        if (metrics.horizontalAdvance(books->item(row)->text()) > metrics.horizontalAdvance(widest->text()))
            widest = books->item(row);
    }
    books->setCurrentItem(widest);
    auto *contents = child<QTreeWidget>("contents_list");
    QTreeWidgetItem *lastChapter = contents->topLevelItem(contents->topLevelItemCount() - 1);
    QVERIFY(lastChapter != nullptr && lastChapter->childCount() > 0);
    contents->setCurrentItem(lastChapter->child(lastChapter->childCount() - 1));
    QVERIFY(lastChapter->isExpanded());

    auto *scope = child<QComboBox>("scope_box");
    scope->setCurrentIndex(scope->count() - 1); // only the book shown
    child<QLineEdit>("search_edit")->setText(QStringLiteral("."));
    auto *hits = child<QTreeWidget>("found_tree");
    QTRY_VERIFY_WITH_TIMEOUT(!child<QLabel>("count_label")->text().isEmpty(), 30000);
    QCOMPARE(hits->topLevelItemCount(), 1);
    hits->expandAll();
}

void DesktopFontTest::checkFits()
{
    // Captions just changed are laid out when the layouts' requests arrive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (auto *view : m_Window->findChildren<QAbstractItemView *>()) {
        if (!view->isVisible())
            continue;
        settle(view);
        QVERIFY2(!view->horizontalScrollBar()->isVisible(), qPrintable(view->objectName()));
        const QStringList cut = cutRows(view);
        QVERIFY2(cut.isEmpty(), qPrintable(view->objectName() + QLatin1String(": ") + cut.join(QLatin1String(", "))));
    }
    const QStringList cut = cutCaptions(m_Window.get());
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(", "))));
}

void DesktopFontTest::aboutDialog()
{
    AboutDialog about(m_Window.get());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QStringList cut = cutCaptions(&about);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1String(", "))));
}

int main(int argc, char *argv[])
{
    enableHighDpiScaling();
    QApplication app(argc, argv);
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    // qt5ct themes Qt 5 only: here the font it would give is set by hand.
    if (askedPoints() > 0) {
        QFont font = QApplication::font();
        font.setPointSizeF(askedPoints());
        QApplication::setFont(font);
    }
#endif
    desktopPoints = QApplication::font().pointSizeF();
    initResources();
    prepareApplication(app, QStringLiteral("1.0.0.0"));
    DesktopFontTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktopfont.moc"
