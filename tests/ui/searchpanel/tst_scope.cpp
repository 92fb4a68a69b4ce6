// The search's scope and its count: the hits of QRegExp over the part of the
// text chosen, the marks where the search looks, and the count of the final
// hits in the interface's language (VERIDANE_TEST_LANGUAGE, English unless set).
#include "app/startup.h"
#include "app/translation.h"
#include "data/bibleelement.h"
#include "search/versesearch.h"
#include "ui/window/mainwindow.h"
#include "readertesting.h"
#include "search/referencehits.h"
#include "shippedtext.h"
#include "shippedwindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

const int psalms = 18;     // the book shown for "Only …"
const int newTestament = 39; // its first book

enum Scope { Whole, Old, New, Book };

bool inScope(int book, int scope)
{
    return scope == Whole || (scope == Old && book < newTestament)
           || (scope == New && book >= newTestament) || (scope == Book && book == psalms);
}

QString language()
{
    const QString set = qEnvironmentVariable("VERIDANE_TEST_LANGUAGE");
    return set.isEmpty() ? QStringLiteral("en") : set;
}

// As a reader of the language expects it: "1,234 verses in 12 books".
QString expectedCount(int verses, int books)
{
    const bool spanish = language() == QLatin1String("es");
    if (verses == 0)
        return spanish ? QStringLiteral("Ningún versículo") : QStringLiteral("No verse");
    const QLocale locale(language());
    const auto counted = [&locale](int n, const char *one, const char *many) {
        return locale.toString(n) + QLatin1Char(' ') + QString::fromUtf8(n == 1 ? one : many);
    };
    return spanish ? counted(verses, "versículo", "versículos") + QStringLiteral(" en ")
                         + counted(books, "libro", "libros")
                   : counted(verses, "verse", "verses") + QStringLiteral(" in ")
                         + counted(books, "book", "books");
}

} // namespace

class ScopeTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void scopeHits_data();
    void scopeHits();
    void emptyField();
    void marksFollowScope();
    void countLine_data();
    void countLine();

private:
    template<typename T>
    T *child(const char *name) const
    {
        return m_Window->findChild<T *>(QLatin1String(name));
    }

    std::unique_ptr<MainWindow> m_Window;
};

void ScopeTest::initTestCase()
{
    initResources();
    installInterfaceTranslation(*qApp, language());
}

void ScopeTest::init()
{
    m_Window = shippedWindow();
    child<QListWidget>("book_box")->setCurrentRow(psalms);
}

void ScopeTest::cleanup()
{
    m_Window.reset();
}

void ScopeTest::scopeHits_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("scope");

    const QString word = QString::fromUtf8(shipped::facts.words.word);
    const QString either = QString::fromUtf8(shipped::facts.words.alternation);
    const QString slow = QStringLiteral("(\\w)\\1y"); // only QRegExp answers it
    const char *names[] = {"whole", "old", "new", "the book"};
    for (int scope : {Whole, Old, New, Book}) {
        QTest::addRow("a word, %s", names[scope]) << word << scope;
        QTest::addRow("an alternation, %s", names[scope]) << either << scope;
        QTest::addRow("QRegExp's, %s", names[scope]) << slow << scope;
    }
    QTest::addRow("no verse") << QStringLiteral("qqzzqq") << int(Whole);
    QTest::addRow("one verse") << QRegExp::escape(shipped::genesis(1, 3)) << int(Old);
}

// The hit tree lists QRegExp's hits in the books of the scope, chosen after
// the search, and the label counts them and their books.
void ScopeTest::scopeHits()
{
    QFETCH(QString, pattern);
    QFETCH(int, scope);
    child<QLineEdit>("search_edit")->setText(pattern);
    auto *box = child<QComboBox>("scope_box");
    QCOMPARE(box->count(), 4);
    box->setCurrentIndex(scope);

    const QList<BibleElement *> &books = m_Window->books();
    QVector<bool> hits = definedHits(books, pattern);
    int at = 0;
    int hitBooks = 0;
    for (int b = 0; b < books.size(); ++b) {
        const int start = at;
        at += versesIn(books.at(b));
        if (!inScope(b, scope))
            std::fill(hits.begin() + start, hits.begin() + at, false);
        hitBooks += std::count(hits.cbegin() + start, hits.cbegin() + at, true) > 0 ? 1 : 0;
    }
    const QStringList expected = hitNames(books, hits);
    // The label is set by the final hits only, whereas the tree is empty
    // while a slow search runs as when it finds nothing.
    QTRY_COMPARE_WITH_TIMEOUT(child<QLabel>("count_label")->text(), expectedCount(expected.size(), hitBooks), 60000);
    QCOMPARE(verseNames(child<QTreeWidget>("found_tree")), expected);
}

