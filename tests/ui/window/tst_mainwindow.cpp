/*
 * These tests check the main window against a written record of its form: object tree, properties,
 * pictures, icons, resizing, dragging, minimizing and accessible texts. initTestCase runs once;
 * then init and cleanup build and destroy a new MainWindow around each row of each test, so
 * nothing a test does to the window reaches the next one. Functions ending in _data fill the rows,
 * and the function of the same name without the suffix fetches them. In several tables the row's
 * tag is also the object name that the test looks up, so renaming a tag changes what is tested.
 */
#include "app/startup.h"
#include "ui/window/mainwindow.h"
#include "readertesting.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QImageReader>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {

// Keeps the order given, which matters because images() compares the list with the file's pictures
// index by index.
QList<QSize> squares(std::initializer_list<int> sides)
{
    QList<QSize> sizes;
    for (int side : sides)
        sizes << QSize(side, side);
    return sizes;
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void formObjects_data();
    void formObjects();
    void windowProperties();
    void ribbons_data();
    void ribbons();
    void images_data();
    void images();
    void buttonIcons();
    void resizeCoversWindow_data();
    void resizeCoversWindow();
    void drag_data();
    void drag();
    void minimizeAlone();
    void accessibleTexts_data();
    void accessibleTexts();

private:
    // Searches the window's whole tree for an object with both this name and this type, and gives
    // null if there is none. Callers use the result unchecked, so the name must exist in the form.
    template<typename T>
    T *child(const char *name) const
    {
        return m_Window->findChild<T *>(QLatin1String(name));
    }

    QTemporaryDir m_NoData; // the form and the chrome need no scripture text
    // Holds a window only between init and cleanup, so initTestCase must not use it.
    std::unique_ptr<MainWindow> m_Window;
};

void MainWindowTest::initTestCase()
{
    initResources();
    setApplicationIdentity(QStringLiteral("1.0.0.0"));
    // A failure here stops the whole run, since QtTest runs no test function after a failed
    // initTestCase.
    QVERIFY(m_NoData.isValid());
}

void MainWindowTest::init()
{
    m_Window = std::make_unique<MainWindow>(m_NoData.path());
}

void MainWindowTest::cleanup()
{
    // Frees the window before init makes the next one. Left to the assignment in init, the old
    // window would live until the new one was fully built, and two would exist at once.
    m_Window.reset();
}

void MainWindowTest::formObjects_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parentName");

    // Each row is an object's name, its class and its parent's name. A layout set on a widget has
    // that widget as parent, while a nested one has the outer layout, as text_layout has
    // gridLayout_2. A scroll area moves its contents into its own viewport, hence
    // qt_scrollarea_viewport.
    const char *rows[][3] = {
        {"centralWidget", "QWidget", "MainWindow"},
        {"backgroung_label", "QLabel", "centralWidget"},
        {"minimize_button", "QToolButton", "centralWidget"},
        {"close_button", "QToolButton", "centralWidget"},
        {"widget_3", "QWidget", "centralWidget"},
        {"gridLayout", "QGridLayout", "widget_3"},
        {"scrollArea", "QScrollArea", "widget_3"},
        {"scrollAreaWidgetContents", "QWidget", "qt_scrollarea_viewport"},
        {"verticalLayout", "QVBoxLayout", "scrollAreaWidgetContents"},
        {"name_edit", "QLabel", "scrollAreaWidgetContents"},
        {"text_label", "QLabel", "scrollAreaWidgetContents"},
        {"title_label", "QLabel", "widget_3"},
        {"widget", "QWidget", "widget_3"},
        {"gridLayout_2", "QGridLayout", "widget"},
        {"contents_list", "QTreeWidget", "widget"},
        {"label", "QLabel", "widget"},
        {"text_layout", "QHBoxLayout", "gridLayout_2"},
        {"text_caption", "QLabel", "widget"},
        {"text_box", "QComboBox", "widget"},
        {"book_box", "QListWidget", "widget"},
        {"widget_2", "QWidget", "widget_3"},
        {"verticalLayout_3", "QVBoxLayout", "widget_2"},
        {"search_layout", "QHBoxLayout", "verticalLayout_3"},
        {"label_2", "QLabel", "widget_2"},
        {"scope_box", "QComboBox", "widget_2"},
        {"count_label", "QLabel", "widget_2"},
        {"search_edit", "QLineEdit", "widget_2"},
        {"found_tree", "QTreeWidget", "widget_2"},
        {"widget_4", "QWidget", "widget_3"},
        {"horizontalLayout", "QHBoxLayout", "widget_4"},
        {"prev_button", "QPushButton", "widget_4"},
        {"next_button", "QPushButton", "widget_4"},
        {"label_4", "QLabel", "widget_3"},
        {"bookmark_icon", "QToolButton", "centralWidget"},
        {"help_button", "QToolButton", "centralWidget"},
    };
    for (const auto &row : rows)
        QTest::newRow(row[0]) << row[1] << row[2];
}

