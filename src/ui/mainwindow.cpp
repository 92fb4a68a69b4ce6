#include "ui/mainwindow.h"

#include "data/bibleelement.h"
#include "data/library.h"
#include "data/scripture.h"
#include "data/scripturereader.h"
#include "ui/aboutdialog.h"
#include "ui/firstframe.h"
#include "ui/hittree.h"
#include "ui/compareview.h"
#include "ui/pageviews.h"
#include "ui/paper.h"
#include "ui/quotation.h"
#include "ui/readerkeys.h"
#include "ui/readingplace.h"
#include "ui/scopechooser.h"
#include "ui/textsearch.h"
#include "ui/versepage.h"
#include "ui/versestepper.h"
#include "ui/windowdrag.h"
#include "ui_mainwindow.h"

#include <QDeadlineTimer>
#include <QLocale>
#include <QMenu>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTimer>

#include <future>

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
    m_Readying.setInterval(0);
    connect(&m_Readying, &QTimer::timeout, this, &MainWindow::readySlice);

    ui->bookmark_icon->setVisible(false);
    ui->title_label->setText(QCoreApplication::applicationName());
    for (QLabel *label : {ui->name_edit, ui->text_label, ui->title_label, ui->label, ui->text_caption,
                          ui->label_2, ui->label_4})
        printOnPaper(label);
    drawIconsForScreens({ui->help_button, ui->minimize_button, ui->close_button});
    redrawBookOnRatioChange(ui->backgroung_label);
    // A drag on the book list or a ribbon is its own; anywhere else it moves the window.
    new WindowDrag(this, {ui->book_box, ui->minimize_button, ui->help_button, ui->close_button});
    setUpReading();
    setUpTextBox();
    // The layout settles the window's size now, so that the book is drawn
    // at it while the books are made and the window is shown.
    layout()->activate();
    m_BookSoon = bookImageSoon(width(), devicePixelRatioF());
    enterText(p_Text);
    ui->book_box->setCurrentRow(0);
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
    m_Views->setCompared([this] {
        return versesInEveryText(*m_Library, m_Text, placeOf(m_Scripture->books(), m_CurrentVerse));
    });
    m_Page->setMenuActions(m_Views->actions());
    connect(m_Page, &VersePage::zoomChanged, m_Views, &PageViews::followZoom);
    connect(m_Views, &PageViews::verseClicked, this, &MainWindow::goTo);
    m_Stepper = std::make_unique<VerseStepper>(ui->book_box, ui->contents_list);
    m_Search = std::make_unique<TextSearch>(ui->found_tree, ui->count_label);
    connect(m_Search.get(), &TextSearch::rowChosen, this, &MainWindow::showVerseOf);
    auto *scope = new ScopeChooser(ui->scope_box, ui->book_box, *m_Search, this);
    connect(scope, &ScopeChooser::changed, m_Views, &PageViews::markShown);
    m_Views->setScope([this](const BibleElement *p_Chapter) {
        return m_Search->inScope(bookOf(m_Scripture->books(), p_Chapter));
    });
    connect(ui->search_edit, &QLineEdit::textChanged, m_Views, &PageViews::setPattern);
    for (QTreeWidget *tree : {ui->contents_list, ui->found_tree}) {
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tree, &QWidget::customContextMenuRequested, this,
                [this, tree](const QPoint &p_At) { showRowMenu(tree, p_At); });
    }
    ReaderCommands commands;
    commands.nextVerse = [this] { goNext(); };
    commands.previousVerse = [this] { goPrev(); };
    commands.nextChapter = [this] { m_Stepper->nextChapter(); };
    commands.previousChapter = [this] { m_Stepper->previousChapter(); };
    commands.copy = [this] { copy(); };
    commands.zoomIn = [this] { m_Page->zoomIn(); };
    commands.zoomOut = [this] { m_Page->zoomOut(); };
    commands.resetZoom = [this] { m_Page->resetZoom(); };
    commands.verseView = [this] { m_Views->setView(PageViews::View::Verse); };
    commands.chapterView = [this] { m_Views->setView(PageViews::View::Chapter); };
    commands.compareView = [this] { m_Views->setView(PageViews::View::Compare); };
    commands.print = [this] { m_Views->print(this); };
    commands.nextHit = [this] { showHit(m_Search->stepHit(m_CurrentVerse, true)); };
    commands.previousHit = [this] { showHit(m_Search->stepHit(m_CurrentVerse, false)); };
    addReaderKeys(this, ui->search_edit, commands);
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
    if (m_BookSoon.valid())
        takeBookSoon();
    if (!m_Shown) {
        afterFirstFrame(this, [this] {
            m_Search->searchWhenPrepared();
            m_Readying.start();
        });
    }
    m_Shown = true;
}

