/*
 * Tests the about dialog in two ways: built directly on the stack to read its texts and pictures,
 * and opened through the main window by button or F1 to count the dialogs and see them go. Qt Test
 * calls init and cleanup around each test and data row, so each starts with a new, active main
 * window and no dialogs. Widgets are looked up by object name, so a renamed one shows up here only
 * at run time.
 */
#include "app/startup.h"
#include "ui/aboutdialog.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// QImage's == compares the format too, so both sides are brought to one format before their pixels
// are compared.
QImage imageOf(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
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
    // Set again each time, since nameAndVersion leaves a different application version behind.
    setApplicationIdentity(QStringLiteral("1.0.0.0"));
    m_Window = std::make_unique<MainWindow>(m_Empty.path());
    m_Window->show();
    // A shortcut such as F1 works only in the active window, so no test starts before that.
    QVERIFY(QTest::qWaitForWindowActive(m_Window.get()));
}

void AboutDialogTest::cleanup()
{
    m_Window.reset();
}

// Hidden dialogs count too, so a falling count means that a dialog was deleted, not merely hidden.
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
    // Set before the dialog is built, because the label is read straight after construction, with
    // no events run between.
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
    // Pixmap sizes are in device pixels: at a ratio of 2 the picture is 256 wide, and 256 / 2
    // gives 128.
    QCOMPARE(icon.size() / icon.devicePixelRatio(), QSize(128, 128));
    QCOMPARE(imageOf(icon), imageOf(QGuiApplication::windowIcon().pixmap(128, 128)));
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
    // The compiler joins these pieces, so both macros must be string literals; the match is exact,
    // down to spaces and colour.
    QVERIFY(notice->text().contains(QLatin1String(
        "<a href=\"" VERIDANE_SITE_URL "\"><span style=\" text-decoration: underline; "
        "color:#0000ff;\">" VERIDANE_SITE_HOST "</span></a>")));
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

    // Turns null once the dialog is destroyed, which may take some turns of the event loop. From
    // then on open.at(1) dangles, so only entries 0 and 2 are used.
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
    // Fires once exec is running, so that the click has a loop to end. The dialogs are counted
    // before the click, while they still exist.
    QTimer::singleShot(0, m_Window.get(), [&] {
        for (AboutDialog *dialog : dialogs())
            openWhenClosing += dialog->isVisible() ? 1 : 0;
        m_Window->findChild<QToolButton *>(QStringLiteral("close_button"))->click();
    });
    // If closing does not end the loop, exec returns 99 after ten seconds and the comparison fails
    // instead of hanging.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(99); });
    QCOMPARE(QApplication::exec(), 0);
    QCOMPARE(openWhenClosing, 2);
}

QTEST_MAIN(AboutDialogTest)
#include "tst_aboutdialog.moc"
