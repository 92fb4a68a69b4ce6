/*
 * Keeps one state for three views, the place, the search pattern and its scope, and brings a view
 * up to date only when it is the one shown. show() and setPattern() store what they get and pass
 * it to the current view; setView() changes the current view, then gives it the marks, the zoom
 * and the place it may have missed while hidden. Title, markup and options go to their views at
 * once, shown or not. Copying and printing read back what the current view holds. Chapters and
 * verses are borrowed pointers, read again at each refresh, so they must stay valid until show()
 * replaces them.
 */
#include "ui/pages/pageviews.h"

#include "ui/pages/chapterview.h"
#include "ui/pages/compareview.h"
#include "ui/pages/pageprinter.h"
#include "ui/window/paper.h"
#include "ui/pages/quotation.h"
#include "ui/pages/versepage.h"
#include "data/bibleelement.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QPrinter>
#include <QScrollArea>
#include <QTextBrowser>
#include <QTextDocument>

#include <algorithm>
#include <memory>

PageViews::PageViews(const Pages &p_Pages, bool p_Compare, QObject *parent)
    : QObject(parent)
    , m_Pages(p_Pages)
    , m_Chapter(new ChapterView(p_Pages.chapter, this))
    , m_Compare(new CompareView(p_Pages.compare, this))
    , m_CanCompare(p_Compare)
{
    const std::pair<QAbstractButton *, View> buttons[] = {
        {p_Pages.verseButton, View::Verse}, {p_Pages.chapterButton, View::Chapter},
        {p_Pages.compareButton, View::Compare}};
    // Connected to clicked, not toggled: setView() checks the button itself, which emits toggled
    // and would call it a second time.
    for (const auto &entry : buttons) {
        const View view = entry.second;
        connect(entry.first, &QAbstractButton::clicked, this, [this, view] { setView(view); });
    }
    for (QAbstractButton *button : {p_Pages.verseButton, p_Pages.chapterButton, p_Pages.compareButton}) {
        // The view shown reads in bold. A style sheet's first polish would
        // put the desktop's palette back, so the paper's comes after it.
        button->setStyleSheet(QStringLiteral("QToolButton:checked { font-weight: bold; }"));
        button->ensurePolished();
        layOnPaper(button);
    }
    p_Pages.compareButton->setVisible(p_Compare);
    // Checking a button from code emits no clicked, so setView() does not run here. The start
    // state is put together by hand instead: m_View begins as Verse, this button is checked, and
    // both browsers are hidden below.
    p_Pages.verseButton->setChecked(true);
    for (QTextBrowser *browser : {p_Pages.chapter, p_Pages.compare}) {
        browser->hide();
        // With this policy the browser emits customContextMenuRequested instead of opening its own
        // menu.
        browser->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(browser, &QWidget::customContextMenuRequested, this,
                [this, browser](const QPoint &p_At) { showMenu(browser, p_At); });
    }
    connect(m_Chapter, &ChapterView::verseClicked, this, &PageViews::verseClicked);
}

void PageViews::setView(View p_View)
{
    // Refused before anything changes, so the view shown and the checked button still agree.
    if (p_View == View::Compare && !m_CanCompare)
        return;
    // Set before the calls at the end, which all read m_View to find the view they bring up to
    // date.
    m_View = p_View;
    m_Pages.versePage->setVisible(p_View == View::Verse);
    m_Pages.chapter->setVisible(p_View == View::Chapter);
    m_Pages.compare->setVisible(p_View == View::Compare);
    QAbstractButton *button = p_View == View::Verse     ? m_Pages.verseButton
                              : p_View == View::Chapter ? m_Pages.chapterButton
                                                        : m_Pages.compareButton;
    button->setChecked(true);
    markShown();
    followZoom();
    refresh();
}

void PageViews::show(const BibleElement *p_Chapter, const BibleElement *p_Verse)
{
    m_ChapterShown = p_Chapter;
    m_VerseShown = p_Verse;
    // The marks depend on the new chapter, so they are decided again on each move: going from a
    // chapter within the scope to one outside it clears them.
    markShown();
    refresh();
}

void PageViews::selectVerses(const BibleElement *p_First, const BibleElement *p_Last)
{
    // In another view the request is dropped, not kept for later; switch to the chapter view
    // first.
    if (m_View == View::Chapter)
        m_Chapter->selectVerses(p_First, p_Last);
}

