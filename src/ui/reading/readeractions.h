#pragma once

#include <QList>
#include <QObject>

class QAction;
class QLineEdit;
class QWidget;

// Every command of the reader as one named action, made once from one
// table: its text, its keys and its tool tip. The window's keys, every
// menu and the buttons' tool tips take them from here, so a menu shows each
// command's key and no tool tip names a key of its own. The mouse's back and
// forward buttons go back and forward too.
class ReaderActions : public QObject
{
    Q_OBJECT

public:
    enum Id {
        NextVerse,
        PreviousVerse,
        NextChapter,
        PreviousChapter,
        Copy,
        ZoomIn,
        ZoomOut,
        ResetZoom,
        VerseView,
        ChapterView,
        CompareView,
        Print,
        Find,
        ClearSearch,
        FirstHit,
        ToHits,
        NextHit,
        PreviousHit,
        GoToPlace,
        Back,
        Forward,
        OneVerseALine,
        RedLetters,
        Notes,
        // Reading aloud, and its speed for the run.
        ReadAloud,
        PauseReading,
        StopReading,
        Slower,
        NormalSpeed,
        Faster,
        Count
    };

    // The keys work wherever the focus is in p_Window, except the search
    // field's own (Escape, Enter, Down), which work in p_Search; p_Search
    // keeps the keys it edits with, the copy key among them.
    ReaderActions(QWidget *p_Window, QLineEdit *p_Search);

    QAction *operator[](Id p_Id) const { return m_Actions.at(p_Id); }
    // What the pages' menus offer, null parting groups.
    QList<QAction *> pageMenu() const;
    // The action's text without its mnemonic and its first key:
    // "Next verse (Alt+Down)".
    QString toolTip(Id p_Id) const;

protected:
    // The mouse's back and forward buttons anywhere over the window go
    // back and forward, as in a browser.
    bool eventFilter(QObject *p_Watched, QEvent *p_Event) override;

private:
    QWidget *m_Window;
    QList<QAction *> m_Actions;
};
