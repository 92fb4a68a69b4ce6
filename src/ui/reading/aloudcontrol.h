#pragma once

#include "ui/reading/aloudreader.h"

#include <QObject>

class Library;
class Navigator;
class PageViews;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class ReaderActions;

// Reading aloud in the window: the actions and the page's control start,
// pause, resume and stop an AloudReader, which reads the verse at the
// reader's place and moves the place a step a verse, so that the page, the
// chapter view and the trees follow the voice. A range selected in the
// chapter view is read once. The reader's own step, jump, search or switch
// of text stops it. Why nothing can be heard is said just above the control.
// The control shows its mark, and what it will do in its tool tip.
class AloudControl : public QObject
{
    Q_OBJECT

public:
    struct Parts
    {
        Navigator *navigator;
        ReaderActions *actions;
        PageViews *views;
        Library *library;
        QToolButton *button;
        QLineEdit *search;
        QComboBox *texts; // its index is the library's text shown
    };

    AloudControl(const Parts &p_Parts, QObject *parent);

    AloudReader *reader() const { return m_Reader; }
    // What the page says when nothing can be heard; hidden otherwise.
    QLabel *message() const { return m_Message; }

    // As the control and Ctrl+R do: starts reading, or pauses or resumes it.
    void toggle();

private:
    void start();
    QString words() const;
    bool step();
    void showState(AloudReader::State p_State);
    void say(AloudReader::Problem p_Problem);
    void placeMessage();

    Parts m_Parts;
    AloudReader *m_Reader;
    QLabel *m_Message;
    bool m_Moving = false; // the place moves for the voice, not the reader
};
