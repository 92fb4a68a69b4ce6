#include "app/startup.h"
#include "data/scriptureparser.h"
#include "data/scripturefile.h"

#include <QtTest>

namespace {

// Tags as readable lines, so a difference shows in the failure message.
QStringList lines(const QVector<ScriptureTag> &tags)
{
    QStringList result;
    for (const ScriptureTag &tag : tags) {
        const char kind = tag.kind == ScriptureTag::Book      ? 'B'
                          : tag.kind == ScriptureTag::Chapter ? 'C'
                                                              : 'V';
        result << QString(QLatin1Char(kind)) + QLatin1Char('|') + tag.label + QLatin1Char('|')
                      + tag.text;
    }
    return result;
}

QString document(const QString &body)
{
    return QStringLiteral("<?xml version=\"1.0\"?>\n<BIBLE NAME=\"Test\">\n") + body
           + QStringLiteral("</BIBLE>\n");
}

const QString book = QStringLiteral(
    "    <BOOK NAME=\"Ruth\">\n"
    "        <CHAPTER NUMBER=\"1\">\n"
    "            <VERSE NUMBER=\"1\" TEXT=\"Now it came to pass.\"/>\n"
    "            <VERSE NUMBER=\"3\" TEXT=\"And Elimelech died.\"/>\n"
    "        </CHAPTER>\n"
    "    </BOOK>\n");

QString verseWithText(const QString &text)
{
    return QStringLiteral("    <BOOK NAME=\"Ruth\">\n        <CHAPTER NUMBER=\"1\">\n"
                          "            <VERSE NUMBER=\"1\" TEXT=\"%1\"/>\n"
                          "        </CHAPTER>\n    </BOOK>\n")
        .arg(text);
}

} // namespace

// The fast reader may refuse any document, but whatever it accepts it must
// read exactly as the general XML reader does.
class ScriptureParserTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initResources(); }
    void sameTagsAsXmlReader_data();
    void sameTagsAsXmlReader();
    void shippedTextTakesTheFastPath();
};

void ScriptureParserTest::sameTagsAsXmlReader_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<bool>("fast");

    QTest::newRow("plain layout") << document(book) << true;
    QTest::newRow("no books") << document(QString()) << true;
    QTest::newRow("two books") << document(book + book) << true;
    QTest::newRow("entities") << document(verseWithText(
        QStringLiteral("a&#13;&#10;b &amp; &lt;c&gt; &quot;d&quot; &apos;e&apos;"))) << true;
    QTest::newRow("quotes and dashes") << document(verseWithText(QStringLiteral("king\u2019s \u201cx\u201d \u00e6 \u2014 > ]]>")))
                                       << true;
    QTest::newRow("empty values") << document(QStringLiteral(
        "<BOOK NAME=\"\"><CHAPTER NUMBER=\"\"><VERSE NUMBER=\"\" TEXT=\"\"/></CHAPTER></BOOK>"))
                                  << true;

    QTest::newRow("tab in a value") << document(verseWithText(QStringLiteral("a\tb"))) << false;
    QTest::newRow("line break in a value") << document(verseWithText(QStringLiteral("a\nb"))) << false;
    QTest::newRow("character reference") << document(verseWithText(QStringLiteral("&#65;"))) << false;
    QTest::newRow("undefined entity") << document(verseWithText(QStringLiteral("&nbsp;"))) << false;
    QTest::newRow("bare ampersand") << document(verseWithText(QStringLiteral("a & b"))) << false;
    QTest::newRow("control character") << document(verseWithText(QStringLiteral("a\u0001b"))) << false;
    QTest::newRow("character beyond the BMP") << document(verseWithText(QStringLiteral("\U0001F600"))) << false;
    QTest::newRow("lone surrogate") << document(verseWithText(QString(QChar(0xD800)))) << false;
    QTest::newRow("attributes swapped") << document(QStringLiteral(
        "<BOOK NAME=\"R\"><CHAPTER NUMBER=\"1\"><VERSE TEXT=\"t\" NUMBER=\"1\"/></CHAPTER></BOOK>"))
                                        << false;
    QTest::newRow("single quotes") << document(QStringLiteral("<BOOK NAME='R'></BOOK>")) << false;
    QTest::newRow("missing attribute") << document(QStringLiteral("<BOOK></BOOK>")) << false;
    QTest::newRow("lower-case book") << document(QStringLiteral(
        "<book NAME=\"x\"><CHAPTER NUMBER=\"1\"/></book>")) << false;
    QTest::newRow("comment") << document(QStringLiteral("<!-- note -->") + book) << false;
    QTest::newRow("verse outside a chapter") << document(QStringLiteral(
        "<BOOK NAME=\"R\"><VERSE NUMBER=\"1\" TEXT=\"t\"/></BOOK>")) << false;
    QTest::newRow("unclosed chapter") << document(QStringLiteral(
        "<BOOK NAME=\"R\"><CHAPTER NUMBER=\"1\"></BOOK>")) << false;
    QTest::newRow("text ends early") << document(book).left(document(book).size() / 2) << false;
    QTest::newRow("content after the end") << document(book) + QStringLiteral("<BOOK NAME=\"x\">")
                                           << false;
    QTest::newRow("encoding declared") << QString(document(book)).replace(
        QStringLiteral("version=\"1.0\""), QStringLiteral("version=\"1.0\" encoding=\"UTF-8\""))
                                       << false;
    QTest::newRow("byte order mark") << QString(QChar(0xFEFF)) + document(book) << false;
}

void ScriptureParserTest::sameTagsAsXmlReader()
{
    QFETCH(QString, xml);
    QFETCH(bool, fast);

    const ScriptureTags general = readTagsWithXmlReader(xml);
    QVector<ScriptureTag> quick;
    QCOMPARE(readTagsInPlainLayout(xml, quick), fast);
    if (fast) {
        QVERIFY(!general.error);
        QCOMPARE(lines(quick), lines(general.tags));
    }
    const ScriptureTags chosen = readScriptureTags(xml);
    QCOMPARE(chosen.error, general.error);
    QCOMPARE(lines(chosen.tags), lines(general.tags));
}

void ScriptureParserTest::shippedTextTakesTheFastPath()
{
    const QString xml = readScriptureText(QStringLiteral(":/data/bible.dat"));
    QVector<ScriptureTag> quick;
    QVERIFY(readTagsInPlainLayout(xml, quick));
    const ScriptureTags general = readTagsWithXmlReader(xml);
    QVERIFY(!general.error);
    QCOMPARE(lines(quick), lines(general.tags));
}

QTEST_MAIN(ScriptureParserTest)
#include "tst_scriptureparser.moc"
