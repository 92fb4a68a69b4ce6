// The chapter view: its lines, the current verse, clicks, marks, zoom, copy,
// and presses beside the text that belong to the window.
#include "contrast.h"
#include "data/bibleelement.h"
#include "data/versemarkup.h"
#include "search/versesearch.h"
#include "ui/pages/chapterview.h"
#include "ui/pages/quotation.h"
#include "groundmarks.h"
#include "ui/pages/textgrounds.h"
#include "ui/pages/versepage.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include <memory>

// Drives a ChapterView through a real QTextBrowser and checks what reaches the reader: document
// text, character formats, painted pixels, the clipboard, signals and accessible text. Chapters
// are built as BibleElement trees and shown in the view, and the outcome is read back from the
// browser's document, from the ranges TextGrounds holds, or from a grabbed image. A plain widget
// beneath the browser stands in for the window and counts the mouse events that get through to it.
// Window, browser and view are new for each test row, while the named chapters are made once and
// shared. Tests of printed markup build their own numbered chapter.
Q_DECLARE_METATYPE(const BibleElement *)

namespace {

// Given to the view by init(); it comes back in brackets at the end of each reference the copy
// tests expect.
const QString title = QStringLiteral("King James Version");
// The copy rows count characters in these texts, so a changed word moves their offsets. The first
// verse has 54 characters; with its number and the no-break space its line has 56, the offset that
// "from a line's end" starts at.
const QStringList genesis{QStringLiteral("In the beginning God created the heaven and the earth."),
                          QStringLiteral("And the earth was without form, and void."),
                          QStringLiteral("And God said, Let there be light: and there was light.")};
const QStringList genesisSpanish{
    QStringLiteral("En el principio crió Dios los cielos y la tierra."),
    QStringLiteral("Y la tierra estaba desadornada y vacía, y las tinieblas estaban sobre la haz del abismo."),
    QStringLiteral("Y dijo Dios: Sea la luz: y fué la luz.")};
// Enough verses to overflow the small pages of the scrolling tests. Their rows count verses from
// 0, so the last one is longChapter - 1, that is 59.
const int longChapter = 60;

// Fragments on a coloured ground in brackets, as the verse page's markup has them.
QString fragmentMarks(const QTextBlock &p_Block)
{
    // Walks the block's fragments, runs of text with one character format, and brackets those with
    // a background brush. The result has the same form as bracketedMarks(), which reads ranges
    // instead of formats, so the two can be compared as strings.
    QString text;
    for (auto it = p_Block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const bool marked = fragment.charFormat().background().style() != Qt::NoBrush;
        text += marked ? QLatin1Char('[') + fragment.text() + QLatin1Char(']') : fragment.text();
    }
    return text;
}

// What the verse page shows for p_Text under p_Pattern, marks in brackets.
QString versePageMarks(const QString &p_Text, const QString &p_Pattern)
{
    const QString html = markedVerse(p_Text, SearchPattern(p_Pattern, {}));
    // Empty markup means there is nothing to mark, so the plain text is the answer. Without this
    // the empty document would give an empty string and the comparison would fail for verses
    // without a match.
    if (html.isEmpty())
        return p_Text;
    QTextDocument document;
    document.setHtml(html);
    return fragmentMarks(document.begin());
}

const BibleElement *verseOf(const BibleElement *p_Chapter, int p_Index)
{
    // p_Index counts from 0 and must name an existing verse; callers keep -1, which the rows use
    // for "no verse", away from here.
    return p_Chapter->m_Children.at(p_Index);
}

// A widget that counts the presses, moves and releases reaching it.
class Beneath : public QWidget
{
public:
    int presses = 0;
    int moves = 0;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent *p_Event) override
    {
        // Accepting the event ends its way up the parent chain here, so the count is of events
        // that the browser let through.
        ++presses;
        p_Event->accept();
    }
    void mouseMoveEvent(QMouseEvent *p_Event) override
    {
        ++moves;
        p_Event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *p_Event) override
    {
        ++releases;
        p_Event->accept();
    }
};

} // namespace

// Qt Test runs the private slots in order: initTestCase() once, then init() and cleanup() around
// each row of each test. A slot named with _data supplies the rows for the test of the same name,
// and QFETCH reads a column by the exact name given to addColumn.
class ChapterViewTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lines_data();
    void lines();
    void readable();
    void scrolledIntoView_data();
    void scrolledIntoView();
    void click_data();
    void click();
    void clickKeepsThePage_data();
    void clickKeepsThePage();
    void dragSelects();
    void marks_data();
    void marks();
    void marksFollowPatternAndVerse();
    void zoom_data();
    void zoom();
    void copy_data();
    void copy();
    void pressBesideText_data();
    void pressBesideText();
    void asPrinted_data();
    void asPrinted();
    void printedMarksAndGround();
    void groundPainted_data();
    void groundPainted();
    void note();
    void printedCopy_data();
    void printedCopy();

private:
    // A chapter of book p_Book (from 0) held as a text's elements are, so
    // that its markup is found by its numbers.
    const BibleElement *heldChapter(int p_Book, int p_Number, const QStringList &p_Texts);
    // The chapter view's blocks after the heading, one a line: ">" for each
    // poetry level, raised type in ^…^, bold in *…*, italics in /…/, red in
    // {…}, a no-break space as a blank.
    QString described() const;
    BibleElement *chapter(const QString &p_Name, const QStringList &p_Texts);
    const BibleElement *chapterNamed(const QString &p_Name) const;
    const BibleElement *verseNamed(const QString &p_Name) const;
    // Block 0 is the heading, so verse 0 is block 1, and -1 gives the heading itself. This holds
    // only while each verse has a line of its own; tests with paragraphs or poetry take positions
    // from the view's setChapter().verses instead.
    QTextBlock line(int p_Verse) const { return m_Browser->document()->findBlockByNumber(p_Verse + 1); }
    QPoint pointIn(int p_Verse, int p_Offset) const;

    // Parent given to the elements that chapter() and heldChapter() make. It lives as long as the
    // test object, so elements stay valid from one test to the next.
    QObject m_Owner;
    // What chapterNamed() searches. Only chapter() adds to it, so a chapter from heldChapter() is
    // reached through the returned pointer alone.
    QList<const BibleElement *> m_Chapters;
    // Owns the browser as its child. The two plain pointers below are good from init() to
    // cleanup(), and a pointer taken from them before a second init() must not be used after it.
    std::unique_ptr<Beneath> m_Window;
    QTextBrowser *m_Browser = nullptr;
    ChapterView *m_View = nullptr;
};

