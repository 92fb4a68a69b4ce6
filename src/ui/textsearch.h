#pragma once

#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

class BibleElement;
class HitTree;
class QTreeWidgetItem;
class QDeadlineTimer;
class QTreeWidget;
class Scripture;
class SlicedSearch;
class VerseSearch;

// The search field's pattern run on the text shown, its hits in the hit
// tree. Only the text shown has an index and hit items: a text left behind
// gives them up, since three of each would take more memory than the texts.
class TextSearch : public QObject
{
    Q_OBJECT

public:
    explicit TextSearch(QTreeWidget *p_HitTree, QObject *parent = nullptr);
    ~TextSearch() override;

    // Shows p_Text's hits for the pattern searched last.
    void setText(Scripture *p_Text);
    // Searches the text shown. The tree stays empty while a slow search runs
    // between events; the final hits replace it.
    void find(const QString &p_Pattern);
    // The books of the text shown have changed: what was made for them is dropped.
    void forget();

    // The row of the hit after p_From in the order of the text, or before
    // it, wrapping at both ends; from the start when p_From is no verse of
    // the text shown. Null until a search has found something.
    QTreeWidgetItem *stepHit(const BibleElement *p_From, bool p_Forward) const;

    // Makes the chapters and verses, the index and the hit items of the text
    // shown, until the deadline; true once all are made.
    bool prepareSome(const QDeadlineTimer &p_Deadline);
    // From now on a text chosen is searched once prepareSome() has made
    // what the search needs, and what the text left behind had made goes
    // there too: choosing a text then makes no long wait. Until then the
    // tree stays empty.
    void searchWhenPrepared() { m_WhenPrepared = true; }

protected:
    // A verse row's tool tip: the verse's text with the matches marked.
    bool eventFilter(QObject *p_Watched, QEvent *p_Event) override;

private:
    void prepare(bool p_IndexNow);
    void search();

    QTreeWidget *m_Tree;
    Scripture *m_Text = nullptr;
    QString m_Pattern;
    bool m_Searched = false; // m_Pattern has been searched on some text
    bool m_WhenPrepared = false;
    bool m_Waiting = false; // a search waits for prepareSome()
    // What the text left behind had made, freed by prepareSome().
    std::unique_ptr<VerseSearch> m_RetiredSearch;
    std::unique_ptr<HitTree> m_RetiredHits;
    QVector<bool> m_Found; // the hits the tree shows
    std::unique_ptr<VerseSearch> m_Search;
    std::unique_ptr<HitTree> m_Hits;
    // Uses both, so it goes first.
    std::unique_ptr<SlicedSearch> m_Sliced;
};
