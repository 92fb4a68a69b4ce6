#pragma once

#include "ui/searchpanel/textsearch.h"

#include <QObject>
#include <QString>

class QComboBox;
class QListWidget;

// The search's scope beside the field: the whole text, one Testament, or
// the book shown, named in its entry ("Only Genesis"). Choosing one
// searches again at once; the choice lasts for the run.
class ScopeChooser : public QObject
{
    Q_OBJECT

public:
    // The last entry names a book by its row in p_Books.
    ScopeChooser(QComboBox *p_Box, QListWidget *p_Books, TextSearch &p_Search, QObject *parent);

    // The book of the verse read, which the last entry names and a search
    // within that book follows.
    void setBook(int p_Row);

signals:
    // The part of the text searched has changed.
    void changed();

private:
    void choose(int p_Entry);

    QComboBox *m_Box;
    QListWidget *m_Books;
    TextSearch &m_Search;
    int m_Book = 0;
};
