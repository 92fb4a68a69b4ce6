// The right pages: zoom, marks and the verse's own menu. Runs offscreen, and
// again on an X server at 192 dpi (see tests/CMakeLists.txt).
#include "app/scaling.h"
#include "app/startup.h"
#include "contrast.h"
#include "readertesting.h"
#include "shippedtext.h"
#include "shippedwindow.h"
#include "ui/window/mainwindow.h"
#include "ui/pages/versepage.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QtMath>
#include <QtTest>

#include <memory>

namespace {

// Holds "the" three times and "n" in adjacent pairs, which the marking rows below count on.
const QString creation = QStringLiteral("In the beginning God created the heaven and the earth.");
// Characters that mean something in markup, and runs of blanks.
const QString markup = QStringLiteral("Bread <b>&amp; fish</b>  for  \"5000\"");
// Curly quotes, a long dash, accents and a capital Ñ, for patterns typed with plain keyboard
// characters.
const QString accented = QString::fromUtf8("Jehová dijo: “No temas” — mi corazón’s NIÑO");

// The label's text with each run on a coloured ground in brackets.
QString marksOf(const QLabel *label)
{
    // Plain text is returned as it stands. Parsing it as HTML would swallow the tags and
    // references that the markup verse holds as ordinary characters.
    if (label->textFormat() != Qt::RichText)
        return label->text();
    QTextDocument document;
    document.setHtml(label->text());
    QString text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A fragment is a run of one character format, so neighbouring matches with the same
        // ground come out as one: two single "n" marks in "beginning" read [nn], not [n][n].
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const bool marked = fragment.charFormat().background().style() != Qt::NoBrush;
            text += marked ? QLatin1Char('[') + fragment.text() + QLatin1Char(']') : fragment.text();
        }
    }
    return text;
}

} // namespace

// Each test opens a window on either the compiled-in text or the small "Marks" book written by
// initTestCase, drives it through its real widgets and keys, and reads the result from the name
// and text labels. The window belongs to one data row: open makes it and cleanup destroys it, so
// zoom, search pattern and current verse do not reach the next row through it. The palette is
// shared by the whole application and is therefore reset in init.
class VersePageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void zoomSteps_data();
    void zoomSteps();
    void zoomInput_data();
    void zoomInput();
    void styleSheetAtNormalSize();
    void longVerseScrolls();
    void marks_data();
    void marks();
    void marksFollowTheVerse_data();
    void marksFollowTheVerse();
    void marksOnDarkScheme();
    void pageMenu_data();
    void pageMenu();

private:
    // Both helpers report failure by returning false, so callers wrap them in QVERIFY, which ends
    // the test function that contains it.
    bool open(const QString &folder);
    bool goTo(const QString &verse);
    void search(const QString &pattern);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier);
    void zoomTo(int percent);

    // Finds a widget at any depth below the window by object name and type. It yields null if
    // either does not match, and the helpers use the result without a check, so renaming a widget
    // in the window means changing its name here too.
    template<typename T>
    T *child(const char *name) const
    {
        return m_Window->findChild<T *>(QLatin1String(name));
    }

    QLabel *nameLabel() const { return child<QLabel>("name_edit"); }
    QLabel *textLabel() const { return child<QLabel>("text_label"); }
    VersePage *page() const { return m_Window->findChild<VersePage *>(); }

    QTemporaryDir m_Dir;
    // Declared after the folder and so destroyed before it, should a window still be open when the
    // test object goes.
    std::unique_ptr<MainWindow> m_Window;
};

