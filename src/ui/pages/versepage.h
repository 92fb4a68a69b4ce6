#pragma once

#include <QList>
#include <QObject>
#include <QPoint>
#include <QPair>
#include <QString>
#include <QVector>

#include "search/searchpattern.h"

class BibleElement;
class QAction;
class QLabel;
class QMenu;
class QScrollArea;
class QWheelEvent;

// The right pages: the chosen verse's name and text, the search's matches
// marked in it, its zoom and its copy. The labels stay unselectable, so a
// drag on the page still moves the window.
class VersePage : public QObject
{
    Q_OBJECT

public:
    // The zoom steps in percent, as browsers have them.
    static const int zoomSteps[];
    static const int zoomStepCount;

    VersePage(QScrollArea *p_Page, QLabel *p_Name, QLabel *p_Text, QObject *parent);

    // Shows p_Verse, or nothing for nullptr.
    void show(const BibleElement *p_Verse);
    const BibleElement *verse() const { return m_Verse; }
    // The translation's title, named wherever verses are copied.
    void setTitle(const QString &p_Title) { m_Title = p_Title; }
    const QString &title() const { return m_Title; }
    int zoom() const;
    // What its context menu offers; null parts them.
    void setMenuActions(const QList<QAction *> &p_Actions) { m_MenuActions = p_Actions; }

signals:
    void zoomChanged(int p_Percent);

public slots:
    // Marks the matches of p_Pattern in every verse shown.
    void setPattern(const SearchPattern &p_Pattern);
    void zoomIn();
    void zoomOut();
    void resetZoom();
    void copyVerse() const;

protected:
    bool eventFilter(QObject *p_Watched, QEvent *p_Event) override;

private:
    void showText();
    void setZoomStep(int p_Step);
    bool zoomByWheel(const QWheelEvent &p_Wheel);
    bool menuEvent(QEvent *p_Event);
    void showMenu(const QPoint &p_Global);

    QScrollArea *m_Page;
    QLabel *m_Name;
    QLabel *m_Text;
    const BibleElement *m_Verse = nullptr;
    QString m_Title;
    SearchPattern m_Pattern;
    int m_ZoomStep;
    int m_WheelTurn = 0; // wheel movement not yet a whole step
    QList<QAction *> m_MenuActions;
    QPoint m_MenuPress;  // where the right button went down, on the screen
    bool m_MenuPressed = false;
};

// Adds p_Actions to p_Menu in order, a separator for each null.
void addMenuEntries(QMenu &p_Menu, const QList<QAction *> &p_Actions);

// A highlighter's yellow, the ground of the search's marks: black ink on it
// stays above 4.5:1 on any scheme, since the page prints in black whatever
// the scheme.
extern const char markGround[];

// Where p_Pattern matches p_Text, as (start, length): every non-empty match,
// found left to right, where the search finds them: with folded letters
// unless they are exact, the places those of the letters as they stand.
QVector<QPair<int, int>> matchesIn(const QString &p_Text, const SearchPattern &p_Pattern);

// The verse text as rich text with every match of p_Pattern in black ink on
// a marker's ground; an empty string when nothing matches.
QString markedVerse(const QString &p_Text, const SearchPattern &p_Pattern);