void MainWindowTest::formObjects()
{
    QFETCH(QString, className);
    QFETCH(QString, parentName);
    // Asking for QObject finds layouts as well as widgets. The size check then fails both for a
    // missing name and for one used twice. The window itself is not among its own children, so
    // windowProperties checks its name.
    const QList<QObject *> found = m_Window->findChildren<QObject *>(QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(found.size(), 1);
    // This is the object's actual class, so replacing a widget with a Q_OBJECT subclass needs a
    // new row value even though casts would still work.
    QCOMPARE(QString::fromLatin1(found.first()->metaObject()->className()), className);
    QCOMPARE(found.first()->parent()->objectName(), parentName);
}

void MainWindowTest::windowProperties()
{
    QCOMPARE(m_Window->objectName(), QStringLiteral("MainWindow"));
    QCOMPARE(m_Window->size(), QSize(732, 521));
    QCOMPARE(m_Window->styleSheet(), QString::fromLatin1(windowStyleSheet));
    // The comparison above passes whatever the constant holds; the length pins the constant
    // itself, so an edit that changes its length must be repeated here.
    QCOMPARE(m_Window->styleSheet().size(), 283);
    QCOMPARE(m_Window->locale(), QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(m_Window->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(m_Window->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(m_Window->centralWidget()->objectName(), QStringLiteral("centralWidget"));
    QCOMPARE(child<QLabel>("title_label")->text(), QStringLiteral("Veridane"));
    // isHidden tells an explicitly hidden widget from one whose window is not shown yet. isVisible
    // would be false for every child here, as this test never shows the window.
    QVERIFY(child<QToolButton>("bookmark_icon")->isHidden());
    // It reads "Browse:", its B underlined as the key to the book list.
    QCOMPARE(child<QLabel>("label")->text(), QStringLiteral("&Browse:"));
    QCOMPARE(child<QLabel>("label_2")->text(), QStringLiteral("Search"));
    QVERIFY(child<QLabel>("label_4")->openExternalLinks());
    QVERIFY(child<QLabel>("label_4")->text().contains(QLatin1String("&#169; <a href=\"" VERIDANE_SITE_URL "\">")));
}

void MainWindowTest::ribbons_data()
{
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QKeySequence>("shortcut");

    // Positions are relative to centralWidget, so a y of -2 puts the top 2 of a ribbon's 35 pixel
    // rows outside it. An empty key sequence means that the button must have no shortcut.
    QTest::newRow("help_button") << QRect(200, -2, 35, 35) << "About..." << QKeySequence(Qt::Key_F1);
    QTest::newRow("minimize_button") << QRect(240, -1, 35, 35) << "Minimize" << QKeySequence();
    QTest::newRow("close_button") << QRect(280, -2, 35, 35) << "Exit" << QKeySequence();
    QTest::newRow("bookmark_icon") << QRect(460, -1, 35, 35) << "Make bookmark"
                                   << QKeySequence(Qt::CTRL | Qt::Key_B);
}

void MainWindowTest::ribbons()
{
    QFETCH(QRect, geometry);
    QFETCH(QString, toolTip);
    QFETCH(QKeySequence, shortcut);
    auto *button = m_Window->findChild<QToolButton *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(button != nullptr);
    QCOMPARE(button->geometry(), geometry);
    QCOMPARE(button->toolTip(), toolTip);
    QCOMPARE(button->shortcut(), shortcut);
    QCOMPARE(button->iconSize(), QSize(32, 32));
    QVERIFY(button->text().isEmpty());
}

void MainWindowTest::images_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QList<QSize>>("sizes");

    // The inner braces make one QSize of 1024 by 728, not two entries. Each list must name every
    // picture in its file, in file order.
    QTest::newRow("book") << ":/images/the_book.png" << QByteArray("png") << QList<QSize>{{1024, 728}};
    QTest::newRow("logo") << ":/images/logo.png" << QByteArray("png") << QList<QSize>{{322, 40}};
    for (const char *ribbon : {"minimize", "exit", "help"})
        QTest::newRow(ribbon) << QStringLiteral(":/images/%1.ico").arg(QLatin1String(ribbon))
                              << QByteArray("ico") << squares({32});
    for (const char *arrow : {"left", "right"})
        QTest::newRow(arrow) << QStringLiteral(":/images/Actions-arrow-%1.ico").arg(QLatin1String(arrow))
                             << QByteArray("ico") << squares({32, 24, 16});
    QTest::newRow("main icon") << ":/images/main_icon.ico" << QByteArray("ico")
                               << squares({256, 128, 96, 64, 48, 32, 24, 16});
    QTest::newRow("about icon") << ":/images/Actions-help-about.ico" << QByteArray("ico")
                                << squares({256, 128, 96, 72, 64, 48, 32, 24, 16});
    // Drawn again for screens scaled to 150% and 200%.
    QTest::newRow("book @2x") << ":/images/the_book@2x.png" << QByteArray("png") << QList<QSize>{{2048, 1456}};
    QTest::newRow("logo @2x") << ":/images/logo@2x.png" << QByteArray("png") << QList<QSize>{{644, 80}};
    // The sizes are the 32 pixel ribbon at 200% and at 150%. The tag is built in a temporary
    // string, which is enough because newRow copies it.
    for (const char *ribbon : {"minimize", "exit", "help"})
        QTest::newRow(qPrintable(QStringLiteral("%1 @2x").arg(QLatin1String(ribbon))))
            << QStringLiteral(":/images/%1@2x.ico").arg(QLatin1String(ribbon)) << QByteArray("ico")
            << squares({64, 48});
}

// Every picture must decode, which needs the ICO reader plugin at run time.
void MainWindowTest::images()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, format);
    QFETCH(QList<QSize>, sizes);
    // Checked first so that a missing plugin is reported by format name instead of as a failed
    // read further down.
    QVERIFY2(QImageReader::supportedImageFormats().contains(format), format.constData());
    QImageReader reader(path);
    QCOMPARE(reader.format(), format);
    QCOMPARE(reader.imageCount(), sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        // The reader already stands at the first picture, and a format without random access
        // answers false to any jump, so index 0 must skip it. A file with three sizes jumps twice,
        // to 1 and 2.
        QVERIFY(i == 0 || reader.jumpToImage(i));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(image.size(), sizes.at(i));
        QVERIFY(image.hasAlphaChannel());
    }
    // No bookmark picture is shipped, which agrees with the null pixmap that buttonIcons expects
    // of bookmark_icon.
    QVERIFY(!QFile::exists(QStringLiteral(":/images/bookmark.ico")));
}

void MainWindowTest::buttonIcons()
{
    // The pixmap is asked for because an icon made from a file name that does not exist is not
    // null itself; only drawing it shows that the picture is missing.
    for (const char *name : {"minimize_button", "close_button", "help_button"})
        QVERIFY2(!child<QToolButton>(name)->icon().pixmap(32, 32).isNull(), name);
    for (const char *name : {"prev_button", "next_button"})
        QVERIFY2(!child<QPushButton>(name)->icon().pixmap(16, 16).isNull(), name);
    QVERIFY(child<QToolButton>("bookmark_icon")->icon().pixmap(32, 32).isNull());
}

void MainWindowTest::resizeCoversWindow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("wider") << QSize(1000, 700);
    QTest::newRow("narrower") << QSize(300, 250);
    // Only the width sets the scale. At 900 wide the picture is about 640 high, far more than the
    // window's 200, while at 300 wide it is about 213, less than the window's 250.
    QTest::newRow("wide and flat") << QSize(900, 200);
}

