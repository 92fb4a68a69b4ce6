/*
 * Compares the answer of referenceTooSlow with an expected one for each row of a table of
 * patterns. The test itself builds no QRegExp and searches no verse, so a row stays cheap even
 * where its pattern would keep QRegExp busy very long.
 */
#include "searchharness.h"

#include <QtTest>

// Which patterns the search fuzzer leaves QRegExp out for. Left out too
// eagerly, the fuzzer stops comparing patterns that it should; too rarely,
// and it waits past its timeout on the judge, failing at random.
class TestSearchHarness : public QObject
{
    Q_OBJECT

private slots:
    void judged_data();
    void judged();
};

void TestSearchHarness::judged_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("tooSlow");
    QTest::newRow("starred group, many copies") << "(.*){902}" << true;
    QTest::newRow("nested stars counted") << "((a*)*){50}" << true;
    QTest::newRow("ranged count inside") << "(.{0,9}){99}" << true;
    QTest::newRow("optional inside") << "(.?){900}" << true;
    QTest::newRow("empty alternative") << "(a|){900}" << true;
    QTest::newRow("empty first alternative") << "(|a){900}" << true;
    QTest::newRow("word boundary") << "(\\b|a){900}" << true;
    QTest::newRow("back reference") << "(\\1){900}" << true;
    QTest::newRow("open count") << "(a*){4,}" << true;
    // The inner and outer counts make 2 x 2 = 4 copies of a part of varying length, as many as the
    // four of (a*){4,}. Three copies, as in (.*){3}, are still judged.
    QTest::newRow("counts multiply") << "((.*){2}){2}" << true;
    QTest::newRow("non-capturing group") << "(?:.*){100}" << true;
    QTest::newRow("after a class with a bracket") << "[]a](x*){9}" << true;
    QTest::newRow("few copies") << "(.*){3}" << false;
    QTest::newRow("fixed group") << "(a){900}" << false;
    QTest::newRow("fixed lengths") << "(a|bc){900}" << false;
    QTest::newRow("fixed count inside") << "(a{2}){900}" << false;
    QTest::newRow("starred group starred") << "(.*)*" << false;
    QTest::newRow("counted atom") << ".{0,999}" << false;
    // Within a class or after a backslash a parenthesis opens no group, so {900} repeats a single
    // character here and in the next row.
    QTest::newRow("parenthesis in a class") << "[(]x*[)]{900}" << false;
    QTest::newRow("escaped parenthesis") << "\\(x*\\){900}" << false;
    QTest::newRow("octal zero") << "(\\0){900}" << false;
    // Groups side by side are not added up: 3 and 3 stay below four copies each.
    QTest::newRow("separate groups") << "(.*){3}(a*){3}" << false;
    QTest::newRow("plain word") << "love" << false;
}

void TestSearchHarness::judged()
{
    QFETCH(QString, pattern);
    QFETCH(bool, tooSlow);
    QCOMPARE(referenceTooSlow(pattern), tooSlow);
}

QTEST_GUILESS_MAIN(TestSearchHarness)
#include "tst_searchharness.moc"
