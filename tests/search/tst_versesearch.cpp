/*
 * Checks VerseSearch and the helpers around it on small trees of verses built in memory.
 * sameAsExpression and the two limit tests use the books from initTestCase and take QRegExp as the
 * judge; the limit tests build a QRegExp only for a pattern that is not to be refused. folding and
 * scopeAndCount make their own books through element and verse and compare with answers written
 * out in the table. foldsLetters and requiredTexts call the helpers directly and need no verses.
 */
#include "data/bibleelement.h"
#include "search/letterfolding.h"
#include "search/requiredtext.h"
#include "search/versesearch.h"
#include "referencehits.h"

#include <QRegExp>
#include <QtTest>

// The search may take short cuts for plain patterns; it must still answer
// exactly as the expression does, above all for characters whose case
// mappings lead into ASCII.
class VerseSearchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sameAsExpression_data();
    void sameAsExpression();
    void nestingLimit_data();
    void nestingLimit();
    void copiesLimit_data();
    void copiesLimit();
    void scopeAndCount_data();
    void scopeAndCount();
    void foldsLetters_data();
    void foldsLetters();
    void folding_data();
    void folding();
    void requiredTexts_data();
    void requiredTexts();

private:
    BibleElement *element(const QString &name, const QList<BibleElement *> &children = {});
    BibleElement *verse(const QString &text);

    // Parent of each element the tests make, so elements built for a single row also stay until
    // the test object is destroyed.
    QObject m_Owner;
    QList<BibleElement *> m_Books;
};

// Books, chapters and verses are the same type and differ just by their depth in the tree. The
// children are linked through m_Children alone, and their parent remains m_Owner.
BibleElement *VerseSearchTest::element(const QString &name, const QList<BibleElement *> &children)
{
    auto *result = new BibleElement(&m_Owner);
    result->setName(name);
    result->m_Children = children;
    return result;
}

// Adds a single text, the one that the reference functions read with getText(0). The name is the
// same for all verses, so a test that reports names has to set its own, as folding does.
BibleElement *VerseSearchTest::verse(const QString &text)
{
    BibleElement *result = element(QStringLiteral("v"));
    result->addText(text);
    return result;
}

void VerseSearchTest::initTestCase()
{
    // Among plain verses stand characters whose case mappings cross into ASCII: the Kelvin sign
    // lowers to k and the long s has S as its capital. The empty verse, the surrogate pairs, the
    // lone surrogate and the line breaks are there because a short cut could shift or lose a
    // position on them.
    const QStringList texts = {
        QStringLiteral("In the beginning God created the heaven and the earth."),
        QStringLiteral("And the LORD said, Let there be light."),
        QString(),
        QStringLiteral("Temperature 300 \u212A"),        // Kelvin sign
        QStringLiteral("Cro\u017F\u017F the river"),      // long s
        QStringLiteral("\u0130stanbul and \u0131z"),      // dotted capital I, dotless i
        QStringLiteral("The king\u2019s house \u2014 \u00c6gypt"),
        QStringLiteral("a.b (c) [d] x+y"),
        QStringLiteral("\u00c9mile \u00e9crit"),
        QStringLiteral("Ends with and"),
        QStringLiteral("\u03bb\u03cc\u03b3\u03bf\u03c2 \u03a3\u03c3 C\u00e6sar"), // final sigma
        QStringLiteral("no\u00a0break next\u0085line \U00010400\U00010428 lone \xd800"),
        QStringLiteral("tab\there\nnew line"),
    };
    QList<BibleElement *> firstChapter, secondChapter;
    // The first five verses go into one chapter and the other eight into the next, so the flags
    // have to run on across a chapter's end.
    for (int i = 0; i < texts.size(); ++i)
        (i < 5 ? firstChapter : secondChapter).append(verse(texts.at(i)));
    // The second book has no chapters. It must add no flag and must not stop the walk through the
    // books.
    m_Books = {element(QStringLiteral("Book"), {element(QStringLiteral("Book 1"), firstChapter),
                                                element(QStringLiteral("Book 2"), secondChapter)}),
               element(QStringLiteral("Empty book"))};
}

