/*
 * Tests the two functions that turn verses into quoted text, verseQuotation and rowQuotation, and
 * copyQuotation, which puts such text on the clipboard. The verses are made once in initTestCase,
 * and rows builds a fresh book tree from them for each data row, then quotes the item its key
 * names. Expected texts are written out in full, so line breaks, headings and verse numbers are
 * all compared exactly. The clipboard test stands apart: it needs no tree and checks the plain and
 * the HTML form of one copied text.
 */
#include "data/bibleelement.h"
#include "ui/pages/quotation.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextDocument>
#include <QTreeWidgetItem>
#include <QtTest>

namespace {

const QString title = QStringLiteral("King James Version");

// Rows as both trees hold them: chapter rows named after their chapter,
// verse rows carrying their verse.
QTreeWidgetItem *chapterRow(QTreeWidgetItem *parent, const QString &name,
                            const QList<BibleElement *> &verses)
{
    auto *row = new QTreeWidgetItem(QStringList(name));
    if (parent != nullptr)
        parent->addChild(row);
    // The row stores only the pointer, in column 0 under Qt::UserRole. Deleting a row leaves its
    // verse alive, so the same verses can serve the tree of the next data row.
    for (BibleElement *verse : verses) {
        auto *verseRow = new QTreeWidgetItem(row, QStringList(verse->getName()));
        verseRow->setData(0, Qt::UserRole, QVariant::fromValue(verse));
    }
    return row;
}

} // namespace

class QuotationTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void oneVerse();
    void rows_data();
    void rows();
    void clipboard();

private:
    BibleElement *verse(const QString &name, const QString &text);

    QObject m_Owner;
    QList<BibleElement *> m_Genesis1;
    QList<BibleElement *> m_Genesis2;
};

BibleElement *QuotationTest::verse(const QString &name, const QString &text)
{
    auto *element = new BibleElement(&m_Owner);
    element->setName(name);
    element->addText(text);
    return element;
}

void QuotationTest::initTestCase()
{
    // The verse numbers have gaps on purpose: 1 then 3 here, 1 then 10 below. Code that counted
    // rows instead of reading the names would print 2 both times and fail.
    m_Genesis1 << verse(QStringLiteral("Genesis 1:1"), QStringLiteral("In the beginning."))
               << verse(QStringLiteral("Genesis 1:3"), QStringLiteral("And there was light."));
    m_Genesis2 << verse(QStringLiteral("Genesis 2:1"), QStringLiteral("Thus the heavens were finished."))
               << verse(QStringLiteral("Genesis 2:10"), QStringLiteral("And a river went out of Eden."));
}

void QuotationTest::oneVerse()
{
    const BibleElement *element =
        verse(QStringLiteral("Genesis 1:1"), QStringLiteral("In the beginning God created the heaven and the earth."));
    QCOMPARE(verseQuotation(*element, title),
             QStringLiteral("In the beginning God created the heaven and the earth.\n"
                            "Genesis 1:1 (King James Version)"));
}

void QuotationTest::rows_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("quotation");

    QTest::newRow("verse row") << "Genesis 2/Genesis 2:10"
                               << "And a river went out of Eden.\nGenesis 2:10 (King James Version)";
    QTest::newRow("chapter row: its verses, numbered as they are")
        << "Genesis 2"
        << "Genesis 2 (King James Version)\n1 Thus the heavens were finished.\n10 And a river went out of Eden.";
    // Chapters are parted by one blank line. The book built in rows also holds Genesis 3, which
    // has no verses, so this text shows too that an empty chapter adds neither a heading nor a
    // trailing blank line.
    QTest::newRow("book row: each chapter under its name")
        << "Genesis"
        << "Genesis 1 (King James Version)\n1 In the beginning.\n3 And there was light.\n\n"
           "Genesis 2 (King James Version)\n1 Thus the heavens were finished.\n10 And a river went out of Eden.";
    QTest::newRow("chapter row without verses") << "Genesis/Genesis 3" << "";
}

// A book row above chapter rows as the hit tree has them; a chapter row
// with verse rows as both trees have them.
void QuotationTest::rows()
{
    QFETCH(QString, row);
    QFETCH(QString, quotation);
    // The book lives on the stack and deletes its chapter and verse rows when the function ends,
    // so the pointers in the hash below are good only until then.
    QTreeWidgetItem book(QStringList(QStringLiteral("Genesis")));
    chapterRow(&book, QStringLiteral("Genesis 1"), m_Genesis1);
    QTreeWidgetItem *second = chapterRow(&book, QStringLiteral("Genesis 2"), m_Genesis2);
    QTreeWidgetItem *empty = chapterRow(&book, QStringLiteral("Genesis 3"), {});

    // A new data row needs its key here as well: value() returns a null pointer for an unknown
    // key, and the comparison dereferences it.
    const QHash<QString, QTreeWidgetItem *> rows{{QStringLiteral("Genesis"), &book},
                                                 {QStringLiteral("Genesis 2"), second},
                                                 {QStringLiteral("Genesis 2/Genesis 2:10"), second->child(1)},
                                                 {QStringLiteral("Genesis/Genesis 3"), empty}};
    QCOMPARE(rowQuotation(*rows.value(row), title), quotation);
}

// Plain text for any program, and the same lines as HTML, escaped.
void QuotationTest::clipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    const QString text = QStringLiteral("Genesis 1 (Text)\n1 a <b> & c\n\nGenesis 2 (Text)\n1 d");
    copyQuotation(text);
    const QMimeData *data = clipboard->mimeData();
    QVERIFY(data != nullptr);
    QCOMPARE(data->text(), text);
    QVERIFY(data->hasHtml());
    // Reading the HTML back through a document must give the text again, with line breaks, the
    // blank line and the characters < > & intact.
    QTextDocument document;
    document.setHtml(data->html());
    QCOMPARE(document.toPlainText(), text);
    QVERIFY(!data->html().contains(QLatin1String("<b>")));

    copyQuotation(QString());
    QCOMPARE(clipboard->text(), text); // nothing to copy leaves the clipboard alone
}

QTEST_MAIN(QuotationTest)
#include "tst_quotation.moc"