void VersePageTest::initTestCase()
{
    initResources();
    setApplicationIdentity(QStringLiteral("1.0.0.0"));
    QVERIFY(m_Dir.isValid());
    // The verse must survive being an XML attribute: "<b>" is stored as "&lt;b&gt;", and "&amp;"
    // as "&amp;amp;", so that the parser gives back the five characters &amp; and not a lone &.
    // The other two verses hold no <, & or straight quote and go in as they are.
    QByteArray text = markup.toHtmlEscaped().toUtf8();
    const QByteArray xml = "<?xml version=\"1.0\"?><BIBLE NAME=\"Fixture\"><BOOK NAME=\"Marks\">"
                           "<CHAPTER NUMBER=\"1\"><VERSE NUMBER=\"1\" TEXT=\"" + creation.toUtf8() + "\"/>"
                           "<VERSE NUMBER=\"2\" TEXT=\"" + text + "\"/>"
                           "<VERSE NUMBER=\"3\" TEXT=\"" + accented.toUtf8() + "\"/></CHAPTER></BOOK></BIBLE>";
    QFile file(m_Dir.filePath(QStringLiteral("marks.dat")));
    // qCompress puts the uncompressed length in four bytes before the zlib data, the form that
    // qUncompress expects.
    const QByteArray bytes = qCompress(xml);
    // The file is closed, and its buffer flushed, when it goes out of scope here, before a test
    // opens the folder.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
}

void VersePageTest::init()
{
    // marksOnDarkScheme changes the palette for the whole application and does not put it back.
    // Restoring it before each test, not at the end of that one, works even when a check there
    // fails early.
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void VersePageTest::cleanup()
{
    // Runs after every data row, also when a check has returned early from the test.
    m_Window.reset();
}

// An empty folder opens the compiled-in text.
bool VersePageTest::open(const QString &folder)
{
    m_Window = folder.isEmpty() ? shippedWindow() : std::make_unique<MainWindow>(folder);
    m_Window->show();
    // Shortcuts reach only the active window; an X server without a window
    // manager activates nothing by itself.
    m_Window->activateWindow();
    if (!QTest::qWaitForWindowActive(m_Window.get()))
        return false;
    // When the variable is set, the window must really be drawn at that density: 192 gives 192 /
    // 96.0 = 2.0. Otherwise a run meant for high resolution could pass at normal scale. Unset, any
    // ratio will do.
    const QByteArray dpi = qgetenv("VERIDANE_TEST_DPI");
    return dpi.isEmpty() || qFuzzyCompare(m_Window->devicePixelRatioF(), dpi.toInt() / 96.0);
}

bool VersePageTest::goTo(const QString &verse)
{
    // The book's name is what stands before the last blank, so "Marks 1:2" gives "Marks", and a
    // book name with a blank of its own stays whole. The book is chosen first, then the verse is
    // sought in the contents tree.
    auto *books = child<QListWidget>("book_box");
    const QList<QListWidgetItem *> rows = books->findItems(verse.left(verse.lastIndexOf(QLatin1Char(' '))),
                                                          Qt::MatchExactly);
    if (rows.size() != 1)
        return false;
    books->setCurrentItem(rows.first());
    auto *contents = child<QTreeWidget>("contents_list");
    const QList<QTreeWidgetItem *> items = contents->findItems(verse, Qt::MatchExactly | Qt::MatchRecursive);
    // Neither a missing nor a doubled entry is accepted, since first() would otherwise fail on an
    // empty list or pick one of several at random.
    if (items.size() != 1)
        return false;
    contents->setCurrentItem(items.first());
    // Selecting the row is not enough: the page must have followed and show the verse's name.
    return nameLabel()->text() == verse;
}

void VersePageTest::search(const QString &pattern)
{
    child<QLineEdit>("search_edit")->setText(pattern);
}

void VersePageTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The keys go to the contents tree, not to the page, so the shortcuts are shown to work while
    // the focus is elsewhere in the window.
    QTest::keyClick(child<QTreeWidget>("contents_list"), key, modifiers);
}

void VersePageTest::zoomTo(int percent)
{
    // Starts from 100 %, taken to be index 5 of the steps, and walks from there; only one of the
    // two loops runs. For 300, index 12, Ctrl++ is pressed seven times; for 50, index 0, Ctrl+-
    // five times. If a step is added below 100, the 5 must change. A percentage that is not a step
    // ends at the largest zoom, so callers that depend on the value compare page()->zoom()
    // afterwards.
    press(Qt::Key_0);
    const int *steps = VersePage::zoomSteps;
    const int index = int(std::find(steps, steps + VersePage::zoomStepCount, percent) - steps);
    for (int i = 5; i < index; ++i)
        press(Qt::Key_Plus);
    for (int i = 5; i > index; --i)
        press(Qt::Key_Minus);
}