QList<const BibleElement *> PageViews::selectedVerses() const
{
    return m_View == View::Chapter ? m_Chapter->selectedVerses() : QList<const BibleElement *>();
}

void PageViews::setCompared(const std::function<QList<ComparedVerse>()> &p_Compared)
{
    // Only stored: a comparison already on screen changes at the next refresh().
    m_Compared = p_Compared;
}

// Only the view shown follows the place; the others catch up when shown.
void PageViews::refresh()
{
    switch (m_View) {
    case View::Verse:
        m_Pages.verse->show(m_VerseShown);
        break;
    case View::Chapter:
        m_Chapter->show(m_ChapterShown, m_VerseShown);
        break;
    case View::Compare:
        // Calling an empty std::function throws, so it is tested first. Without a function or
        // without a verse the comparison is given an empty list.
        m_Compare->show(m_Compared && m_VerseShown != nullptr ? m_Compared() : QList<ComparedVerse>());
        break;
    }
}

void PageViews::setText(const QString &p_Title, const TextMarkup *p_Markup)
{
    // Hidden views take the title too, as copying and printing ask them for it. The comparison
    // needs none, since each compared verse carries its own.
    m_Pages.verse->setTitle(p_Title);
    m_Chapter->setTitle(p_Title);
    m_Chapter->setMarkup(p_Markup);
}

void PageViews::setOptionActions(const OptionActions &p_Actions)
{
    // Captures the three pointers by value, because the lambda outlives p_Actions. Any toggle
    // reads all three actions afresh; the first is inverted, so one verse a line checked means
    // paragraphs off.
    const auto options = [p_Actions] {
        ChapterOptions chosen;
        chosen.paragraphs = !p_Actions.oneVerseALine->isChecked();
        chosen.redLetters = p_Actions.redLetters->isChecked();
        chosen.notes = p_Actions.notes->isChecked();
        return chosen;
    };
    for (QAction *action : {p_Actions.oneVerseALine, p_Actions.redLetters, p_Actions.notes})
        connect(action, &QAction::toggled, this, [this, options] { m_Chapter->setOptions(options()); });
    // The connections report later changes only; this call takes over the states the actions have
    // now.
    m_Chapter->setOptions(options());
}

void PageViews::setPattern(const SearchPattern &p_Pattern)
{
    m_Pattern = p_Pattern;
    markShown();
}

void PageViews::setScope(const std::function<bool(const BibleElement *)> &p_InScope)
{
    // The marks stay as they are until markShown() is called.
    m_InScope = p_InScope;
}

// The view shown marks the pattern where the search looks, and nothing
// outside the scope. A hidden view is marked when it is shown: marking a
// whole chapter costs a keystroke more than the search.
void PageViews::markShown()
{
    // No scope function, or no chapter shown, counts as searched, so the pattern is then marked.
    const bool searched = !m_InScope || m_ChapterShown == nullptr || m_InScope(m_ChapterShown);
    const SearchPattern wanted = searched ? m_Pattern : SearchPattern();
    // Indexed by the enum's value, 0 for Verse to 2 for Compare, so a further view needs a longer
    // array. A pattern set while the verse is shown changes entry 0 alone; on switching to the
    // chapter, entry 1 still differs and the chapter is marked then. Switching back finds entry 0
    // equal and does no work.
    SearchPattern &marked = m_Marked[int(m_View)];
    if (marked == wanted)
        return;
    marked = wanted;
    switch (m_View) {
    case View::Verse:
        m_Pages.verse->setPattern(wanted);
        break;
    case View::Chapter:
        m_Chapter->setPattern(wanted);
        break;
    case View::Compare:
        m_Compare->setPattern(wanted);
        break;
    }
}

// As with the marks, a hidden view takes the zoom when it is shown.
void PageViews::followZoom()
{
    // Null for the verse view, whose page is the one the zoom is taken from.
    BrowserPage *shown = shownBrowser();
    if (shown != nullptr && shown->zoom() != m_Pages.verse->zoom())
        shown->setZoom(m_Pages.verse->zoom());
}

BrowserPage *PageViews::shownBrowser() const
{
    return m_View == View::Chapter   ? static_cast<BrowserPage *>(m_Chapter)
           : m_View == View::Compare ? static_cast<BrowserPage *>(m_Compare)
                                     : nullptr;
}

