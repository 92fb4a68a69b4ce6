/*
 * Runs two tag readers over the same bytes, one for a fixed plain layout and one for general XML,
 * and compares what they return. A table of small documents says for each whether the fast reader
 * must accept it; where it does, tags and title have to agree with the general reader's. Both sets
 * of tags are turned into lists of strings by the helpers before comparison. The last test does
 * the same with the shipped text, so the compiled-in texts are set up before the tests run.
 */
#include "data/library.h"
#include "data/scriptureparser.h"
#include "data/scripturefile.h"
#include "shippedtext.h"

#include <QtTest>

namespace {

// Tags as readable lines, so a difference shows in the failure message.
QString line(ScriptureTag::Kind kind, const QString &label, const QString &text)
{
    // A kind that is neither Book nor Chapter prints as V. The first verse of the sample book
    // becomes "V|1|Now it came to pass.".
    const char letter = kind == ScriptureTag::Book ? 'B' : kind == ScriptureTag::Chapter ? 'C' : 'V';
    return QString(QLatin1Char(letter)) + QLatin1Char('|') + label + QLatin1Char('|') + text;
}

QStringList lines(const QVector<ScriptureTag> &tags)
{
    QStringList result;
    for (const ScriptureTag &tag : tags)
        result << line(tag.kind, tag.label, tag.text);
    return result;
}

// A PlainTag's values are turned into text with the help of the document they were read from, so
// xml must be the same bytes that were given to readTagsInPlainLayout.
QStringList lines(const QByteArray &xml, const QVector<PlainTag> &tags)
{
    QStringList result;
    for (const PlainTag &tag : tags)
        result << line(tag.kind, plainValueText(xml, tag.label), plainValueText(xml, tag.text));
    return result;
}

// Loading reads documents as UTF-8 bytes.
QByteArray document(const QString &body)
{
    // No line break is added before the closing tag; a body that wants one brings its own.
    return (QStringLiteral("<?xml version=\"1.0\"?>\n<BIBLE NAME=\"Test\">\n") + body
            + QStringLiteral("</BIBLE>\n"))
        .toUtf8();
}

// Verse 2 is left out on purpose of the numbering: labels have to come from NUMBER, and a reader
// that counted verses would give 2 where 3 is written.
const QString book = QStringLiteral(
    "    <BOOK NAME=\"Ruth\">\n"
    "        <CHAPTER NUMBER=\"1\">\n"
    "            <VERSE NUMBER=\"1\" TEXT=\"Now it came to pass.\"/>\n"
    "            <VERSE NUMBER=\"3\" TEXT=\"And Elimelech died.\"/>\n"
    "        </CHAPTER>\n"
    "    </BOOK>\n");

// The text goes in unescaped, so a row can hold ready-made references such as &amp; as well as
// characters that break the XML.
QString verseWithText(const QString &text)
{
    return QStringLiteral("    <BOOK NAME=\"Ruth\">\n        <CHAPTER NUMBER=\"1\">\n"
                          "            <VERSE NUMBER=\"1\" TEXT=\"%1\"/>\n"
                          "        </CHAPTER>\n    </BOOK>\n")
        .arg(text);
}

// A document whose one verse text holds these bytes, which need not be UTF-8.
QByteArray verseWithBytes(const QByteArray &bytes)
{
    // The swap is made after the conversion to UTF-8, so the bytes arrive unchanged. It replaces
    // every @ in the document, which works because the surrounding layout has none.
    return document(verseWithText(QStringLiteral("@"))).replace('@', bytes);
}

} // namespace

// The fast reader may refuse any document, but whatever it accepts it must
// read exactly as the general XML reader does.
class ScriptureParserTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initCompiledInTexts(); }
    void sameTagsAsXmlReader_data();
    void sameTagsAsXmlReader();
    void shippedTextTakesTheFastPath();
};