void MainWindowTest::resizeCoversWindow()
{
    QFETCH(QSize, size);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    auto *background = child<QLabel>("backgroung_label");
    // The picture's size in device-independent pixels, as it lies in the window.
    const auto pictureSize = [background] {
        const QPixmap picture = background->pixmap(Qt::ReturnByValue);
        return QSizeF(picture.size()) / picture.devicePixelRatio();
    };
    QCOMPARE(background->geometry(), m_Window->rect());
    QCOMPARE(pictureSize().width(), qreal(m_Window->width()));

    m_Window->resize(size);
    // The window system may apply a resize later, so this waits for the new size before the
    // background is measured.
    QTRY_COMPARE(m_Window->size(), size);
    QCOMPARE(background->geometry(), QRect(QPoint(0, 0), size));
    QCOMPARE(pictureSize().width(), qreal(size.width()));
    // One scale factor for both axes: the picture keeps its shape.
    QVERIFY(qAbs(pictureSize().height() - 728.0 * size.width() / 1024) <= 1.0);
}

void MainWindowTest::drag_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("buttonValue");
    QTest::addColumn<bool>("moves");

    QTest::newRow("background, left button") << "backgroung_label" << int(Qt::LeftButton) << true;
    QTest::newRow("background, right button") << "backgroung_label" << int(Qt::RightButton) << true;
    QTest::newRow("background, middle button") << "backgroung_label" << int(Qt::MiddleButton) << true;
    QTest::newRow("caption label") << "title_label" << int(Qt::LeftButton) << true;
    QTest::newRow("book list") << "book_box" << int(Qt::LeftButton) << false;
    // A button ignores presses other than the left one, and Qt then offers them to its parent.
    // These rows check that such a press does not start a drag from there.
    QTest::newRow("close ribbon, right button") << "close_button" << int(Qt::RightButton) << false;
    QTest::newRow("help ribbon, right button") << "help_button" << int(Qt::RightButton) << false;
    QTest::newRow("minimize ribbon, middle button") << "minimize_button" << int(Qt::MiddleButton) << false;
}

