#pragma once

#include <QObject>
#include <QPair>
#include <QVector>

class QPainter;
class QRect;
class QTextBrowser;

// Grounds painted under a text browser's text: the search's marks and the
// current verse. They are drawn, not formats of the document, so that marking
// every word of a long chapter or moving the current verse changes no text
// and lays nothing out again, and a printed copy of the document has neither.
// The browser's viewport must be transparent, as the pages' are.
class TextGrounds : public QObject
{
    Q_OBJECT

public:
    using Ranges = QVector<QPair<int, int>>; // (position, length) in the document, in order

    explicit TextGrounds(QTextBrowser *p_Browser);

    void setMarks(const Ranges &p_Marks);
    const Ranges &marks() const { return m_Marks; }
    // The current verse's ground: the lines p_Ranges lie on from edge to
    // edge when p_WholeLines, else the ranges alone. Empty for none.
    void setCurrent(const Ranges &p_Ranges, bool p_WholeLines);
    const Ranges &current() const { return m_Current; }

protected:
    bool eventFilter(QObject *p_Watched, QEvent *p_Event) override;

private:
    void paint(QPainter &p_Painter, const QRect &p_Exposed) const;
    void paintRange(QPainter &p_Painter, int p_Start, int p_End, bool p_WholeLines) const;

    QTextBrowser *m_Browser;
    Ranges m_Marks;
    Ranges m_Current;
    bool m_WholeLines = false;
};