// Builds a chapter without numbers, appending straight to m_Children. Verse names are the
// chapter's name, a colon and the count from 1, such as "Genesis 1:2"; verseNamed() relies on that
// form.
BibleElement *ChapterViewTest::chapter(const QString &p_Name, const QStringList &p_Texts)
{
    auto *element = new BibleElement(&m_Owner);
    element->setName(p_Name);
    for (int i = 0; i < p_Texts.size(); ++i) {
        auto *verse = new BibleElement(&m_Owner);
        verse->setName(QStringLiteral("%1:%2").arg(p_Name).arg(i + 1));
        verse->addText(p_Texts.at(i));
        element->m_Children << verse;
    }
    m_Chapters << element;
    return element;
}

// Unlike chapter(), links book, chapter and verses through addChild() and numbers them. p_Book
// counts from 0 while the first field of a markup line counts from 1: book 18 here goes with lines
// that start with 19, then chapter 3, then the verse. Each call makes new elements, so a test must
// keep the pointer if it later needs the same verses.
const BibleElement *ChapterViewTest::heldChapter(int p_Book, int p_Number, const QStringList &p_Texts)
{
    auto *book = new BibleElement(&m_Owner);
    book->setNumber(p_Book);
    auto *element = new BibleElement(&m_Owner);
    element->setName(QStringLiteral("Psalm %1").arg(p_Number));
    element->setNumber(p_Number);
    book->addChild(element);
    for (int i = 0; i < p_Texts.size(); ++i) {
        auto *verse = new BibleElement(&m_Owner);
        verse->setName(QStringLiteral("Psalm %1:%2").arg(p_Number).arg(i + 1));
        verse->setNumber(i + 1);
        verse->addText(p_Texts.at(i));
        element->addChild(verse);
    }
    return element;
}

QString ChapterViewTest::described() const
{
    QStringList lines;
    // One poetry level is 24 pixels, one and a half times the 16-pixel text that zoom() expects at
    // 100 percent. A margin and first-line indent that add up to 48 give two ">" signs. The
    // callers leave the zoom at its normal size.
    const qreal indent = 1.5 * 16;
    for (QTextBlock block = m_Browser->document()->begin().next(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        QString text(qRound((format.leftMargin() + format.textIndent()) / indent), QLatin1Char('>'));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat chars = it.fragment().charFormat();
            QString part = it.fragment().text().replace(QChar(QChar::Nbsp), QLatin1Char(' '));
            // The order of these four steps fixes how signs nest, and the expected strings depend
            // on it: bold is innermost, then raised, italics and red. A raised bold number reads
            // "^*1 *^", and an added word in red reads "{/say/}". A change of format starts a new
            // fragment, which is why a red passage with an italic word in it shows as three pairs
            // of braces.
            if (chars.fontWeight() == QFont::Bold)
                part = QLatin1Char('*') + part + QLatin1Char('*');
            if (chars.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                part = QLatin1Char('^') + part + QLatin1Char('^');
            if (chars.fontItalic())
                part = QLatin1Char('/') + part + QLatin1Char('/');
            if (chars.foreground().color() == QColor(QLatin1String(redLetterInk)))
                part = QLatin1Char('{') + part + QLatin1Char('}');
            text += part;
        }
        lines << text;
    }
    return lines.join(QLatin1Char('\n'));
}

const BibleElement *ChapterViewTest::chapterNamed(const QString &p_Name) const
{
    // An unknown or empty name gives nullptr, which the rows of lines() use on purpose to show no
    // chapter.
    for (const BibleElement *element : m_Chapters) {
        if (element->getName() == p_Name)
            return element;
    }
    return nullptr;
}

const BibleElement *ChapterViewTest::verseNamed(const QString &p_Name) const
{
    // The part before the last colon is the chapter's name: "Genesis 1:2" is looked up in "Genesis
    // 1". An empty name has no colon, finds no chapter and so falls through the empty list to
    // nullptr.
    const BibleElement *parent = chapterNamed(p_Name.left(p_Name.lastIndexOf(QLatin1Char(':'))));
    for (const BibleElement *verse : parent != nullptr ? parent->m_Children : QList<BibleElement *>()) {
        if (verse->getName() == p_Name)
            return verse;
    }
    return nullptr;
}

// Where a character of a verse's line lies on the page.
QPoint ChapterViewTest::pointIn(int p_Verse, int p_Offset) const
{
    // p_Offset counts from the start of the line, number and no-break space included, so 2 is the
    // first letter of a verse numbered with one digit. The point lies 3 pixels right of the caret,
    // on the character that follows. It is in viewport coordinates and goes stale as soon as the
    // page scrolls or is laid out anew.
    QTextCursor cursor(line(p_Verse));
    cursor.setPosition(cursor.position() + p_Offset);
    const QRect rect = m_Browser->cursorRect(cursor);
    return QPoint(rect.right() + 3, rect.center().y());
}

void ChapterViewTest::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant and needs the pointer type registered by the
    // time it records verseClicked.
    qRegisterMetaType<const BibleElement *>();
    chapter(QStringLiteral("Genesis 1"), genesis);
    chapter(QStringLiteral("Génesis 1"), genesisSpanish);
    QStringList psalm;
    for (int i = 1; i <= longChapter; ++i)
        psalm << QStringLiteral("Verse %1 of a long psalm, with words enough to fill a line or two.").arg(i);
    chapter(QStringLiteral("Psalms 119"), psalm);
    // A chapter with a heading and no verses, for the case where there is no first verse to fall
    // back on.
    chapter(QStringLiteral("Empty 1"), {});
}

void ChapterViewTest::init()
{
    // The browser leaves 10 pixels of the window free on each side. The coordinates in readable()
    // build on these sizes, and the tests that need a smaller page set the browser's geometry
    // again themselves.
    m_Window = std::make_unique<Beneath>();
    m_Window->resize(420, 320);
    m_Browser = new QTextBrowser(m_Window.get());
    m_Browser->setGeometry(10, 10, 400, 300);
    m_View = new ChapterView(m_Browser, m_Window.get());
    m_View->setTitle(title);
}

void ChapterViewTest::cleanup()
{
    // Deletes the browser with the window. The palette is application-wide, so it is put back here
    // for the tests that follow readable(); this also runs when a check in the test has failed and
    // returned early.
    m_Window.reset();
    QApplication::setPalette(QApplication::style()->standardPalette());
}

