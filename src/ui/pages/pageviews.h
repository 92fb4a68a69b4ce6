#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "search/searchpattern.h"
#include "ui/pages/pageprinter.h"

#include <functional>
#include <memory>

class BibleElement;
class BrowserPage;
class ChapterView;
class CompareView;
class QAbstractButton;
class QAction;
class QMenu;
class QPrinter;
class QScrollArea;
class QTextBrowser;
class QTextDocument;
class TextMarkup;
class VersePage;
struct ComparedVerse;

// The right pages' three views, one shown at a time: the verse (the page as
// it always was, and the view at start), the chapter around it, and the
// verse in every text. Each shows the reader's place; the search's marks,
// the zoom, copying and printing go to the one shown.
class PageViews : public QObject
{
    Q_OBJECT

public:
    enum class View { Verse, Chapter, Compare };

    struct Pages
    {
        VersePage *verse;
        QScrollArea *versePage;
        QTextBrowser *chapter;
        QTextBrowser *compare;
        QAbstractButton *verseButton;
        QAbstractButton *chapterButton;
        QAbstractButton *compareButton;
    };

    // A build with one text has nothing to compare: p_Compare false hides
    // that view and its button.
    PageViews(const Pages &p_Pages, bool p_Compare, QObject *parent);

    View view() const { return m_View; }
    void setView(View p_View);

    // The reader's place: p_Verse in p_Chapter, or the chapter alone (its
    // first verse in the chapter view; an empty verse page), or nothing.
    // p_Compared is the verse in every text, the one shown first; it is
    // asked for only while the comparison is shown.
    void show(const BibleElement *p_Chapter, const BibleElement *p_Verse);
    // Selects verses p_First to p_Last of the chapter shown, in the chapter view.
    void selectVerses(const BibleElement *p_First, const BibleElement *p_Last);
    // The verses selected in the chapter view, while it is shown.
    QList<const BibleElement *> selectedVerses() const;
    void setCompared(const std::function<QList<ComparedVerse>()> &p_Compared);
    // The text shown: its title, named wherever verses are copied, and its
    // markup, which the chapter view sets the text by.
    void setText(const QString &p_Title, const TextMarkup *p_Markup);
    void setPattern(const SearchPattern &p_Pattern);
    // Whether a chapter lies where the search looks; the marks follow it.
    void setScope(const std::function<bool(const BibleElement *)> &p_InScope);
    // After the scope has changed.
    void markShown();
    // After the verse page's zoom has changed.
    void followZoom();

    // What Ctrl+C copies from the view shown.
    QString copyText() const;
    // What a print of the view shown names and ends with: the verse's name
    // ("John 3:16") for the verse and the comparison, the chapter's ("Psalm
    // 119") for the chapter; the text's title, or the titles of all the texts
    // compared in the chooser's order; the passage's notes.
    PrintedPassage printedPassage() const;
    // Prints the view shown, asking through the system's dialog.
    void print(QWidget *p_Parent);
    // Prints the view shown onto p_Printer without asking, its margins raised
    // as a print through the dialog starts with them.
    void printTo(QPrinter &p_Printer);
    // What the chapter and comparison views' menus offer; null parts them.
    void setMenuActions(const QList<QAction *> &p_Actions) { m_MenuActions = p_Actions; }
    // The checkable actions that switch how the chapter view sets the text.
    struct OptionActions
    {
        QAction *oneVerseALine;
        QAction *redLetters;
        QAction *notes;
    };
    void setOptionActions(const OptionActions &p_Actions);

signals:
    // A verse of the chapter view was clicked.
    void verseClicked(const BibleElement *p_Verse);

private:
    void refresh();
    BrowserPage *shownBrowser() const;
    const QTextDocument &shownDocument(std::unique_ptr<QTextDocument> &p_Made) const;
    void showMenu(QTextBrowser *p_Browser, const QPoint &p_At);

    Pages m_Pages;
    ChapterView *m_Chapter;
    CompareView *m_Compare;
    bool m_CanCompare; // a build of one text has nothing to compare
    View m_View = View::Verse;
    const BibleElement *m_ChapterShown = nullptr;
    const BibleElement *m_VerseShown = nullptr;
    std::function<QList<ComparedVerse>()> m_Compared;
    QList<QAction *> m_MenuActions;
    SearchPattern m_Pattern;
    SearchPattern m_Marked[3]; // the pattern each view marks, by View
    std::function<bool(const BibleElement *)> m_InScope;
};
