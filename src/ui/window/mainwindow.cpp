#include "ui/window/mainwindow.h"

#include "data/bibleelement.h"
#include "data/library.h"
#include "data/scripture.h"
#include "data/scripturereader.h"
#include "ui/window/aboutdialog.h"
#include "ui/reading/aloudcontrol.h"
#include "ui/window/bookcover.h"
#include "ui/reading/copycommand.h"
#include "ui/window/firstframe.h"
#include "ui/searchpanel/hittree.h"
#include "ui/pages/compareview.h"
#include "ui/pages/pageviews.h"
#include "ui/window/paper.h"
#include "ui/reading/placefield.h"
#include "ui/reading/navigator.h"
#include "ui/pages/quotation.h"
#include "ui/reading/readeractions.h"
#include "ui/reading/readingplace.h"
#include "ui/searchpanel/scopechooser.h"
#include "ui/searchpanel/textsearch.h"
#include "ui/pages/versepage.h"
#include "ui/window/windowdrag.h"
#include "ui_mainwindow.h"

#include <QAction>
#include <QLocale>
#include <QSignalBlocker>


MainWindow::MainWindow(QWidget *parent)
    : MainWindow(std::make_unique<Library>(), parent)
{
}

MainWindow::MainWindow(const QString &p_DataFolder, QWidget *parent)
    : MainWindow(std::make_unique<Library>(p_DataFolder), parent)
{
}