void ChapterViewTest::lines_data()
{
    QTest::addColumn<QString>("chapter");
    QTest::addColumn<QStringList>("shown"); // verses shown one after the other; "" for none
    QTest::addColumn<int>("current");

    // The last column is the index of the verse expected to be current, not its number. A null
    // verse, or one from another chapter, falls back to index 0; -1 stands for no current verse,
    // either because no chapter is given or because it has none.
    QTest::newRow("a verse") << "Genesis 1" << QStringList{"Genesis 1:2"} << 1;
    QTest::newRow("no verse: the first") << "Génesis 1" << QStringList{""} << 0;
    QTest::newRow("a verse of another chapter: the first") << "Génesis 1" << QStringList{"Genesis 1:3"} << 0;
    QTest::newRow("a step forward") << "Génesis 1" << QStringList{"Génesis 1:1", "Génesis 1:2"} << 1;
    QTest::newRow("a step back") << "Genesis 1" << QStringList{"Genesis 1:3", "Genesis 1:2"} << 1;
    QTest::newRow("a jump, then the same again") << "Genesis 1"
                                                  << QStringList{"Genesis 1:1", "Genesis 1:3", "Genesis 1:3"} << 2;
    QTest::newRow("a verse without a chapter: nothing") << "" << QStringList{"Genesis 1:1"} << -1;
    QTest::newRow("a chapter without verses") << "Empty 1" << QStringList{""} << -1;
}

// The heading, a line a verse led by its number, and the current verse's
// ground on its line alone, however the verse came to be current.
void ChapterViewTest::lines()
{
    QFETCH(QString, chapter);
    QFETCH(QStringList, shown);
    QFETCH(int, current);
    const BibleElement *element = chapterNamed(chapter);
    // Shows the verses in turn on the same view, so the checks below see what a step or a jump
    // leaves behind, such as a ground still lying on the former line.
    for (const QString &verse : shown)
        m_View->show(element, verseNamed(verse));

    QCOMPARE(m_View->verse(), current >= 0 ? verseOf(element, current) : nullptr);
    const QTextDocument *document = m_Browser->document();
    if (element == nullptr) {
        QVERIFY(document->isEmpty());
        return;
    }
    // One block for the heading and one for each verse. A chapter without verses has just the
    // heading.
    QCOMPARE(document->blockCount(), element->m_Children.size() + 1);
    const QTextBlock heading = document->begin();
    QCOMPARE(heading.text(), chapter);
    QCOMPARE(heading.begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(heading.begin().fragment().charFormat().property(QTextFormat::FontPixelSize).toInt(), 24);
    for (int i = 0; i < element->m_Children.size(); ++i) {
        const QTextBlock verseLine = line(i);
        QCOMPARE(verseLine.text(), QString::number(i + 1) + QChar(QChar::Nbsp) + element->m_Children.at(i)->getText(0));
    }
    // The current verse's whole line, and nothing else, lies on its ground.
    const TextGrounds::Ranges ground = m_Browser->findChild<TextGrounds *>()->current();
    if (current >= 0)
        QCOMPARE(ground, TextGrounds::Ranges({{line(current).position(), line(current).length() - 1}}));
    else
        QVERIFY(ground.isEmpty());
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(m_Browser);
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Chapter"));
    QCOMPARE(accessible->text(QAccessible::Value), document->toPlainText());
}

// Black ink on the page's own paper, which shows through, under a dark scheme
// too; the current verse's ground as readable; the marks' yellow unlike it.
void ChapterViewTest::readable()
{
    // init() has already built a window under the standard palette. It is thrown away and built
    // again so that the view is created with the dark scheme in force; cleanup() has to come
    // first, because it also resets the palette.
    cleanup();
    QApplication::setPalette(darkPalette());
    init();
    const QColor paper(253, 249, 237);
    QPalette palette = m_Window->palette();
    palette.setColor(QPalette::Window, paper);
    m_Window->setPalette(palette);
    m_Window->setAutoFillBackground(true);
    m_View->show(chapterNamed(QStringLiteral("Genesis 1")), verseNamed(QStringLiteral("Genesis 1:2")));
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));

    const QImage page = m_Window->grab().toImage();
    // Layout rectangles are in document coordinates and the image is in window coordinates. Adding
    // the viewport's origin is enough while the page is not scrolled, as with these three short
    // verses.
    const QPoint origin = m_Browser->viewport()->mapTo(m_Window.get(), QPoint());
    const QAbstractTextDocumentLayout *layout = m_Browser->document()->documentLayout();
    const auto area = [&](int p_Verse) {
        // Rounding outwards may take in a row or column beyond the line, so the last ones are cut
        // off before the pixels are measured.
        return layout->blockBoundingRect(line(p_Verse)).toAlignedRect().translated(origin).adjusted(0, 0, -1, -1);
    };
    // This point, 15 pixels above the window's lower edge, lies within the browser and below the
    // text. Finding the window's colour there shows that the browser paints no ground of its own.
    QCOMPARE(page.pixelColor(m_Window->width() / 2, m_Window->height() - 15), paper);
    QVERIFY2(inkContrast(page, area(0)) >= 4.5, qPrintable(QString::number(inkContrast(page, area(0)))));
    QVERIFY2(inkContrast(page, area(1)) >= 4.5, qPrintable(QString::number(inkContrast(page, area(1)))));
    const QColor ground(QLatin1String(ChapterView::currentGround));
    // One pixel in from the corner, clear of the letters, so the colour is the plain ground
    // without smoothed edges.
    QCOMPARE(page.pixelColor(area(1).topLeft() + QPoint(1, 1)), ground);
    QVERIFY(contrast(luminance(ground.rgb()), luminance(qRgb(0, 0, 0))) >= 4.5);
    QVERIFY(ground != QColor(QStringLiteral("#ffd23f")));
}

void ChapterViewTest::scrolledIntoView_data()
{
    QTest::addColumn<QList<int>>("verses"); // shown one after the other

    QTest::newRow("a late verse") << QList<int>{longChapter - 1};
    QTest::newRow("a middle verse") << QList<int>{longChapter / 2};
    QTest::newRow("back to the first after the last") << QList<int>{longChapter - 1, 0};
    // Moves one verse at a time, so the line leaves the page by a little at each step instead of
    // by a jump.
    QTest::newRow("steps down past the page") << QList<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
}

// The current line lies wholly within a small page.
void ChapterViewTest::scrolledIntoView()
{
    QFETCH(QList<int>, verses);
    // Made small before the window is shown, so that the 60 verses cannot fit and each row depends
    // on scrolling.
    m_Browser->setGeometry(10, 10, 240, 120);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    const BibleElement *psalm = chapterNamed(QStringLiteral("Psalms 119"));
    for (const int verse : verses)
        m_View->show(psalm, psalm->m_Children.at(verse));

    // The line's rectangle is in document coordinates, as is the scroll bar's value. The visible
    // part runs from that value to the value plus the viewport's height, and both ends of the line
    // must lie inside it.
    const QRectF rect = m_Browser->document()->documentLayout()->blockBoundingRect(line(verses.last()));
    const int scrolled = m_Browser->verticalScrollBar()->value();
    QVERIFY2(rect.top() >= scrolled, qPrintable(QStringLiteral("%1 < %2").arg(rect.top()).arg(scrolled)));
    QVERIFY2(rect.bottom() <= scrolled + m_Browser->viewport()->height(),
             qPrintable(QStringLiteral("%1 > %2").arg(rect.bottom()).arg(scrolled + m_Browser->viewport()->height())));
    // A page made smaller keeps the line in view.
    m_Browser->setGeometry(10, 10, 170, 100);
    // The narrower page wraps the text into more rows, which moves the line. The macro keeps
    // handling events and measures again until both conditions hold or its time runs out, so the
    // view may put things right a turn of the event loop later.
    QTRY_VERIFY(m_Browser->document()->documentLayout()->blockBoundingRect(line(verses.last())).top()
                    >= m_Browser->verticalScrollBar()->value()
                && m_Browser->document()->documentLayout()->blockBoundingRect(line(verses.last())).bottom()
                       <= m_Browser->verticalScrollBar()->value() + m_Browser->viewport()->height());
}