void VerseSearchTest::sameAsExpression_data()
{
    QTest::addColumn<QString>("pattern");
    // The single letters k, s and i meet the Kelvin sign, the long s and the dotted and dotless i
    // of the verses. Some letters come both bare and in a group or class, such as "s" and
    // "(s)tone", so that plain text and expressions are held to the same case rule.
    const char *patterns[] = {
        "", "the", "THE", "lord", " and", "and ", "k", "K", "s", "ss", "i", "I", "stanbul",
        "king\u2019s", "\u00e6gypt", "\u00c9MILE", "^and", "^AND", "^", "^in the", "^the", ".",
        "a\\.b", "(c)", "[xz]", "\\bking\\b", "(", "[", "x+y", "light.", "300 k",
        "zzz",
        // Expressions, among them ones that make a backtracking matcher blow up.
        "(.*)*z", "(.*a){12}", "(\\w+\\s?)*$", "lo.e", "\\bsar", "c\\w+sar", "s.one",
        "(s)tone", "[k]ey", "^.$", "\\x17f", "(\u017f)", "\u03c3", "(\u03a3)", "[\u03c2]",
        "\\w+\\W", "\\s", "\\S+$", "\\bi", "(\u0131|\u0130)", "[^\\x00-\\x7f]",
        "\\n", "e$", "(\\w)\\1", "th(?=e)",
    };
    // The pattern serves as the row's name too, so a failure shows it directly.
    for (const char *pattern : patterns)
        QTest::newRow(pattern) << QString::fromUtf8(pattern);
}

void VerseSearchTest::sameAsExpression()
{
    QFETCH(QString, pattern);
    const QRegExp expression(pattern, Qt::CaseInsensitive, QRegExp::RegExp);
    // Built afresh for each row, so no pattern can profit from what an earlier one left in the
    // search.
    const VerseSearch search(m_Books);
    QCOMPARE(search.matches(pattern), referenceHits(m_Books, expression));
}

void VerseSearchTest::nestingLimit_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<bool>("refused");
    // The depths come from the search's own constant, so these two rows stay on either side of the
    // limit when it changes.
    QTest::newRow("at the limit") << VerseSearch::maxGroupNesting << false;
    QTest::newRow("beyond the limit") << VerseSearch::maxGroupNesting + 1 << true;
    // The expression parser itself would overflow the stack here.
    QTest::newRow("far beyond") << 100000 << true;
}

void VerseSearchTest::copiesLimit_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("refused");
    // x{0,1} matches the empty string, so every verse is a hit when taken.
    QTest::newRow("a count of its own, as far as QRegExp takes it") << "(x?){1024}" << false;
    QTest::newRow("an open count of its own") << "(x?){1024,}" << false;
    // The limit shows here: 1000 + 25 = 1025 pieces are still taken, and 1000 + 26 = 1026 in the
    // next row are refused.
    QTest::newRow("counts side by side add, at the limit") << "(x{0,1}){1000}(y{0,1}){25}" << false;
    QTest::newRow("counts side by side add, beyond") << "(x{0,1}){1000}(y{0,1}){26}" << true;
    // The open count stands for 1024 + 1 pieces, which is allowed alone, as above; the counted y
    // makes it 1026.
    QTest::newRow("an open count is a piece more") << "(x?){1024,}y{0,1}" << true;
    // 5 x 205 = 1025 pieces, just at the limit, against 5 x 206 = 1030 in the next row.
    QTest::newRow("nested counts multiply, at the limit") << "((x{0,1}){5}){205}" << false;
    QTest::newRow("nested counts multiply, beyond") << "((x{0,1}){5}){206}" << true;
    // Two pieces in each of 513 copies make 1026, one more than the limit.
    QTest::newRow("a counted group's pieces all count") << "(x?y?){513}" << true;
    // The 2000 letters lie outside any count and add nothing, so only the 1000 of the last piece
    // matter.
    QTest::newRow("pieces without a count are free") << QString(2000, QLatin1Char('e')) + "x{0,1000}" << false;
    QTest::newRow("escaped braces are no count") << "(x?\\{1000\\}){0,1}" << false;
    // The brace and the parenthesis inside the class open neither a count nor a group, which
    // leaves 1000 copies of one piece.
    QTest::newRow("a class is one piece") << "([{(]{0,1}){1000}" << false;
    // Found by the fuzzer: QRegExp took minutes to compile these.
    QTest::newRow("starred groups nested") << "r(\nr(\n,*){902},*){902}" << true;
    // QRegExp writes the copies out before it finds the count unfinished.
    QTest::newRow("a count unfinished at the end") << "(\nr(\n,*){902},*){90" << true;
    // Text follows the digits where a closing brace would have to stand, so this is not treated as
    // a count of 1000 and the pattern is left to the expression.
    QTest::newRow("a count unfinished inside") << "(x{0,1}){1000(y)" << false;
}

