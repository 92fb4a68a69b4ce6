#include "search/versesearch.h"

#include "data/bibleelement.h"
#include "search/letterfolding.h"
#include "search/patterntranslator.h"
#include "search/requiredtext.h"

#include <QDeadlineTimer>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QRegExp>

#include <re2/re2.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <string_view>
#include <vector>

namespace {

// The letter folded and ASCII lowered; everything else becomes a byte that
// no plain pattern holds.
char foldedByte(QChar c)
{
    const ushort u = foldedLetter(c).unicode();
    if (u >= 0x80)
        return char(0x80);
    return char((u >= 'A' && u <= 'Z') ? u + ('a' - 'A') : u);
}

// Printable ASCII without the characters that mean something in a QRegExp.
bool isPlainText(const QString &pattern)
{
    for (const QChar c : pattern) {
        const ushort u = c.unicode();
        if (u < 0x20 || u > 0x7E || QLatin1String("\\^$.[](){}|*+?").contains(c))
            return false;
    }
    return true;
}

// How deep unescaped parentheses nest; brackets inside classes count too,
// which only errs towards refusing.
int groupNesting(const QString &pattern)
{
    int depth = 0;
    int deepest = 0;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\\'))
            ++i;
        else if (c == QLatin1Char('('))
            deepest = qMax(deepest, ++depth);
        else if (c == QLatin1Char(')') && depth > 0)
            --depth;
    }
    return deepest;
}

// The upper bound of a count such as {3}, {2,5}, {,4} or {7,} at p_At, and
// its length; 0 where p_At holds no count.
qint64 countAt(const QString &pattern, int p_At, int &p_Length)
{
    // The digits from p_Index on, as a number no larger than QRegExp takes.
    const auto digits = [&pattern](int &p_Index) {
        qint64 value = 0;
        const int start = p_Index;
        while (p_Index < pattern.size() && pattern.at(p_Index).isDigit() && pattern.at(p_Index).unicode() < 0x80) {
            value = qMin<qint64>(value * 10 + (pattern.at(p_Index).unicode() - '0'), 1000000);
            ++p_Index;
        }
        return p_Index > start ? value : -1;
    };
    int i = p_At + 1;
    const qint64 lower = digits(i);
    qint64 upper = lower;
    bool open = false;
    if (i < pattern.size() && pattern.at(i) == QLatin1Char(',')) {
        ++i;
        upper = digits(i);
        open = upper < 0;
        if (open)
            upper = lower;
    }
    if (i >= pattern.size()) {
        // QRegExp writes the copies out before it finds a count left
        // unfinished at the pattern's end.
        p_Length = i - p_At;
        return qMax(lower, upper) > 0 ? qMax(lower, upper) + (open ? 1 : 0) : 0;
    }
    if (pattern.at(i) != QLatin1Char('}') || upper < 0)
        return 0;
    p_Length = i - p_At + 1;
    return upper + (open ? 1 : 0); // {n,} is n copies and a star
}

// How many pieces a pattern's counts ask QRegExp to write out as it
// compiles: a counted part is as many copies of its pieces as its count,
// counts side by side add and nested counts multiply ("(ab){10}c{5}" asks
// for 25). A thousand copies of a part that can match nothing take a tenth
// of a second; twice as many, nearly a second; "((a*){900}){900}", minutes.
qint64 countedCopies(const QString &pattern)
{
    struct Part
    {
        qint64 pieces = 1; // with every count inside it multiplied out
        bool counted = false;
    };
    struct Level
    {
        qint64 pieces = 0;  // all of the level's parts
        qint64 counted = 0; // the parts with a count in them
        bool hasCount = false;
        Part last; // the part a count would repeat
        bool hasLast = false;
        void settle()
        {
            if (!hasLast)
                return;
            pieces += last.pieces;
            if (last.counted) {
                counted += last.pieces;
                hasCount = true;
            }
            hasLast = false;
        }
    };
    static constexpr qint64 cap = qint64(1) << 40;
    std::vector<Level> levels(1);
    const auto close = [&levels] {
        levels.back().settle();
        const Part group{qMin(cap, levels.back().pieces), levels.back().hasCount};
        levels.pop_back();
        levels.back().settle();
        levels.back().last = group;
        levels.back().hasLast = true;
    };
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        int length = 0;
        if (c == QLatin1Char('(')) {
            levels.back().settle();
            levels.emplace_back();
        } else if (c == QLatin1Char(')') && levels.size() > 1) {
            close();
        } else if (const qint64 count = c == QLatin1Char('{') ? countAt(pattern, i, length) : 0) {
            Level &level = levels.back();
            if (!level.hasLast) {
                level.last = Part();
                level.hasLast = true;
            }
            level.last.pieces = qMin(cap, level.last.pieces * count);
            level.last.counted = true;
            i += length - 1;
        } else if (c != QLatin1Char('*') && c != QLatin1Char('+') && c != QLatin1Char('?')) {
            levels.back().settle();
            levels.back().last = Part();
            levels.back().hasLast = true;
            if (c == QLatin1Char('\\')) {
                ++i;
            } else if (c == QLatin1Char('[')) {
                // A class is one piece; a ] first in it is one of its characters.
                int end = i + 1;
                if (end < pattern.size() && pattern.at(end) == QLatin1Char('^'))
                    ++end;
                if (end < pattern.size() && pattern.at(end) == QLatin1Char(']'))
                    ++end;
                while (end < pattern.size() && pattern.at(end) != QLatin1Char(']'))
                    end += pattern.at(end) == QLatin1Char('\\') ? 2 : 1;
                i = end;
            }
        }
    }
    // Groups left open (an invalid pattern) count as closed at the end.
    while (levels.size() > 1)
        close();
    levels.back().settle();
    return levels.back().counted;
}