void ChapterViewTest::click_data()
{
    QTest::addColumn<int>("verse"); // clicked; -1 for the heading
    QTest::addColumn<int>("offset");

    // The offset counts from the line's start, so 0 aims at the number, which belongs to its verse
    // as much as the words do.
    QTest::newRow("the first verse's text") << 0 << 10;
    QTest::newRow("the last verse's number") << 2 << 0;
    QTest::newRow("the current verse") << 1 << 20;
    QTest::newRow("the heading: no verse") << -1 << 3;
}

void ChapterViewTest::click()
{
    QFETCH(int, verse);
    QFETCH(int, offset);
    const BibleElement *element = chapterNamed(QStringLiteral("Genesis 1"));
    // The second verse is current before the click, so the row for verse 1 shows that a click on
    // the current verse is reported too.
    m_View->show(element, element->m_Children.at(1));
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    QSignalSpy clicked(m_View, &ChapterView::verseClicked);

    QTest::mouseClick(m_Browser->viewport(), Qt::LeftButton, {}, pointIn(verse, offset));
    // Exactly one signal for a click on a verse and none for the heading; two would make the owner
    // act twice.
    QCOMPARE(clicked.count(), verse >= 0 ? 1 : 0);
    if (verse >= 0)
        QCOMPARE(clicked.first().first().value<const BibleElement *>(), verseOf(element, verse));
    QCOMPARE(m_View->verse(), verseOf(element, 1)); // the owner decides
    QCOMPARE(m_Window->presses, 0);
}

void ChapterViewTest::clickKeepsThePage_data()
{
    QTest::addColumn<int>("pageHeight");
    QTest::addColumn<int>("clicked"); // the verse clicked, after verse 10 is current
    QTest::addColumn<bool>("atTop");  // the page's edge that cuts the clicked line

    QTest::newRow("a line cut by the bottom edge") << 120 << 11 << false;
    QTest::newRow("a line cut by the top edge") << 120 << 9 << true;
    QTest::newRow("a line taller than the page") << 30 << 11 << false;
}