void VersePageTest::zoomSteps_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("namePixels");
    QTest::addColumn<int>("textPixels");

    // Percent, name pixels, text pixels. The sizes are 24 and 16 times the percentage, rounded to
    // the nearest pixel: at 67 %, 16.08 gives 16 and 10.72 gives 11; at 90 %, 21.6 gives 22 and
    // 14.4 gives 14.
    const int rows[][3] = {{50, 12, 8},   {67, 16, 11},  {75, 18, 12},  {80, 19, 13},  {90, 22, 14},
                           {100, 24, 16}, {110, 26, 18}, {125, 30, 20}, {150, 36, 24}, {175, 42, 28},
                           {200, 48, 32}, {250, 60, 40}, {300, 72, 48}};
    for (const auto &row : rows)
        QTest::addRow("%d %%", row[0]) << row[0] << row[1] << row[2];
}

// The name and the text grow together; nothing else changes size.
void VersePageTest::zoomSteps()
{
    QFETCH(int, percent);
    QFETCH(int, namePixels);
    QFETCH(int, textPixels);
    QVERIFY(open(QString()));
    auto *title = child<QLabel>("title_label");
    // Title and window are measured before zooming, so they are compared with themselves and not
    // with fixed numbers.
    const int titlePixels = QFontInfo(title->font()).pixelSize();
    const QSize windowSize = m_Window->size();

    zoomTo(percent);
    QCOMPARE(page()->zoom(), percent);
    QCOMPARE(QFontInfo(nameLabel()->font()).pixelSize(), namePixels);
    // Changing the size must not cost the name its bold weight.
    QVERIFY(QFontInfo(nameLabel()->font()).bold());
    QCOMPARE(QFontInfo(textLabel()->font()).pixelSize(), textPixels);
    QCOMPARE(QFontInfo(title->font()).pixelSize(), titlePixels);
    QCOMPARE(m_Window->size(), windowSize);
}

void VersePageTest::zoomInput_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("percent");

    QTest::newRow("Ctrl++") << "Ctrl++" << 100 << 110;
    // The plus sign shares its key with = on many keyboards, so the key has to work without Shift.
    QTest::newRow("Ctrl+=") << "Ctrl+=" << 100 << 110;
    QTest::newRow("Ctrl+-") << "Ctrl+-" << 100 << 90;
    QTest::newRow("Ctrl+0") << "Ctrl+0" << 250 << 100;
    QTest::newRow("Ctrl++ at the largest") << "Ctrl++" << 300 << 300;
    QTest::newRow("Ctrl+- at the smallest") << "Ctrl+-" << 50 << 50;
    QTest::newRow("Ctrl+wheel away") << "Ctrl+wheel 120" << 100 << 110;
    // A wheel turn counts 120 to the notch, so -240 is two steps down: 100 to 90 to 80.
    QTest::newRow("Ctrl+wheel toward") << "Ctrl+wheel -240" << 100 << 80;
    // Half a notch alone changes nothing yet; the rest has to be kept until the sum reaches 120,
    // which makes one step.
    QTest::newRow("touchpad turns add up") << "Ctrl+wheel 60 Ctrl+wheel 60" << 100 << 110;
    QTest::newRow("wheel alone scrolls") << "wheel 120" << 100 << 100;
}