MainWindow::MainWindow(std::unique_ptr<Library> p_Library, QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , m_OwnLibrary(std::move(p_Library))
    , m_Library(m_OwnLibrary.get())
{
    setUpWindow(startText(m_Library->infos(), QLocale::system().uiLanguages()));
}

MainWindow::MainWindow(Library &p_Library, int p_Text, QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , m_Library(&p_Library)
{
    setUpWindow(p_Text);
}

MainWindow::~MainWindow()
{
    delete ui;
}

const QList<BibleElement *> &MainWindow::books() const
{
    return m_Scripture->allBooks();
}

void MainWindow::setUpWindow(int p_Text)
{
    // Flags set on a window with children re-resolve every one of them, so
    // they come before the form's widgets.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);

    connect(ui->book_box, &QListWidget::currentRowChanged, this, &MainWindow::fillBookContent);
    connect(ui->contents_list, &QTreeWidget::currentItemChanged, this,
            qOverload<QTreeWidgetItem *, QTreeWidgetItem *>(&MainWindow::itemClicked));
    connect(ui->found_tree, &QTreeWidget::itemClicked, this,
            qOverload<QTreeWidgetItem *, int>(&MainWindow::itemClicked));
    connect(ui->search_edit, &QLineEdit::textChanged, this, &MainWindow::findWord);
    connect(ui->close_button, &QToolButton::clicked, this, &QWidget::close);
    connect(ui->minimize_button, &QToolButton::clicked, this, &MainWindow::minimize);
    connect(ui->help_button, &QToolButton::clicked, this, &MainWindow::showAboutDialog);
    connect(ui->prev_button, &QPushButton::clicked, this, &MainWindow::goPrev);
    connect(ui->next_button, &QPushButton::clicked, this, &MainWindow::goNext);
    // The other texts are read ahead once the text shown is made; the texts'
    // markup, a file a turn, between their threads' turns.
    m_WarmUp.add(this, WarmUpQueue::Priority::Ahead,
                 [this](const QDeadlineTimer &) { return m_Library->readAheadSome(); });
    m_WarmUp.add(this, WarmUpQueue::Priority::Ahead,
                 [this](const QDeadlineTimer &) { return m_Library->readMarkupSome(); });

    ui->bookmark_icon->setVisible(false);
    ui->title_label->setText(QCoreApplication::applicationName());
    printOnPaper({ui->name_edit, ui->text_label, ui->title_label, ui->label, ui->text_caption, ui->label_2,
                  ui->label_4, ui->count_label, ui->exact_box, ui->words_box});
    drawIconsForScreens({ui->help_button, ui->minimize_button, ui->close_button});
    ringFocusInInk(this);
    // An exclusive button that takes the focus takes the others out of the
    // Tab order, as radio buttons are; each view keeps its stop.
    for (QToolButton *view : {ui->verse_view_button, ui->chapter_view_button, ui->compare_view_button})
        connect(qApp, &QApplication::focusChanged, view, [view] { view->setFocusPolicy(Qt::TabFocus); });
    m_Cover = std::make_unique<BookCover>(ui->backgroung_label, this);
    // A drag on the book list or a ribbon is its own; anywhere else it moves the window.
    new WindowDrag(this, {ui->book_box, ui->minimize_button, ui->help_button, ui->close_button});
    setUpReading();
    setUpTextBox();
    // The layout settles the window's size now, so that the book is drawn
    // at it while the books are made and the window is shown.
    layout()->activate();
    m_Cover->drawSoon();
    enterText(p_Text);
    ui->book_box->setCurrentRow(0);
    // The reader starts in the book list, not on a ribbon that Space presses.
    ui->book_box->setFocus();
}

// A build with one text has nothing to choose.
void MainWindow::setUpTextBox()
{
    for (const TextInfo &text : m_Library->infos())
        ui->text_box->addItem(text.title);
    ui->text_box->setVisible(m_Library->count() > 1);
    ui->text_caption->setVisible(m_Library->count() > 1);
    connect(ui->text_box, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &MainWindow::showText);
}

// The page, the steps, the keys and copying, beyond what the form connects.
void MainWindow::setUpReading()
{
    m_Page = new VersePage(ui->scrollArea, ui->name_edit, ui->text_label, this);
    m_Views = new PageViews({m_Page, ui->scrollArea, ui->chapter_view, ui->compare_view,
                             ui->verse_view_button, ui->chapter_view_button, ui->compare_view_button},
                            m_Library->count() > 1, this);
    m_Navigator = new Navigator(ui->book_box, ui->contents_list, this);
    const ReadingPosition &position = m_Navigator->position();
    m_Views->setCompared([this] {
        return versesInEveryText(*m_Library, m_Text, m_Navigator->position().place());
    });
    connect(m_Navigator, &Navigator::shown, m_Views, &PageViews::show);
    connect(m_Page, &VersePage::zoomChanged, m_Views, &PageViews::followZoom);
    connect(m_Views, &PageViews::verseClicked, m_Navigator, &Navigator::follow);
    m_Search = std::make_unique<TextSearch>(ui->found_tree, ui->count_label, m_WarmUp);
    connect(m_Search.get(), &TextSearch::rowChosen, m_Navigator, &Navigator::goToHit);
    auto *scope = new ScopeChooser(ui->scope_box, ui->book_box, *m_Search, this);
    // "Only <book>" names the book of the verse on the page.
    connect(m_Navigator, &Navigator::shown, scope, [&position, scope] { scope->setBook(position.place().book); });
    connect(scope, &ScopeChooser::changed, m_Views, &PageViews::markShown);
    m_Views->setScope([this](const BibleElement *p_Chapter) {
        return m_Search->inScope(m_Scripture->placeOf(p_Chapter).book);
    });
    connect(m_Search.get(), &TextSearch::patternChanged, m_Views, &PageViews::setPattern);
    m_Search->setOptionBoxes(ui->exact_box, ui->words_box);
    setUpPlace();
    setUpActions();
}

// The running head shows the place read and takes one typed; the search
// field offers a reference that finds no verse as a place to go to.
void MainWindow::setUpPlace()
{
    m_Place = new PlaceField(ui->place_edit, ui->place_message, this);
    connect(m_Navigator, &Navigator::shown, m_Place,
            [this](const BibleElement *p_Chapter, const BibleElement *p_Verse) {
                const BibleElement *shown = p_Verse != nullptr ? p_Verse : p_Chapter;
                m_Place->showPlace(shown != nullptr ? shown->getName() : QString());
            });
    connect(m_Place, &PlaceField::chosen, this, &MainWindow::goToPassage);
    m_Search->setNoHitNote([this](const QString &p_Pattern) { return m_Place->followable(p_Pattern); });
}

// A passage typed: its first verse is read, and the chapter view selects
// the whole passage.
void MainWindow::goToPassage(const ReadingPlace &p_Place, int p_LastVerse)
{
    if (!m_Navigator->goTo(p_Place, ReadingPosition::Move::Jump) || p_LastVerse <= p_Place.verse)
        return;
    const ReadingPlace last{p_Place.book, p_Place.chapter, p_LastVerse};
    m_Views->selectVerses(m_Navigator->verse(), m_Scripture->nearestVerse(last));
}

// What each named action does, and where the buttons and menus offer it.
void MainWindow::setUpActions()
{
    m_Actions = new ReaderActions(this, ui->search_edit);
    const ReaderActions &actions = *m_Actions;
    const auto run = [this, &actions](ReaderActions::Id p_Id, auto p_Do) {
        connect(actions[p_Id], &QAction::triggered, this, p_Do);
    };
    using Id = ReaderActions::Id;
    run(Id::NextVerse, [this] { goNext(); });
    run(Id::PreviousVerse, [this] { goPrev(); });
    run(Id::NextChapter, [this] { m_Navigator->nextChapter(); });
    run(Id::PreviousChapter, [this] { m_Navigator->previousChapter(); });
    new CopyCommand(actions[Id::Copy], {ui->contents_list, ui->found_tree}, m_Views, m_Page, this);
    run(Id::ZoomIn, [this] { m_Page->zoomIn(); });
    run(Id::ZoomOut, [this] { m_Page->zoomOut(); });
    run(Id::ResetZoom, [this] { m_Page->resetZoom(); });
    run(Id::VerseView, [this] { m_Views->setView(PageViews::View::Verse); });
    run(Id::ChapterView, [this] { m_Views->setView(PageViews::View::Chapter); });
    run(Id::CompareView, [this] { m_Views->setView(PageViews::View::Compare); });
    run(Id::Print, [this] { m_Views->print(this); });
    run(Id::Find, [this] {
        ui->search_edit->setFocus(Qt::ShortcutFocusReason);
        ui->search_edit->selectAll();
    });
    run(Id::ClearSearch, [this] { ui->search_edit->clear(); });
    // Where nothing matches, Enter goes to the place the field names.
    run(Id::FirstHit, [this] { m_Search->chooseFirstHit() || m_Place->follow(ui->search_edit->text()); });
    run(Id::ToHits, [this] { m_Search->enterHits(); });
    for (const bool forward : {true, false})
        run(forward ? Id::NextHit : Id::PreviousHit, [this, forward] {
            if (QTreeWidgetItem *hit = m_Search->stepHit(m_Navigator->verse(), forward)) {
                ui->found_tree->setCurrentItem(hit, 0);
                m_Navigator->goToHit(hit);
            }
        });
    run(Id::GoToPlace, [this] { m_Place->edit(); });
    run(Id::Back, [this] { m_Navigator->back(); });
    run(Id::Forward, [this] { m_Navigator->forward(); });
    actions[Id::CompareView]->setVisible(m_Library->count() > 1);
    const std::pair<QAbstractButton *, Id> buttons[] = {
        {ui->prev_button, Id::PreviousVerse}, {ui->next_button, Id::NextVerse},
        {ui->verse_view_button, Id::VerseView}, {ui->chapter_view_button, Id::ChapterView},
        {ui->compare_view_button, Id::CompareView}};
    for (const auto &button : buttons)
        button.first->setToolTip(actions.toolTip(button.second));
    m_Page->setMenuActions(actions.pageMenu());
    m_Views->setMenuActions(actions.pageMenu());
    m_Views->setOptionActions({actions[Id::OneVerseALine], actions[Id::RedLetters], actions[Id::Notes]});
    new AloudControl({m_Navigator, m_Actions, m_Views, m_Library, ui->read_button, ui->search_edit, ui->text_box}, this);
}

// The first expose paints the first frame, which needs only the first book's
// chapters and verses. The other books, the search index and the hit items
// are made after it, a few milliseconds at a time between events, so neither
// start-up nor the window's answers wait for them.
void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The show has polished and shown every child by now, while the book
    // was drawn; only the paint is still to come.
    m_Cover->shown();
    if (!m_Shown)
        afterFirstFrame(this, [this] { m_WarmUp.start(); });
    m_Shown = true;
}

void MainWindow::resizeEvent(QResizeEvent *)
{
    m_Cover->resized();
}

// Wayland never reports minimizing, so the state reads back as normal at
// once there; nothing may depend on reading it back.
void MainWindow::minimize()
{
    setWindowState(Qt::WindowMinimized);
}

void MainWindow::showAboutDialog()
{
    (new AboutDialog(this))->show();
}

// ---- Loading ----

void MainWindow::fillBooks()
{
    for (const QString &file : scriptureFiles(m_Library->folder(m_Text)))
        readBookFromFile(file);
    ui->book_box->setCurrentRow(0);
}

// The books of one data file, after the books loaded before; the name of its
// last book, empty after an XML error, null when the file has no text.
QString MainWindow::readBookFromFile(QString p_File)
{
    // The search is made again for the books loaded so far.
    m_Search->forget();
    const int firstBook = m_Scripture->books().size();
    const QString last = m_Scripture->add(readScripture(p_File));
    m_Views->setText(m_Scripture->title(), &m_Library->markup(m_Text));
    addBookRows(firstBook);
    return last;
}

// The text the window shows from now on, its books in the list and none
// chosen yet.
void MainWindow::enterText(int p_Index)
{
    m_Text = p_Index;
    m_Scripture = &m_Library->text(p_Index);
    m_Views->setText(m_Scripture->title(), &m_Library->markup(m_Text));
    m_Search->setText(m_Scripture);
    m_Navigator->setText(m_Scripture);
    m_Place->setText(m_Scripture);
    const QSignalBlocker blockBooks(ui->book_box);
    const QSignalBlocker blockTexts(ui->text_box);
    ui->book_box->clear();
    addBookRows(0);
    ui->text_box->setCurrentIndex(p_Index);
}

// One row per book from p_First on, added at once.
void MainWindow::addBookRows(int p_First)
{
    const QList<BibleElement *> &books = m_Scripture->books();
    QStringList names;
    names.reserve(books.size() - p_First);
    for (int i = p_First; i < books.size(); ++i)
        names.append(books.at(i)->getName());
    ui->book_box->addItems(names);
}

// The new text's rows replace the old ones, at the verse on the page.
void MainWindow::showText(int p_Index)
{
    if (p_Index < 0 || p_Index >= m_Library->count() || p_Index == m_Text)
        return;
    const ReadingPlace place = m_Navigator->position().place();
    enterText(p_Index);
    if (!m_Navigator->goTo(place, ReadingPosition::Move::Step))
        ui->book_box->setCurrentRow(qMax(0, place.book));
}

// ---- Reading ----

void MainWindow::fillBookContent(int p_Id)
{
    m_Navigator->fill(p_Id);
}

void MainWindow::itemClicked(QTreeWidgetItem *p_Item, QTreeWidgetItem *)
{
    m_Navigator->showRow(p_Item);
}

// A plain click on a hit shows it on the page alone.
void MainWindow::itemClicked(QTreeWidgetItem *p_Item, int)
{
    m_Navigator->showOnPage(p_Item);
}

// ---- Searching ----

void MainWindow::findWord(QString p_Word)
{
    m_Search->find(p_Word);
}

// ---- Stepping ----

void MainWindow::goNext()
{
    m_Navigator->nextVerse();
}

void MainWindow::goPrev()
{
    m_Navigator->previousVerse();
}