// The window answers a click by making the verse current; the page does not
// move under the pointer, so a second click lands where it is aimed.
void ChapterViewTest::clickKeepsThePage()
{
    QFETCH(int, pageHeight);
    QFETCH(int, clicked);
    QFETCH(bool, atTop);
    m_Browser->setGeometry(10, 10, 240, pageHeight);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    const BibleElement *psalm = chapterNamed(QStringLiteral("Psalms 119"));
    // Plays the window's part by showing the clicked verse at once, while the click is still being
    // handled. With m_View as the context object the connection ends when the view goes.
    connect(m_View, &ChapterView::verseClicked, m_View,
            [this, psalm](const BibleElement *p_Verse) { m_View->show(psalm, p_Verse); });
    m_View->show(psalm, psalm->m_Children.at(10));
    // The clicked line is half in view at the chosen edge.
    const QRectF rect = m_Browser->document()->documentLayout()->blockBoundingRect(line(clicked));
    QScrollBar *bar = m_Browser->verticalScrollBar();
    const int height = m_Browser->viewport()->height();
    // At the top the line's middle is put on the page's upper edge. At the bottom it is put 2
    // pixels above the lower edge: with a middle at 500 and a viewport 116 high, the bar goes to
    // 386 and the middle shows at 114.
    bar->setValue(atTop ? qRound(rect.center().y()) : qRound(rect.center().y()) - height + 2);
    // Read back, since a scroll bar keeps its value within its range and may not have taken the
    // one asked for.
    const int scrolled = bar->value();
    QTextCursor cursor(line(clicked));
    cursor.movePosition(QTextCursor::EndOfBlock);
    const QRect end = m_Browser->cursorRect(cursor);
    // Aims just before the line's last character, held inside the viewport on both axes. For a
    // line cut at the bottom the last row can lie below the edge, so the height is limited to 2
    // pixels above it.
    const QPoint at(qBound(0, end.left() - 5, m_Browser->viewport()->width() - 1),
                    atTop ? qMax(1, end.center().y()) : qMin(height - 2, end.center().y()));
    // Makes sure the point really is on the intended line; blocks are one ahead of verses because
    // of the heading.
    QCOMPARE(m_Browser->cursorForPosition(at).block().blockNumber(), clicked + 1);

    QTest::mouseClick(m_Browser->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(m_View->verse(), psalm->m_Children.at(clicked));
    QCOMPARE(bar->value(), scrolled);
    // A step on past the cut edge scrolls as ever.
    m_View->show(psalm, psalm->m_Children.at(clicked + (atTop ? -1 : 1)));
    // The neighbour on the far side of the cut is out of view, so the page has to move. This shows
    // that holding still applies to the click and does not switch scrolling off afterwards.
    QVERIFY(bar->value() != scrolled);
}

// A drag across words selects them and is no click.
void ChapterViewTest::dragSelects()
{
    const BibleElement *element = chapterNamed(QStringLiteral("Genesis 1"));
    m_View->show(element, nullptr);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    QSignalSpy clicked(m_View, &ChapterView::verseClicked);
    QWidget *viewport = m_Browser->viewport();
    const QPoint from = pointIn(0, 2);
    const QPoint to = pointIn(1, 10);
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    // Built by hand so that it says the left button is held: a move has no button of its own, and
    // the text control extends a selection only when the held buttons include the left one.
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    QVERIFY(m_Browser->textCursor().hasSelection());
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(m_Window->presses, 0);
}

void ChapterViewTest::marks_data()
{
    QTest::addColumn<QString>("pattern");

    // Rows hold only the pattern. What to expect is worked out by versePageMarks(), so the chapter
    // view is held to the verse page's markup, and a change in how one of them marks must be made
    // in the other.
    QTest::newRow("a word, every time") << "la";
    QTest::newRow("in any case") << "DIOS";
    QTest::newRow("whole words") << "\\by\\b";
    QTest::newRow("beyond ASCII") << "vacía|fué";
    QTest::newRow("leftmost, longest") << "e\\w*";
    QTest::newRow("anchored at the start only") << "^\\w+";
    // The line reads "1 En el principio", but number and words are not one searchable text, so
    // nothing may be marked. For the same reason "^" in the row above finds the verse's first word
    // and not its number.
    QTest::newRow("across the number: nothing") << "1 En";
    QTest::newRow("empty matches are not marked") << "x*";
    QTest::newRow("invalid expression") << "(la";
    QTest::newRow("empty field") << "";
}

// Each verse marked as the verse page marks it; the heading and the numbers never.
void ChapterViewTest::marks()
{
    QFETCH(QString, pattern);
    const BibleElement *element = chapterNamed(QStringLiteral("Génesis 1"));
    m_View->show(element, nullptr);
    m_View->setPattern(SearchPattern(pattern, {}));
    const TextGrounds::Ranges marks = m_Browser->findChild<TextGrounds *>()->marks();
    // A bracket in the heading would make this fail. The row "e\w*" is a real trial of it, as
    // "esis" in "Génesis 1" would match if the heading were searched.
    QCOMPARE(bracketedMarks(m_Browser->document()->begin(), 0, marks), element->getName());
    for (int i = 0; i < element->m_Children.size(); ++i) {
        const QString text = element->m_Children.at(i)->getText(0);
        // Reads from offset 0, number included, so a mark that strayed onto the number would show
        // up as a bracket.
        QCOMPARE(bracketedMarks(line(i), 0, marks), QString::number(i + 1) + QChar(QChar::Nbsp) + versePageMarks(text, pattern));
    }
}

// Marks stay as the current verse moves and the zoom changes, go with a new
// pattern, and come with a chapter shown later.
void ChapterViewTest::marksFollowPatternAndVerse()
{
    const BibleElement *element = chapterNamed(QStringLiteral("Génesis 1"));
    // Fetches the ranges afresh on each call, since they move with each change of pattern or
    // chapter. It returns a bool instead of checking by itself, so that the test can also ask that
    // old marks are gone. Offset 2 skips the one-digit number and its space.
    const auto expect = [&](const QString &p_Pattern) {
        const TextGrounds::Ranges marks = m_Browser->findChild<TextGrounds *>()->marks();
        for (int i = 0; i < element->m_Children.size(); ++i) {
            if (bracketedMarks(line(i), 2, marks) != versePageMarks(element->m_Children.at(i)->getText(0), p_Pattern))
                return false;
        }
        return true;
    };
    // Set before a chapter is shown, so the marks have to be made by show() and not only by
    // setPattern().
    m_View->setPattern(SearchPattern(QStringLiteral("tierra"), {}));
    m_View->show(element, nullptr);
    QVERIFY(expect(QStringLiteral("tierra")));
    m_View->show(element, element->m_Children.at(2));
    m_View->setZoom(150);
    QVERIFY(expect(QStringLiteral("tierra")));
    m_View->setPattern(SearchPattern(QStringLiteral("luz"), {}));
    QVERIFY(expect(QStringLiteral("luz")));
    // "tierra" stands in the first two verses and "luz" in the third, so marks left over from the
    // old pattern cannot go unnoticed.
    QVERIFY(!expect(QStringLiteral("tierra")));
    // value(0) gives a pair of zeros for an empty list, so a lost ground fails the comparison
    // instead of reading past the end.
    QCOMPARE(m_Browser->findChild<TextGrounds *>()->current().value(0).first, line(2).position());
    m_View->setPattern(SearchPattern(QString(), {}));
    QVERIFY(expect(QString()));
}

void ChapterViewTest::zoom_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("heading");
    QTest::addColumn<int>("text");

    QTest::newRow("smallest") << 50 << 12 << 8;
    QTest::newRow("normal") << 100 << 24 << 16;
    // Sizes are rounded to whole pixels: 24 × 1.1 = 26.4 gives 26, and 16 × 1.1 = 17.6 gives 18.
    // Cutting off the fraction would give 17 for the text.
    QTest::newRow("a step up") << 110 << 26 << 18;
    QTest::newRow("largest") << 300 << 72 << 48;
}

// Every character takes the size, set before or after the chapter is shown;
// the numbers stay bold and the marks stay.
void ChapterViewTest::zoom()
{
    QFETCH(int, percent);
    QFETCH(int, heading);
    QFETCH(int, text);
    const BibleElement *element = chapterNamed(QStringLiteral("Genesis 1"));
    const BibleElement *spanish = chapterNamed(QStringLiteral("Génesis 1"));
    // The first pass sets the size before the chapter is shown; the second shows another chapter
    // at 100 percent and changes the size afterwards. Using a different chapter makes the view
    // build a new page, so sizes from the first pass cannot stand in for the second.
    for (const bool before : {true, false}) {
        m_View->setZoom(before ? percent : 100);
        m_View->show(before ? element : spanish, nullptr);
        m_View->setPattern(SearchPattern(QStringLiteral("the|la"), {}));
        m_View->setZoom(percent);
        const QTextDocument *document = m_Browser->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                // Checked fragment by fragment, so a number, word or space that kept its old size
                // is found.
                QCOMPARE(format.property(QTextFormat::FontPixelSize).toInt(),
                         block == document->begin() ? heading : text);
            }
        }
        QCOMPARE(line(0).begin().fragment().charFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(bracketedMarks(line(0), 2, m_Browser->findChild<TextGrounds *>()->marks()), versePageMarks(m_View->chapter()->m_Children.at(0)->getText(0),
                                                     QStringLiteral("the|la")));
    }
}

