/*
 * Turns the entry picked in a combo box into a scope for TextSearch, together with the book row
 * last set, and then emits changed().
 */
#include "ui/searchpanel/scopechooser.h"

#include <QComboBox>
#include <QListWidget>

namespace {

// The entries, in the order of TextSearch::Scope.
const TextSearch::Scope scopes[] = {TextSearch::Scope::Whole, TextSearch::Scope::OldTestament,
                                    TextSearch::Scope::NewTestament, TextSearch::Scope::Book};

} // namespace

ScopeChooser::ScopeChooser(QComboBox *p_Box, QListWidget *p_Books, TextSearch &p_Search, QObject *parent)
    : QObject(parent)
    , m_Box(p_Box)
    , m_Books(p_Books)
    , m_Search(p_Search)
{
    // Filled before the connection is made, since the first item added becomes current and would
    // start choose().
    m_Box->addItems({tr("Whole Bible"), tr("Old Testament"), tr("New Testament"), QString()});
    connect(m_Box, qOverload<int>(&QComboBox::currentIndexChanged), this, &ScopeChooser::choose);
}

void ScopeChooser::setBook(int p_Row)
{
    if (p_Row < 0 || p_Row >= m_Books->count())
        return;
    m_Book = p_Row;
    m_Box->setItemText(3, tr("Only %1").arg(m_Books->item(p_Row)->text()));
    // With no current entry the index is -1, which counts as the whole text here.
    if (scopes[qMax(0, m_Box->currentIndex())] == TextSearch::Scope::Book)
        choose(m_Box->currentIndex());
}

void ScopeChooser::choose(int p_Entry)
{
    m_Search.setScope(scopes[qBound(0, p_Entry, 3)], m_Book);
    emit changed();
}
