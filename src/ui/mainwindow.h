#pragma once

#include "data/elementbuilder.h"

#include <QImage>
#include <QList>
#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <future>
#include <memory>

class BibleElement;
class QMouseEvent;
class QResizeEvent;
class QShowEvent;
class QTreeWidgetItem;
class HitTree;
class QPoint;
class QTreeWidget;
class ScriptureReader;
struct ScriptureReading;
class SlicedSearch;
class VersePage;
class VerseSearch;
class VerseStepper;

namespace Ui {
class MainWindow;
}

// The book-shaped, frameless main window: the book list, the chapter and
// verse tree, the search and the verse view.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    // Loads the data files of p_DataFolder instead of the compiled-in ones.
    explicit MainWindow(const QString &p_DataFolder, QWidget *parent = nullptr);
    // Takes the books that p_Reader has read, or is reading, on its thread.
    // The book picture, drawn meanwhile on a pooled thread, is put in place
    // as the window is first shown.
    explicit MainWindow(ScriptureReader &p_Reader, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Every book with all its chapters and verses.
    const QList<BibleElement *> &books() const;

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void showAboutDialog();
    void fillBooks();
    void fillBookContent(int p_Id);
    QString readBookFromFile(QString p_File);
    void itemClicked(QTreeWidgetItem *p_Item, QTreeWidgetItem *p_Id);
    void itemClicked(QTreeWidgetItem *p_Item, int p_Id);
    void findWord(QString p_Word);
    void minimize();
    void goNext();
    void goPrev();
    void copy();

private:
    void setUpWindow();
    void setUpReading();
    void showRowMenu(QTreeWidget *p_Tree, const QPoint &p_At);
    bool dragBelongsToChild() const;
    void loadBooks(const QString &p_Folder);
    void loadBooks(ScriptureReader &p_Reader);
    QString addBooks(const ScriptureReading &p_Reading);
    void addBookRows(int p_First);
    void showVerseOf(QTreeWidgetItem *p_Item);
    void drawBook();
    void takeBookSoon();
    void buildSearch();
    void makeSearch(bool p_IndexNow);
    void readySlice();

    Ui::MainWindow *ui;
    QList<BibleElement *> m_Books;
    // Chapters and verses not yet made; made when a book is shown, when the
    // books are read (hence mutable) and in the first idle turn after the
    // first frame.
    mutable PendingBooks m_Pending;
    int m_PressX = 0;
    int m_PressY = 0;
    bool m_SystemMove = false; // the platform carries out the drag of the last press
    BibleElement *m_CurrentVerse = nullptr;
    VersePage *m_Page = nullptr;
    std::unique_ptr<VerseStepper> m_Stepper;
    // Made after the first frame in slices between events (m_Readying), or
    // at once by an earlier search.
    QTimer m_Readying;
    bool m_Shown = false;
    // The book drawn on a pooled thread for the first show, while the books
    // are made and the window is shown.
    std::future<QImage> m_BookSoon;
    std::unique_ptr<VerseSearch> m_Search;
    std::unique_ptr<HitTree> m_HitTree;
    // Uses both, so it goes first.
    std::unique_ptr<SlicedSearch> m_Sliced;
};
