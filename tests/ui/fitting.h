#pragma once

// Whether what a window shows fits where it is shown: the rows a list shows
// whole, the rows and captions drawn shorter than their text.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeView>

// The rows of p_List that its viewport shows whole.
inline int wholeRows(const QListWidget *p_List)
{
    int rows = 0;
    for (int row = 0; row < p_List->count(); ++row)
        rows += p_List->viewport()->rect().contains(p_List->visualItemRect(p_List->item(row))) ? 1 : 0;
    return rows;
}

// Lays out p_View's rows now and shows or hides its scroll bars, which the
// view otherwise does a turn of the event loop later.
inline void settle(QAbstractItemView *p_View)
{
    p_View->doItemsLayout();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

namespace fitting {

// The space a view's delegate leaves around a row's text, on either side.
inline int textMargin(const QWidget *p_View)
{
    return p_View->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, p_View) + 1;
}

inline void collectCutRows(const QAbstractItemView *p_View, const QModelIndex &p_Parent,
                           QStringList &p_Cut)
{
    const auto *tree = qobject_cast<const QTreeView *>(p_View);
    const QAbstractItemModel *model = p_View->model();
    const int margin = 2 * textMargin(p_View);
    for (int row = 0; row < model->rowCount(p_Parent); ++row) {
        const QModelIndex index = model->index(row, 0, p_Parent);
        const QString text = index.data().toString();
        const QRect shown = p_View->visualRect(index);
        const int needed = p_View->fontMetrics().horizontalAdvance(text) + margin;
        if (shown.width() < needed || shown.right() >= p_View->viewport()->width())
            p_Cut << text;
        if (tree != nullptr && tree->isExpanded(index))
            collectCutRows(p_View, index, p_Cut);
    }
}

} // namespace fitting

// The rows of p_View, with those under its open rows, whose text is wider
// than the space the view gives it or reaches past its right edge.
inline QStringList cutRows(const QAbstractItemView *p_View)
{
    QStringList cut;
    fitting::collectCutRows(p_View, QModelIndex(), cut);
    return cut;
}

namespace fitting {

inline bool captionFits(const QWidget *p_Widget)
{
    const QSize wanted = p_Widget->sizeHint();
    return wanted.width() <= p_Widget->width() && wanted.height() <= p_Widget->height();
}

// Whether every entry of p_Box fits the field that shows the current one.
inline bool entriesFit(const QComboBox *p_Box)
{
    QStyleOptionComboBox option;
    option.initFrom(p_Box);
    option.editable = p_Box->isEditable();
    const QRect field = p_Box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, p_Box);
    for (int index = 0; index < p_Box->count(); ++index) {
        if (p_Box->fontMetrics().horizontalAdvance(p_Box->itemText(index)) > field.width())
            return false;
    }
    return true;
}

} // namespace fitting

// The names of the visible labels, buttons and combo boxes in p_Root whose
// text does not fit: labels and buttons smaller than their size hint (word
// wrapped labels wrap instead), combo boxes with an entry wider than their field.
inline QStringList cutCaptions(const QWidget *p_Root)
{
    QStringList cut;
    for (const QLabel *label : p_Root->findChildren<QLabel *>()) {
        if (label->isVisible() && !label->wordWrap() && !label->text().isEmpty()
            && !fitting::captionFits(label))
            cut << label->objectName();
    }
    for (const QAbstractButton *button : p_Root->findChildren<QAbstractButton *>()) {
        if (button->isVisible() && !button->text().isEmpty() && !fitting::captionFits(button))
            cut << button->objectName();
    }
    for (const QComboBox *box : p_Root->findChildren<QComboBox *>()) {
        if (box->isVisible() && !fitting::entriesFit(box))
            cut << box->objectName();
    }
    return cut;
}