// A pattern whose counts ask for more pieces than QRegExp compiles at once
// matches nothing, like an invalid expression; up to the limit the
// expression decides.
void VerseSearchTest::copiesLimit()
{
    QFETCH(QString, pattern);
    QFETCH(bool, refused);
    // Asked separately from the search, because a vector without hits could also come from a
    // pattern that was taken and found nothing.
    QCOMPARE(VerseSearch::refuses(pattern), refused);
    const VerseSearch search(m_Books);
    const QVector<bool> hits = search.matches(pattern);
    if (refused) {
        QVERIFY(!hits.contains(true));
    } else {
        // Built only on this branch: for a refused pattern the compilation alone could hold up the
        // test for minutes.
        const QRegExp expression(pattern, Qt::CaseInsensitive, QRegExp::RegExp);
        QCOMPARE(hits, referenceHits(m_Books, expression));
    }
}

// Groups nested too deep for the expression parser match nothing, like an
// invalid expression; up to the limit the expression decides.
void VerseSearchTest::nestingLimit()
{
    QFETCH(int, depth);
    QFETCH(bool, refused);
    // A depth of 2, for example, gives "((the))": the groups change nothing in what is found, only
    // in how deep the parser has to go.
    const QString pattern = QString(QLatin1Char('(')).repeated(depth) + QStringLiteral("the")
                            + QString(QLatin1Char(')')).repeated(depth);
    const VerseSearch search(m_Books);
    const QVector<bool> hits = search.matches(pattern);
    if (refused) {
        QVERIFY(!hits.contains(true));
    } else {
        const QRegExp expression(pattern, Qt::CaseInsensitive, QRegExp::RegExp);
        QCOMPARE(hits, referenceHits(m_Books, expression));
        // Equal vectors would also result if both sides found nothing. The first verse contains
        // "the", so a pattern that was really taken has a hit.
        QVERIFY(hits.contains(true));
    }
}

// A scope runs from first up to but not including end, counted in verses over the whole text. With
// the verses a, b in one book and c, d, e in the other, 0 to 2 keeps a and b, and 2 to 5 keeps the
// rest.
void VerseSearchTest::scopeAndCount_data()
{
    QTest::addColumn<QVector<bool>>("hits");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("end");
    QTest::addColumn<QVector<bool>>("kept");
    QTest::addColumn<int>("books"); // of the two books below, 2 and 3 verses, holding the kept

    const QVector<bool> all{true, true, true, true, true};
    QTest::newRow("the whole text") << all << 0 << 5 << all << 2;
    QTest::newRow("the first book") << all << 0 << 2 << QVector<bool>{true, true, false, false, false} << 1;
    QTest::newRow("the second book") << all << 2 << 5 << QVector<bool>{false, false, true, true, true} << 1;
    // The end lies beyond the five verses: the scope then reaches just to the last one and keeps d
    // and e.
    QTest::newRow("past the end") << all << 3 << 9 << QVector<bool>{false, false, false, true, true} << 1;
    QTest::newRow("an empty scope") << all << 0 << 0 << QVector<bool>(5, false) << 0;
    QTest::newRow("hits in one book") << QVector<bool>{false, true, false, false, false} << 0 << 5
                                      << QVector<bool>{false, true, false, false, false} << 1;
}

