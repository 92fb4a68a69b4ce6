#include "ui/searchpanel/textsearch.h"

#include "data/bibleelement.h"
#include "data/scripture.h"
#include "data/warmupqueue.h"
#include "search/slicedsearch.h"
#include "search/versesearch.h"
#include "ui/searchpanel/hittree.h"
#include "ui/reading/readingplace.h"
#include "ui/pages/versepage.h"

#include <QAbstractButton>
#include <QDeadlineTimer>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <QTreeWidget>

#include <algorithm>

TextSearch::TextSearch(QTreeWidget *p_HitTree, QLabel *p_Count, WarmUpQueue &p_WarmUp, QObject *parent)
    : QObject(parent)
    , m_Tree(p_HitTree)
    , m_Count(p_Count)
    , m_WarmUp(p_WarmUp)
{
    m_Tree->viewport()->installEventFilter(this);
    // A row opened, made current or copied holds its verses.
    const auto fill = [this](QTreeWidgetItem *p_Row) {
        if (m_Hits)
            m_Hits->fillUnder(p_Row);
    };
    connect(m_Tree, &QTreeWidget::itemExpanded, this, fill);
    connect(m_Tree, &QWidget::customContextMenuRequested, this,
            [this, fill](const QPoint &p_At) { fill(m_Tree->itemAt(p_At)); });
    // A press makes its row current too, but a click is the tree's own signal.
    connect(m_Tree, &QTreeWidget::currentItemChanged, this, [this, fill](QTreeWidgetItem *p_Row) {
        fill(p_Row);
        if (p_Row != nullptr && m_Tree->hasFocus() && !m_Pressed)
            emit rowChosen(p_Row);
    });
    connect(m_Tree, &QTreeWidget::itemActivated, this, &TextSearch::rowChosen);
}

// Asked for when the pointer rests on a row, so that no search pays for the
// tips of thousands of hits.
bool TextSearch::eventFilter(QObject *p_Watched, QEvent *p_Event)
{
    if (p_Watched != m_Tree->viewport())
        return false;
    if (p_Event->type() == QEvent::MouseButtonPress || p_Event->type() == QEvent::MouseButtonDblClick)
        m_Pressed = true;
    else if (p_Event->type() == QEvent::MouseButtonRelease)
        m_Pressed = false;
    if (p_Event->type() != QEvent::ToolTip)
        return false;
    const auto *help = static_cast<QHelpEvent *>(p_Event);
    const BibleElement *verse = verseOfRow(m_Tree->itemAt(help->pos()));
    if (verse == nullptr) {
        QToolTip::hideText();
        return true;
    }
    const QString marked = markedVerse(verse->getText(0), m_Pattern);
    QToolTip::showText(help->globalPos(),
                       marked.isEmpty() ? verse->getText(0) : marked, m_Tree->viewport(),
                       m_Tree->visualItemRect(m_Tree->itemAt(help->pos())));
    return true;
}

TextSearch::~TextSearch() = default;

void TextSearch::prepare(bool p_IndexNow)
{
    if (m_Search)
        return;
    const QList<BibleElement *> &books = m_Text->allBooks();
    m_Search = std::make_unique<VerseSearch>(
        books, p_IndexNow ? VerseSearch::Indexing::Now : VerseSearch::Indexing::Later);
    m_Hits = std::make_unique<HitTree>(m_Tree, books);
}

// The jobs of the text left behind go, freeing at once what an earlier
// text had left to free.
void TextSearch::setText(Scripture *p_Text)
{
    if (p_Text == m_Text)
        return;
    m_Sliced.reset();
    if (m_Hits)
        m_Hits->clear();
    m_WarmUp.drop(this);
    const bool started = m_WarmUp.isStarted();
    if (started) {
        m_WarmUp.add(this, WarmUpQueue::Priority::Soon,
                     [hits = std::shared_ptr<HitTree>(std::move(m_Hits)),
                      search = std::shared_ptr<VerseSearch>(std::move(m_Search))](const QDeadlineTimer &) mutable {
                         hits.reset();
                         search.reset();
                         return true;
                     });
    }
    forget();
    m_Text = p_Text;
    m_Waiting = m_Searched && started;
    if (m_Searched && !m_Waiting)
        search();
    if (m_Text != nullptr)
        m_WarmUp.add(this, WarmUpQueue::Priority::Soon,
                     [this](const QDeadlineTimer &p_Deadline) { return prepareSome(p_Deadline); });
}

