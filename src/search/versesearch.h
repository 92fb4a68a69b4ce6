#pragma once

#include "search/searchpattern.h"
#include "search/textalphabet.h"

#include <QList>
#include <QRegExp>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>
#include <string>

class BibleElement;
class QDeadlineTimer;
class QThreadPool;
namespace re2 {
class RE2;
}
class VerseScan;

// A part of the text, as the search's scope: the verses from first up to
// end, counted in the order of the hits' flags.
struct VerseRange
{
    int first = 0;
    int end = 0;
};

// Clears the flags of p_Hits outside p_Range: the search within a scope.
void limitTo(QVector<bool> &p_Hits, const VerseRange &p_Range);

// The verses of a book, in all its chapters.
int versesIn(const BibleElement *p_Book);

// How many verses p_Hits flags, and in how many of p_Books.
struct HitCount
{
    int verses = 0;
    int books = 0;
};
HitCount countHits(const QVector<bool> &p_Hits, const QList<BibleElement *> &p_Books);

// Tells which verses' first texts contain a match of a SearchPattern, with
// QRegExp's answers throughout: QRegExp decides whether the pattern is
// valid, and an invalid one matches nothing.
//
// Patterns that are plain ASCII text (optionally anchored with a leading
// caret) are looked up in a copy of all texts with their letters folded,
// ASCII lowered and any other character as one byte outside ASCII; with
// exact letters, a match there counts where the verse holds only ASCII at
// its place. Other patterns are
// translated for RE2, whose automaton takes linear time whatever the pattern,
// and run on a copy of the texts in alphabet codes. What RE2 cannot express
// (backreferences, lookahead) runs as a QRegExp on every verse, and so does
// every pattern on the few verses with characters the alphabet refuses, and
// every pattern with word boundaries on those with word characters that the
// alphabet had to code as others.
class VerseSearch
{
public:
    // Deeper nesting of groups is refused like an invalid expression: the
    // expression parser recurses once per level and would run out of stack.
    static constexpr int maxGroupNesting = 200;
    // So is a pattern whose counts ask QRegExp to write out more pieces as it
    // compiles (counts side by side add, nested ones multiply): a count of its
    // own may go as far as QRegExp lets it, {1024} or {1024,}, and no further;
    // "(a*){1000}(a*){1000}" would take a second, "((a*){900}){900}" minutes.
    static constexpr qint64 maxCountedCopies = 1025;

    // How a pattern was searched: not at all (invalid), as plain text, by
    // the automaton, or by QRegExp on every verse.
    enum class Way { None, PlainText, Automaton, Expression };

    // Whether the verses are indexed when made, or later through indexSome().
    enum class Indexing { Now, Later };

    explicit VerseSearch(const QList<BibleElement *> &p_Books, Indexing p_Indexing = Indexing::Now);
    ~VerseSearch();

    // Indexes verses, in order, until the deadline; true once all are.
    // Searches meanwhile answer exactly: QRegExp judges the verses not yet indexed.
    bool indexSome(const QDeadlineTimer &p_Deadline);
    int indexedVerses() const;
    // Every verse, in the order of the hits' flags.
    const QVector<BibleElement *> &verses() const { return m_Verses; }

    // Whether a pattern is refused as nested too deeply to parse or as too
    // many pieces to compile (the limits above).
    static bool refuses(const QString &p_Pattern);
    // The case-insensitive QRegExp that decides a pattern's hits; an invalid
    // one for a pattern refused.
    static QRegExp expression(const QString &p_Pattern);

    // One flag per verse, in the order of books, chapters and verses.
    QVector<bool> matches(const SearchPattern &p_Pattern, Way *p_Way = nullptr) const;
    // The pattern with exact letters, QRegExp's own answer.
    QVector<bool> matches(const QString &p_Pattern, Way *p_Way = nullptr) const;

    // The same search in steps: begin() finds what the plain text and the
    // automaton answer, and resume() lets QRegExp judge the other verses until
    // a deadline, as often as needed; it judges one verse at least each time.
    VerseScan begin(const SearchPattern &p_Pattern) const;
    VerseScan begin(const QString &p_Pattern) const;
    bool resume(VerseScan &p_Scan, const QDeadlineTimer &p_Deadline) const;

private:
    void addVerse(const QString &p_Text);
    void inSlices(const std::function<void(int, int)> &p_Work) const;
    void markLiteral(const std::string &p_Needle, bool p_Exact, bool *p_Hits, int p_First, int p_End) const;
    void markAnchored(const std::string &p_Needle, bool p_Exact, bool *p_Hits, int p_First, int p_End) const;
    bool standsAsIs(int p_Verse, size_t p_At, size_t p_Length) const;
    bool markWithAutomaton(const SearchPattern &p_Pattern, QVector<bool> &p_Hits,
                           bool &p_WordBoundaries) const;
    template<typename Matches>
    void markHolding(const std::vector<std::string> &p_Texts, const Matches &p_MatchesVerse, bool *p_Hits,
                     int p_First, int p_End) const;
    template<typename Matches>
    void markInRuns(const re2::RE2 &p_InAll, const Matches &p_MatchesVerse, bool *p_Hits, int p_First,
                    int p_End) const;
    int verseAt(int p_Position) const;

    QVector<BibleElement *> m_Verses;
    std::string m_Folded;        // each verse's text as folded bytes, then a NUL
    std::vector<bool> m_Folds;   // whether a verse has letters that fold
    QVector<int> m_Starts;       // where each indexed verse begins in m_Folded, and where the next will
    TextAlphabet m_Alphabet;
    std::string m_Encoded;       // the texts in alphabet codes, laid out as m_Folded
    QVector<int> m_Unusual;      // verses with characters that have no code
    QVector<int> m_WordsOutOfPlace; // other verses with word characters coded as others
    mutable std::unique_ptr<QThreadPool> m_Pool; // the threads of the slices but the first
};

// A search under way: the hits found so far, and the verses QRegExp has still
// to judge. The hits are final once it is done.
class VerseScan
{
public:
    const QVector<bool> &hits() const { return m_Hits; }
    VerseSearch::Way way() const { return m_Way; }
    bool done() const { return m_Next >= m_Left.size(); }

private:
    friend class VerseSearch;

    SearchPattern m_Pattern;
    QVector<bool> m_Hits;
    QVector<int> m_Left; // in the order of the text
    int m_Next = 0;
    VerseSearch::Way m_Way = VerseSearch::Way::None;
};