// A scope keeps the hits within it; the count takes the verses and the books
// that hold them.
void VerseSearchTest::scopeAndCount()
{
    QFETCH(QVector<bool>, hits);
    QFETCH(int, first);
    QFETCH(int, end);
    QFETCH(QVector<bool>, kept);
    QFETCH(int, books);
    // The second book has two chapters, so a count that took chapters for books would give 2
    // instead of 1 for the scope from 2 to 5.
    const QList<BibleElement *> twoBooks = {
        element(QStringLiteral("A"), {element(QStringLiteral("A 1"), {verse("a"), verse("b")})}),
        element(QStringLiteral("B"), {element(QStringLiteral("B 1"), {verse("c")}),
                                      element(QStringLiteral("B 2"), {verse("d"), verse("e")})})};
    // Changes hits in place. The vector fetched above is a copy, so the row's own data stay as
    // they are.
    limitTo(hits, VerseRange{first, end});
    QCOMPARE(hits, kept);
    // Must follow limitTo, as countHits is given no scope and sees only the flags that are left.
    const HitCount count = countHits(hits, twoBooks);
    QCOMPARE(count.verses, int(std::count(kept.cbegin(), kept.cend(), true)));
    QCOMPARE(count.books, books);
}

void VerseSearchTest::foldsLetters_data()
{
    QTest::addColumn<QChar>("letter");
    QTest::addColumn<QChar>("folded");
    // A 0 in the last field means that the letter is expected back unchanged. The case is kept in
    // folding: A grave, 0xc0, becomes a capital A and not a small one.
    const struct
    {
        const char *name;
        ushort letter;
        char folded;
    } rows[] = {
        {"a acute", 0xe1, 'a'}, {"A grave", 0xc0, 'A'}, {"a circumflex", 0xe2, 'a'},
        {"A diaeresis", 0xc4, 'A'}, {"e acute", 0xe9, 'e'}, {"E diaeresis", 0xcb, 'E'},
        {"i circumflex", 0xee, 'i'}, {"I acute", 0xcd, 'I'}, {"o grave", 0xf2, 'o'},
        {"O diaeresis", 0xd6, 'O'}, {"u diaeresis", 0xfc, 'u'}, {"U acute", 0xda, 'U'},
        {"y acute", 0xfd, 'y'}, {"y diaeresis", 0xff, 'y'}, {"Y diaeresis", 0x178, 'Y'},
        {"y circumflex", 0x177, 'y'}, {"Y grave", 0x1ef2, 'Y'},
        {"right single quote", 0x2019, '\''}, {"left single quote", 0x2018, '\''},
        {"left double quote", 0x201c, '"'}, {"right double quote", 0x201d, '"'},
        {"em dash", 0x2014, '-'}, {"en dash", 0x2013, '-'},
        // Not listed, so themselves.
        {"n tilde", 0xf1, 0}, {"N tilde", 0xd1, 0}, {"a tilde", 0xe3, 0}, {"o tilde", 0xf5, 0},
        {"a ring", 0xe5, 0}, {"c cedilla", 0xe7, 0}, {"ae", 0xe6, 0}, {"sharp s", 0xdf, 0},
        {"multiplication sign", 0xd7, 0}, {"division sign", 0xf7, 0}, {"plain a", 'a', 0},
        {"figure dash", 0x2012, 0}, {"low quote", 0x201e, 0}, {"acute accent alone", 0xb4, 0},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << QChar(row.letter) << (row.folded != 0 ? QChar(QLatin1Char(row.folded)) : QChar(row.letter));
}

void VerseSearchTest::foldsLetters()
{
    QFETCH(QChar, letter);
    QFETCH(QChar, folded);
    QCOMPARE(::foldedLetter(letter), folded);
    // Puts the letter between two plain ones, to show that the version for whole strings replaces
    // one character by one and leaves its neighbours alone.
    const QString text = QStringLiteral("x") + letter + QStringLiteral("y");
    QCOMPARE(foldedLetters(text), QStringLiteral("x") + folded + QStringLiteral("y"));
}

// The hits are the names of the verses in folding(), which are numbered from 1 in the order of its
// list. A change in that list therefore changes the expected answers here.
void VerseSearchTest::folding_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<bool>("words");
    QTest::addColumn<QStringList>("hits"); // the verses' names
    const QStringList none;
    QTest::newRow("unaccented finds accented") << "jehova" << false << false << QStringList{"1", "2"};
    QTest::newRow("accented finds unaccented") << QString::fromUtf8("JEHOVÁ") << false << false << QStringList{"1", "2"};
    QTest::newRow("exact unaccented") << "jehova" << true << false << QStringList{"2"};
    QTest::newRow("exact accented") << QString::fromUtf8("jehová") << true << false << QStringList{"1"};
    // In verse 4 the accented word comes first. Folded, it already matches, but exact letters do
    // not allow it, so the search has to go on to the plain "cafe" behind it. Verse 3 has no
    // second chance and drops out.
    QTest::newRow("exact, a match past a folded one") << "cafe" << true << false << QStringList{"4"};
    QTest::newRow("folded, both") << "cafe" << false << false << QStringList{"3", "4"};
    // Both verses begin with the accented form, so at the start of the verse there is no exact
    // match, and the later "cafe" in verse 4 does not count.
    QTest::newRow("exact anchored") << "^cafe" << true << false << none;
    QTest::newRow("folded anchored") << "^cafe" << false << false << QStringList{"3", "4"};
    // The n with tilde is a letter of its own and is not folded, so a plain n does not find it.
    QTest::newRow("n tilde stays") << "nino" << false << false << none;
    QTest::newRow("n tilde itself") << QString::fromUtf8("NIÑO") << false << false << QStringList{"5"};
    QTest::newRow("straight apostrophe") << "don't" << false << false << QStringList{"6"};
    QTest::newRow("straight apostrophe, exact") << "don't" << true << false << none;
    QTest::newRow("quotes") << "\"fear\"" << false << false << QStringList{"6"};
    QTest::newRow("dash") << "king-house" << false << false << QStringList{"7"};
    QTest::newRow("class") << "caf[e]" << false << false << QStringList{"3", "4"};
    QTest::newRow("class, exact") << "caf[e]\\b" << true << false << QStringList{"4"};
    // The range is applied to the folded verse, where the accented e has become e and lies between
    // d and f. With exact letters, in the next row, only the plain word is left.
    QTest::newRow("range") << "caf[d-f] " << false << false << QStringList{"3", "4"};
    QTest::newRow("range, exact") << "caf[d-f] " << true << false << QStringList{"4"};
    QTest::newRow("whole word") << "corazon" << false << true << QStringList{"8"};
    QTest::newRow("part of a word") << "coraz" << false << true << none;
    QTest::newRow("part of a word, not whole") << "coraz" << false << false << QStringList{"8", "9"};
    // The bounds have to enclose the alternation as a whole, as in \b(?:cafe|king)\b. Without the
    // group each bound would belong to just one of the two words.
    QTest::newRow("whole words round an alternation") << "cafe|king" << false << true << QStringList{"3", "4", "7"};
    // The verse folds to "Animo, " followed by a word that keeps its a with tilde, so the plain a
    // after the comma finds nothing.
    QTest::newRow("a tilde stays") << "o, animo" << false << false << none;
    QTest::newRow("invalid") << "(cafe" << false << false << none;
    // Put between the bounds this becomes \b(?:a)(b)\b, a valid expression. Validity must
    // therefore be decided on the pattern as typed, before it is wrapped.
    QTest::newRow("invalid whole words made valid by the bounds") << "a)(b" << false << true << none;
}