// No count for an empty field; the last entry names the book shown.
void ScopeTest::emptyField()
{
    auto *field = child<QLineEdit>("search_edit");
    field->setText(QString::fromUtf8(shipped::facts.words.word));
    QVERIFY(!child<QLabel>("count_label")->text().isEmpty());
    field->clear();
    QCOMPARE(child<QLabel>("count_label")->text(), QString());
    const QString only = language() == QLatin1String("es") ? QStringLiteral("Solo %1") : QStringLiteral("Only %1");
    QCOMPARE(child<QComboBox>("scope_box")->itemText(Book), only.arg(shipped::book(psalms)));
}

// A verse outside the scope shows no marks; inside it, it does.
void ScopeTest::marksFollowScope()
{
    const QString word = QString::fromUtf8(shipped::facts.words.word);
    child<QLineEdit>("search_edit")->setText(word);
    const QStringList hits = referenceNames(m_Window->books(), word);
    QVERIFY(!hits.isEmpty());
    auto *contents = child<QTreeWidget>("contents_list");
    child<QListWidget>("book_box")->setCurrentItem(
        child<QListWidget>("book_box")->findItems(bookOf(hits.first()), Qt::MatchExactly).value(0));
    contents->setCurrentItem(contents->findItems(hits.first(), Qt::MatchExactly | Qt::MatchRecursive).value(0));
    auto *text = child<QLabel>("text_label");
    QVERIFY(text->text().contains(QLatin1String("<span")));
    child<QComboBox>("scope_box")->setCurrentIndex(New); // the first hit is in Genesis
    QVERIFY(!text->text().contains(QLatin1String("<span")));
    child<QComboBox>("scope_box")->setCurrentIndex(Whole);
    QVERIFY(text->text().contains(QLatin1String("<span")));
}

void ScopeTest::countLine_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("spanish");
    const QString valid = QStringLiteral("\u0001"); // a valid expression no verse holds
    QTest::newRow("valid, no verse") << valid << "No verse" << QString::fromUtf8("Ningún versículo");
    QTest::newRow("a group left open") << "(lo" << "Not a valid expression: missing )"
                                       << QString::fromUtf8("No es una expresión válida: falta )");
    QTest::newRow("a class left open") << "[(lo" << "Not a valid expression: missing ]"
                                       << QString::fromUtf8("No es una expresión válida: falta ]");
    QTest::newRow("a group never opened") << "lo)" << "Not a valid expression: missing ("
                                          << QString::fromUtf8("No es una expresión válida: falta (");
    QTest::newRow("nothing to repeat") << "*lo" << "Not a valid expression: wrong repetition"
                                       << QString::fromUtf8("No es una expresión válida: repetición errónea");
    QTest::newRow("a count from more to less") << "lo{3,1}" << "Not a valid expression: wrong count"
                                               << QString::fromUtf8("No es una expresión válida: cuenta errónea");
    QTest::newRow("a backslash at the end") << "lo\\" << "Not a valid expression: \\ at the end"
                                            << QString::fromUtf8("No es una expresión válida: \\ al final");
    QTest::newRow("too large to compile") << "(o?){2000}" << "Not a valid expression: too large"
                                          << QString::fromUtf8("No es una expresión válida: demasiado grande");
}

// The count line says why a pattern finds nothing, in the interface's language.
void ScopeTest::countLine()
{
    QFETCH(QString, pattern);
    QFETCH(QString, english);
    QFETCH(QString, spanish);
    child<QLineEdit>("search_edit")->setText(pattern);
    QTRY_COMPARE(child<QLabel>("count_label")->text(), language() == QLatin1String("es") ? spanish : english);
    QCOMPARE(child<QTreeWidget>("found_tree")->topLevelItemCount(), 0);
}

QTEST_MAIN(ScopeTest)
#include "tst_scope.moc"
