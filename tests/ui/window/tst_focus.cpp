// Reading with the keys alone: where the focus starts, the order Tab takes it
// in, the mark it wears on the paper and the caption's key to the book list.
#include "app/startup.h"
#include "ui/window/mainwindow.h"
#include "contrast.h"
#include "readertesting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The width of the band just outside a control that its focus mark must fill.
constexpr int markWidth = 2;

// WCAG's least contrast for the parts of a control that show its state.
constexpr qreal legible = 3.0;

QRect inDevicePixels(const QRect &p_Rect, qreal p_Ratio)
{
    return QRect(qRound(p_Rect.x() * p_Ratio), qRound(p_Rect.y() * p_Ratio),
                 qRound(p_Rect.width() * p_Ratio), qRound(p_Rect.height() * p_Ratio));
}

} // namespace

class FocusTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void startsInBookList_data();
    void startsInBookList();
    void tabOrder_data();
    void tabOrder();
    void focusMark_data();
    void focusMark();
    void browseKey_data();
    void browseKey();

private:
    // The window of the texts compiled in, or of one text, shown and active.
    bool open(bool p_OneText);
    QWidget *child(const QString &p_Name) const { return m_Window->findChild<QWidget *>(p_Name); }
    static QString focusName();

    QTemporaryDir m_OneText; // a data folder of one text, which holds no books
    std::unique_ptr<MainWindow> m_Window;
};

void FocusTest::initTestCase()
{
    initResources();
    setApplicationIdentity(QStringLiteral("1.0.0.0"));
    QVERIFY(m_OneText.isValid());
}

void FocusTest::cleanup()
{
    m_Window.reset();
    QApplication::setPalette(QApplication::style()->standardPalette());
}

bool FocusTest::open(bool p_OneText)
{
    m_Window = p_OneText ? std::make_unique<MainWindow>(m_OneText.path()) : std::make_unique<MainWindow>();
    m_Window->show();
    return QTest::qWaitForWindowActive(m_Window.get());
}

QString FocusTest::focusName()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QStringLiteral("(none)");
}

void FocusTest::startsInBookList_data()
{
    QTest::addColumn<bool>("oneText");
    QTest::newRow("texts compiled in") << false;
    QTest::newRow("one text") << true;
}

// Space at start goes to the book list, not to a ribbon that would minimize.
void FocusTest::startsInBookList()
{
    QFETCH(bool, oneText);
    QVERIFY(open(oneText));
    QTRY_COMPARE(focusName(), QStringLiteral("book_box"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!m_Window->isMinimized());
    QCOMPARE(m_Window->windowState() & Qt::WindowMinimized, Qt::WindowStates());
    QCOMPARE(focusName(), QStringLiteral("book_box"));
}

void FocusTest::tabOrder_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("view"); // the page shown, by its button
    QTest::addColumn<bool>("oneText");

    const auto row = [](const char *p_Name, const char *p_From, const char *p_To,
                        const char *p_View = "verse_view_button", bool p_OneText = false) {
        QTest::newRow(p_Name) << QString::fromLatin1(p_From) << QString::fromLatin1(p_To)
                              << QString::fromLatin1(p_View) << p_OneText;
    };
    row("text chooser, book list", "text_box", "book_box");
    row("book list, chapter tree", "book_box", "contents_list");
    row("chapter tree, search field", "contents_list", "search_edit");
    row("search field, scope", "search_edit", "scope_box");
    row("scope, exact letters", "scope_box", "exact_box");
    row("exact letters, whole words", "exact_box", "words_box");
    row("whole words, hit tree", "words_box", "found_tree");
    row("hit tree, running head", "found_tree", "place_edit");
    row("running head, verse page", "place_edit", "scrollArea");
    row("running head, chapter view", "place_edit", "chapter_view", "chapter_view_button");
    row("running head, comparison", "place_edit", "compare_view", "compare_view_button");
    row("verse page, previous arrow", "scrollArea", "prev_button");
    row("chapter view, previous arrow", "chapter_view", "prev_button", "chapter_view_button");
    row("comparison, previous arrow", "compare_view", "prev_button", "compare_view_button");
    row("previous arrow, verse button", "prev_button", "verse_view_button");
    row("verse button, chapter button", "verse_view_button", "chapter_view_button");
    row("chapter button, compare button", "chapter_view_button", "compare_view_button");
    row("chapter button shown, compare button", "chapter_view_button", "compare_view_button",
        "chapter_view_button");
    row("compare button, read aloud", "compare_view_button", "read_button");
    row("read aloud, next arrow", "read_button", "next_button");
    row("next arrow, About ribbon", "next_button", "help_button");
    row("About ribbon, Minimize ribbon", "help_button", "minimize_button");
    row("Minimize ribbon, Close ribbon", "minimize_button", "close_button");
    row("Close ribbon, text chooser, wrapping", "close_button", "text_box");
    // A build of one text hides the chooser and the comparison.
    row("one text: Close ribbon, book list, wrapping", "close_button", "book_box", "verse_view_button", true);
    row("one text: chapter button, read aloud", "chapter_view_button", "read_button", "verse_view_button",
        true);
}

// Tab takes the focus from one control to the next, Shift+Tab back.
void FocusTest::tabOrder()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, view);
    QFETCH(bool, oneText);
    QVERIFY(open(oneText));
    QWidget *start = child(from);
    QWidget *next = child(to);
    QVERIFY2(start != nullptr && next != nullptr, "a control is missing from the window");
    auto *viewButton = qobject_cast<QAbstractButton *>(child(view));
    QVERIFY(viewButton != nullptr);
    // Where one text is compiled in, the window hides the chooser and the
    // comparison; the page of each view shows only once it is chosen.
    if (viewButton->isHidden())
        QSKIP("The texts compiled in are one: the window hides the comparison.");
    viewButton->click();
    if (start->isHidden() || next->isHidden())
        QSKIP("The texts compiled in are one: the window hides the chooser and the comparison.");

    start->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusName(), from);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTRY_COMPARE(focusName(), to);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QTRY_COMPARE(focusName(), from);
}