void ChapterViewTest::copy_data()
{
    // A selection from a line's offset to another's; line -1 is the heading,
    // from line -2 the whole page, none at all from line -3.
    QTest::addColumn<int>("fromLine");
    QTest::addColumn<int>("fromOffset");
    QTest::addColumn<int>("toLine");
    QTest::addColumn<int>("toOffset");
    QTest::addColumn<QString>("copied");

    // Offsets 2 to 15 leave out the number and its space and take the 13 characters of "And the
    // earth". The reference names the verses that characters were taken from.
    QTest::newRow("words of one verse") << 1 << 2 << 1 << 15
                                        << "And the earth\nGenesis 1:2 (King James Version)";
    QTest::newRow("backwards") << 1 << 15 << 1 << 2 << "And the earth\nGenesis 1:2 (King James Version)";
    QTest::newRow("across verses")
        << 0 << 19 << 2 << 9
        << "God created the heaven and the earth.\n2 And the earth was without form, and void.\n3 And God\n"
           "Genesis 1:1-3 (King James Version)";
    // The selection ends at offset 0 of the third line, before its number, so the third verse
    // gives no text and the reference stops at 1:2.
    QTest::newRow("whole lines, to the next line's start")
        << 0 << 0 << 2 << 0
        << "1 In the beginning God created the heaven and the earth.\n"
           "2 And the earth was without form, and void.\nGenesis 1:1-2 (King James Version)";
    // Offset 56 is past the last character of the first line. Only the line break is taken from
    // it, so the copy starts with the second verse and names that one alone.
    QTest::newRow("from a line's end") << 0 << 56 << 1 << 5 << "2 And\nGenesis 1:2 (King James Version)";
    QTest::newRow("the whole chapter")
        << -2 << 0 << 0 << 0
        << "Genesis 1\n1 In the beginning God created the heaven and the earth.\n"
           "2 And the earth was without form, and void.\n3 And God said, Let there be light: and there was light.\n"
           "Genesis 1:1-3 (King James Version)";
    QTest::newRow("the heading alone") << -1 << 0 << -1 << 7 << "Genesis\nGenesis 1 (King James Version)";
    QTest::newRow("nothing: the current verse")
        << -3 << 0 << 0 << 0 << "And God said, Let there be light: and there was light.\nGenesis 1:3 (King James Version)";
}

// Ctrl+C in the browser and copyText() give the same.
void ChapterViewTest::copy()
{
    QFETCH(int, fromLine);
    QFETCH(int, fromOffset);
    QFETCH(int, toLine);
    QFETCH(int, toOffset);
    QFETCH(QString, copied);
    const BibleElement *element = chapterNamed(QStringLiteral("Genesis 1"));
    m_View->show(element, element->m_Children.at(2));
    QTextCursor selection(m_Browser->document());
    // -2 selects the document, -1 and up go through line(), and -3 meets neither branch and leaves
    // a cursor without a selection. In that last case the verse shown above, index 2, is what
    // should be copied.
    if (fromLine == -2) {
        selection.select(QTextCursor::Document);
    } else if (fromLine >= -1) {
        // The first call sets the anchor and the second moves only the position. In the row
        // "backwards" the position therefore lies before the anchor, and the copy must still come
        // out in reading order.
        selection.setPosition(line(fromLine).position() + fromOffset);
        selection.setPosition(line(toLine).position() + toOffset, QTextCursor::KeepAnchor);
    }
    m_Browser->setTextCursor(selection);
    QCOMPARE(m_View->copyText(), copied);

    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    m_Browser->setFocus();
    // Emptied first, so that text left from an earlier row cannot pass for a successful copy.
    QGuiApplication::clipboard()->clear();
    QTest::keySequence(m_Browser, QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), copied);
}

void ChapterViewTest::pressBesideText_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<bool>("passed");

    QTest::newRow("below the last line") << "below" << true;
    QTest::newRow("beside a short line") << "beside" << true;
    QTest::newRow("on a verse's words") << "words" << false;
    QTest::newRow("on the heading") << "heading" << false;
}

// A press beside the text, and the moves and release after it, reach the
// widget beneath, where the window's drag takes them; one on the text stays.
void ChapterViewTest::pressBesideText()
{
    QFETCH(QString, where);
    QFETCH(bool, passed);
    const BibleElement *element = chapterNamed(QStringLiteral("Genesis 1"));
    m_View->show(element, nullptr);
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    QWidget *viewport = m_Browser->viewport();
    // The points rely on the page set by init(): three short verses leave room below them, and the
    // second verse's line ends before the right edge. A longer text or a narrower page would put
    // words under those points.
    const QHash<QString, QPoint> points{{QStringLiteral("below"), QPoint(50, viewport->height() - 5)},
                                       {QStringLiteral("beside"), QPoint(viewport->width() - 5, pointIn(1, 0).y())},
                                       {QStringLiteral("words"), pointIn(1, 5)},
                                       {QStringLiteral("heading"), pointIn(-1, 2)}};
    const QPoint at = points.value(where);
    QVERIFY(viewport->rect().contains(at));

    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    // The pointer moves far enough left to pass over some characters, so that a press on words
    // leaves a selection, which the last check asks for.
    const QPoint to = at + QPoint(-30, -2);
    QMouseEvent move(QEvent::MouseMove, to, viewport->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    QCOMPARE(m_Window->presses, passed ? 1 : 0);
    QCOMPARE(m_Window->moves, passed ? 1 : 0);
    QCOMPARE(m_Window->releases, passed ? 1 : 0);
    // A press on the text starts a selection there instead.
    QCOMPARE(m_Browser->textCursor().hasSelection(), !passed);
}

namespace {

// Markup offsets count characters in these texts from 0, without the verse number. "Lord, how are
// they" is 18 long, hence N18, and "There" in the second verse starts at 36, hence L36:2.
const QStringList psalmThree{QStringLiteral("Lord, how are they increased that trouble me!"),
                             QStringLiteral("Many there be which say of my soul, There is no help for him."),
                             QStringLiteral("But thou, O Lord, art a shield for me.")};
// In the first saying "Verily" starts at 12 and the verse ends at 34, hence J12-34; "say" is 21 to
// 24. The end of a range is the offset after its last character.
const QStringList sayings{QStringLiteral("Jesus said, Verily I say unto you."),
                          QStringLiteral("He that heareth these sayings doeth them."),
                          QStringLiteral("And it came to pass.")};

TextMarkup markupOf(const QByteArray &p_Lines)
{
    // Puts the heading line in front, so that rows give only their verse lines: book, chapter,
    // verse and then the entries, parted by tabs, with a line feed at the end.
    return TextMarkup::fromBytes("VERIDANE-MARKUP 1\n" + p_Lines);
}

} // namespace

void ChapterViewTest::asPrinted_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QByteArray>("markup");
    QTest::addColumn<QString>("switches"); // "lines", "black", "nonotes"
    QTest::addColumn<QString>("shown");

    // P at verses 1 and 3 starts a paragraph at each, and verse 2, which has no line, runs on in
    // the first one. Numbers are raised in running paragraphs and stay on the line when each verse
    // has its own.
    QTest::newRow("paragraphs run on, numbers raised")
        << psalmThree << QByteArray("19\t3\t1\tP0\n19\t3\t3\tP0\n") << QString()
        << "^*1 *^Lord, how are they increased that trouble me! ^*2 *^Many there be which say of my soul, "
           "There is no help for him.\n^*3 *^But thou, O Lord, art a shield for me.";
    QTest::newRow("one verse a line, as chosen")
        << psalmThree << QByteArray("19\t3\t1\tP0\n19\t3\t3\tP0\n") << QStringLiteral("lines")
        << "*1 *Lord, how are they increased that trouble me!\n*2 *Many there be which say of my soul, "
           "There is no help for him.\n*3 *But thou, O Lord, art a shield for me.";
    // L gives an offset and a level. The space before the break stays at the end of the first
    // poetry line, so the verse keeps its characters and later offsets still fit.
    QTest::newRow("poetry lines by level, one within a verse")
        << psalmThree << QByteArray("19\t3\t1\tL0:1\n19\t3\t2\tL0:1\tL36:2\n19\t3\t3\tP0\n") << QString()
        << ">^*1 *^Lord, how are they increased that trouble me!\n>^*2 *^Many there be which say of my soul, "
           "\n>>There is no help for him.\n^*3 *^But thou, O Lord, art a shield for me.";
    QTest::newRow("a title before, a subscription after")
        << psalmThree
        << QByteArray("19\t3\t1\tTA Psalm of David, when he fled from Absalom his son.\tP0\n"
                      "19\t3\t2\tEWritten to the chief Musician.\n19\t3\t3\tP0\n")
        << QString()
        << "/A Psalm of David, when he fled from Absalom his son./\n^*1 *^Lord, how are they increased that "
           "trouble me! ^*2 *^Many there be which say of my soul, There is no help for him.\n"
           "/Written to the chief Musician./\n^*3 *^But thou, O Lord, art a shield for me.";
    QTest::newRow("red letters and added words")
        << sayings << QByteArray("19\t3\t1\tP0\tJ12-34\tA21-24\n19\t3\t2\tJ0-41\tA8-15\n19\t3\t3\tP0\n") << QString()
        << "^*1 *^Jesus said, {Verily I }{/say/}{ unto you.} ^*2 *^{He that }{/heareth/}{ these sayings doeth "
           "them.}\n^*3 *^And it came to pass.";
    QTest::newRow("red letters switched off")
        << sayings << QByteArray("19\t3\t1\tP0\tJ12-34\tA21-24\n19\t3\t3\tP0\n") << QStringLiteral("black")
        << "^*1 *^Jesus said, Verily I /say/ unto you. ^*2 *^He that heareth these sayings doeth them.\n^*3 "
           "*^And it came to pass.";
    QTest::newRow("a note's letter after its word")
        << psalmThree << QByteArray("19\t3\t1\tP0\tN18:Heb. multiplied\n19\t3\t3\tP0\n") << QString()
        << "^*1 *^Lord, how are they^a^ increased that trouble me! ^*2 *^Many there be which say of my soul, "
           "There is no help for him.\n^*3 *^But thou, O Lord, art a shield for me.";
    QTest::newRow("notes switched off")
        << psalmThree << QByteArray("19\t3\t1\tP0\tN18:Heb. multiplied\n19\t3\t3\tP0\n") << QStringLiteral("nonotes")
        << "^*1 *^Lord, how are they increased that trouble me! ^*2 *^Many there be which say of my soul, "
           "There is no help for him.\n^*3 *^But thou, O Lord, art a shield for me.";
    QTest::newRow("a text without paragraphs: a verse a line")
        << sayings << QByteArray("19\t3\t1\tJ12-34\n") << QString()
        << "*1 *Jesus said, {Verily I say unto you.}\n*2 *He that heareth these sayings doeth them.\n"
           "*3 *And it came to pass.";
    // A single P0 at the first verse says nothing about how the rest is divided, so the chapter is
    // set like one without paragraphs. The other rows with paragraphs therefore have a second P0
    // further on.
    QTest::newRow("paragraphs only where chapters start: a verse a line")
        << sayings << QByteArray("19\t3\t1\tP0\tJ12-34\n") << QString()
        << "*1 *Jesus said, {Verily I say unto you.}\n*2 *He that heareth these sayings doeth them.\n"
           "*3 *And it came to pass.";
}