std::string foldedBytes(const QString &text)
{
    std::string folded(size_t(text.size()), '\0');
    std::transform(text.cbegin(), text.cend(), folded.begin(), foldedByte);
    return folded;
}

RE2::Options automatonOptions()
{
    RE2::Options options;
    options.set_encoding(RE2::Options::EncodingLatin1);
    options.set_log_errors(false);
    options.set_never_capture(true);
    options.set_dot_nl(true);
    return options;
}

// Where p_Needle next stands in p_All from p_From on. The C library's search
// skips ahead over the text; a search for the first byte and a compare
// stops at every "e" of "eth".
size_t findIn(const std::string &p_All, const std::string &p_Needle, size_t p_From, size_t p_To)
{
    if (p_From >= p_To)
        return std::string::npos;
    const void *found = memmem(p_All.data() + p_From, p_To - p_From, p_Needle.data(), p_Needle.size());
    return found != nullptr ? size_t(static_cast<const char *>(found) - p_All.data()) : std::string::npos;
}

// Below this many bytes of text a search runs on one thread alone.
constexpr size_t bytesForSlices = 1 << 18;

} // namespace

VerseSearch::VerseSearch(const QList<BibleElement *> &p_Books, Indexing p_Indexing)
{
    size_t length = 0;
    for (BibleElement *book : p_Books) {
        for (BibleElement *chapter : qAsConst(book->m_Children)) {
            for (BibleElement *verse : qAsConst(chapter->m_Children)) {
                m_Verses.append(verse);
                length += size_t(verse->getText(0).size()) + 1;
            }
        }
    }
    // Growing the copies of the whole text as verses come would move them
    // again and again, some moves taking many milliseconds.
    m_Folded.reserve(length);
    m_Encoded.reserve(length);
    m_Folds.reserve(size_t(m_Verses.size()));
    m_Starts.reserve(m_Verses.size() + 1);
    m_Starts.append(0);
    if (p_Indexing == Indexing::Now)
        indexSome(QDeadlineTimer(QDeadlineTimer::Forever));
}

VerseSearch::~VerseSearch() = default;

int VerseSearch::indexedVerses() const
{
    return m_Starts.size() - 1;
}

bool VerseSearch::indexSome(const QDeadlineTimer &p_Deadline)
{
    while (indexedVerses() < m_Verses.size()) {
        addVerse(m_Verses.at(indexedVerses())->getText(0));
        if (p_Deadline.hasExpired())
            break;
    }
    return indexedVerses() == m_Verses.size();
}

// Each verse's bytes end in a separator; m_Starts ends with where the next begins.
void VerseSearch::addVerse(const QString &p_Text)
{
    const int verse = indexedVerses();
    const size_t start = size_t(m_Starts.last());
    const size_t end = start + size_t(p_Text.size());
    m_Folded.resize(end + 1);
    m_Encoded.resize(end + 1);
    std::transform(p_Text.cbegin(), p_Text.cend(), m_Folded.begin() + qptrdiff(start), foldedByte);
    m_Folded[end] = '\0';
    m_Folds.push_back(std::any_of(p_Text.cbegin(), p_Text.cend(),
                                  [](QChar c) { return foldedLetter(c) != c; }));
    switch (m_Alphabet.encode(p_Text, &m_Encoded[start])) {
    case TextAlphabet::Coding::Partial:
        m_Unusual.append(verse);
        break;
    case TextAlphabet::Coding::WordsOutOfPlace:
        m_WordsOutOfPlace.append(verse);
        break;
    case TextAlphabet::Coding::Full:
        break;
    }
    m_Encoded[end] = TextAlphabet::separator;
    m_Starts.append(int(end + 1));
}

