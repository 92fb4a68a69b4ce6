#include "ui/pages/chapterview.h"

#include "data/bibleelement.h"
#include "search/versesearch.h"
#include "ui/window/mousepoint.h"
#include "ui/pages/quotation.h"
#include "ui/pages/versepage.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QtMath>

namespace {

// The verse page's sizes at 100 %, as the window's style sheet sets them.
const int namePixels = 24;
const int textPixels = 16;
const int headingGap = 8;
const int verseGap = 3;

QTextBlockFormat verseLine(bool p_Current)
{
    QTextBlockFormat line;
    line.setBottomMargin(verseGap);
    if (p_Current)
        line.setBackground(QColor(QLatin1String(ChapterView::currentGround)));
    return line;
}

} // namespace

// A pale blue: about 17:1 with black ink, and far from the marks' yellow.
const char ChapterView::currentGround[] = "#d4e8ff";

BrowserPage::BrowserPage(QTextBrowser *p_Browser, const QString &p_AccessibleName, QObject *parent)
    : QObject(parent)
    , m_Browser(p_Browser)
{
    m_Browser->setOpenLinks(false);
    m_Browser->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_Browser->setFrameShape(QFrame::NoFrame);
    m_Browser->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_Browser->setAccessibleName(p_AccessibleName);
    m_Browser->document()->setUndoRedoEnabled(false);
    // The page's paper shows through, under black ink whatever the scheme;
    // a style sheet's first polish would put the palette back.
    m_Browser->ensurePolished();
    QPalette palette = m_Browser->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, Qt::black);
    m_Browser->setPalette(palette);
    m_Browser->viewport()->setAutoFillBackground(false);
    m_Browser->installEventFilter(this);
    m_Browser->viewport()->installEventFilter(this);
}

void BrowserPage::setZoom(int p_Percent)
{
    m_Zoom = p_Percent;
    QTextCursor edit(m_Browser->document());
    edit.beginEditBlock();
    applyZoom(edit);
    edit.endEditBlock();
    finishLayout();
}

void BrowserPage::setPattern(const SearchPattern &p_Pattern)
{
    m_Pattern = p_Pattern;
    QTextCursor edit(m_Browser->document());
    edit.beginEditBlock();
    markAll(edit);
    edit.endEditBlock();
    finishLayout();
}

void BrowserPage::copy() const
{
    copyQuotation(copyText());
}

QString BrowserPage::asOneBlock(QString p_Text)
{
    for (QChar &c : p_Text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator)
            c = QChar::LineSeparator;
    }
    return p_Text;
}

QTextCharFormat BrowserPage::textFormat() const
{
    QTextCharFormat text;
    text.setForeground(Qt::black);
    text.setProperty(QTextFormat::FontPixelSize, qRound(textPixels * m_Zoom / 100.0));
    return text;
}

QTextCharFormat BrowserPage::headingFormat(int p_Pixels) const
{
    QTextCharFormat heading = textFormat();
    heading.setFontWeight(QFont::Bold);
    heading.setProperty(QTextFormat::FontPixelSize, qRound(p_Pixels * m_Zoom / 100.0));
    return heading;
}

// As the verse page marks: left to right, empty matches skipped, a caret
// matching at the text's start only.
bool BrowserPage::markText(QTextCursor &p_Edit, int p_Start, const QString &p_Text) const
{
    if (!m_Pattern.isValid())
        return false;
    QTextCharFormat mark;
    mark.setBackground(QColor(QLatin1String(markGround)));
    const QVector<QPair<int, int>> matches = matchesIn(p_Text, m_Pattern);
    for (const QPair<int, int> &match : matches) {
        p_Edit.setPosition(p_Start + match.first);
        p_Edit.setPosition(p_Start + match.first + match.second, QTextCursor::KeepAnchor);
        p_Edit.mergeCharFormat(mark);
    }
    return !matches.isEmpty();
}

void BrowserPage::unmarkText(QTextCursor &p_Edit, int p_Start, int p_Length) const
{
    p_Edit.setPosition(p_Start);
    p_Edit.setPosition(p_Start + p_Length, QTextCursor::KeepAnchor);
    p_Edit.setCharFormat(textFormat());
}

QString BrowserPage::selectedWords() const
{
    QString words = m_Browser->textCursor().selectedText();
    for (QChar &c : words) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
        else if (c == QChar::Nbsp)
            c = QLatin1Char(' ');
    }
    return words.trimmed();
}

// A large change is laid out a part at a time between events, and a small
// change made before the last part stops the rest from ever being laid out
// (the lines after it stay empty): the layout is finished at once instead.
void BrowserPage::finishLayout()
{
    m_Browser->document()->idealWidth();
}

