#pragma once

#include <QList>
#include <QObject>

class PageViews;
class QAction;
class QPoint;
class QTreeWidget;
class QTreeWidgetItem;
class VersePage;

// The copy command, one for the window and the rows' menus: it copies the
// row whose menu is open, the row current in the tree that has the focus, or
// else what the page shows; the search field keeps the key for itself.
class CopyCommand : public QObject
{
    Q_OBJECT

public:
    CopyCommand(QAction *p_Copy, const QList<QTreeWidget *> &p_Trees, const PageViews *p_Views,
                const VersePage *p_Page, QObject *parent);

private:
    void copy();
    void showRowMenu(QTreeWidget *p_Tree, const QPoint &p_At);

    QAction *m_Copy;
    QList<QTreeWidget *> m_Trees;
    const PageViews *m_Views;
    const VersePage *m_Page;
    QTreeWidgetItem *m_MenuRow = nullptr; // whose menu is open
};