void TextSearch::find(const QString &p_Pattern)
{
    m_Pattern = SearchPattern(p_Pattern, m_Options);
    m_Searched = true;
    m_Waiting = false;
    search();
    emit patternChanged(m_Pattern);
}

void TextSearch::setOptions(SearchOptions p_Options)
{
    m_Options = p_Options;
    if (!m_Searched)
        return;
    m_Pattern = SearchPattern(m_Pattern.typed(), m_Options);
    if (m_Text != nullptr && !m_Waiting)
        search();
    emit patternChanged(m_Pattern);
}

void TextSearch::setOptionBoxes(QAbstractButton *p_Exact, QAbstractButton *p_Words)
{
    const auto follow = [this, p_Exact, p_Words] {
        setOptions({p_Exact->isChecked(), p_Words->isChecked()});
    };
    connect(p_Exact, &QAbstractButton::toggled, this, follow);
    connect(p_Words, &QAbstractButton::toggled, this, follow);
}

// What a search needs is made at once: it answers the keystroke that asks.
void TextSearch::search()
{
    if (m_Text == nullptr)
        return;
    prepare(true);
    m_Search->indexSome(QDeadlineTimer(QDeadlineTimer::Forever));
    if (!m_Sliced) {
        m_Sliced = std::make_unique<SlicedSearch>(*m_Search, m_WarmUp);
        connect(m_Sliced.get(), &SlicedSearch::found, this, &TextSearch::showFound);
    }
    m_Found.clear();
    if (!m_Sliced->start(m_Pattern)) {
        m_Hits->clear();
        m_Count->clear(); // only the final hits are counted
    }
}

void TextSearch::showFound(QVector<bool> p_Hits)
{
    limitTo(p_Hits, scopeRange());
    m_Found = p_Hits;
    m_Hits->show(p_Hits);
    m_Count->setText(countText(p_Hits));
}

void TextSearch::setScope(Scope p_Scope, int p_Book)
{
    m_Scope = p_Scope;
    m_Book = p_Book;
    if (m_Searched && m_Text != nullptr && !m_Waiting)
        search();
}

// The Old Testament is the first 39 books of a whole text, the New the rest.
bool TextSearch::inScope(int p_Book) const
{
    static constexpr int oldTestament = 39;
    switch (m_Scope) {
    case Scope::OldTestament:
        return p_Book < oldTestament;
    case Scope::NewTestament:
        return p_Book >= oldTestament;
    case Scope::Book:
        return p_Book == m_Book;
    case Scope::Whole:
        break;
    }
    return true;
}

// The verses of the books in scope, which follow each other.
VerseRange TextSearch::scopeRange() const
{
    VerseRange range;
    bool entered = false;
    int verse = 0;
    const QList<BibleElement *> &books = m_Text->allBooks();
    for (int b = 0; b < books.size(); ++b) {
        const int start = verse;
        verse += versesIn(books.at(b));
        if (!inScope(b))
            continue;
        range.first = entered ? range.first : start;
        range.end = verse;
        entered = true;
    }
    return range;
}

