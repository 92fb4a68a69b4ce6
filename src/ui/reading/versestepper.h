#pragma once

#include <QList>

class QListWidget;
class QTreeWidget;
class QTreeWidgetItem;

// Steps through the whole text by verse or by chapter, moving the book list
// and the chapter tree as a reader's clicks would, and wrapping at both ends.
// A step into another book only chooses the book; the tree is then filled
// and asks landing() which verse to make current.
class VerseStepper
{
public:
    VerseStepper(QListWidget *p_Books, QTreeWidget *p_Contents);

    void nextVerse();
    void previousVerse();
    // The first verse of the next or previous chapter that has verses.
    void nextChapter();
    void previousChapter();

    // The verse to make current in a book just filled with p_Chapters: the
    // first one, unless a step backwards brought the reader here. Each
    // filling takes the answer once.
    QTreeWidgetItem *landing(const QList<QTreeWidgetItem *> &p_Chapters);

private:
    enum class Landing { FirstVerse, LastVerse, LastChapter };

    QTreeWidgetItem *currentChapter() const;
    void enterChapter(QTreeWidgetItem *p_From, QTreeWidgetItem *p_To, QTreeWidgetItem *p_Verse);
    void enterBook(int p_Step, Landing p_Landing);

    QListWidget *m_Books;
    QTreeWidget *m_Contents;
    Landing m_Landing = Landing::FirstVerse;
};