// The letters folded, with exact letters and for whole words, on verses made
// to show each.
void VerseSearchTest::folding()
{
    QFETCH(QString, pattern);
    QFETCH(bool, exact);
    QFETCH(bool, words);
    QFETCH(QStringList, hits);
    const QStringList texts = {
        QString::fromUtf8("Y dijo Jehová"),
        QStringLiteral("Yahweh, Jehova"),
        QString::fromUtf8("café noir"),
        QString::fromUtf8("café and cafe au lait"),
        QString::fromUtf8("el NIÑO"),
        QString::fromUtf8("don’t “fear”"),
        QString::fromUtf8("the king—house"),
        QString::fromUtf8("mi corazón late"),
        QStringLiteral("corazones"),
        QString::fromUtf8("Ánimo, ãnimo"),
    };
    QList<BibleElement *> verses;
    for (int i = 0; i < texts.size(); ++i) {
        verses.append(verse(texts.at(i)));
        // Replaces the common name from verse() by the number that the table uses.
        verses.last()->setName(QString::number(i + 1));
    }
    const QList<BibleElement *> books{element(QStringLiteral("B"), {element(QStringLiteral("B 1"), verses)})};
    const VerseSearch search(books);
    // Compares names rather than flags, so a failure tells which verse was missed or found too
    // much.
    QCOMPARE(hitNames(books, search.matches(SearchPattern(pattern, {exact, words}))), hits);
}