void FocusTest::focusMark_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QPalette>("scheme");

    const struct
    {
        const char *name;
        QPalette palette;
    } schemes[] = {{"light", QApplication::style()->standardPalette()}, {"dark", darkPalette()}};
    const struct
    {
        const char *name;
        const char *view;
    } controls[] = {
        {"help_button", "verse_view_button"},   {"minimize_button", "verse_view_button"},
        {"close_button", "verse_view_button"},  {"prev_button", "verse_view_button"},
        {"next_button", "verse_view_button"},   {"verse_view_button", "verse_view_button"},
        {"chapter_view_button", "verse_view_button"}, {"compare_view_button", "verse_view_button"},
        {"book_box", "verse_view_button"},      {"contents_list", "verse_view_button"},
        {"found_tree", "verse_view_button"},    {"scrollArea", "verse_view_button"},
        {"chapter_view", "chapter_view_button"}, {"read_button", "verse_view_button"},
    };
    for (const auto &scheme : schemes) {
        for (const auto &control : controls)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2 scheme").arg(QLatin1String(control.name),
                                                                        QLatin1String(scheme.name))))
                << QString::fromLatin1(control.name) << QString::fromLatin1(control.view) << scheme.palette;
    }
}

// The control with the focus is ringed just outside, legibly on the paper
// whatever the scheme, and keeps its place and size.
void FocusTest::focusMark()
{
    QFETCH(QString, control);
    QFETCH(QString, view);
    QFETCH(QPalette, scheme);
    QApplication::setPalette(scheme);
    QVERIFY(open(false));
    qobject_cast<QAbstractButton *>(child(view))->click();
    QWidget *widget = child(control);
    QVERIFY(widget != nullptr);
    if (widget->isHidden())
        QSKIP("The texts compiled in are one: the window hides the comparison.");
    QVERIFY(widget->isVisible());
    QTRY_VERIFY(QApplication::focusWidget() != nullptr);
    QApplication::focusWidget()->clearFocus();
    QTRY_COMPARE(focusName(), QStringLiteral("(none)"));

    const QRect geometry = widget->geometry();
    const QRect onWindow(widget->mapTo(m_Window.get(), QPoint(0, 0)), widget->size());
    const QRect area = onWindow.adjusted(-2 * markWidth, -2 * markWidth, 2 * markWidth, 2 * markWidth)
                           .intersected(m_Window->rect());
    const QImage plain = m_Window->grab(area).toImage();
    widget->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusName(), control);
    const QImage marked = m_Window->grab(area).toImage();
    QCOMPARE(widget->geometry(), geometry);
    QCOMPARE(marked.size(), plain.size());

    // The band's four sides, in the grab's device pixels; where the window
    // shows nothing of the book the ring has no paper to stand out from.
    const qreal ratio = plain.devicePixelRatio();
    const QRect inside = onWindow.translated(-area.topLeft());
    const QRect sides[] = {
        QRect(inside.left() - markWidth, inside.top() - markWidth, inside.width() + 2 * markWidth, markWidth),
        QRect(inside.left() - markWidth, inside.bottom() + 1, inside.width() + 2 * markWidth, markWidth),
        QRect(inside.left() - markWidth, inside.top(), markWidth, inside.height()),
        QRect(inside.right() + 1, inside.top(), markWidth, inside.height()),
    };
    int inked = 0;
    for (const QRect &side : sides) {
        const QRect pixels = inDevicePixels(side, ratio).intersected(plain.rect());
        int onPaper = 0;
        int standingOut = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                if (qAlpha(plain.pixel(x, y)) < 255)
                    continue;
                ++onPaper;
                if (contrast(luminance(marked.pixel(x, y)), luminance(plain.pixel(x, y))) >= legible)
                    ++standingOut;
            }
        }
        // A neighbour's caption may lie under a few of the ring's pixels.
        QVERIFY2(standingOut >= onPaper * 9 / 10,
                 qPrintable(QStringLiteral("%1 of %2 pixels stand out").arg(standingOut).arg(onPaper)));
        inked += standingOut;
    }
    QVERIFY2(inked >= qRound(onWindow.width() * markWidth * ratio), qPrintable(QString::number(inked)));
}

void FocusTest::browseKey_data()
{
    QTest::addColumn<QString>("from");
    QTest::newRow("search field") << "search_edit";
    QTest::newRow("hit tree") << "found_tree";
    QTest::newRow("verse page") << "scrollArea";
    QTest::newRow("Close ribbon") << "close_button";
}

// The book list's caption names its key, which no other caption takes.
void FocusTest::browseKey()
{
    QFETCH(QString, from);
    QVERIFY(open(false));
    auto *caption = m_Window->findChild<QLabel *>(QStringLiteral("label"));
    QVERIFY(caption != nullptr);
    QCOMPARE(caption->buddy(), child(QStringLiteral("book_box")));
    const QKeySequence key = QKeySequence::mnemonic(caption->text());
    QCOMPARE(key, QKeySequence(Qt::ALT | Qt::Key_B));
    QVERIFY(key != QKeySequence::mnemonic(m_Window->findChild<QLabel *>(QStringLiteral("text_caption"))->text()));

    QWidget *start = child(from);
    start->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusName(), from);
    QVERIFY(typeKeys(QApplication::focusWidget(), key.toString()));
    QTRY_COMPARE(focusName(), QStringLiteral("book_box"));
}

QTEST_MAIN(FocusTest)
#include "tst_focus.moc"