QString PageViews::copyText() const
{
    switch (m_View) {
    case View::Chapter:
        return m_Chapter->copyText();
    case View::Compare:
        return m_Compare->copyText();
    case View::Verse:
        break;
    }
    // Taken from the page itself, so words and title match what it shows. With no verse the result
    // is empty, which copyQuotation() ignores.
    const BibleElement *verse = m_Pages.verse->verse();
    return verse != nullptr ? verseQuotation(*verse, m_Pages.verse->title()) : QString();
}

// The document of the view shown; the verse page, two labels, is made one
// in p_Made.
const QTextDocument &PageViews::shownDocument(std::unique_ptr<QTextDocument> &p_Made) const
{
    if (m_View == View::Chapter)
        return *m_Pages.chapter->document();
    if (m_View == View::Compare)
        return *m_Pages.compare->document();
    const BibleElement *verse = m_Pages.verse->verse();
    // Made without a parent, so p_Made alone owns it and the reference returned is good only as
    // long as p_Made lives. Without a verse both strings are empty. The browsers' documents above
    // leave p_Made untouched.
    p_Made.reset(verseDocument(verse != nullptr ? verse->getName() : QString(),
                               verse != nullptr ? verse->getText(0) : QString(), nullptr));
    return *p_Made;
}

PrintedPassage PageViews::printedPassage() const
{
    PrintedPassage printed;
    switch (m_View) {
    case View::Verse:
        if (const BibleElement *verse = m_Pages.verse->verse())
            printed.passage = verse->getName();
        printed.texts << m_Pages.verse->title();
        break;
    case View::Chapter:
        printed.texts << m_Chapter->title();
        if (const BibleElement *chapter = m_Chapter->chapter()) {
            printed.passage = chapter->getName();
            // The notes whose letters the text shows, in their letters' order.
            if (m_Chapter->options().notes) {
                for (const SetNote &note : m_Chapter->setChapter().notes) {
                    // note.verse is an index from 0 into the chapter's children; a note outside
                    // them is left out.
                    if (note.verse >= 0 && note.verse < chapter->m_Children.size())
                        printed.notes.append({note.letter, chapter->m_Children.at(note.verse)->getName(), note.text});
                }
            }
        }
        break;
    case View::Compare: {
        // Named as the text read names it, the one shown first.
        QList<ComparedVerse> compared = m_Compare->verses();
        // Must run before the sort, which loses the order shown. With texts shown at chooser
        // places 1, 0, 2, the passage is named by the text at place 1, while the titles are listed
        // 0, 1, 2. A text without the verse is passed over for the name.
        for (const ComparedVerse &text : qAsConst(compared)) {
            if (text.verse != nullptr) {
                printed.passage = text.verse->getName();
                break;
            }
        }
        // The chooser's order, whichever text is read: the same comparison
        // prints under the same name.
        std::stable_sort(compared.begin(), compared.end(), [](const ComparedVerse &p_A, const ComparedVerse &p_B) {
            return p_A.chooserPlace < p_B.chooserPlace;
        });
        // A text that lacks the verse is still named, as it is part of the comparison.
        for (const ComparedVerse &text : qAsConst(compared))
            printed.texts << text.title;
        break;
    }
    }
    printed.texts.removeAll(QString());
    return printed;
}

void PageViews::printTo(QPrinter &p_Printer)
{
    std::unique_ptr<QTextDocument> made;
    const PrintedPassage printed = printedPassage();
    // A name the caller has set is kept. Name and margins come before printDocument(), which needs
    // a printer already set up.
    if (p_Printer.docName().isEmpty())
        p_Printer.setDocName(printFileName(printed));
    raiseMargins(p_Printer);
    printDocument(shownDocument(made), printed, p_Printer);
}

void PageViews::print(QWidget *p_Parent)
{
    // Declared here so that a document made for the verse outlives the dialog and the printing.
    std::unique_ptr<QTextDocument> made;
    printWithDialog(shownDocument(made), printedPassage(), p_Parent);
}

void PageViews::showMenu(QTextBrowser *p_Browser, const QPoint &p_At)
{
    QMenu menu(p_Browser);
    addMenuEntries(menu, m_MenuActions);
    // The point is given in the viewport's coordinates, so the viewport maps it. exec() returns
    // once the menu is closed, which lets the menu live on the stack.
    menu.exec(p_Browser->viewport()->mapToGlobal(p_At));
}