// QRegExp's reason, shortly and in the interface's language; "too large"
// for a pattern refused as too deep or too long to compile.
QString TextSearch::invalidReason() const
{
    const QString &error = m_Pattern.error();
    if (error.isEmpty())
        return tr("too large");
    if (error == QLatin1String("unexpected end")) {
        const QString &typed = m_Pattern.typed();
        int groups = 0;
        bool inClass = false;
        for (int i = 0; i < typed.size(); ++i) {
            const QChar c = typed.at(i);
            if (c == QLatin1Char('\\')) {
                if (++i == typed.size())
                    return tr("\\ at the end");
            } else if (inClass) {
                inClass = c != QLatin1Char(']');
            } else if (c == QLatin1Char('[')) {
                inClass = true;
                if (i + 1 < typed.size() && typed.at(i + 1) == QLatin1Char(']'))
                    ++i; // a ] first in a class is one of its characters
            } else if (c == QLatin1Char('(')) {
                ++groups;
            } else if (c == QLatin1Char(')')) {
                --groups;
            }
        }
        if (inClass)
            return tr("missing ]");
        if (groups > 0)
            return tr("missing )");
        return tr("unfinished");
    }
    static const struct
    {
        const char *error;
        const char *reason;
    } reasons[] = {
        {"missing left delim", QT_TR_NOOP("missing (")},
        {"bad repetition syntax", QT_TR_NOOP("wrong repetition")},
        {"invalid interval", QT_TR_NOOP("wrong count")},
        {"bad lookahead syntax", QT_TR_NOOP("wrong (? group")},
        {"lookbehinds not supported, see QTBUG-2371", QT_TR_NOOP("no look behind")},
        {"invalid octal value", QT_TR_NOOP("wrong octal value")},
        {"bad char class syntax", QT_TR_NOOP("wrong class")},
        {"invalid category", QT_TR_NOOP("wrong category")},
        {"met internal limit", QT_TR_NOOP("too large")},
    };
    for (const auto &known : reasons) {
        if (error == QLatin1String(known.error))
            return tr(known.reason);
    }
    return error;
}

// "1,234 verses in 12 books", in the interface's language; nothing for an
// empty field.
QString TextSearch::countText(const QVector<bool> &p_Hits) const
{
    if (m_Pattern.typed().isEmpty())
        return QString();
    if (!m_Pattern.isValid())
        return tr("Not a valid expression: %1").arg(invalidReason());
    const HitCount count = countHits(p_Hits, m_Text->allBooks());
    if (count.verses == 0) {
        const QString note = m_NoHitNote ? m_NoHitNote(m_Pattern.typed()) : QString();
        return note.isEmpty() ? tr("No verse") : tr("No verse. Enter goes to %1").arg(note);
    }
    return tr("%1 in %2", "verses in books")
        .arg(tr("%Ln verse(s)", nullptr, count.verses), tr("%Ln book(s)", nullptr, count.books));
}

bool TextSearch::foundNone() const
{
    return !m_Pattern.typed().isEmpty() && m_Search && m_Found.size() == m_Search->verses().size()
           && !m_Found.contains(true);
}

QTreeWidgetItem *TextSearch::stepHit(const BibleElement *p_From, bool p_Forward) const
{
    if (!m_Search || m_Found.size() != m_Search->verses().size())
        return nullptr;
    const int count = m_Found.size();
    const int from = m_Search->verses().indexOf(const_cast<BibleElement *>(p_From));
    const int step = p_Forward ? 1 : -1;
    int at = from >= 0 ? from : (p_Forward ? -1 : count);
    for (int tried = 0; tried < count; ++tried) {
        at = (at + step + count) % count;
        if (m_Found.at(at))
            return m_Hits->verseRow(at);
    }
    return nullptr;
}

bool TextSearch::chooseFirstHit()
{
    QTreeWidgetItem *hit = firstHit();
    if (hit != nullptr)
        emit rowChosen(hit);
    return hit != nullptr || !foundNone();
}

// The tree with the focus, a row made current is chosen.
void TextSearch::enterHits()
{
    if (QTreeWidgetItem *hit = firstHit()) {
        m_Tree->setFocus(Qt::TabFocusReason);
        m_Tree->setCurrentItem(hit);
    }
}

// The hit tree's items go with their owner, which takes them out of the tree.
void TextSearch::forget()
{
    m_Found.clear();
    m_Count->clear();
    m_Sliced.reset();
    m_Hits.reset();
    m_Search.reset();
}

// A book's chapters and verses a slice, then the index and the hit items,
// each until the deadline; true once all are made.
bool TextSearch::prepareSome(const QDeadlineTimer &p_Deadline)
{
    if (!m_Text->fillNext())
        return false;
    prepare(false);
    if (!m_Search->indexSome(p_Deadline) || !m_Hits->makeSome(p_Deadline))
        return false;
    if (m_Waiting) {
        m_Waiting = false;
        search();
    }
    return true;
}