void MainWindowTest::drag()
{
    QFETCH(QString, start);
    QFETCH(int, buttonValue);
    const auto button = Qt::MouseButton(buttonValue);
    QFETCH(bool, moves);
    m_Window->move(100, 100);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    // The native window exists only once the widget has been shown, so this cannot be fetched
    // earlier.
    QWindow *window = m_Window->windowHandle();

    // The background is under everything; press where no other widget lies.
    QWidget *widget = m_Window->findChild<QWidget *>(start);
    const QPoint pressAt = start == QLatin1String("backgroung_label")
                               ? QPoint(120, 8)
                               : widget->mapTo(m_Window.get(), widget->rect().center());
    const QPoint origin = m_Window->pos();
    // The two distances differ, so a drag that mixed up the axes would fail.
    const QPoint offset(37, 23);
    // The cursor enters the window on the background, then goes to its start.
    const QPointF entry(5, 5);
    QEnterEvent enter(entry, entry, window->mapToGlobal(entry.toPoint()));
    QCoreApplication::sendEvent(window, &enter);
    QTest::mouseMove(window, pressAt);
    // Confirms that the pointer has reached the intended widget, since the events below go to the
    // native window and Qt picks the receiver.
    QVERIFY(widget->underMouse());

    QTest::mousePress(window, button, Qt::NoModifier, pressAt);
    QTest::mouseMove(window, pressAt + offset);
    // The cursor stays put on the screen while the window moves under it.
    const QPoint releaseAt = pressAt + offset - (m_Window->pos() - origin);
    // If a press at (120, 8) has already moved the window by (37, 23), the release is at (120, 8)
    // again; if the window has not moved, it is at (157, 31).
    QTest::mouseRelease(window, button, Qt::NoModifier, releaseAt);

    // A move may reach the window late, so the new position is waited for; an unmoved window is
    // compared at once.
    if (moves)
        QTRY_COMPARE(m_Window->pos(), origin + offset);
    else
        QCOMPARE(m_Window->pos(), origin);
}

void MainWindowTest::minimizeAlone()
{
    m_Window->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    child<QToolButton>("minimize_button")->click();
    // The state must be exactly minimized. Starting maximized makes this strict, because
    // showMinimized would keep the maximized flag beside the new one.
    QCOMPARE(m_Window->windowState(), Qt::WindowStates(Qt::WindowMinimized));
}

void MainWindowTest::accessibleTexts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("help_button") << "About" << "About...";
    QTest::newRow("minimize_button") << "Minimize" << "Minimize";
    QTest::newRow("close_button") << "Exit" << "Exit";
    QTest::newRow("prev_button") << "Previous" << "Previous verse";
    QTest::newRow("next_button") << "Next" << "Next verse";
    QTest::newRow("read_button") << "Read aloud" << "Not reading";
    QTest::newRow("book_box") << "Books" << "";
    QTest::newRow("contents_list") << "Chapters and verses" << "";
    QTest::newRow("found_tree") << "Search hits" << "";
    QTest::newRow("scrollArea") << "Verse" << "";
    QTest::newRow("search_edit") << "Search" << ""; // from its caption
    QTest::newRow("text_box") << "Text" << "";
    QTest::newRow("scope_box") << "Scope" << "";
}

// What a screen reader says for each control; the buttons still show no text.
void MainWindowTest::accessibleTexts()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    auto *widget = m_Window->findChild<QWidget *>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(widget != nullptr);
    // The interface belongs to Qt's accessibility cache and must not be deleted here.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible != nullptr);
    // A choice reads out its current entry as its name where the toolkit
    // gives a caption's relation instead; the name is kept for the others.
    QCOMPARE(qobject_cast<QComboBox *>(widget) != nullptr ? widget->accessibleName()
                                                         : accessible->text(QAccessible::Name),
             name);
    // Where a widget has no description of its own, Qt reports its tool tip, so a changed tool tip
    // can fail this test as well as ribbons.
    QCOMPARE(accessible->text(QAccessible::Description), description);
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QVERIFY(button->text().isEmpty());
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