// The chapter set as printed from its markup, and as each switch leaves it.
void ChapterViewTest::asPrinted()
{
    QFETCH(QStringList, texts);
    QFETCH(QByteArray, markup);
    QFETCH(QString, switches);
    QFETCH(QString, shown);
    const TextMarkup text = markupOf(markup);
    ChapterOptions options;
    // An empty switches column leaves the three options on; a word in it turns off the one it
    // names.
    options.paragraphs = switches != QLatin1String("lines");
    options.redLetters = switches != QLatin1String("black");
    options.notes = switches != QLatin1String("nonotes");
    m_View->setMarkup(&text);
    m_View->show(heldChapter(18, 3, texts), nullptr);
    // Switched while shown: the same as switched before.
    m_View->setOptions(options);
    QCOMPARE(described(), shown);
    QCOMPARE(m_View->verse()->getName(), QStringLiteral("Psalm 3:1"));
    // Taking the markup away while the chapter is shown must set the page again: raised numbers
    // and note letters come from the markup, so no raised type may be left.
    m_View->setMarkup(nullptr);
    QVERIFY(!described().contains(QLatin1Char('^')));
}

// In paragraphs the current verse's ground is its own words, not the
// paragraph's lines; a match across a poetry line's break is marked on both
// sides of it; a click on a verse within a paragraph makes it current.
void ChapterViewTest::printedMarksAndGround()
{
    const TextMarkup text = markupOf("19\t3\t1\tP0\n19\t3\t2\tL0:1\tL36:2\n");
    m_View->setMarkup(&text);
    const BibleElement *element = heldChapter(18, 3, psalmThree);
    m_View->show(element, element->m_Children.at(1));
    TextGrounds *grounds = m_Browser->findChild<TextGrounds *>();
    // setChapter() takes no argument and reads the chapter as laid out. Its verses give document
    // positions, with end one past the last character, so the length is end - start.
    const SetVerse &second = m_View->setChapter().verses.at(1);
    QCOMPARE(grounds->current(), TextGrounds::Ranges({{second.start, second.end - second.start}}));
    m_View->setPattern(SearchPattern(QStringLiteral("soul, There"), {}));
    // "soul, There" runs from offset 30 to 41 and the poetry line breaks at 36. The one match
    // becomes two ranges, neither of which covers the break itself.
    QCOMPARE(grounds->marks().size(), 2);
    QStringList marked;
    for (const QPair<int, int> &mark : grounds->marks()) {
        QTextCursor cursor(m_Browser->document());
        cursor.setPosition(mark.first);
        cursor.setPosition(mark.first + mark.second, QTextCursor::KeepAnchor);
        marked << cursor.selectedText();
    }
    QCOMPARE(marked, QStringList({QStringLiteral("soul, "), QStringLiteral("There")}));

    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    QSignalSpy clicks(m_View, &ChapterView::verseClicked);
    QTextCursor third(m_Browser->document());
    // start lies before the number, so 6 passes "3", the no-break space and "But " and puts the
    // caret in front of "thou".
    third.setPosition(m_View->setChapter().verses.at(2).start + 6);
    const QPoint at = m_Browser->cursorRect(third).center();
    QTest::mouseClick(m_Browser->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.at(0).at(0).value<const BibleElement *>(), element->m_Children.at(2));
}