void VersePageTest::zoomInput()
{
    QFETCH(QString, input);
    QFETCH(int, start);
    QFETCH(int, percent);
    QVERIFY(open(QString()));
    zoomTo(start);
    QCOMPARE(page()->zoom(), start);

    // The input is a list of words. One ending in "wheel" takes the next word as its turn, which
    // the ++i below consumes; the others are typed as keys. "Ctrl+wheel 60 Ctrl+wheel 60" thus
    // sends two events of 60 each.
    const QStringList words = input.split(QLatin1Char(' '));
    for (int i = 0; i < words.size(); ++i) {
        const QString &word = words.at(i);
        if (word.endsWith(QLatin1String("wheel"))) {
            const Qt::KeyboardModifiers modifiers = word.startsWith(QLatin1String("Ctrl")) ? Qt::ControlModifier
                                                                                          : Qt::NoModifier;
            const QPoint at = textLabel()->rect().center();
            // The turn goes in as the vertical angle delta, and the pixel delta stays empty, as
            // with an ordinary mouse wheel.
            QWheelEvent wheel(at, textLabel()->mapToGlobal(at), QPoint(), QPoint(0, words.at(++i).toInt()),
                              Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(textLabel(), &wheel);
        } else {
            QVERIFY2(typeKeys(child<QTreeWidget>("contents_list"), word), qPrintable(word));
        }
    }
    QCOMPARE(page()->zoom(), percent);
}

// Back at 100 % the window's style sheet alone sizes the page, as before.
void VersePageTest::styleSheetAtNormalSize()
{
    QVERIFY(open(QString()));
    // Zooming away first matters: the checks below would hold in a fresh window even if returning
    // to 100 % left something behind.
    zoomTo(300);
    press(Qt::Key_0);
    QCOMPARE(m_Window->styleSheet(), QString::fromLatin1(windowStyleSheet));
    // The length is pinned besides the text, so any edit of windowStyleSheet has to update this
    // number as well.
    QCOMPARE(m_Window->styleSheet().size(), 283);
    // At 100 % the labels carry no style sheet of their own; one left here would override the
    // window's.
    QCOMPARE(nameLabel()->styleSheet(), QString());
    QCOMPARE(textLabel()->styleSheet(), QString());
    QCOMPARE(QFontInfo(nameLabel()->font()).pixelSize(), 24);
    QCOMPARE(QFontInfo(textLabel()->font()).pixelSize(), 16);
}

// The longest verse outgrows the page: it wraps and scrolls down, never sideways.
void VersePageTest::longVerseScrolls()
{
    QVERIFY(open(QString()));
    // The compiled-in text is needed here, as the verses of the small book are too short to
    // outgrow the page.
    QVERIFY(goTo(shipped::name(QStringLiteral("Esther 8:9"))));
    zoomTo(300);
    auto *area = child<QScrollArea>("scrollArea");
    // The scroll bar may appear only after a later layout pass, hence the waiting check; those
    // below then look at a settled page.
    QTRY_VERIFY(area->verticalScrollBar()->isVisible());
    QVERIFY(area->verticalScrollBar()->maximum() > 0);
    QVERIFY(!area->horizontalScrollBar()->isVisible());
    QVERIFY(area->widget()->width() <= area->viewport()->width());
    // At 300 % the text is 48 pixels high, so the label must be taller than 960 pixels, which
    // takes many wrapped lines.
    QVERIFY(textLabel()->height() > 20 * QFontInfo(textLabel()->font()).pixelSize());

    // The next verse starts at its top.
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    // The bar was just moved to its end, so a value of 0 can only come from the change of verse.
    child<QPushButton>("next_button")->click();
    QCOMPARE(area->verticalScrollBar()->value(), 0);
}

void VersePageTest::marks_data()
{
    QTest::addColumn<QString>("verse");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a word, every time") << "Marks 1:1" << "the"
        << "In [the] beginning God created [the] heaven and [the] earth.";
    QTest::newRow("in any case") << "Marks 1:1" << "GOD" << "In the beginning [God] created the heaven and the earth.";
    QTest::newRow("whole words") << "Marks 1:1" << "\\bin\\b" << "[In] the beginning God created the heaven and the earth.";
    QTest::newRow("left to right, adjacent") << "Marks 1:1" << "n" << "I[n] the begi[nn]i[n]g God created the heave[n] a[n]d the earth.";
    // The search goes on behind each match: in "beginning" the first "e" takes the rest of the
    // word, and in "created" the match starts at the first "e" and covers the second.
    QTest::newRow("leftmost, longest") << "Marks 1:1" << "e\\w*" << "In th[e] b[eginning] God cr[eated] th[e] h[eaven] and th[e] [earth].";
    // The anchor means the start of the verse, not the place where the search resumes; otherwise
    // every following word might be marked too.
    QTest::newRow("anchored at the start only") << "Marks 1:1" << "^\\w+" << "[In] the beginning God created the heaven and the earth.";
    // "x*" matches nothing, of length zero, at every position. The search has to move on past such
    // matches and leave no mark.
    QTest::newRow("empty matches are not marked") << "Marks 1:1" << "x*" << creation;
    QTest::newRow("invalid expression") << "Marks 1:1" << "(the" << creation;
    QTest::newRow("empty field") << "Marks 1:1" << "" << creation;
    QTest::newRow("markup as text") << "Marks 1:2" << "<b>" << "Bread [<b>]&amp; fish</b>  for  \"5000\"";
    // The pattern meets the verse's own five characters. Had the search run over escaped text, it
    // would have hit the escapes as well.
    QTest::newRow("reference as text") << "Marks 1:2" << "&amp;" << "Bread <b>[&amp;] fish</b>  for  \"5000\"";
    QTest::newRow("markup verse, unmarked") << "Marks 1:2" << "z" << markup;
    // Folded letters are marked as they stand in the verse.
    QTest::newRow("unaccented") << "Marks 1:3" << "jehova"
        << QString::fromUtf8("[Jehová] dijo: “No temas” — mi corazón’s NIÑO");
    // Typed "o" and a straight apostrophe find "ó" and "’", while the marked text keeps the
    // verse's own characters.
    QTest::newRow("accent in the middle") << "Marks 1:3" << "razon'"
        << QString::fromUtf8("Jehová dijo: “No temas” — mi co[razón’]s NIÑO");
    QTest::newRow("quotes and dash") << "Marks 1:3" << "\"no \\w+\"\\s-"
        << QString::fromUtf8("Jehová dijo: [“No temas” —] mi corazón’s NIÑO");
    // Folding applies to classes too: "ová" and "zón" count as three letters from a to z. NIÑO has
    // no mark because Ñ is not folded to n, and "No" and "mi" are too short.
    QTest::newRow("a class") << "Marks 1:3" << "[a-z]{3}\\b"
        << QString::fromUtf8("Jeh[ová] d[ijo]: “No te[mas]” — mi cora[zón]’s NIÑO");
    QTest::newRow("n with a tilde stays") << "Marks 1:3" << "nino" << accented;
}

// Exactly QRegExp's matches are marked, and the plain text, which a screen
// reader reads, stays the verse.
void VersePageTest::marks()
{
    QFETCH(QString, verse);
    QFETCH(QString, pattern);
    QFETCH(QString, shown);
    QVERIFY(open(m_Dir.path()));
    // The pattern is set before the verse is chosen, so the marks must be made as the verse is
    // shown. marksFollowTheVerse covers the other order, where the field changes under a standing
    // verse.
    search(pattern);
    QVERIFY(goTo(verse));
    QCOMPARE(marksOf(textLabel()), shown);
    if (!shown.contains(QLatin1Char('[')))
        QCOMPARE(textLabel()->textFormat(), Qt::PlainText); // the verse's characters, never markup

    // The expected plain text is picked by verse number, so a verse added to the book needs a
    // branch here.
    const QString text = verse.endsWith(QLatin1String(":1")) ? creation
                         : verse.endsWith(QLatin1String(":2")) ? markup : accented;
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(textLabel());
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), text);
    // Rich text would by default react to links under the mouse; the label has to stay inert
    // whether it holds marks or not.
    QVERIFY(textLabel()->textInteractionFlags() == Qt::NoTextInteraction);
}

