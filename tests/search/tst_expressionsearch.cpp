/*
 * Runs patterns over the whole shipped text through one VerseSearch and compares the flag of each
 * verse with the answer of QRegExp. initTestCase finds the text and builds the search once, and
 * the two table-driven tests then only ask it for matches. sameAsQRegExp hands over a bare pattern
 * and also checks the way that the search reports; foldedAsDefined sets the flags for exact
 * letters and whole words and takes definedHits as the rule. Both sides go through the same list
 * of books, so the same position in the two vectors means the same verse.
 */
#include "data/bibleelement.h"
#include "data/library.h"
#include "data/scripture.h"
#include "search/versesearch.h"
#include "referencehits.h"
#include "shippedtext.h"

#include <QRegExp>
#include <QtTest>

#include <memory>

// Qt Test keeps the values of a data column in a QVariant, so addColumn<Way> and QFETCH need the
// enum declared as a metatype. The macro has to stand at global scope, before the first use.
Q_DECLARE_METATYPE(VerseSearch::Way)

namespace {

using Way = VerseSearch::Way;

} // namespace

// Every kind of expression over the whole shipped text, verse for verse
// against QRegExp, and by the way the search is meant to take: a translation
// that quietly gave up would still answer right, only slowly.
class ExpressionSearchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAsQRegExp_data();
    void sameAsQRegExp();
    void foldedAsDefined_data();
    void foldedAsDefined();

private:
    // Declared before the search so that it is destroyed after it: the search is built on elements
    // that belong to this library's text.
    Library m_Library;
    // Points to the text inside m_Library and is not owned. It is null until initTestCase has run.
    const Scripture *m_Text = nullptr;
    std::unique_ptr<VerseSearch> m_Search;
};

// When a check fails here, Qt Test runs none of the test functions, so they can use m_Text and
// m_Search without testing for null. The index is checked before it is used, as a negative one
// names no text. The count of 66 books makes sure that the comparisons run over a whole Bible and
// not over a part of it.
void ExpressionSearchTest::initTestCase()
{
    QVERIFY(shipped::index() >= 0);
    m_Text = &m_Library.text(shipped::index());
    QCOMPARE(m_Text->allBooks().size(), 66);
    m_Search = std::make_unique<VerseSearch>(m_Text->allBooks());
}