void ChapterViewTest::groundPainted_data()
{
    QTest::addColumn<QByteArray>("markup");
    QTest::addColumn<int>("verse");
    QTest::newRow("a verse a line") << QByteArray() << 1;
    QTest::newRow("a paragraph's first verse") << QByteArray("19\t3\t1\tP0\n19\t3\t3\tP0\n") << 0;
    QTest::newRow("a verse within a paragraph") << QByteArray("19\t3\t1\tP0\n19\t3\t3\tP0\n") << 1;
    QTest::newRow("a poetry line under a title")
        << QByteArray("19\t3\t1\tTA Psalm of David.\tL0:1\n19\t3\t2\tL0:1\n") << 0;
}

// The current verse's ground and a mark are painted under the words, the
// first time the page is shown after the chapter is set.
void ChapterViewTest::groundPainted()
{
    QFETCH(QByteArray, markup);
    QFETCH(int, verse);
    const TextMarkup text = markupOf(markup);
    m_View->setMarkup(&text);
    const BibleElement *element = heldChapter(18, 3, psalmThree);
    // "Lord" stands in the first and third verses but not in the second, so the rows cover a mark
    // on the current verse's ground as well as marks apart from it.
    m_View->setPattern(SearchPattern(QStringLiteral("Lord"), {}));
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    // Shown after the window is already up and grabbed at once, with no wait between, so the
    // grounds must be ready for the very first painting of the chapter.
    m_View->show(element, element->m_Children.at(verse));
    const QImage page = m_Browser->viewport()->grab().toImage();
    // Looks for one pixel of exactly this colour. Smoothed letter edges blend with the ground, but
    // the spaces between letters keep its plain colour.
    const auto shows = [&page](const QColor &p_Colour) {
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (page.pixelColor(x, y) == p_Colour)
                    return true;
            }
        }
        return false;
    };
    QVERIFY(shows(QColor(QLatin1String(ChapterView::currentGround))));
    QVERIFY(shows(QColor(QLatin1String(markGround))));
}

// A note's letter carries its text as a tool tip, a click on it shows the
// note and makes no verse current, and the notes are there to print.
void ChapterViewTest::note()
{
    // The second note's offset, 45, is the length of the verse, so its letter comes after the last
    // character. Letters follow the order of the notes.
    const TextMarkup text = markupOf("19\t3\t1\tP0\tN18:Heb. multiplied\tN45:Or, vexed\n");
    m_View->setMarkup(&text);
    m_View->show(heldChapter(18, 3, psalmThree), nullptr);
    const QVector<SetNote> notes = m_View->setChapter().notes;
    QCOMPARE(notes.size(), 2);
    QCOMPARE(notes.at(0).letter, QStringLiteral("a"));
    QCOMPARE(notes.at(1).letter, QStringLiteral("b"));
    QCOMPARE(notes.at(1).text, QStringLiteral("Or, vexed"));
    QTextCursor letter(m_Browser->document());
    // A cursor's charFormat() is that of the character before it, so the caret must stand after
    // the letter to read the letter's own tool tip.
    letter.setPosition(notes.at(0).position + 1);
    QCOMPARE(letter.charFormat().toolTip(), QStringLiteral("Heb. multiplied"));

    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
    QSignalSpy shown(m_View, &ChapterView::noteShown);
    QSignalSpy clicks(m_View, &ChapterView::verseClicked);
    QTextCursor at(m_Browser->document());
    at.setPosition(notes.at(0).position);
    const QRect before = m_Browser->cursorRect(at);
    at.setPosition(notes.at(0).position + 1);
    // Halfway between the carets on either side of the letter: with carets at 100 and 106 the
    // click goes to 103. The raised letter is narrow, and a click at one of its edges could count
    // for the neighbouring character.
    const QPoint middle((before.center().x() + m_Browser->cursorRect(at).center().x()) / 2, before.center().y());
    QTest::mouseClick(m_Browser->viewport(), Qt::LeftButton, Qt::NoModifier, middle);
    QCOMPARE(shown.count(), 1);
    QCOMPARE(shown.at(0).at(0).toString(), QStringLiteral("Heb. multiplied"));
    QCOMPARE(clicks.count(), 0);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(m_Browser);
    QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("Heb. multiplied"));
}

void ChapterViewTest::printedCopy_data()
{
    QTest::addColumn<int>("fromVerse");
    QTest::addColumn<int>("fromOffset"); // from the verse's number
    QTest::addColumn<int>("toVerse");
    QTest::addColumn<int>("toOffset");
    QTest::addColumn<QString>("copied");

    // Positions count the note's letter, which the copy leaves out. From offset 8, at "how", to 36
    // are 28 characters on the page, and 27 are copied.
    QTest::newRow("words with a note's letter among them")
        << 0 << 8 << 0 << 36 << "how are they increased that\nPsalm 3:1 (King James Version)";
    // Offset 32 is the number and space plus 30, at "soul,". The blank that ends the poetry line
    // is dropped and a line feed takes its place.
    QTest::newRow("across a poetry line's break")
        << 1 << 32 << 2 << 7 << "soul,\nThere is no help for him.\n3 But t\nPsalm 3:2-3 (King James Version)";
}

// Copied as plain words: no note letters, lines parted where the page parts them.
void ChapterViewTest::printedCopy()
{
    QFETCH(int, fromVerse);
    QFETCH(int, fromOffset);
    QFETCH(int, toVerse);
    QFETCH(int, toOffset);
    QFETCH(QString, copied);
    const TextMarkup text = markupOf("19\t3\t1\tP0\tN18:Heb. multiplied\n19\t3\t2\tL0:1\tL36:2\n"
                                     "19\t3\t3\tP0\n");
    m_View->setMarkup(&text);
    m_View->show(heldChapter(18, 3, psalmThree), nullptr);
    const QVector<SetVerse> &verses = m_View->setChapter().verses;
    QTextCursor selection(m_Browser->document());
    // Offsets are added to each verse's own start, because verses in paragraphs do not begin a
    // block and line() would not find them.
    selection.setPosition(verses.at(fromVerse).start + fromOffset);
    selection.setPosition(verses.at(toVerse).start + toOffset, QTextCursor::KeepAnchor);
    m_Browser->setTextCursor(selection);
    QCOMPARE(m_View->copyText(), copied);
}

// Makes the main function with a QApplication, which the widgets and palettes here need. The moc
// output is included below because the class with Q_OBJECT is declared in this source file and not
// in a header.
QTEST_MAIN(ChapterViewTest)
#include "tst_chapterview.moc"