bool VerseSearch::refuses(const QString &p_Pattern)
{
    return groupNesting(p_Pattern) > maxGroupNesting || countedCopies(p_Pattern) > maxCountedCopies;
}

QRegExp VerseSearch::expression(const QString &p_Pattern)
{
    if (refuses(p_Pattern))
        return QRegExp(QStringLiteral("("), Qt::CaseInsensitive, QRegExp::RegExp);
    return QRegExp(p_Pattern, Qt::CaseInsensitive, QRegExp::RegExp);
}

QVector<bool> VerseSearch::matches(const QString &p_Pattern, Way *p_Way) const
{
    return matches(SearchPattern(p_Pattern, {true, false}), p_Way);
}

VerseScan VerseSearch::begin(const QString &p_Pattern) const
{
    return begin(SearchPattern(p_Pattern, {true, false}));
}

QVector<bool> VerseSearch::matches(const SearchPattern &p_Pattern, Way *p_Way) const
{
    VerseScan scan = begin(p_Pattern);
    resume(scan, QDeadlineTimer(QDeadlineTimer::Forever));
    if (p_Way != nullptr)
        *p_Way = scan.way();
    return scan.hits();
}

VerseScan VerseSearch::begin(const SearchPattern &p_Pattern) const
{
    VerseScan scan;
    scan.m_Hits.fill(false, m_Verses.size());
    scan.m_Pattern = p_Pattern;
    const QString &pattern = p_Pattern.pattern();
    const bool exact = !p_Pattern.folds();
    bool wordBoundaries = false;
    Way &way = scan.m_Way;
    if (!p_Pattern.isValid()) {
        way = Way::None;
    } else if (isPlainText(pattern)) {
        way = Way::PlainText;
        const std::string needle = foldedBytes(pattern);
        bool *hits = scan.m_Hits.data();
        if (needle.empty())
            std::fill(hits, hits + indexedVerses(), true);
        else
            inSlices([&](int p_First, int p_End) { markLiteral(needle, exact, hits, p_First, p_End); });
    } else if (pattern.startsWith(QLatin1Char('^')) && isPlainText(pattern.mid(1))) {
        way = Way::PlainText;
        const std::string needle = foldedBytes(pattern.mid(1));
        bool *hits = scan.m_Hits.data();
        inSlices([&](int p_First, int p_End) { markAnchored(needle, exact, hits, p_First, p_End); });
    } else if (markWithAutomaton(p_Pattern, scan.m_Hits, wordBoundaries)) {
        way = Way::Automaton;
    } else {
        way = Way::Expression;
    }
    if (way == Way::None)
        return scan;
    // QRegExp judges what the quicker ways cannot: all verses, the few whose
    // codes do not stand for them, and those not yet indexed.
    const int first = way == Way::Expression ? 0 : indexedVerses();
    if (way != Way::Expression) {
        scan.m_Left = m_Unusual;
        if (wordBoundaries)
            scan.m_Left += m_WordsOutOfPlace;
        std::sort(scan.m_Left.begin(), scan.m_Left.end());
    }
    const int known = scan.m_Left.size();
    scan.m_Left.resize(known + m_Verses.size() - first);
    std::iota(scan.m_Left.begin() + known, scan.m_Left.end(), first);
    return scan;
}

// QString::indexOf(QRegExp) copies the expression on every call; one
// expression matched with indexIn from position 0 gives the same answer.
bool VerseSearch::resume(VerseScan &p_Scan, const QDeadlineTimer &p_Deadline) const
{
    if (p_Scan.done())
        return true;
    do {
        const int verse = p_Scan.m_Left.at(p_Scan.m_Next++);
        p_Scan.m_Hits[verse] = p_Scan.m_Pattern.isFoundIn(m_Verses.at(verse)->getText(0));
    } while (!p_Scan.done() && !p_Deadline.hasExpired());
    return p_Scan.done();
}

int VerseSearch::verseAt(int p_Position) const
{
    return int(std::upper_bound(m_Starts.cbegin(), m_Starts.cend(), p_Position)
               - m_Starts.cbegin()) - 1;
}