void ExpressionSearchTest::sameAsQRegExp_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<Way>("way");
    // The way is part of the expectation because hits alone cannot tell a fast answer from a slow
    // one. Several rows spell a word by codes: \x4c\x4f\x52\x44 is LORD, \x0061men takes four
    // hexadecimal digits and leaves "men", which makes "amen", and \0114ord is "Lord", octal 114
    // being L. Counts show each outcome in turn: .{500} takes the automaton, l{1001,} goes to
    // QRegExp, and a{1025} is invalid and takes no way at all.
    const struct
    {
        const char *name;
        const char *pattern;
        Way way;
    } rows[] = {
        // Plain text keeps its own fast way.
        {"word", "love", Way::PlainText},
        {"anchored word", "^and", Way::PlainText},
        {"empty", "", Way::PlainText},
        // Single characters, escapes and classes.
        {"any character", "lo.e", Way::Automaton},
        {"lone dot", ".", Way::Automaton},
        {"escaped dot", "lord\\.", Way::Automaton},
        {"class", "l[aeiou]ve", Way::Automaton},
        {"negated class", "l[^o]ve", Way::Automaton},
        {"class range", "[x-z]ion", Way::Automaton},
        {"reversed range", "[z-a]", Way::Automaton},
        {"bracket first in class", "[]a]b", Way::Automaton},
        {"negated bracket first", "z[^]a-y ]", Way::Automaton},
        {"dash at class end", "[a-]z", Way::Automaton},
        {"escape in class", "[\\w\\s]{30}", Way::Automaton},
        {"digits", "[0-9]", Way::Automaton},
        {"digit class", "\\d", Way::Automaton},
        {"not a digit", "^\\D+$", Way::Automaton},
        {"word class", "\\w+ of \\w+", Way::Automaton},
        {"not a word character", "\\W\\W\\W", Way::Automaton},
        {"space class", "a\\sb", Way::Automaton},
        {"not a space", "\\S{17}", Way::Automaton},
        {"hexadecimal", "\\x4c\\x4f\\x52\\x44", Way::Automaton},
        {"four hex digits then text", "\\x0061men", Way::Automaton},
        {"hex without digits", "\\x", Way::Automaton},
        {"octal", "\\0114ord", Way::Automaton},
        {"octal zero then a digit", "\\08", Way::Automaton},
        {"newline", "\\n", Way::Automaton},
        {"tab", "a\\tb", Way::Automaton},
        {"escaped letter", "\\p\\e\\q", Way::Automaton},
        {"escaped parenthesis", "\\(", Way::Automaton},
        // Repetition.
        {"star", "lo*rd", Way::Automaton},
        {"plus", "ee+", Way::Automaton},
        {"optional", "colou?r", Way::Automaton},
        {"exact count", "s{2}", Way::Automaton},
        {"at least", "l{2,}", Way::Automaton},
        {"at most", "^a{,2}nd", Way::Automaton},
        {"between", "e{2,3}", Way::Automaton},
        {"empty braces", "xa{}", Way::Automaton},
        {"open braces", "wa{,}r", Way::Automaton},
        {"count zero", "q{0}", Way::Automaton},
        {"large count", ".{500}", Way::Automaton},
        // Groups and alternation.
        {"alternation", "(love|hate)", Way::Automaton},
        {"bare alternation", "faith|hope|charity", Way::Automaton},
        {"empty alternative", "zz|", Way::Automaton},
        {"non-capturing group", "(?:grace)+ ", Way::Automaton},
        {"nested groups", "((a|e)(n|r))d", Way::Automaton},
        {"empty group", "()x", Way::Automaton},
        {"repeated group", "(la){2}", Way::Automaton},
        // Anchors and boundaries.
        {"both ends", "^and.*lord$", Way::Automaton},
        {"end", "amen\\.$", Way::Automaton},
        {"caret inside", "a^b", Way::Automaton},
        {"dollar inside", "a$b", Way::Automaton},
        {"caret in alternation", "^in|^and", Way::Automaton},
        {"word boundary", "\\bgod\\b", Way::Automaton},
        {"not a boundary", "\\Bgod\\B", Way::Automaton},
        {"boundary before non-ASCII letter", "\\bsar", Way::Automaton},
        {"boundary after non-ASCII letter", "c\\b", Way::Automaton},
        // Non-ASCII letters of the text.
        {"ae ligature", "c\\w+sar", Way::Automaton},
        {"capital ligature", "\u00c6.", Way::Automaton},
        {"curly apostrophe", "\\w\u2019s\\b", Way::Automaton},
        {"dash", "\\s\u2014\\s", Way::Automaton},
        {"non-ASCII in class", "[\u00e6\u2019]", Way::Automaton},
        // What the automaton cannot express goes to QRegExp.
        {"backreference", "(\\w)\\1", Way::Expression},
        {"lookahead", "lord(?= god)", Way::Expression},
        {"negative lookahead", "lord(?! god)", Way::Expression},
        {"repeated anchor", "^*and", Way::Expression},
        {"repeated boundary", "\\b*god", Way::Expression},
        {"count beyond the automaton", "l{1001,}", Way::Expression},
        // Invalid and half-typed.
        {"open group", "(lo", Way::None},
        {"open class", "[a-", Way::None},
        {"open count", "a{2", Way::None},
        {"lone backslash", "\\", Way::None},
        {"backwards count", "a{3,2}", Way::None},
        {"lone close", "lo)", Way::None},
        {"double star", "a**", Way::None},
        {"lone quantifier", "*a", Way::None},
        {"count too large", "a{1025}", Way::None},
        {"bad octal", "\\0777", Way::None},
    };
    // The table holds narrow literals, so fromUtf8 is needed to turn the bytes of characters such
    // as the ligature or the curly apostrophe back into one character each.
    for (const auto &row : rows)
        QTest::newRow(row.name) << QString::fromUtf8(row.pattern) << row.way;
}