// The second column is the fast reader's required answer, not whether the XML is valid: several
// refused rows are well-formed documents that only the general reader has to handle.
void ScriptureParserTest::sameTagsAsXmlReader_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<bool>("fast");

    QTest::newRow("plain layout") << document(book) << true;
    QTest::newRow("no books") << document(QString()) << true;
    QTest::newRow("two books") << document(book + book) << true;
    // The references to carriage return and line feed are accepted along with the five named
    // entities, while another numeric one, &#65; below, is refused.
    QTest::newRow("entities") << document(verseWithText(
        QStringLiteral("a&#13;&#10;b &amp; &lt;c&gt; &quot;d&quot; &apos;e&apos;"))) << true;
    QTest::newRow("quotes and dashes") << document(verseWithText(QStringLiteral("king\u2019s \u201cx\u201d \u00e6 \u2014 > ]]>")))
                                       << true;
    QTest::newRow("empty values") << document(QStringLiteral(
        "<BOOK NAME=\"\"><CHAPTER NUMBER=\"\"><VERSE NUMBER=\"\" TEXT=\"\"/></CHAPTER></BOOK>"))
                                  << true;

    // XML turns a literal tab or line break in an attribute value into a space, so "a\tb" means "a
    // b". Copying the bytes as they stand would give a different text, hence the refusal.
    QTest::newRow("tab in a value") << document(verseWithText(QStringLiteral("a\tb"))) << false;
    QTest::newRow("line break in a value") << document(verseWithText(QStringLiteral("a\nb"))) << false;
    QTest::newRow("character reference") << document(verseWithText(QStringLiteral("&#65;"))) << false;
    QTest::newRow("undefined entity") << document(verseWithText(QStringLiteral("&nbsp;"))) << false;
    QTest::newRow("bare ampersand") << document(verseWithText(QStringLiteral("a & b"))) << false;
    QTest::newRow("control character") << document(verseWithText(QStringLiteral("a\u0001b"))) << false;
    QTest::newRow("character beyond the BMP") << document(verseWithText(QStringLiteral("\U0001F600"))) << false;
    QTest::newRow("lone surrogate") << verseWithBytes("\xED\xA0\x80") << false;
    // Attribute order has no meaning in XML, but the plain layout fixes it: NUMBER comes before
    // TEXT.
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
    // The extra tag lands behind the closing BIBLE tag, so a reader that stopped there without
    // looking further would wrongly accept the document.
    QTest::newRow("content after the end") << document(book) + "<BOOK NAME=\"x\">"
                                           << false;
    QTest::newRow("encoding declared") << document(book).replace(
        "version=\"1.0\"", "version=\"1.0\" encoding=\"UTF-8\"")
                                       << false;
    QTest::newRow("byte order mark") << "\xEF\xBB\xBF" + document(book) << false;
    QTest::newRow("title with references") << document(book).replace(
        "NAME=\"Test\"", QStringLiteral("NAME=\"Fish &amp; Loaves\u2019 &quot;Text&quot;\"").toUtf8())
                                           << true;

    // Long enough that the scanner takes the text many bytes at a time.
    const QString longText = QStringLiteral("In the beginning @ God created the heaven");
    // The marker stands at byte 17 of the value, so whatever replaces it is met after a run of
    // ordinary characters. The copies are needed because remove and replace change the string they
    // are called on.
    QTest::newRow("long text") << document(verseWithText(QString(longText).remove('@'))) << true;
    QTest::newRow("long text, reference") << document(verseWithText(QString(longText).replace('@', "&amp;"))) << true;
    QTest::newRow("long text, quotation mark") << document(verseWithText(QString(longText).replace('@', QChar(0x201C)))) << true;
    QTest::newRow("long text, tab") << document(verseWithText(QString(longText).replace('@', '\t'))) << false;
    QTest::newRow("long text, control") << document(verseWithText(QString(longText).replace('@', QChar(0x1F)))) << false;
    // XML 1.0 allows U+007F and, further down, U+0085; the fast reader must still leave both to
    // the general one.
    QTest::newRow("long text, delete") << document(verseWithText(QString(longText).replace('@', QChar(0x7F)))) << false;
    QTest::newRow("long text, less-than") << document(verseWithText(QString(longText).replace('@', '<'))) << false;
    QTest::newRow("long text, bare ampersand") << document(verseWithText(QString(longText).replace('@', '&'))) << false;
    QTest::newRow("long text, C1 control") << document(verseWithText(QString(longText).replace('@', QChar(0x85)))) << false;
    // The byte that ends a run, at each edge of the pieces the scanner reads.
    const QString filler(40, QLatin1Char('x'));
    // With 16, the value is 16 x's, the tested character, then 24 x's. The quotation mark takes
    // three bytes in UTF-8, so at 15 it covers bytes 15 to 17 and crosses a multiple of 16.
    for (int at : {0, 1, 7, 8, 15, 16, 17, 31, 32, 39}) {
        const QString before = filler.left(at), after = filler.mid(at);
        QTest::newRow(qPrintable(QStringLiteral("less-than at byte %1").arg(at)))
            << document(verseWithText(before + QLatin1Char('<') + after)) << false;
        QTest::newRow(qPrintable(QStringLiteral("right double quotation mark at byte %1").arg(at)))
            << document(verseWithText(before + QChar(0x201D) + after)) << true;
    }

    // QString::fromUtf8 puts this same character in place of bytes it cannot decode. Written out
    // properly it must pass, while the broken sequences below must be refused and not replaced.
    QTest::newRow("replacement character") << verseWithBytes("\xEF\xBF\xBD") << true;
    QTest::newRow("no-break space") << verseWithBytes("\xC2\xA0") << true;
    QTest::newRow("C1 control") << verseWithBytes("\xC2\x85") << false;
    QTest::newRow("non-character") << verseWithBytes("\xEF\xBF\xBE") << false;
    // C0 AF and, in the next row, E0 80 AF spell the slash, 2F, in more bytes than it needs, which
    // UTF-8 forbids.
    QTest::newRow("overlong slash") << verseWithBytes("\xC0\xAF") << false;
    QTest::newRow("overlong in three bytes") << verseWithBytes("\xE0\x80\xAF") << false;
    QTest::newRow("stray continuation byte") << verseWithBytes("a\x80") << false;
    // The value's closing quotation mark follows where the third byte of the sequence should be; a
    // reader that skipped three bytes unchecked would run past the end of the value.
    QTest::newRow("sequence cut short") << verseWithBytes("\xE2\x80") << false;
    QTest::newRow("Latin-1 byte") << verseWithBytes("caf\xE9") << false;
    QTest::newRow("four-byte character") << verseWithBytes("\xF0\x9F\x98\x80") << false;
}

