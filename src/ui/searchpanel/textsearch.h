#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include "search/versesearch.h"

#include <functional>
#include <memory>

class BibleElement;
class HitTree;
class QAbstractButton;
class QTreeWidgetItem;
class QDeadlineTimer;
class QLabel;
class QTreeWidget;
class Scripture;
class SlicedSearch;
class VerseSearch;
class WarmUpQueue;

// The search field's pattern run on the text shown, its hits in the hit
// tree. Only the text shown has an index and hit items: a text left behind
// gives them up, since three of each would take more memory than the texts.
// The text shown gets its chapters and verses, its index and its hit items
// on the warm-up queue; once the queue has started, a text chosen is searched
// when they are made, and what the text left behind had made is freed there
// too, so that choosing a text makes no long wait.
class TextSearch : public QObject
{
    Q_OBJECT

public:
    // Which part of the text is searched.
    enum class Scope { Whole, OldTestament, NewTestament, Book };

    // p_Count tells how many verses and books the final hits hold; the slow
    // searches and the making of what they need go on p_WarmUp.
    TextSearch(QTreeWidget *p_HitTree, QLabel *p_Count, WarmUpQueue &p_WarmUp, QObject *parent = nullptr);
    ~TextSearch() override;

    // Shows p_Text's hits for the pattern searched last.
    void setText(Scripture *p_Text);
    // Searches the text shown. The tree stays empty while a slow search runs
    // between events; the final hits replace it.
    void find(const QString &p_Pattern);
    // Searches again with other options; for the run only.
    void setOptions(SearchOptions p_Options);
    // The boxes that set "Exact letters" and "Whole words".
    void setOptionBoxes(QAbstractButton *p_Exact, QAbstractButton *p_Words);
    // The pattern searched last, with its options.
    const SearchPattern &pattern() const { return m_Pattern; }
    // Searches again within p_Scope; p_Book is the book for Scope::Book.
    void setScope(Scope p_Scope, int p_Book);
    // Whether p_Book (its index) is within the scope.
    bool inScope(int p_Book) const;

    // What the count adds to "No verse" for a pattern, such as the place it
    // names; nothing when it returns an empty text.
    void setNoHitNote(const std::function<QString(const QString &)> &p_Note) { m_NoHitNote = p_Note; }
    // Whether the final hits of the pattern searched last hold no verse.
    bool foundNone() const;

    // The books of the text shown have changed: what was made for them is dropped.
    void forget();

    // The row of the hit after p_From in the order of the text, or before
    // it, wrapping at both ends; from the start when p_From is no verse of
    // the text shown. Null until a search has found something.
    QTreeWidgetItem *stepHit(const BibleElement *p_From, bool p_Forward) const;
    // The row of the first hit in the order of the text; null as above.
    QTreeWidgetItem *firstHit() const { return stepHit(nullptr, true); }
    // Enter in the field: the first hit chosen as the keys choose one;
    // false only where the final hits hold none.
    bool chooseFirstHit();
    // Down in the field: the hits take the focus, on the first verse.
    void enterHits();

signals:
    // The pattern or its options changed; the pages mark what it matches.
    void patternChanged(const SearchPattern &p_Pattern);
    // The reader chose a row by the keys: made it current, or pressed Enter.
    // A search refilling the tree, or a press of the mouse, chooses nothing.
    void rowChosen(QTreeWidgetItem *p_Row);

protected:
    // A verse row's tool tip: the verse's text with the matches marked;
    // and whether a mouse button is down on the tree.
    bool eventFilter(QObject *p_Watched, QEvent *p_Event) override;

private:
    void prepare(bool p_IndexNow);
    bool prepareSome(const QDeadlineTimer &p_Deadline);
    void search();
    void showFound(QVector<bool> p_Hits);
    VerseRange scopeRange() const;
    QString countText(const QVector<bool> &p_Hits) const;
    QString invalidReason() const;

    QTreeWidget *m_Tree;
    QLabel *m_Count;
    WarmUpQueue &m_WarmUp;
    Scope m_Scope = Scope::Whole;
    int m_Book = 0;
    Scripture *m_Text = nullptr;
    SearchOptions m_Options;
    SearchPattern m_Pattern;
    bool m_Searched = false; // m_Pattern has been searched on some text
    bool m_Waiting = false; // a search waits for prepareSome()
    bool m_Pressed = false; // a mouse button is down on the tree
    QVector<bool> m_Found; // the hits the tree shows
    std::function<QString(const QString &)> m_NoHitNote;
    std::unique_ptr<VerseSearch> m_Search;
    std::unique_ptr<HitTree> m_Hits;
    // Uses both, so it goes first.
    std::unique_ptr<SlicedSearch> m_Sliced;
};