// Whether the folded bytes from p_At on stand for the verse's own letters:
// only ASCII, which folds to itself, is there.
bool VerseSearch::standsAsIs(int p_Verse, size_t p_At, size_t p_Length) const
{
    if (!m_Folds[size_t(p_Verse)])
        return true;
    const QString text = m_Verses.at(p_Verse)->getText(0);
    const int from = int(p_At) - m_Starts.at(p_Verse);
    return std::all_of(text.cbegin() + from, text.cbegin() + from + int(p_Length),
                       [](QChar c) { return c.unicode() < 0x80; });
}

// The verses from p_First up to p_End, in slices of about equal bytes, each
// searched on a thread of its own at once: the scans read memory as fast as
// it comes, and one thread alone takes milliseconds over a whole text.
void VerseSearch::inSlices(const std::function<void(int, int)> &p_Work) const
{
    const int verses = indexedVerses();
    const size_t bytes = size_t(m_Starts.at(verses));
    const int slices = bytes < bytesForSlices ? 1 : qBound(1, QThread::idealThreadCount(), 4);
    if (slices == 1) {
        p_Work(0, verses);
        return;
    }
    if (!m_Pool) {
        m_Pool = std::make_unique<QThreadPool>();
        m_Pool->setMaxThreadCount(slices - 1);
    }
    std::vector<int> bounds{0};
    for (int k = 1; k < slices; ++k)
        bounds.push_back(std::max(bounds.back(), verseAt(int(bytes * size_t(k) / size_t(slices)))));
    bounds.push_back(verses);
    QSemaphore done;
    for (int k = 1; k < slices; ++k) {
        m_Pool->start([&, k] {
            p_Work(bounds[size_t(k)], bounds[size_t(k) + 1]);
            done.release();
        });
    }
    p_Work(bounds[0], bounds[1]);
    done.acquire(slices - 1);
}

// The needle holds no NUL, so a match never spans two verses.
void VerseSearch::markLiteral(const std::string &p_Needle, bool p_Exact, bool *p_Hits, int p_First,
                              int p_End) const
{
    const size_t end = size_t(m_Starts.at(p_End));
    size_t position = size_t(m_Starts.at(p_First));
    while ((position = findIn(m_Folded, p_Needle, position, end)) != std::string::npos) {
        const int verse = verseAt(int(position));
        if (p_Exact && !standsAsIs(verse, position, p_Needle.size())) {
            ++position;
            continue;
        }
        p_Hits[verse] = true;
        position = size_t(m_Starts.at(verse + 1));
    }
}

void VerseSearch::markAnchored(const std::string &p_Needle, bool p_Exact, bool *p_Hits, int p_First,
                               int p_End) const
{
    for (int i = p_First; i < p_End; ++i) {
        const size_t start = size_t(m_Starts.at(i));
        p_Hits[i] = m_Folded.compare(start, std::min(p_Needle.size(), size_t(m_Starts.at(i + 1)) - start),
                                     p_Needle) == 0
                    && (!p_Exact || standsAsIs(i, start, p_Needle.size()));
    }
}

// RE2 drops Latin-1 mode from a literal prefix it factors out of an
// alternation ("ab|a" over bytes above 0x7f), then looks for the prefix's
// UTF-8 form and never finds it. Of the byte sets, only one of a single byte
// is read as a literal; where that byte is above 0x7f, an always-true
// assertion in front keeps RE2 from scanning for a literal prefix at all.
// Elsewhere RE2 keeps its fast scan for an ASCII prefix such as "lo" in "lo.e".
static bool namesLoneHighByte(const std::string &p_Translated)
{
    for (size_t at = p_Translated.find("[\\x"); at != std::string::npos;
         at = p_Translated.find("[\\x", at + 1)) {
        if (at + 5 < p_Translated.size() && p_Translated[at + 3] >= '8' && p_Translated[at + 5] == ']')
            return true;
    }
    return false;
}

// Hits come in runs: after a hit, this many verses in a row without one end
// the run and send the search back to the scan over all texts.
constexpr int missesEndingRun = 4;

