/*
 * Lets one QAction serve the window and the rows' menus, telling the two apart by m_MenuRow alone.
 * showRowMenu() holds that pointer for as long as its menu is open, and copy() runs inside the
 * menu's event loop when the action is picked there. That is why copy() looks at m_MenuRow before
 * the focus: the row under the pointer must win over the current one.
 */
#include "ui/reading/copycommand.h"

#include "ui/pages/pageviews.h"
#include "ui/pages/quotation.h"
#include "ui/pages/versepage.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include <utility>

CopyCommand::CopyCommand(QAction *p_Copy, const QList<QTreeWidget *> &p_Trees, const PageViews *p_Views,
                         const VersePage *p_Page, QObject *parent)
    : QObject(parent)
    , m_Copy(p_Copy)
    , m_Trees(p_Trees)
    , m_Views(p_Views)
    , m_Page(p_Page)
{
    connect(m_Copy, &QAction::triggered, this, &CopyCommand::copy);
    for (QTreeWidget *tree : m_Trees) {
        // A tree emits customContextMenuRequested under this policy and not under the default one.
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tree, &QWidget::customContextMenuRequested, this,
                [this, tree](const QPoint &p_At) { showRowMenu(tree, p_At); });
    }
}

void CopyCommand::copy()
{
    if (m_MenuRow != nullptr) {
        copyQuotation(rowQuotation(*m_MenuRow, m_Page->title()));
        return;
    }
    for (const QTreeWidget *tree : std::as_const(m_Trees)) {
        if (tree->hasFocus() && tree->currentItem() != nullptr) {
            copyQuotation(rowQuotation(*tree->currentItem(), m_Page->title()));
            return;
        }
    }
    copyQuotation(m_Views->copyText());
}

// A row's menu copies the row under the pointer, which need not be current.
void CopyCommand::showRowMenu(QTreeWidget *p_Tree, const QPoint &p_At)
{
    QTreeWidgetItem *row = p_Tree->itemAt(p_At);
    if (row == nullptr)
        return;
    QMenu menu(p_Tree);
    menu.addAction(m_Copy);
    // exec() blocks until the menu closes, and the action triggers before it returns. The row must
    // therefore be set before the call and cleared after it, or a later copy from the window would
    // still take this row.
    m_MenuRow = row;
    menu.exec(p_Tree->viewport()->mapToGlobal(p_At));
    m_MenuRow = nullptr;
}