// The picture is drawn again only when it does not fit. The reading
// constructor has it drawn meanwhile for the size the window is shown at:
// the first show takes it once its children are shown, and whatever else
// sends the first resize, such as grabbing a window never shown, at once.
void MainWindow::resizeEvent(QResizeEvent *)
{
    ui->backgroung_label->move(0, 0);
    ui->backgroung_label->resize(width(), height());
    if (!m_BookSoon.valid())
        drawBook();
    else if (isHidden())
        takeBookSoon();
}

// The book drawn for the first show, drawn again if the window's size or
// ratio has changed meanwhile.
void MainWindow::takeBookSoon()
{
    ui->backgroung_label->setPixmap(QPixmap::fromImage(m_BookSoon.get()));
    drawBook();
}

// The book at the window's size and ratio, unless it shows that already.
void MainWindow::drawBook()
{
    const qreal ratio = devicePixelRatioF();
    if (!isBookPicture(ui->backgroung_label->pixmap(Qt::ReturnByValue), width(), ratio))
        ui->backgroung_label->setPixmap(bookPicture(width(), ratio));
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
    m_Views->setTitle(m_Scripture->title());
    addBookRows(firstBook);
    return last;
}

// The text the window shows from now on, its books in the list and none
// chosen yet.
void MainWindow::enterText(int p_Index)
{
    m_Text = p_Index;
    m_Scripture = &m_Library->text(p_Index);
    m_Views->setTitle(m_Scripture->title());
    m_Search->setText(m_Scripture);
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

// The new text's rows replace the old ones; the chapter left behind by the
// landing in the book is folded, as a step folds it.
void MainWindow::showText(int p_Index)
{
    if (p_Index < 0 || p_Index >= m_Library->count() || p_Index == m_Text)
        return;
    const ReadingPlace place = shownPlace(*ui->book_box, *ui->contents_list);
    enterText(p_Index);
    // Its index and hit items are made between events, as after the first frame.
    if (m_Shown)
        m_Readying.start();
    ui->book_box->setCurrentRow(place.book);
    QTreeWidgetItem *landed = ui->contents_list->currentItem();
    QTreeWidgetItem *row = rowOf(*ui->contents_list, place);
    if (row == nullptr)
        return;
    ui->contents_list->setCurrentItem(row, 0);
    QTreeWidgetItem *chapter = row->parent() != nullptr ? row->parent() : row;
    if (landed != nullptr && landed->parent() != nullptr && landed->parent() != chapter)
        ui->contents_list->collapseItem(landed->parent());
}

// ---- Reading ----

void MainWindow::fillBookContent(int p_Id)
{
    ui->contents_list->clear();
    const QList<BibleElement *> &books = m_Scripture->books();
    if (p_Id < 0 || p_Id >= books.size()) {
        m_Stepper->landing({});
        return;
    }
    m_Scripture->fill(p_Id);

    // Built detached and inserted at once: one model update instead of one per item.
    QList<QTreeWidgetItem *> chapters;
    const QList<BibleElement *> &bookChapters = books.at(p_Id)->m_Children;
    chapters.reserve(bookChapters.size());
    for (BibleElement *chapter : bookChapters) {
        auto *chapterItem = new QTreeWidgetItem(QStringList(chapter->getName()));
        for (BibleElement *verse : chapter->m_Children) {
            auto *verseItem = new QTreeWidgetItem(chapterItem, QStringList(verse->getName()));
            verseItem->setData(0, Qt::UserRole, QVariant::fromValue(verse));
        }
        chapters.append(chapterItem);
    }
    ui->contents_list->addTopLevelItems(chapters);
    ui->contents_list->setCurrentItem(m_Stepper->landing(chapters), 0);
}

void MainWindow::itemClicked(QTreeWidgetItem *p_Item, QTreeWidgetItem *)
{
    showVerseOf(p_Item);
}

void MainWindow::itemClicked(QTreeWidgetItem *p_Item, int)
{
    showVerseOf(p_Item);
}

// A chapter row shows its chapter, with no verse; a book row, or none, nothing.
void MainWindow::showVerseOf(QTreeWidgetItem *p_Item)
{
    const BibleElement *verse = verseOfRow(p_Item);
    const BibleElement *chapter = nullptr;
    if (verse != nullptr)
        chapter = chapterOf(m_Scripture->books(), verse);
    else if (p_Item != nullptr && p_Item->childCount() > 0 && verseOfRow(p_Item->child(0)) != nullptr)
        chapter = chapterOf(m_Scripture->books(), verseOfRow(p_Item->child(0)));
    m_CurrentVerse = verse;
    m_Views->show(chapter, verse);
}

// A hit stepped to is shown as a click on its row shows it, the row current.
void MainWindow::showHit(QTreeWidgetItem *p_Row)
{
    if (p_Row == nullptr)
        return;
    ui->found_tree->setCurrentItem(p_Row, 0);
    showVerseOf(p_Row);
}

// A verse clicked in the chapter view becomes current in the trees, as a
// step would make it.
void MainWindow::goTo(const BibleElement *p_Verse)
{
    const ReadingPlace place = placeOf(m_Scripture->books(), p_Verse);
    if (place.book < 0)
        return;
    ui->book_box->setCurrentRow(place.book);
    if (QTreeWidgetItem *row = rowOf(*ui->contents_list, place))
        ui->contents_list->setCurrentItem(row, 0);
}

// ---- Searching ----

// The text shown first: a book's chapters and verses, then the index and
// the hit items, each until the slice's time is up; then each other text,
// read on a thread of its own, a book's chapters and verses at a time, so
// that choosing it later costs no reading.
void MainWindow::readySlice()
{
    static constexpr int sliceMilliseconds = 4;
    const QDeadlineTimer slice(sliceMilliseconds, Qt::PreciseTimer);
    if (!m_Search->prepareSome(slice))
        return;
    for (int i = 0; i < m_Library->count(); ++i) {
        if (m_Library->isTaken(i) && !m_Library->text(i).fillNext())
            return;
    }
    // Reading takes a thread of its own, which the turns wait for.
    m_Readying.setInterval(2);
    if (m_Library->readAheadSome())
        m_Readying.stop();
}

void MainWindow::findWord(QString p_Word)
{
    m_Search->find(p_Word);
}

// ---- Stepping ----

void MainWindow::goNext()
{
    m_Stepper->nextVerse();
}

void MainWindow::goPrev()
{
    m_Stepper->previousVerse();
}

// ---- Copying ----

// The copy key copies the row current in the tree that has the focus, and
// the verse shown anywhere else; the search field keeps the key for itself.
void MainWindow::copy()
{
    for (QTreeWidget *tree : {ui->contents_list, ui->found_tree}) {
        if (tree->hasFocus() && tree->currentItem() != nullptr) {
            copyQuotation(rowQuotation(*tree->currentItem(), m_Page->title()));
            return;
        }
    }
    copyQuotation(m_Views->copyText());
}

void MainWindow::showRowMenu(QTreeWidget *p_Tree, const QPoint &p_At)
{
    QTreeWidgetItem *row = p_Tree->itemAt(p_At);
    if (row == nullptr)
        return;
    QMenu menu(p_Tree);
    connect(menu.addAction(tr("Copy")), &QAction::triggered, this,
            [this, row] { copyQuotation(rowQuotation(*row, m_Page->title())); });
    menu.exec(p_Tree->viewport()->mapToGlobal(p_At));
}