void VersePageTest::marksFollowTheVerse_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("hit tree") << "hit tree";
    QTest::newRow("chapter tree") << "chapter tree";
    QTest::newRow("arrow") << "arrow";
    QTest::newRow("key") << "key";
}

// However the verse is reached, and as the field changes.
void VersePageTest::marksFollowTheVerse()
{
    QFETCH(QString, way);
    QVERIFY(open(m_Dir.path()));
    QVERIFY(goTo(QStringLiteral("Marks 1:2")));
    // Verse 2 has no "earth" and stays unmarked, so the mark seen later must have come with the
    // move to verse 1.
    search(QStringLiteral("earth"));
    QCOMPARE(marksOf(textLabel()), markup);

    if (way == QLatin1String("hit tree")) {
        auto *hits = child<QTreeWidget>("found_tree");
        openChapterRows(hits);
        const QList<QTreeWidgetItem *> items =
            hits->findItems(QStringLiteral("Marks 1:1"), Qt::MatchExactly | Qt::MatchRecursive);
        QCOMPARE(items.size(), 1);
        // A row below a collapsed parent has no visible rectangle, so the tree is opened before
        // the click position is taken. That rectangle is in viewport coordinates, hence the click
        // on the viewport.
        hits->expandAll();
        const QRect row = hits->visualItemRect(items.first());
        QTest::mouseClick(hits->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    } else if (way == QLatin1String("chapter tree")) {
        QVERIFY(goTo(QStringLiteral("Marks 1:1")));
    } else if (way == QLatin1String("arrow")) {
        child<QPushButton>("prev_button")->click();
    } else {
        // Alt+Up steps back one verse, from 1:2 to 1:1, as the arrow button does.
        press(Qt::Key_Up, Qt::AltModifier);
    }
    QCOMPARE(nameLabel()->text(), QStringLiteral("Marks 1:1"));
    const QString marked = QStringLiteral("In the beginning God created the heaven and the [earth].");
    QCOMPARE(marksOf(textLabel()), marked);

    // From here the verse stands still and only the field changes: an unfinished expression
    // removes the old marks, a valid one sets new ones, and an empty field clears them again.
    search(QStringLiteral("(earth"));
    QCOMPARE(marksOf(textLabel()), creation);
    search(QStringLiteral("earth|heaven"));
    QCOMPARE(marksOf(textLabel()), QStringLiteral("In the beginning God created the [heaven] and the [earth]."));
    search(QString());
    QCOMPARE(marksOf(textLabel()), creation);
}

// Black ink on the marker's ground, measured from the window as drawn: the
// same verse unmarked and wholly marked differ exactly in that ground.
void VersePageTest::marksOnDarkScheme()
{
    // Set before the window is made, so that it is built with the dark colours from the start.
    QApplication::setPalette(darkerPalette());
    QVERIFY(open(m_Dir.path()));
    QVERIFY(goTo(QStringLiteral("Marks 1:1")));
    // The label's rectangle is moved into window coordinates, so both pictures show the same part
    // of the window as it is composed, backgrounds included.
    const QRect area = textLabel()->rect().translated(textLabel()->mapTo(m_Window.get(), QPoint()));
    const QImage plain = m_Window->grab(area).toImage();
    // ".*" takes the whole verse in one match.
    search(QStringLiteral(".*"));
    QVERIFY(marksOf(textLabel()).startsWith(QLatin1Char('[')));
    const QImage marked = m_Window->grab(area).toImage();
    QCOMPARE(marked.size(), plain.size());

    QHash<QRgb, int> grounds;
    // Starts at the highest luminance and sinks to that of the darkest pixel in the marked
    // picture, which is taken as the ink.
    qreal ink = 1;
    int moved = 0; // ink that is not where it was: the text jumped
    for (int y = 0; y < marked.height(); ++y) {
        for (int x = 0; x < marked.width(); ++x) {
            ink = qMin(ink, luminance(marked.pixel(x, y)));
            // Only pixels that changed are counted, by their new colour.
            if (marked.pixel(x, y) != plain.pixel(x, y))
                ++grounds[marked.pixel(x, y)];
            // Counts pixels that went from nearly black to clearly lighter. The gap between 0.01
            // and 0.1 leaves room for glyph edges, whose blend shifts a little with the ground
            // behind them.
            moved += luminance(plain.pixel(x, y)) < 0.01 && luminance(marked.pixel(x, y)) > 0.1 ? 1 : 0;
        }
    }
    QCOMPARE(moved, 0);
    QVERIFY(!grounds.isEmpty());
    // The most frequent new colour is the marker's ground; blended edge pixels give many colours,
    // but each of them rarely. The check above guarantees that there is a first key.
    QRgb ground = grounds.constBegin().key();
    for (auto it = grounds.constBegin(); it != grounds.constEnd(); ++it)
        ground = it.value() > grounds.value(ground) ? it.key() : ground;
    const qreal ratio = contrast(luminance(ground), ink);
    QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("%1:1 on %2").arg(ratio).arg(QColor(ground).name())));
}

