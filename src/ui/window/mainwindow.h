#pragma once

#include "data/warmupqueue.h"

#include <QList>
#include <QMainWindow>
#include <QSize>
#include <QString>

#include <memory>

class BibleElement;
class BookCover;
class Library;
class Navigator;
class PageViews;
class PlaceField;
class ReaderActions;
class QResizeEvent;
class QShowEvent;
class QTreeWidgetItem;
struct ReadingPlace;
class Scripture;
class TextSearch;
class VersePage;

namespace Ui {
class MainWindow;
}

// The book-shaped, frameless main window: the text chooser, the book list,
// the chapter and verse tree, the search and the verse view.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The texts compiled in, showing first the one in the user's languages.
    explicit MainWindow(QWidget *parent = nullptr);
    // The one text of the data files of p_DataFolder.
    explicit MainWindow(const QString &p_DataFolder, QWidget *parent = nullptr);
    // The texts of p_Library, which outlives the window, showing p_Text,
    // which it reads now or takes from a reading begun earlier. The book
    // picture, drawn meanwhile on a pooled thread, is put in place as the
    // window is first shown.
    MainWindow(Library &p_Library, int p_Text, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The window's size in logical pixels, as its form lays it out.
    static constexpr QSize bookSize{732, 521};

    // Every book of the text shown with all its chapters and verses.
    const QList<BibleElement *> &books() const;
    // The library's index of the text shown, and the text.
    int shownText() const { return m_Text; }
    const Scripture &shownScripture() const { return *m_Scripture; }

public slots:
    // Shows text p_Index at the same book, chapter and verse.
    void showText(int p_Index);

protected:
    void showEvent(QShowEvent *event) override;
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

private:
    MainWindow(std::unique_ptr<Library> p_Library, QWidget *parent);
    void setUpWindow(int p_Text);
    void setUpReading();
    void setUpActions();
    void setUpPlace();
    void goToPassage(const ReadingPlace &p_Place, int p_LastVerse);
    void setUpTextBox();
    void enterText(int p_Index);
    void addBookRows(int p_First);

    Ui::MainWindow *ui;
    std::unique_ptr<Library> m_OwnLibrary; // when the window made its library
    Library *m_Library;
    int m_Text = 0;
    Scripture *m_Scripture = nullptr;
    VersePage *m_Page = nullptr;
    PageViews *m_Views = nullptr;
    Navigator *m_Navigator = nullptr;
    ReaderActions *m_Actions = nullptr;
    PlaceField *m_Place = nullptr;
    // The chapters and verses, the search index and the hit items of the
    // text shown, then the other texts, made after the first frame in slices
    // between events; or at once where something needs them sooner. Before
    // the search, which queues its jobs on it.
    WarmUpQueue m_WarmUp;
    bool m_Shown = false;
    std::unique_ptr<BookCover> m_Cover;
    // Holds the texts' hit items, which the hit tree shows.
    std::unique_ptr<TextSearch> m_Search;
};
