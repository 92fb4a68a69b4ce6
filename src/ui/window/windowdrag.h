#pragma once

#include <QList>
#include <QObject>
#include <QPoint>

class QMouseEvent;
class QWidget;

// Moves a frameless window by a drag on any part of it that does not use
// the drag itself: through the platform where it can move windows (Wayland
// lets no client place its own), by hand elsewhere.
class WindowDrag : public QObject
{
    Q_OBJECT

public:
    // Drags that start on one of p_Own belong to it.
    WindowDrag(QWidget *p_Window, const QList<QWidget *> &p_Own);

protected:
    bool eventFilter(QObject *p_Watched, QEvent *p_Event) override;

private:
    bool belongsToChild() const;
    void press(const QMouseEvent &p_Press);
    void moveTo(const QMouseEvent &p_Move);

    QWidget *m_Window;
    QList<QWidget *> m_Own;
    QPoint m_Press;
    bool m_SystemMove = false; // the platform carries out the drag of the last press
};