void VersePageTest::pageMenu_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right click") << "click" << true;
    QTest::newRow("menu key") << "key" << true;
    QTest::newRow("right-button drag moves the window instead") << "drag" << false;
}

// The page's context menu copies the verse with its name and the title.
void VersePageTest::pageMenu()
{
    QFETCH(QString, gesture);
    QFETCH(bool, opens);
    QVERIFY(open(m_Dir.path()));
    QVERIFY(goTo(QStringLiteral("Marks 1:2")));
    QGuiApplication::clipboard()->clear();
    // Has to be set up before the gesture that opens the menu. The entries are read through the
    // returned pointer only after the events have run.
    const auto offered = chooseFirstInNextMenu(this);
    const QPoint at = textLabel()->rect().center();
    if (gesture == QLatin1String("key")) {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, at, textLabel()->mapToGlobal(at));
        QApplication::sendEvent(textLabel(), &event);
    } else {
        // As X11 has it: the request comes with the press.
        QTest::mousePress(textLabel(), Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, textLabel()->mapToGlobal(at));
        QApplication::sendEvent(textLabel(), &event);
        // While the button is down no menu may show, because the press could still become a drag
        // that moves the window.
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        // The drag lets go 40 pixels below the press, the plain click on the same spot.
        const QPoint to = gesture == QLatin1String("drag") ? at + QPoint(0, 40) : at;
        QTest::mouseRelease(textLabel(), Qt::RightButton, Qt::NoModifier, to);
    }
    // Lets pending events run, so that a menu opened after the release, or one wrongly opened
    // after a drag, has been seen before the comparison.
    QCoreApplication::processEvents();
    // Copying first, then the views (a window of one text has nothing to
    // compare) and printing, how the chapter is set, going elsewhere, then
    // reading aloud.
    const QStringList entries = {QStringLiteral("Copy"),      QString(),
                                 QStringLiteral("&Verse"),    QStringLiteral("C&hapter"),
                                 QStringLiteral("&Print\u2026"), QString(),
                                 QStringLiteral("One verse a &line"), QStringLiteral("Words of Jesus in &red"),
                                 QStringLiteral("&Notes"),    QString(),
                                 QStringLiteral("&Go to\u2026"), QStringLiteral("&Back"),
                                 QStringLiteral("&Forward"), QString(),
                                 QStringLiteral("Read aloud"), QStringLiteral("Pause reading"),
                                 QStringLiteral("Stop reading"), QStringLiteral("Read slower"),
                                 QStringLiteral("Read at normal speed"), QStringLiteral("Read faster")};
    QCOMPARE(*offered, opens ? entries : QStringList());
    // The clipboard was cleared at the start, so after a drag it must still be empty. "Fixture" is
    // the title from the NAME attribute of the test book.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             opens ? markup + QStringLiteral("\nMarks 1:2 (Fixture)") : QString());
}

int main(int argc, char *argv[])
{
    // Must run before the application object exists, since Qt reads its scaling settings when that
    // is constructed. This is why the test has a main of its own in place of QTEST_MAIN.
    enableHighDpiScaling();
    QApplication app(argc, argv);
    VersePageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_versepage.moc"