// An empty string expects no required text at all, which means that the look-up can rule out no
// verse. The order counts as well, since the texts are compared joined: "(love|hate)" gives "hate"
// first.
void VerseSearchTest::requiredTexts_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("texts"); // joined by " | ", lowered and folded
    QTest::newRow("a word") << "Lord" << "lord";
    QTest::newRow("bounded") << "\\bgod\\b" << "god";
    // Both "and" and "lord" are in every match. One text is enough for a look-up, and the longer
    // one is kept.
    QTest::newRow("the longest part") << "^and.*lord$" << "lord";
    QTest::newRow("alternation") << "(love|hate)" << "hate | love";
    QTest::newRow("alternation at the top") << "bless|curse" << "bless | curse";
    QTest::newRow("whole words round it") << "\\b(?:bless|curs)ed\\b" << "bless | curs";
    // A match through the dot need not contain "love", so asking for that text would lose hits.
    // One branch without a text empties the whole answer.
    QTest::newRow("a branch with nothing") << "love|." << "";
    QTest::newRow("an empty branch") << "love|" << "";
    QTest::newRow("an optional letter ends the part") << "colou?r" << "colo";
    // The o occurs at least once and so belongs to the text, but more of them may follow before
    // "ve", so the part ends there. Of the two parts of equal length the first is kept.
    QTest::newRow("a repeated letter stays") << "lo+ve" << "lo";
    QTest::newRow("a starred letter") << "ab*cd" << "cd";
    // Unlike the plus above, a count in braces takes its letter out of the text: "a" alone is left
    // before it, and "cd" is longer.
    QTest::newRow("a count") << "ab{2}cd" << "cd";
    QTest::newRow("an optional group") << "(lord)?god" << "god";
    QTest::newRow("a repeated group") << "(lord)+x" << "lord";
    QTest::newRow("a starred group") << "(lord)*" << "";
    // The class splits the pattern into single letters, and one letter is too short to be kept,
    // whereas two are enough, as "th" in the next row shows.
    QTest::newRow("too short") << "l[aeiou]v" << "";
    QTest::newRow("a class is no text") << "th[^e ]{2,}" << "th";
    QTest::newRow("an escape is no text") << "a\\.bc" << "bc";
    // The four digits after \x belong to the code. Read as text they would give "0041bc", which no
    // match has to contain.
    QTest::newRow("a hex code's digits") << "\\x0041bc" << "bc";
    QTest::newRow("an octal code's digits") << "\\0101bc" << "bc";
    // Both digits belong to the back reference, so the text starts after them, and the "a" in the
    // group is too short.
    QTest::newRow("a backreference's digit") << "(a)\\12bc" << "bc";
    // A closing bracket right after the opening one is a member of the class, which ends only at
    // the second, so "ab" is no text.
    QTest::newRow("a class with ] first") << "[]ab]cd" << "cd";
    QTest::newRow("a lookahead is not kept") << "th(?=ere)" << "th";
    QTest::newRow("folded and lowered") << QString::fromUtf8("JEHOVÁ’s") << "jehova's";
    // The letter with the tilde ends the part, leaving "ni" and a single "o".
    QTest::newRow("a letter with no byte of its own") << QString::fromUtf8("niño") << "ni";
    QTest::newRow("any character") << "." << "";
}

// What every match holds, for the quick look-up before the automaton: never
// a text some match lacks.
void VerseSearchTest::requiredTexts()
{
    QFETCH(QString, pattern);
    QFETCH(QString, texts);
    QStringList found;
    for (const std::string &text : requiredText(pattern))
        found << QString::fromStdString(text);
    // With no texts the joined string is empty, just as the rows without a required text expect.
    QCOMPARE(found.join(QStringLiteral(" | ")), texts);
}

QTEST_MAIN(VerseSearchTest)
#include "tst_versesearch.moc"