// No byte set holds the separator, so a match never spans two verses. One scan
// over all texts, where in multi-line mode ^ and $ match at the ends of each
// verse, finds the next verse with a match; the verses after it are then tried
// one by one, each stopping at its first match, until a few in a row have
// none, so that dense hits do not cost a scan of every verse's whole text.
// A verse tried on its own is the whole text to a second automaton, for which
// ^ and $ match at its ends too, and which RE2 can anchor there: "^and" fails
// after a few bytes, and "$" takes none.
bool VerseSearch::markWithAutomaton(const SearchPattern &p_Pattern, QVector<bool> &p_Hits,
                                    bool &p_WordBoundaries) const
{
    std::string translated;
    PatternTranslator translator(p_Pattern.pattern(), m_Alphabet, p_Pattern.folds());
    if (!translator.translate(translated))
        return false;
    p_WordBoundaries = translator.usesWordBoundaries();
    if (namesLoneHighByte(translated))
        translated.insert(0, "(?:\\b|\\B)");
    const std::string inAllText = "(?m)" + translated;
    if (!RE2(inAllText, automatonOptions()).ok() || !RE2(translated, automatonOptions()).ok())
        return false;
    bool *hits = p_Hits.data();
    const std::vector<std::string> required = requiredText(p_Pattern.pattern());
    // Each slice its own automata: shared, their caches of states would take
    // a lock at nearly every step.
    inSlices([&](int p_First, int p_End) {
        const RE2 inOne(translated, automatonOptions());
        const re2::StringPiece all(m_Encoded);
        const auto matchesVerse = [&](int verse) {
            const size_t start = size_t(m_Starts.at(verse));
            const re2::StringPiece text = all.substr(start, size_t(m_Starts.at(verse + 1) - 1) - start);
            return inOne.Match(text, 0, text.size(), RE2::UNANCHORED, nullptr, 0);
        };
        if (required.empty())
            markInRuns(RE2(inAllText, automatonOptions()), matchesVerse, hits, p_First, p_End);
        else
            markHolding(required, matchesVerse, hits, p_First, p_End);
    });
    return true;
}

template<typename Matches>
void VerseSearch::markInRuns(const RE2 &p_InAll, const Matches &p_MatchesVerse, bool *p_Hits, int p_First,
                             int p_End) const
{
    const re2::StringPiece all(m_Encoded);
    const size_t end = size_t(m_Starts.at(p_End));
    re2::StringPiece match;
    size_t from = size_t(m_Starts.at(p_First));
    while (from < end && p_InAll.Match(all, from, end, RE2::UNANCHORED, &match, 1)) {
        int verse = verseAt(int(match.data() - all.data()));
        if (verse >= p_End)
            break; // the empty line after the slice's last separator
        p_Hits[verse++] = true;
        for (int misses = 0; verse < p_End && misses < missesEndingRun; ++verse) {
            p_Hits[verse] = p_MatchesVerse(verse);
            misses = p_Hits[verse] ? 0 : misses + 1;
        }
        from = size_t(m_Starts.at(verse));
    }
}

// Only the verses whose folded bytes hold one of p_Texts can match: they are
// found by a plain look-up, much quicker than the automaton over every
// byte, which then tries them alone.
template<typename Matches>
void VerseSearch::markHolding(const std::vector<std::string> &p_Texts, const Matches &p_MatchesVerse,
                              bool *p_Hits, int p_First, int p_End) const
{
    std::vector<int> holding;
    std::vector<bool> seen(static_cast<size_t>(p_End - p_First));
    const size_t end = size_t(m_Starts.at(p_End));
    for (const std::string &text : p_Texts) {
        size_t position = size_t(m_Starts.at(p_First));
        while ((position = findIn(m_Folded, text, position, end)) != std::string::npos) {
            const int verse = verseAt(int(position));
            if (!seen[size_t(verse - p_First)]) {
                seen[size_t(verse - p_First)] = true;
                holding.push_back(verse);
            }
            position = size_t(m_Starts.at(verse + 1));
        }
    }
    for (const int verse : holding)
        p_Hits[verse] = p_MatchesVerse(verse);
}

void limitTo(QVector<bool> &p_Hits, const VerseRange &p_Range)
{
    const int first = qBound(0, p_Range.first, p_Hits.size());
    const int end = qBound(first, p_Range.end, p_Hits.size());
    std::fill(p_Hits.begin(), p_Hits.begin() + first, false);
    std::fill(p_Hits.begin() + end, p_Hits.end(), false);
}

int versesIn(const BibleElement *p_Book)
{
    int verses = 0;
    for (const BibleElement *chapter : p_Book->m_Children)
        verses += chapter->m_Children.size();
    return verses;
}

HitCount countHits(const QVector<bool> &p_Hits, const QList<BibleElement *> &p_Books)
{
    HitCount count;
    int at = 0;
    for (const BibleElement *book : p_Books) {
        const int end = qMin(at + versesIn(book), p_Hits.size());
        const int verses = int(std::count(p_Hits.cbegin() + at, p_Hits.cbegin() + end, true));
        count.verses += verses;
        count.books += verses > 0 ? 1 : 0;
        at = end;
    }
    return count;
}
