#include "ui/pages/textgrounds.h"

#include "ui/pages/chapterview.h"
#include "ui/pages/versepage.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

TextGrounds::TextGrounds(QTextBrowser *p_Browser)
    : QObject(p_Browser)
    , m_Browser(p_Browser)
{
    // Filters run newest first: this one paints before the browser's text.
    m_Browser->viewport()->installEventFilter(this);
}

void TextGrounds::setMarks(const Ranges &p_Marks)
{
    if (p_Marks == m_Marks)
        return;
    m_Marks = p_Marks;
    m_Browser->viewport()->update();
}

void TextGrounds::setCurrent(const Ranges &p_Ranges, bool p_WholeLines)
{
    if (p_Ranges == m_Current && p_WholeLines == m_WholeLines)
        return;
    m_Current = p_Ranges;
    m_WholeLines = p_WholeLines;
    m_Browser->viewport()->update();
}

bool TextGrounds::eventFilter(QObject *p_Watched, QEvent *p_Event)
{
    if (p_Event->type() == QEvent::Paint && (!m_Marks.isEmpty() || !m_Current.isEmpty())) {
        QPainter painter(m_Browser->viewport());
        paint(painter, static_cast<QPaintEvent *>(p_Event)->rect());
    }
    return QObject::eventFilter(p_Watched, p_Event);
}

// Only the ranges within the exposed part are looked at: a chapter may hold
// thousands of marks.
void TextGrounds::paint(QPainter &p_Painter, const QRect &p_Exposed) const
{
    const QPoint offset(m_Browser->horizontalScrollBar()->value(), m_Browser->verticalScrollBar()->value());
    p_Painter.setClipRect(p_Exposed);
    p_Painter.translate(-offset);
    p_Painter.setPen(Qt::NoPen);
    const QAbstractTextDocumentLayout *layout = m_Browser->document()->documentLayout();
    const QRect shown = p_Exposed.translated(offset);
    // The blocks in view, found by their places: a hit test misleads while
    // the browser still lays the document out a part at a time.
    int first = 0;
    int last = -1;
    for (QTextBlock block = m_Browser->document()->begin(); block.isValid(); block = block.next()) {
        const QRectF bounds = layout->blockBoundingRect(block);
        if (bounds.bottom() < shown.top()) {
            first = block.position() + block.length();
        } else if (bounds.top() > shown.bottom()) {
            last = block.position();
            break;
        }
    }
    const auto paintAll = [&](const Ranges &p_Ranges, bool p_WholeLines) {
        auto range = std::lower_bound(p_Ranges.cbegin(), p_Ranges.cend(), first,
                                      [](const QPair<int, int> &p_Range, int p_At) {
                                          return p_Range.first + p_Range.second < p_At;
                                      });
        for (; range != p_Ranges.cend() && (last < 0 || range->first <= last); ++range)
            paintRange(p_Painter, range->first, range->first + range->second, p_WholeLines);
    };
    p_Painter.setBrush(QColor(QLatin1String(ChapterView::currentGround)));
    paintAll(m_Current, m_WholeLines);
    p_Painter.setBrush(QColor(QLatin1String(markGround)));
    paintAll(m_Marks, false);
}

void TextGrounds::paintRange(QPainter &p_Painter, int p_Start, int p_End, bool p_WholeLines) const
{
    const QTextDocument *document = m_Browser->document();
    const qreal margin = document->documentMargin();
    // The page's width, not the document's: asking the document its size
    // lays out all of it that is still to lay out.
    const qreal width = m_Browser->viewport()->width() + m_Browser->horizontalScrollBar()->value();
    for (QTextBlock block = document->findBlock(p_Start); block.isValid() && block.position() < p_End;
         block = block.next()) {
        // The browser lays a new document out a part at a time, and paints
        // after this: the block is laid out now if it is not yet.
        document->documentLayout()->blockBoundingRect(block);
        const QTextLayout *layout = block.layout();
        const QPointF at = layout->position();
        // A long paragraph has many lines; the range starts on this one.
        const QTextLine firstLine = layout->lineForTextPosition(qMax(0, p_Start - block.position()));
        for (int i = firstLine.isValid() ? firstLine.lineNumber() : 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int lineStart = block.position() + line.textStart();
            if (lineStart >= p_End)
                break;
            const int lineEnd = lineStart + line.textLength();
            const int from = qMax(p_Start, lineStart);
            const int to = qMin(p_End, lineEnd);
            if (from >= to && !(from == to && p_WholeLines && from < p_End))
                continue;
            QRectF ground = line.rect().translated(at);
            if (p_WholeLines) {
                ground.setLeft(margin);
                ground.setRight(width - margin);
            } else {
                ground.setLeft(at.x() + line.cursorToX(from - block.position()));
                ground.setRight(at.x() + line.cursorToX(to - block.position()));
            }
            p_Painter.drawRect(ground.normalized());
        }
    }
}