int BrowserPage::positionAt(const QPoint &p_Point) const
{
    const QPoint inDocument =
        p_Point + QPoint(m_Browser->horizontalScrollBar()->value(), m_Browser->verticalScrollBar()->value());
    return m_Browser->document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
}

void BrowserPage::clicked(int p_Position)
{
    Q_UNUSED(p_Position)
}

bool BrowserPage::eventFilter(QObject *p_Watched, QEvent *p_Event)
{
    if (p_Watched == m_Browser)
        return keyEvent(p_Event);
    if (p_Event->type() == QEvent::Resize) {
        // The browser lays its text out anew after this filter.
        QMetaObject::invokeMethod(this, &BrowserPage::resized, Qt::QueuedConnection);
        return false;
    }
    return mouseEvent(p_Event);
}

// A press beside the text, with its moves and release, goes on to the
// widgets beneath as if the browser were not there: an event ignored here
// travels up to the parent.
bool BrowserPage::mouseEvent(QEvent *p_Event)
{
    const QEvent::Type type = p_Event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick
        && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(p_Event);
    const QPoint at = localPoint(*mouse);
    const bool passing = m_Passing;
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
        m_Passing = positionAt(at) < 0;
        m_Pressed = !m_Passing && type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton;
        m_Press = at;
    } else if (type == QEvent::MouseButtonRelease) {
        if (m_Pressed && mouse->button() == Qt::LeftButton
            && (at - m_Press).manhattanLength() < QApplication::startDragDistance()
            && !m_Browser->textCursor().hasSelection()) {
            const int position = positionAt(at);
            if (position >= 0)
                clicked(position);
        }
        m_Pressed = false;
        m_Passing = false;
    }
    if (!(m_Passing || (passing && type != QEvent::MouseButtonPress)))
        return false;
    p_Event->ignore();
    return true;
}

// Ctrl+C in the browser copies as the page copies, not the bare selection.
bool BrowserPage::keyEvent(QEvent *p_Event)
{
    if (p_Event->type() != QEvent::ShortcutOverride && p_Event->type() != QEvent::KeyPress)
        return false;
    if (!static_cast<QKeyEvent *>(p_Event)->matches(QKeySequence::Copy))
        return false;
    if (p_Event->type() == QEvent::KeyPress)
        copy();
    p_Event->accept();
    return true;
}

ChapterView::ChapterView(QTextBrowser *p_Browser, QObject *parent)
    : BrowserPage(p_Browser, tr("Chapter"), parent)
{
}

void ChapterView::show(const BibleElement *p_Chapter, const BibleElement *p_Verse)
{
    if (p_Chapter != m_Chapter) {
        m_Chapter = p_Chapter;
        build();
    }
    if (m_Chapter == nullptr)
        return;
    const int index = m_Chapter->m_Children.indexOf(const_cast<BibleElement *>(p_Verse));
    setCurrent(m_Chapter->m_Children.isEmpty() ? -1 : qMax(0, index));
}

void ChapterView::selectVerses(const BibleElement *p_First, const BibleElement *p_Last)
{
    if (m_Chapter == nullptr)
        return;
    const int first = m_Chapter->m_Children.indexOf(const_cast<BibleElement *>(p_First));
    const int last = m_Chapter->m_Children.indexOf(const_cast<BibleElement *>(p_Last));
    if (first < 0 || last < first)
        return;
    const QTextDocument *document = m_Browser->document();
    QTextCursor selection(m_Browser->document());
    selection.setPosition(document->findBlockByNumber(first + 1).position());
    const QTextBlock end = document->findBlockByNumber(last + 1);
    selection.setPosition(end.position() + end.length() - 1, QTextCursor::KeepAnchor);
    m_Browser->setTextCursor(selection);
    scrollToCurrent();
}

const BibleElement *ChapterView::verse() const
{
    return m_Current >= 0 ? m_Chapter->m_Children.at(m_Current) : nullptr;
}

// The heading is block 0, verse i block i + 1: number, a no-break space, text.
void ChapterView::build()
{
    QTextDocument *document = m_Browser->document();
    document->clear();
    m_Current = -1;
    m_Marked.clear();
    if (m_Chapter == nullptr)
        return;
    const QString chapter = m_Chapter->getName();
    QTextCharFormat number = textFormat();
    number.setFontWeight(QFont::Bold);
    QTextCursor edit(document);
    edit.beginEditBlock();
    QTextBlockFormat heading;
    heading.setBottomMargin(headingGap);
    edit.setBlockFormat(heading);
    edit.insertText(chapter, headingFormat(namePixels));
    for (int i = 0; i < m_Chapter->m_Children.size(); ++i) {
        const BibleElement *verse = m_Chapter->m_Children.at(i);
        edit.insertBlock(verseLine(false), number);
        edit.insertText(verseNumber(chapter, *verse) + QChar(QChar::Nbsp), number);
        const QString text = verse->getText(0);
        edit.insertText(asOneBlock(text), textFormat());
        if (markText(edit, edit.position() - text.size(), text))
            m_Marked << i;
        edit.movePosition(QTextCursor::End);
    }
    edit.endEditBlock();
    finishLayout();
    m_Browser->verticalScrollBar()->setValue(0);
}

