#include "ui/pages/chapterview.h"

#include "data/bibleelement.h"
#include "data/versemarkup.h"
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
#include <QTextLayout>
#include <QRegularExpression>
#include <QToolTip>
#include <QtMath>

#include <algorithm>

namespace {

// The verse page's sizes at 100 %, as the window's style sheet sets them.
const int namePixels = 24;
const int textPixels = 16;
const int headingGap = 8;

} // namespace

// A pale blue: about 17:1 with black ink, and far from the marks' yellow.
const char ChapterView::currentGround[] = "#d4e8ff";

BrowserPage::BrowserPage(QTextBrowser *p_Browser, const QString &p_AccessibleName, QObject *parent)
    : QObject(parent)
    , m_Browser(p_Browser)
    , m_Grounds(new TextGrounds(p_Browser))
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
    m_Grounds->setMarks(findMarks());
}

void BrowserPage::setPattern(const SearchPattern &p_Pattern)
{
    m_Pattern = p_Pattern;
    m_Grounds->setMarks(findMarks());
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
TextGrounds::Ranges BrowserPage::marksIn(int p_Start, const QString &p_Text) const
{
    TextGrounds::Ranges marks;
    if (!m_Pattern.isValid())
        return marks;
    for (const QPair<int, int> &match : matchesIn(p_Text, m_Pattern))
        marks.append({p_Start + match.first, match.second});
    return marks;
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

void ChapterView::setMarkup(const TextMarkup *p_Markup)
{
    if (p_Markup == m_Markup)
        return;
    m_Markup = p_Markup;
    rebuild();
}

void ChapterView::setOptions(const ChapterOptions &p_Options)
{
    m_Options = p_Options;
    rebuild();
}

// The chapter set anew in place: its current verse and what the page shows
// of it stay.
void ChapterView::rebuild()
{
    if (m_Chapter == nullptr)
        return;
    const int current = m_Current;
    build();
    setCurrent(current);
}

void ChapterView::selectVerses(const BibleElement *p_First, const BibleElement *p_Last)
{
    if (m_Chapter == nullptr)
        return;
    const int first = m_Chapter->m_Children.indexOf(const_cast<BibleElement *>(p_First));
    const int last = m_Chapter->m_Children.indexOf(const_cast<BibleElement *>(p_Last));
    if (first < 0 || last < first)
        return;
    QTextCursor selection(m_Browser->document());
    selection.setPosition(m_Set.verses.at(first).start);
    selection.setPosition(m_Set.verses.at(last).end, QTextCursor::KeepAnchor);
    m_Browser->setTextCursor(selection);
    scrollToCurrent();
}

QList<const BibleElement *> ChapterView::selectedVerses() const
{
    QList<const BibleElement *> verses;
    const QTextCursor selection = m_Browser->textCursor();
    if (m_Chapter == nullptr || !selection.hasSelection())
        return verses;
    for (int i = 0; i < m_Set.verses.size() && i < m_Chapter->m_Children.size(); ++i) {
        const SetVerse &verse = m_Set.verses.at(i);
        if (verse.start < selection.selectionEnd() && verse.end > selection.selectionStart())
            verses << m_Chapter->m_Children.at(i);
    }
    return verses;
}

const BibleElement *ChapterView::verse() const
{
    return m_Current >= 0 ? m_Chapter->m_Children.at(m_Current) : nullptr;
}

// The heading is block 0; the verses follow as the typesetter sets them.
//
// The chapter is set in a document of its own, which no view lays out while
// it is made, and then given to the browser: its layout of a whole document
// starts with the page's top and lays out the rest a part at a time between
// events, where a change to a shown document lays it out all at once.
void ChapterView::build()
{
    m_Current = -1;
    m_Set = SetChapter();
    m_Grounds->setCurrent({}, false);
    m_Grounds->setMarks({});
    QTextDocument *shown = m_Browser->document();
    // The browser's own first document goes when it takes another.
    const bool ours = shown->parent() == this;
    auto *document = new QTextDocument(this);
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(shown->defaultFont());
    document->setDocumentMargin(shown->documentMargin());
    document->setDefaultTextOption(shown->defaultTextOption());
    // At the page's size already, the browser's taking it lays out only
    // what the page shows; at another, it would lay out the whole chapter.
    document->setPageSize(shown->pageSize());
    if (m_Chapter != nullptr) {
        // One edit: outside one, each insertion shapes its line to place the cursor.
        QTextCursor edit(document);
        edit.beginEditBlock();
        QTextBlockFormat heading;
        heading.setBottomMargin(headingGap);
        edit.setBlockFormat(heading);
        edit.insertText(m_Chapter->getName(), headingFormat(namePixels));
        m_Set = typesetChapter(edit, *m_Chapter, m_Markup, m_Options, textFormat());
        edit.endEditBlock();
        // The glyphs stay once laid out: painting the marks under a line
        // would shape it again for each mark.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            block.layout()->setCacheEnabled(true);
    }
    m_Browser->setDocument(document);
    // The document set before goes once the browser has let it go.
    if (ours)
        shown->deleteLater();
    m_Grounds->setMarks(findMarks());
    m_Browser->verticalScrollBar()->setValue(0);
}

void ChapterView::setCurrent(int p_Index)
{
    m_Current = p_Index;
    if (p_Index >= 0) {
        const SetVerse &verse = m_Set.verses.at(p_Index);
        m_Grounds->setCurrent({{verse.start, verse.end - verse.start}}, !m_Set.paragraphs);
    } else {
        m_Grounds->setCurrent({}, false);
    }
    scrollToCurrent();
}

// The least scroll that shows the whole verse, or its top if it is taller
// than the page.
void ChapterView::scrollToCurrent()
{
    if (m_Current < 0 || m_Clicking)
        return;
    const SetVerse &verse = m_Set.verses.at(m_Current);
    const QTextDocument *document = m_Browser->document();
    const auto lineAt = [document](int p_Position) {
        const QTextBlock block = document->findBlock(p_Position);
        // Lays the document out as far as the block, if it is not yet.
        const QRectF bounds = document->documentLayout()->blockBoundingRect(block);
        const QTextLayout *layout = block.layout();
        const QTextLine line = layout->lineForTextPosition(p_Position - block.position());
        return line.isValid() ? line.rect().translated(layout->position()) : bounds;
    };
    QScrollBar *bar = m_Browser->verticalScrollBar();
    const int height = m_Browser->viewport()->height();
    const int top = qFloor(lineAt(verse.start).top());
    // A verse a line keeps its gap below in view, as its ground's band.
    const int bottom = qCeil(m_Set.paragraphs ? lineAt(qMax(verse.start, verse.end - 1)).bottom()
                                              : document->documentLayout()
                                                    ->blockBoundingRect(document->findBlock(verse.start))
                                                    .bottom());
    if (top < bar->value() || bottom - top > height)
        bar->setValue(top);
    else if (bottom > bar->value() + height)
        bar->setValue(bottom - height);
}

void ChapterView::resized()
{
    scrollToCurrent();
}

int ChapterView::verseFrom(int p_Position) const
{
    const auto after = std::upper_bound(m_Set.verses.cbegin(), m_Set.verses.cend(), p_Position,
                                        [](int p_At, const SetVerse &p_Verse) { return p_At < p_Verse.start; });
    return int(after - m_Set.verses.cbegin()) - 1;
}

int ChapterView::verseAt(int p_Position) const
{
    const int index = verseFrom(p_Position);
    return index >= 0 && p_Position < m_Set.verses.at(index).end ? index : -1;
}

TextGrounds::Ranges ChapterView::findMarks() const
{
    TextGrounds::Ranges marks;
    if (m_Chapter == nullptr || !m_Pattern.isValid())
        return marks;
    const QList<BibleElement *> &verses = m_Chapter->m_Children;
    for (int i = 0; i < verses.size() && i < m_Set.verses.size(); ++i) {
        const QString text = verses.at(i)->getText(0);
        for (const QPair<int, int> &match : matchesIn(text, m_Pattern))
            marks << m_Set.verses.at(i).documentRanges(match.first, match.first + match.second, text.size());
    }
    return marks;
}

// Sizes set anew: the numbers, titles and notes keep their sizes against the text.
void ChapterView::applyZoom(QTextCursor &p_Edit)
{
    Q_UNUSED(p_Edit)
    const int scroll = m_Browser->verticalScrollBar()->value();
    const int height = qMax(1, int(m_Browser->document()->size().height()));
    rebuild();
    m_Browser->verticalScrollBar()->setValue(
        int(qint64(scroll) * int(m_Browser->document()->size().height()) / height));
    scrollToCurrent();
}

// The verse clicked lies under the pointer already: the page stays put, so
// that a second click lands where the reader aims it.
void ChapterView::clicked(int p_Position)
{
    if (m_Chapter == nullptr)
        return;
    QTextCursor at(m_Browser->document());
    at.setPosition(p_Position + 1);
    const QVariant note = at.charFormat().property(notePropertyId);
    if (note.isValid() && note.toInt() < m_Set.notes.size()) {
        const QString text = m_Set.notes.at(note.toInt()).text;
        QToolTip::showText(QCursor::pos(), text, m_Browser->viewport());
        // A screen reader hears the page's description change to the note.
        m_Browser->setAccessibleDescription(text);
        emit noteShown(text);
        return;
    }
    const int index = verseAt(p_Position);
    if (index < 0)
        return;
    m_Clicking = true;
    emit verseClicked(m_Chapter->m_Children.at(index));
    m_Clicking = false;
}

// The selection's words, note letters left out, lines parted by line feeds.
QString ChapterView::wordsOfSelection() const
{
    const QTextCursor selection = m_Browser->textCursor();
    const int from = selection.selectionStart();
    const int to = selection.selectionEnd();
    QString words;
    for (QTextBlock block = m_Browser->document()->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        if (block.position() > from)
            words += QLatin1Char('\n');
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().hasProperty(notePropertyId))
                continue;
            const int start = qMax(from, fragment.position());
            const int end = qMin(to, fragment.position() + fragment.length());
            if (start < end)
                words += fragment.text().mid(start - fragment.position(), end - start);
        }
    }
    for (QChar &c : words) {
        if (c == QChar::LineSeparator)
            c = QLatin1Char('\n');
        else if (c == QChar::Nbsp)
            c = QLatin1Char(' ');
    }
    // A line broken at a blank keeps the blank at its end.
    words.replace(QRegularExpression(QStringLiteral(" +\n")), QStringLiteral("\n"));
    return words.trimmed();
}

QString ChapterView::copyText() const
{
    const QTextCursor selection = m_Browser->textCursor();
    if (!selection.hasSelection() || m_Chapter == nullptr) {
        const BibleElement *current = verse();
        return current != nullptr ? verseQuotation(*current, m_Title) : QString();
    }
    const QString chapter = m_Chapter->getName();
    const int last = verseFrom(selection.selectionEnd() - 1);
    if (last < 0)
        return wordsQuotation(wordsOfSelection(), chapter, m_Title);
    // A selection that starts at a verse's end takes nothing of that verse.
    int first = qMax(0, verseFrom(selection.selectionStart()));
    if (selection.selectionStart() >= m_Set.verses.at(first).end && first < last)
        ++first;
    const QList<BibleElement *> &verses = m_Chapter->m_Children;
    return wordsQuotation(wordsOfSelection(), verseRange(chapter, *verses.at(first), *verses.at(last)), m_Title);
}