void ExpressionSearchTest::sameAsQRegExp()
{
    QFETCH(QString, pattern);
    QFETCH(Way, way);
    // Starts as None, so a search that left it untouched could pass only in the rows that expect
    // None.
    Way taken = Way::None;
    const QVector<bool> hits = m_Search->matches(pattern, &taken);
    // Compared before the hits, since a failed QCOMPARE leaves the function: a wrong way is
    // reported even if the hits are wrong too. As integers, both values show in the failure
    // message.
    QCOMPARE(int(taken), int(way));
    // For an invalid pattern referenceHits gives one false per verse, so the None rows still
    // demand a full-length vector without a hit.
    QCOMPARE(hits, referenceHits(m_Text->allBooks(), QRegExp(pattern, Qt::CaseInsensitive, QRegExp::RegExp)));
}

// Each pattern with its letters folded, with exact letters, and for whole
// words, against the rule itself: QRegExp finding the folded pattern, bounded
// by \b for whole words, in the folded verse.
void ExpressionSearchTest::foldedAsDefined_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<bool>("words");
    // Each pattern is tried with both flags on and off, as folding changes what it means. The
    // class of a acute and e acute, for example, folds to [ae] and then finds nearly any verse,
    // while with exact letters it finds just the accented ones.
    const struct
    {
        const char *name;
        const char *pattern;
    } rows[] = {
        {"unaccented", "jehova"},
        {"accented", "Jehov\u00e1"},
        {"accent in capitals", "JEHOV\u00c1"},
        {"heart", "corazon"},
        {"other accents", "\u00e0\u00e2\u00e4\u00e8\u00ea\u00eb\u00ec\u00ee\u00ef\u00f2\u00f4\u00f6"},
        {"y", "\u00ffe"},
        {"n with tilde", "ni\u00f1o"},
        {"n without", "nino"},
        {"straight apostrophe", "name's"},
        {"curly apostrophe", "name\u2019s"},
        {"opening quote", "\u2018the"},
        {"double quotes", "\"\\w+"},
        {"dash", "-"},
        {"em dash", "\u2014"},
        {"class of vowels", "r[aeiou]z\b"},
        {"class of accents", "[\u00e1\u00e9]"},
        {"range", "[a-e]s\u00fa"},
        {"accented range", "[\u00e0-\u00ea]n"},
        {"negated class", "cora[^a-z]"},
        {"dot", "jehov."},
        {"anchored", "^jesus"},
        {"expression", "sant[oa]s? de"},
        {"backreference", "(\u00e1)\\1|(o)\\2"},
        {"case", "DIOS"},
        {"invalid", "(jehova"},
    };
    for (const auto &row : rows) {
        const QString pattern = QString::fromUtf8(row.pattern);
        // addRow formats the name like printf, which gives the four variants of a pattern names of
        // their own in the test's output.
        QTest::addRow("%s, folded", row.name) << pattern << false << false;
        QTest::addRow("%s, exact", row.name) << pattern << true << false;
        QTest::addRow("%s, whole words", row.name) << pattern << false << true;
        QTest::addRow("%s, exact whole words", row.name) << pattern << true << true;
    }
}

void ExpressionSearchTest::foldedAsDefined()
{
    QFETCH(QString, pattern);
    QFETCH(bool, exact);
    QFETCH(bool, words);
    // The flags go to both sides in the same order, exact first and then words. The way is not
    // asked for, so this test holds whichever one the search takes.
    QCOMPARE(m_Search->matches(SearchPattern(pattern, {exact, words})),
             definedHits(m_Text->allBooks(), pattern, exact, words));
}

QTEST_MAIN(ExpressionSearchTest)
#include "tst_expressionsearch.moc"
