#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <memory>

class HitTree;
class QDeadlineTimer;
class QTreeWidget;
class Scripture;
class SlicedSearch;
class VerseSearch;

// The search field's pattern run on the text shown, its hits in the hit
// tree. Each text keeps its index and its hit items once they are made, so
// that switching back and forth finds them ready.
class TextSearch : public QObject
{
    Q_OBJECT

public:
    explicit TextSearch(QTreeWidget *p_HitTree, QObject *parent = nullptr);
    ~TextSearch() override;

    // Shows p_Text's hits for the pattern searched last.
    void setText(const Scripture *p_Text);
    // Searches the text shown. The tree stays empty while a slow search runs
    // between events; the final hits replace it.
    void find(const QString &p_Pattern);
    // p_Text's books have changed: what was made for them is dropped.
    void forget(const Scripture *p_Text);

    // Makes p_Text's chapters and verses, its index and its hit items, until
    // the deadline; true once all are made.
    bool prepareSome(Scripture &p_Text, const QDeadlineTimer &p_Deadline);

private:
    struct Prepared
    {
        std::unique_ptr<VerseSearch> search;
        std::unique_ptr<HitTree> hits;
    };

    Prepared &prepared(const Scripture &p_Text, bool p_IndexNow);
    void search();

    QTreeWidget *m_Tree;
    const Scripture *m_Text = nullptr;
    QString m_Pattern;
    bool m_Searched = false; // m_Pattern has been searched on some text
    std::map<const Scripture *, Prepared> m_Prepared;
    // Uses the search and the hit tree of the text shown, so it goes first.
    std::unique_ptr<SlicedSearch> m_Sliced;
};
