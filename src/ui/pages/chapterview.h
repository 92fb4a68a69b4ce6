#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <QTextCharFormat>

#include "search/searchpattern.h"
#include "ui/pages/chaptertypesetter.h"
#include "ui/pages/textgrounds.h"

class BibleElement;
class QTextBrowser;
class QTextCursor;
class TextMarkup;

// What the chapter and the compare views share: a text browser laid on the
// page's paper in black ink, its text selectable by mouse and keyboard, the
// search's marks, the zoom and Ctrl+C. A press beside the text is passed on
// to the window beneath, so that a drag there still moves it.
class BrowserPage : public QObject
{
    Q_OBJECT

public:
    BrowserPage(QTextBrowser *p_Browser, const QString &p_AccessibleName, QObject *parent);

    // The type at p_Percent of its normal size.
    void setZoom(int p_Percent);
    int zoom() const { return m_Zoom; }

    // What Ctrl+C puts on the clipboard.
    virtual QString copyText() const = 0;

public slots:
    // Marks the matches of p_Pattern as the verse page does.
    void setPattern(const SearchPattern &p_Pattern);
    void copy() const;

protected:
    bool eventFilter(QObject *p_Watched, QEvent *p_Event) override;

    // A verse's text as one block of the document, of the same length: line
    // breaks that would part it become breaks within the line.
    static QString asOneBlock(QString p_Text);
    // The verses' text as it stands at zoom(), in black ink.
    QTextCharFormat textFormat() const;
    // A heading's: bold, of p_Pixels at 100 %.
    QTextCharFormat headingFormat(int p_Pixels) const;
    // Where the pattern matches p_Text, which stands at p_Start in one piece.
    TextGrounds::Ranges marksIn(int p_Start, const QString &p_Text) const;
    // Lays out at once what the last change left to lay out between events.
    void finishLayout();
    // Where p_Point, on the page, lies in the text; -1 beside it.
    int positionAt(const QPoint &p_Point) const;
    // The selected text, blocks parted by line feeds, blanks at both ends dropped.
    QString selectedWords() const;

    // Every match of the pattern in the document, in order.
    virtual TextGrounds::Ranges findMarks() const = 0;
    // Called within one edit of the document, which it may change.
    virtual void applyZoom(QTextCursor &p_Edit) = 0;
    // A plain click on the text at p_Position.
    virtual void clicked(int p_Position);
    // After the page's size has changed.
    virtual void resized() {}

    QTextBrowser *m_Browser;
    TextGrounds *m_Grounds;
    SearchPattern m_Pattern;

private:
    bool mouseEvent(QEvent *p_Event);
    bool keyEvent(QEvent *p_Event);

    int m_Zoom = 100;
    QPoint m_Press;
    bool m_Pressed = false; // a left press on the text, maybe a click
    bool m_Passing = false; // a press beside the text, passed on with its moves
};

// The current verse's chapter in a text browser: the chapter's name as its
// heading, then its verses as its text's markup sets them (in paragraphs and
// poetry lines, or each verse on a line of its own led by its number), the
// current verse on a pale blue ground and kept in view.
//
// A copy of a selection takes its words as shown, numbers included and note
// letters left out, so that verses copied whole a verse a line read "1 In the
// beginning …", one a line, as a copied chapter row does; then the verses it
// touches and the title: "…\nGenesis 1:1-3 (King James Version)". A
// selection within the heading alone is followed by the chapter's name. With
// nothing selected, the current verse is copied as the verse page copies it.
// A click on a note's letter shows the note.
class ChapterView : public BrowserPage
{
    Q_OBJECT

public:
    ChapterView(QTextBrowser *p_Browser, QObject *parent);

    // Shows p_Chapter, whose children are verses, with p_Verse current: its
    // first verse when p_Verse is null or not one of them. Showing the chapter
    // already shown only moves the current verse. Null shows nothing.
    void show(const BibleElement *p_Chapter, const BibleElement *p_Verse);
    const BibleElement *chapter() const { return m_Chapter; }
    const BibleElement *verse() const;
    // Selects the lines of the chapter's verses p_First to p_Last, as a
    // reader's drag over them would.
    void selectVerses(const BibleElement *p_First, const BibleElement *p_Last);
    // The verses a selection touches, in order; none without a selection.
    QList<const BibleElement *> selectedVerses() const;
    // The translation's title, named wherever verses are copied.
    void setTitle(const QString &p_Title) { m_Title = p_Title; }
    const QString &title() const { return m_Title; }
    // The markup of the chapters' text; null for none. The chapter shown is
    // set anew, its current verse kept.
    void setMarkup(const TextMarkup *p_Markup);
    void setOptions(const ChapterOptions &p_Options);
    const ChapterOptions &options() const { return m_Options; }
    // Where the chapter shown stands in the document, and its notes.
    const SetChapter &setChapter() const { return m_Set; }

    QString copyText() const override;

    // The current verse's ground, unlike the search's yellow marks; black
    // ink on it stays far above 4.5:1.
    static const char currentGround[];

signals:
    // A click on the letter of a note, whose text is shown by the pointer.
    void noteShown(const QString &p_Text);
    // A plain click, without a drag, on p_Verse's line. The view leaves its
    // current verse as it is: the owner shows the one it makes current.
    void verseClicked(const BibleElement *p_Verse);

protected:
    TextGrounds::Ranges findMarks() const override;
    void applyZoom(QTextCursor &p_Edit) override;
    void clicked(int p_Position) override;
    void resized() override;

private:
    void build();
    void rebuild();
    void setCurrent(int p_Index);
    void scrollToCurrent();
    // The verse whose number or text holds p_Position; -1 for none.
    int verseAt(int p_Position) const;
    // The last verse starting at or before p_Position; -1 before the first.
    int verseFrom(int p_Position) const;
    QString wordsOfSelection() const;

    const BibleElement *m_Chapter = nullptr;
    const TextMarkup *m_Markup = nullptr;
    ChapterOptions m_Options;
    SetChapter m_Set;
    QString m_Title;
    int m_Current = -1;
    bool m_Clicking = false; // the owner answers a click on the page
};