void ChapterView::setCurrent(int p_Index)
{
    if (p_Index != m_Current) {
        QTextCursor edit(m_Browser->document());
        edit.beginEditBlock();
        for (const int index : {m_Current, p_Index}) {
            if (index < 0)
                continue;
            edit.setPosition(m_Browser->document()->findBlockByNumber(index + 1).position());
            edit.setBlockFormat(verseLine(index == p_Index));
        }
        edit.endEditBlock();
        m_Current = p_Index;
    }
    scrollToCurrent();
}

// The least scroll that shows the whole line, or its top if it is taller
// than the page.
void ChapterView::scrollToCurrent()
{
    if (m_Current < 0 || m_Clicking)
        return;
    const QRectF line = m_Browser->document()->documentLayout()->blockBoundingRect(
        m_Browser->document()->findBlockByNumber(m_Current + 1));
    QScrollBar *bar = m_Browser->verticalScrollBar();
    const int height = m_Browser->viewport()->height();
    const int top = qFloor(line.top());
    const int bottom = qCeil(line.bottom());
    if (top < bar->value() || bottom - top > height)
        bar->setValue(top);
    else if (bottom > bar->value() + height)
        bar->setValue(bottom - height);
}

void ChapterView::resized()
{
    scrollToCurrent();
}

int ChapterView::textStart(int p_Index) const
{
    const BibleElement *verse = m_Chapter->m_Children.at(p_Index);
    return m_Browser->document()->findBlockByNumber(p_Index + 1).position()
           + verseNumber(m_Chapter->getName(), *verse).size() + 1;
}

// The verse whose line holds p_Position; -1 for the heading.
int ChapterView::verseAt(int p_Position) const
{
    return m_Browser->document()->findBlock(p_Position).blockNumber() - 1;
}

void ChapterView::markAll(QTextCursor &p_Edit)
{
    if (m_Chapter == nullptr)
        return;
    const QList<BibleElement *> &verses = m_Chapter->m_Children;
    for (const int index : qAsConst(m_Marked))
        unmarkText(p_Edit, textStart(index), verses.at(index)->getText(0).size());
    m_Marked.clear();
    for (int i = 0; i < verses.size(); ++i) {
        if (markText(p_Edit, textStart(i), verses.at(i)->getText(0)))
            m_Marked << i;
    }
}

// Sizes alone change: the marks' grounds and the numbers' weight stay.
void ChapterView::applyZoom(QTextCursor &p_Edit)
{
    QTextCharFormat size;
    size.setProperty(QTextFormat::FontPixelSize, textFormat().property(QTextFormat::FontPixelSize));
    p_Edit.select(QTextCursor::Document);
    p_Edit.mergeCharFormat(size);
    p_Edit.setPosition(0);
    p_Edit.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    p_Edit.mergeCharFormat(headingFormat(namePixels));
}

// The verse clicked lies under the pointer already: the page stays put, so
// that a second click lands where the reader aims it.
void ChapterView::clicked(int p_Position)
{
    const int index = verseAt(p_Position);
    if (m_Chapter == nullptr || index < 0)
        return;
    m_Clicking = true;
    emit verseClicked(m_Chapter->m_Children.at(index));
    m_Clicking = false;
}

QString ChapterView::copyText() const
{
    const QTextCursor selection = m_Browser->textCursor();
    if (!selection.hasSelection() || m_Chapter == nullptr) {
        const BibleElement *current = verse();
        return current != nullptr ? verseQuotation(*current, m_Title) : QString();
    }
    const QString chapter = m_Chapter->getName();
    // A selection that starts at a line's end takes nothing of that line.
    const QTextBlock start = m_Browser->document()->findBlock(selection.selectionStart());
    const bool atEnd = selection.selectionStart() == start.position() + start.length() - 1;
    const int last = verseAt(selection.selectionEnd() - 1);
    const int first = qBound(0, start.blockNumber() - 1 + (atEnd ? 1 : 0), last);
    if (last < 0)
        return wordsQuotation(selectedWords(), chapter, m_Title);
    const QList<BibleElement *> &verses = m_Chapter->m_Children;
    return wordsQuotation(selectedWords(), verseRange(chapter, *verses.at(first), *verses.at(last)), m_Title);
}