// Loading takes the fast reader's tags when it accepts the bytes, and the
// general reader's on the decoded text otherwise.
void ScriptureParserTest::sameTagsAsXmlReader()
{
    QFETCH(QByteArray, xml);
    QFETCH(bool, fast);

    // The general reader gets decoded text, the fast one the raw bytes, just as in loading.
    const ScriptureTags general = readTagsWithXmlReader(QString::fromUtf8(xml));
    QVector<PlainTag> quick;
    PlainValue title;
    QCOMPARE(readTagsInPlainLayout(xml, quick, &title), fast);
    // After a refusal neither the tags nor the title are looked at, and the general reader's
    // result is not judged either, since it may be good (a tab) or an error (a bare ampersand).
    if (fast) {
        QVERIFY(!general.error);
        QCOMPARE(lines(xml, quick), lines(general.tags));
        QCOMPARE(plainValueText(xml, title), general.title);
    }
}

// Acceptance is tested in its own right: a refusal would still load correctly through the general
// reader, so no wrong text would reveal it.
void ScriptureParserTest::shippedTextTakesTheFastPath()
{
    const QByteArray xml = readScriptureBytes(shipped::file());
    QVector<PlainTag> quick;
    PlainValue title;
    QVERIFY(readTagsInPlainLayout(xml, quick, &title));
    QCOMPARE(plainValueText(xml, title), shipped::title());
    const ScriptureTags general = readTagsWithXmlReader(QString::fromUtf8(xml));
    QVERIFY(!general.error);
    QCOMPARE(general.title, shipped::title());
    // The counts come first, so a lost or extra tag fails with two plain numbers before the long
    // lists are compared.
    QCOMPARE(quick.size(), general.tags.size());
    QCOMPARE(lines(xml, quick), lines(general.tags));
}

QTEST_MAIN(ScriptureParserTest)
#include "tst_scriptureparser.moc"
