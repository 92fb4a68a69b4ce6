// Prints the median (and worst) of each figure in milliseconds or megabytes.
// Run through "./dev bench". Some figures carry a budget, printed beside
// them and named again at the end when over it. A figure over its budget
// does not fail the run, as figures depend on the machine; an act that does
// not do what it is timed for does. "--text ID" benches another text;
// "--typing" only the keystrokes in the search field ("--exact" with exact
// letters); "--aloud" only reading aloud.

#include "app/startup.h"
#include "data/bibleelement.h"
#include "data/library.h"
#include "data/readingposition.h"
#include "data/referenceparser.h"
#include "data/scripture.h"
#include "search/versesearch.h"
#include "eventgaps.h"
#include "audiosink.h"
#include "ui/reading/aloudcontrol.h"
#include "ui/reading/aloudreader.h"
#include "ui/window/mainwindow.h"
#include "ui/pages/pageviews.h"
#include "ui/pages/versepage.h"
#include "ui/reading/readingplace.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRegExp>
#include <QTextStream>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

QTextStream out(stdout);

// The text benchmarked, by its place among those compiled in (--text ID).
int benchedText = 0;

// Common words of the text's language: typed key by key, searched first after
// start and left marked on the page.
struct Words
{
    QString first;
    QStringList typed;
    QString marked;
    QStringList slow; // expressions that only QRegExp answers
};

const Words &textWords()
{
    static const Words words = compiledInTexts().at(benchedText).language == QLatin1String("es")
        ? Words{QStringLiteral("amor"),
                {QStringLiteral("amor"), QStringLiteral("JEHOV\u00c1"), QStringLiteral("que"),
                 QStringLiteral("^Y"), QStringLiteral(".")},
                QStringLiteral("que"),
                {QStringLiteral("(\\w)\\1"), QStringLiteral("que(?= el)"), QStringLiteral("(\\w\\w)\\1"),
                 QStringLiteral("(\\w+) \\1"), QStringLiteral("se(?!\u00f1or)\\w+")}}
        : Words{QStringLiteral("love"),
                {QStringLiteral("love"), QStringLiteral("LORD"), QStringLiteral("the"),
                 QStringLiteral("^And"), QStringLiteral(".")},
                QStringLiteral("the"),
                {QStringLiteral("(\\w)\\1"), QStringLiteral("the(?= lord)"), QStringLiteral("(\\w\\w)\\1"),
                 QStringLiteral("(\\w+) \\1"), QStringLiteral("lo(?!rd)\\w+")}};
    return words;
}

QString count(int number)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(number);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void writeFigure(const QString &figure, const std::vector<double> &values, const QString &unit,
                 int decimals)
{
    out << qSetFieldWidth(44) << Qt::left << figure << qSetFieldWidth(0) << "median "
        << QString::number(median(values), 'f', decimals) << ' ' << unit << ", worst "
        << QString::number(*std::max_element(values.begin(), values.end()), 'f', decimals) << ' '
        << unit << " (" << values.size() << " runs)";
}

void report(const QString &figure, const std::vector<double> &values, const QString &unit)
{
    writeFigure(figure, values, unit, 2);
    out << '\n';
    out.flush();
}

// What a figure's median and its worst run may reach, in its unit.
struct Budget
{
    double median;
    double worst;
};

// The figures over their budget, named again at the end of the run.
QStringList overBudget;

void report(const QString &figure, const std::vector<double> &values, const QString &unit,
            const Budget &budget, int decimals = 2)
{
    writeFigure(figure, values, unit, decimals);
    out << "; budget " << budget.median << ' ' << unit << ", worst " << budget.worst << ' ' << unit;
    if (values.empty() || median(values) > budget.median
        || *std::max_element(values.begin(), values.end()) > budget.worst) {
        out << "  OVER BUDGET";
        overBudget << figure;
    }
    out << '\n';
    out.flush();
}

double millisecondsOf(const std::function<void()> &work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Settles posted events (layout, paint) so they count where they are caused.
void settle()
{
    QCoreApplication::processEvents();
}

// Counts every event delivered while it lives.
class Deliveries : public QObject
{
public:
    Deliveries() { QCoreApplication::instance()->installEventFilter(this); }
    int count() const { return m_Count; }

protected:
    bool eventFilter(QObject *, QEvent *) override
    {
        ++m_Count;
        return false;
    }

private:
    int m_Count = 0;
};

// Delivers what an act posted and what that posts in turn, which one turn
// of the loop leaves for the next (a layout posts its repaint), until none
// is left: the act's cost to its last paint. No timer runs, so the idle
// work that the window does in slices between a reader's events stays out.
void settleFully()
{
    const Deliveries delivered;
    int before = 0;
    do {
        before = delivered.count();
        QCoreApplication::sendPostedEvents();
    } while (delivered.count() != before);
}

// Lets the work after the first frame finish: it runs a slice per turn of the
// loop, a book or a few milliseconds each, well under 200 turns in all; idle
// turns cost next to nothing.
void settleIdleWork()
{
    for (int turn = 0; turn < 200; ++turn)
        QCoreApplication::processEvents();
}

// Runs the event loop for a while, as a reader who waits would.
void wait(int p_Milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < p_Milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A figure of /proc/self/status ("VmRSS", "RssAnon") in megabytes.
double statusMegabytes(const QByteArray &p_Key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(p_Key + ':'))
            return line.mid(p_Key.size() + 1).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

// A fresh process per reading, so earlier figures don't inflate it. After
// the start and a search on the text shown, or with every text read and
// searched: resident and private memory.
int printResident(bool p_AllTexts)
{
    Library library;
    MainWindow window(library, benchedText);
    window.show();
    settleIdleWork();
    auto *search = window.findChild<QLineEdit *>(QStringLiteral("search_edit"));
    search->setText(textWords().first);
    settle();
    for (int text = 0; p_AllTexts && text < library.count(); ++text) {
        window.showText(text);
        settle();
    }
    wait(p_AllTexts ? 3000 : 0);
    out << statusMegabytes("VmRSS") << ' ' << statusMegabytes("RssAnon") << '\n';
    return 0;
}

// The text read on its thread, waited for, and its books made.
void benchLoading()
{
    std::vector<double> times;
    for (int run = 0; run < 15; ++run) {
        Library library;
        times.push_back(millisecondsOf([&] { library.text(benchedText); }));
    }
    report(QStringLiteral("load the text"), times, QStringLiteral("ms"));
}

// Showing the window paints the first frame and then, in idle time, makes the
// other books, the search index and the hit items; the first search comes
// after that, as a reader's would.
void benchFirstSearch()
{
    std::vector<double> shown, first;
    for (int run = 0; run < 7; ++run) {
        Library library;
        MainWindow window(library, benchedText);
        shown.push_back(millisecondsOf([&] { window.show(); settleIdleWork(); }));
        auto *search = window.findChild<QLineEdit *>(QStringLiteral("search_edit"));
        first.push_back(millisecondsOf([&] { search->setText(textWords().first); settle(); }));
    }
    report(QStringLiteral("show the window, then idle (search index)"), shown, QStringLiteral("ms"));
    report(QStringLiteral("first search after start (\"%1\")").arg(textWords().first), first,
           QStringLiteral("ms"));
}

void benchResident(const QString &self)
{
    for (const char *option : {"--resident", "--resident-all"}) {
        std::vector<double> resident, anonymous;
        for (int run = 0; run < 5; ++run) {
            QProcess process;
            process.start(self, {QLatin1String(option), QStringLiteral("--text"),
                                 compiledInTexts().at(benchedText).id});
            process.waitForFinished(60000);
            const QList<QByteArray> sizes = process.readAllStandardOutput().trimmed().split(' ');
            resident.push_back(sizes.value(0).toDouble());
            anonymous.push_back(sizes.value(1).toDouble());
        }
        const QString when = QLatin1String(option) == QLatin1String("--resident")
                                 ? QStringLiteral("after start and a search")
                                 : QStringLiteral("with every text read and searched");
        report(QStringLiteral("resident memory ") + when, resident, QStringLiteral("MB"));
        report(QStringLiteral("private memory (RssAnon) ") + when, anonymous, QStringLiteral("MB"));
    }
    out << qSetFieldWidth(44) << Qt::left << "executable size" << qSetFieldWidth(0)
        << QString::number(QFileInfo(QStringLiteral(VERIDANE_APP_PATH)).size() / 1048576.0, 'f', 2)
        << " MB\n";
}

// The text chooser moved to the next text, at a verse, 2 s after start when
// the other texts have been read; with a word in the field the hits are
// found again. Then a text chosen at once after the first frame, unread.
void benchSwitching()
{
    Library library;
    MainWindow window(library, benchedText);
    window.show();
    wait(2000);
    auto *texts = window.findChild<QComboBox *>(QStringLiteral("text_box"));
    auto *books = window.findChild<QListWidget *>(QStringLiteral("book_box"));
    auto *contents = window.findChild<QTreeWidget *>(QStringLiteral("contents_list"));
    auto *search = window.findChild<QLineEdit *>(QStringLiteral("search_edit"));
    const auto switching = [&](const QString &p_Figure, int p_Book, int p_Chapter, int p_Verse) {
        books->setCurrentRow(p_Book);
        contents->setCurrentItem(contents->topLevelItem(p_Chapter)->child(p_Verse));
        settle();
        std::vector<double> times;
        for (int run = 0; run < 21; ++run) {
            const int next = (texts->currentIndex() + 1) % texts->count();
            times.push_back(millisecondsOf([&] { texts->setCurrentIndex(next); settle(); }));
        }
        report(p_Figure, times, QStringLiteral("ms"));
    };
    switching(QStringLiteral("switch text at Genesis 1:1"), 0, 0, 0);
    switching(QStringLiteral("switch text at Psalm 119:176"), 18, 118, 175);
    search->setText(textWords().first);
    switching(QStringLiteral("switch text, \"%1\" in the field").arg(textWords().first), 0, 0, 0);
    std::vector<double> hitsShown;
    for (int run = 0; run < 21; ++run) {
        const int next = (texts->currentIndex() + 1) % texts->count();
        hitsShown.push_back(millisecondsOf([&] {
            texts->setCurrentIndex(next);
            while (versesListed(search->window()->findChild<QTreeWidget *>(QStringLiteral("found_tree"))) == 0)
                QCoreApplication::processEvents();
        }));
        wait(100);
    }
    report(QStringLiteral("  its hits shown after"), hitsShown, QStringLiteral("ms"));

    for (const QString &word : {QString(), textWords().first}) {
        std::vector<double> unread;
        std::vector<double> hitsShown;
        for (int run = 0; run < 7 && library.count() > 1; ++run) {
            Library fresh;
            MainWindow first(fresh, benchedText);
            first.findChild<QLineEdit *>(QStringLiteral("search_edit"))->setText(word);
            first.show();
            wait(20); // the first frame, and the first text read ahead
            const int last = (benchedText + fresh.count() - 1) % fresh.count();
            if (fresh.isTaken(last))
                continue;
            const auto *found = first.findChild<QTreeWidget *>(QStringLiteral("found_tree"));
            QElapsedTimer chosen;
            chosen.start();
            first.showText(last);
            settle();
            unread.push_back(chosen.nsecsElapsed() / 1e6);
            while (!word.isEmpty() && versesListed(found) == 0 && chosen.elapsed() < 5000)
                QCoreApplication::processEvents();
            hitsShown.push_back(chosen.nsecsElapsed() / 1e6);
        }
        if (unread.empty())
            continue;
        const QString figure = QStringLiteral("choose a text not yet read")
                               + (word.isEmpty() ? QString() : QStringLiteral(", \"%1\" in the field").arg(word));
        report(figure, unread, QStringLiteral("ms"));
        if (!word.isEmpty())
            report(QStringLiteral("  its hits shown after"), hitsShown, QStringLiteral("ms"));
    }
}

// Psalms is the 19th book of every text, Genesis the first. The books are
// asked for their names only after the runs, which they would otherwise fill.
void benchReading(MainWindow &window)
{
    auto *books = window.findChild<QListWidget *>(QStringLiteral("book_box"));
    auto *contents = window.findChild<QTreeWidget *>(QStringLiteral("contents_list"));
    auto *next = window.findChild<QPushButton *>(QStringLiteral("next_button"));
    const int psalm = 18;

    std::vector<double> toPsalm, back, crossing;
    for (int run = 0; run < 21; ++run) {
        toPsalm.push_back(millisecondsOf([&] { books->setCurrentRow(psalm); settle(); }));
        back.push_back(millisecondsOf([&] { books->setCurrentRow(0); settle(); }));
        QTreeWidgetItem *lastChapter = contents->topLevelItem(contents->topLevelItemCount() - 1);
        contents->setCurrentItem(lastChapter->child(lastChapter->childCount() - 1));
        settle();
        crossing.push_back(millisecondsOf([&] { next->click(); settle(); }));
        books->setCurrentRow(0);
        settle();
    }
    const BibleElement *psalms = window.books().at(psalm);
    report(QStringLiteral("switch to %1 (%2 verses)").arg(psalms->getName(), count(versesIn(psalms))),
           toPsalm, QStringLiteral("ms"));
    report(QStringLiteral("switch back to %1").arg(window.books().first()->getName()), back,
           QStringLiteral("ms"));
    report(QStringLiteral("step across a book boundary"), crossing, QStringLiteral("ms"));
}

// The keystrokes of one group of search texts, split by the size of the hit list.
struct Keystrokes
{
    std::vector<double> small;
    std::vector<double> large;
    std::vector<double> all;
};

// Types the text key by key into an emptied field, several times, and
// reports each keystroke's full cost: the search, the new hit tree and its
// repaint.
void typeKeyByKey(QLineEdit *search, const QTreeWidget *found, const QString &text, int runs,
                  Keystrokes &group)
{
    std::vector<std::vector<double>> keystrokes(size_t(text.size()));
    std::vector<int> hits(size_t(text.size()));
    for (int run = 0; run < runs; ++run) {
        search->setText(QStringLiteral("zzzz"));
        settle();
        search->clear();
        settle();
        for (int k = 0; k < text.size(); ++k) {
            keystrokes[size_t(k)].push_back(
                millisecondsOf([&] { search->insert(QString(text.at(k))); settle(); }));
            hits[size_t(k)] = versesListed(found);
        }
    }
    for (size_t k = 0; k < keystrokes.size(); ++k) {
        report(QStringLiteral("type \"%1\" (%2 verses)").arg(text.left(int(k) + 1)).arg(hits[k]),
               keystrokes[k], QStringLiteral("ms"));
        std::vector<double> &size = hits[k] <= 1000 ? group.small : group.large;
        size.insert(size.end(), keystrokes[k].begin(), keystrokes[k].end());
        group.all.insert(group.all.end(), keystrokes[k].begin(), keystrokes[k].end());
    }
}

// Half a frame for every keystroke, so that a machine twice as slow still
// answers each within a frame; the window folds letters unless told not to.
void benchTyping(MainWindow &window)
{
    const Budget halfFrame{8, 8};
    auto *search = window.findChild<QLineEdit *>(QStringLiteral("search_edit"));
    auto *found = window.findChild<QTreeWidget *>(QStringLiteral("found_tree"));
    auto *exact = window.findChild<QAbstractButton *>(QStringLiteral("exact_box"));
    out << (exact->isChecked() ? "exact letters\n" : "letters folded\n");
    Keystrokes typed;
    for (const QString &word : textWords().typed)
        typeKeyByKey(search, found, word, 9, typed);
    report(QStringLiteral("keystrokes with at most 1,000 verses"), typed.small, QStringLiteral("ms"), halfFrame);
    report(QStringLiteral("keystrokes with more verses"), typed.large, QStringLiteral("ms"), halfFrame);

    const QStringList expressions = {
        QStringLiteral("lo.e"), QStringLiteral("\\bgod\\b"), QStringLiteral("(love|hate)"),
        QStringLiteral("[0-9]"), QStringLiteral("^and.*lord$"), QStringLiteral("l[aeiou]ve"),
        QStringLiteral("\\w+ of \\w+"), QStringLiteral("c\\w+sar"), QStringLiteral("(?:bless|curs)ed\\b"),
        QStringLiteral("th[^e ]{2,}"), QStringLiteral("\\bsa[iy]d,?$"), QStringLiteral("(\\w)\\1")};
    Keystrokes expressionKeys;
    for (const QString &expression : expressions)
        typeKeyByKey(search, found, expression, 5, expressionKeys);
    report(QStringLiteral("expression keystrokes"), expressionKeys.all, QStringLiteral("ms"), halfFrame);

    const QStringList pathological = {QStringLiteral("(.*)*z"), QStringLiteral("(.*a){12}"),
                                      QStringLiteral("(\\w+\\s?)*$")};
    Keystrokes pathologicalKeys;
    for (const QString &expression : pathological) {
        Keystrokes keys;
        typeKeyByKey(search, found, expression, 5, keys);
        if (expression == pathological.first())
            report(QStringLiteral("\"%1\" keystrokes").arg(expression), keys.all, QStringLiteral("ms"), halfFrame);
        pathologicalKeys.all.insert(pathologicalKeys.all.end(), keys.all.begin(), keys.all.end());
    }
    report(QStringLiteral("pathological expression keystrokes"), pathologicalKeys.all,
           QStringLiteral("ms"));

    std::vector<double> emptied;
    for (int run = 0; run < 9; ++run) {
        search->setText(textWords().first);
        settle();
        emptied.push_back(millisecondsOf([&] { search->clear(); settle(); }));
    }
    report(QStringLiteral("empty the field (%1 verses)").arg(versesListed(found)), emptied,
           QStringLiteral("ms"), halfFrame);
}

// The book and verse with the longest text, the first of equals.
std::pair<int, const BibleElement *> longestVerse(const QList<BibleElement *> &books)
{
    std::pair<int, const BibleElement *> longest(0, nullptr);
    int length = -1;
    for (int b = 0; b < books.size(); ++b) {
        for (const BibleElement *chapter : books.at(b)->m_Children) {
            for (const BibleElement *verse : chapter->m_Children) {
                if (verse->getText(0).size() > length) {
                    length = verse->getText(0).size();
                    longest = {b, verse};
                }
            }
        }
    }
    return longest;
}

QTreeWidgetItem *itemOf(const QTreeWidget *contents, const BibleElement *verse)
{
    for (int c = 0; c < contents->topLevelItemCount(); ++c) {
        QTreeWidgetItem *chapter = contents->topLevelItem(c);
        for (int v = 0; v < chapter->childCount(); ++v) {
            if (chapter->child(v)->data(0, Qt::UserRole).value<BibleElement *>() == verse)
                return chapter->child(v);
        }
    }
    return nullptr;
}

// The longest verse (Esther 8:9 in the King James Version) marked for several
// searches, on its own and as the page shows it; then the page stepped with
// marks on and zoomed.
void benchPage(MainWindow &window)
{
    auto *books = window.findChild<QListWidget *>(QStringLiteral("book_box"));
    auto *contents = window.findChild<QTreeWidget *>(QStringLiteral("contents_list"));
    auto *search = window.findChild<QLineEdit *>(QStringLiteral("search_edit"));
    auto *next = window.findChild<QPushButton *>(QStringLiteral("next_button"));
    const auto longestAt = longestVerse(window.books());
    books->setCurrentRow(longestAt.first);
    settle();
    QTreeWidgetItem *verse = itemOf(contents, longestAt.second);
    const QString name = longestAt.second->getName();
    const QString longest = longestAt.second->getText(0);
    const QStringList patterns = {textWords().marked, QStringLiteral("\\w+"),
                                  QStringLiteral("(\\w)\\1"), QStringLiteral("(.*a){12}")};
    for (const QString &pattern : patterns) {
        const SearchPattern expression(pattern, {});
        std::vector<double> marking, shown;
        for (int run = 0; run < 51; ++run)
            marking.push_back(millisecondsOf([&] { markedVerse(longest, expression); }));
        for (int run = 0; run < 21; ++run) {
            contents->setCurrentItem(verse);
            search->clear();
            settle();
            shown.push_back(millisecondsOf([&] { search->setText(pattern); settle(); }));
        }
        report(QStringLiteral("mark %1, \"%2\"").arg(name, pattern), marking, QStringLiteral("ms"));
        report(QStringLiteral("search \"%1\" and show the marks").arg(pattern), shown, QStringLiteral("ms"));
    }

    auto *page = window.findChild<VersePage *>();
    std::vector<double> stepping, zooming;
    search->setText(textWords().marked);
    for (int run = 0; run < 21; ++run) {
        contents->setCurrentItem(verse);
        settle();
        stepping.push_back(millisecondsOf([&] { next->click(); settle(); }));
        contents->setCurrentItem(verse);
        settle();
        zooming.push_back(millisecondsOf([&] { page->zoomIn(); settle(); }));
        page->resetZoom();
        settle();
    }
    report(QStringLiteral("step with \"%1\" marked").arg(textWords().marked), stepping,
           QStringLiteral("ms"));
    report(QStringLiteral("zoom %1 one step").arg(name), zooming, QStringLiteral("ms"));
    search->clear();
    settle();
}

// The chapter view: Psalm 119 (176 verses) shown from Genesis 1, a step
// inside it, and a keystroke with it open, marks included; the comparison
// of one verse in every text.
void benchViews(MainWindow &window)
{
    auto *books = window.findChild<QListWidget *>(QStringLiteral("book_box"));
    auto *contents = window.findChild<QTreeWidget *>(QStringLiteral("contents_list"));
    auto *search = window.findChild<QLineEdit *>(QStringLiteral("search_edit"));
    auto *next = window.findChild<QPushButton *>(QStringLiteral("next_button"));
    auto *views = window.findChild<PageViews *>();
    views->setView(PageViews::View::Chapter);
    const auto toVerse = [&](int p_Book, int p_Chapter, int p_Verse) {
        books->setCurrentRow(p_Book);
        contents->setCurrentItem(contents->topLevelItem(p_Chapter)->child(p_Verse));
    };
    std::vector<double> shown, stepped, typed, compared;
    for (int run = 0; run < 21; ++run) {
        toVerse(0, 0, 0);
        settle();
        shown.push_back(millisecondsOf([&] { toVerse(18, 118, 0); settle(); }));
        stepped.push_back(millisecondsOf([&] { next->click(); settle(); }));
        search->clear();
        settle();
        typed.push_back(millisecondsOf([&] { search->insert(QStringLiteral("e")); settle(); }));
        search->clear();
        settle();
    }
    report(QStringLiteral("chapter view: show Psalm 119"), shown, QStringLiteral("ms"));
    report(QStringLiteral("chapter view: step inside it"), stepped, QStringLiteral("ms"));
    report(QStringLiteral("chapter view: type \"e\" with it open"), typed, QStringLiteral("ms"), {16, 16});
    views->setView(PageViews::View::Compare);
    for (int run = 0; run < 21; ++run)
        compared.push_back(millisecondsOf([&] { next->click(); settle(); }));
    report(QStringLiteral("compare view: step, every text"), compared, QStringLiteral("ms"));
    views->setView(PageViews::View::Verse);
    settle();
}

// The longest chapter of each text (Psalm 119 in every one) set as printed,
// shown as the reader's act: its first verse made the chapter tree's current
// row, from the chapter before it, to the end of the events that causes.
void benchLongestChapter(Library &p_Library)
{
    for (int text = 0; text < p_Library.count(); ++text) {
        MainWindow window(p_Library, text);
        window.show();
        settleIdleWork();
        auto *books = window.findChild<QListWidget *>(QStringLiteral("book_box"));
        auto *contents = window.findChild<QTreeWidget *>(QStringLiteral("contents_list"));
        auto *search = window.findChild<QLineEdit *>(QStringLiteral("search_edit"));
        window.findChild<PageViews *>()->setView(PageViews::View::Chapter);
        books->setCurrentRow(18);
        settleFully();
        QTreeWidgetItem *before = contents->topLevelItem(117)->child(0);
        QTreeWidgetItem *longest = contents->topLevelItem(118)->child(0);
        std::vector<double> shown, typed;
        for (int run = 0; run < 22; ++run) {
            contents->setCurrentItem(before);
            settleFully();
            const double act = millisecondsOf([&] { contents->setCurrentItem(longest); settleFully(); });
            search->clear();
            settleFully();
            const double key = millisecondsOf([&] { search->insert(QStringLiteral("e")); settleFully(); });
            search->clear();
            settleFully();
            // The first run reads the text's markup.
            if (run > 0) {
                shown.push_back(act);
                typed.push_back(key);
            }
        }
        const QString title = p_Library.info(text).title;
        report(QStringLiteral("show %1 as printed (%2)").arg(contents->topLevelItem(118)->text(0), title), shown,
               QStringLiteral("ms"), {16, 16});
        report(QStringLiteral("type \"e\" with it shown (%1)").arg(title), typed, QStringLiteral("ms"), {16, 16});
    }
}

// F3, as the window's key runs it.
void typeF3(MainWindow &window)
{
    for (QAction *action : window.actions()) {
        if (action->shortcuts().contains(QKeySequence(Qt::Key_F3)))
            action->trigger();
    }
}

// The scope changed with "lo.e" in the field; F3 through its hits; and what
// counting the final hits adds to a keystroke (the keystrokes include it).
void benchScope(MainWindow &window)
{
    auto *search = window.findChild<QLineEdit *>(QStringLiteral("search_edit"));
    auto *scope = window.findChild<QComboBox *>(QStringLiteral("scope_box"));
    search->setText(QStringLiteral("lo.e"));
    settle();
    std::vector<double> scoped, stepped, counted;
    for (int run = 0; run < 21; ++run) {
        const int next = (scope->currentIndex() + 1) % scope->count();
        scoped.push_back(millisecondsOf([&] { scope->setCurrentIndex(next); settle(); }));
    }
    scope->setCurrentIndex(0);
    settle();
    for (int run = 0; run < 41; ++run)
        stepped.push_back(millisecondsOf([&] { typeF3(window); settle(); }));
    const QVector<bool> every = VerseSearch(window.books()).matches(QStringLiteral("e"));
    for (int run = 0; run < 51; ++run)
        counted.push_back(millisecondsOf([&] { countHits(every, window.books()); }));
    report(QStringLiteral("change the scope, \"lo.e\" in the field"), scoped, QStringLiteral("ms"));
    report(QStringLiteral("F3 to the next hit of \"lo.e\""), stepped, QStringLiteral("ms"));
    report(QStringLiteral("count the hits of \"e\" and their books"), counted, QStringLiteral("ms"));
    search->clear();
    settle();
}

// The window's action that p_Key runs.
QAction *actionOf(MainWindow &window, const QKeySequence &p_Key)
{
    for (QAction *action : window.actions()) {
        if (action->shortcuts().contains(p_Key))
            return action;
    }
    return nullptr;
}

void pressEnter(QWidget *p_Widget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(p_Widget, &press);
    QCoreApplication::sendEvent(p_Widget, &release);
}

// The verse the chapter tree has current, where the page is.
ReadingPlace placeRead(MainWindow &window)
{
    const auto *contents = window.findChild<QTreeWidget *>(QStringLiteral("contents_list"));
    return window.shownScripture().placeOf(verseOfRow(contents->currentItem()));
}

// A reader's jump: Ctrl+L, the reference typed over the place shown, and
// Enter, from which it is timed. Negative when it lands elsewhere than the
// reference says, which would time no jump.
double goToTyped(MainWindow &window, const QString &p_Reference, const ReadingPlace &p_Expected)
{
    auto *place = window.findChild<QLineEdit *>(QStringLiteral("place_edit"));
    actionOf(window, QKeySequence(int(Qt::CTRL) | Qt::Key_L))->trigger();
    settleFully();
    place->setText(p_Reference);
    settleFully();
    const double time = millisecondsOf([&] { pressEnter(place); settleFully(); });
    return placeRead(window) == p_Expected ? time : -1;
}

// Where a reference leads in the text shown, as the parser reads it.
ReadingPlace placeOfReference(MainWindow &window, const QString &p_Reference)
{
    const VerseReference read = ReferenceParser(bookOutline(window.books())).parse(p_Reference).place;
    return {read.book, read.chapter, read.verse};
}

// Genesis 1:1 and Psalm 119:105 in turn, typed, then through the history
// with Alt+Left and Alt+Right, in the verse and the chapter view; every
// sample moves to the other book.
bool benchPlaces(MainWindow &window)
{
    const QStringList references = {QStringLiteral("Genesis 1:1"), QStringLiteral("Psalm 119:105")};
    const ReadingPlace places[] = {placeOfReference(window, references.at(0)),
                                   placeOfReference(window, references.at(1))};
    QAction *back = actionOf(window, QKeySequence(int(Qt::ALT) | Qt::Key_Left));
    QAction *forward = actionOf(window, QKeySequence(int(Qt::ALT) | Qt::Key_Right));
    const std::pair<QString, QKeySequence> views[] = {
        {QStringLiteral("verse view"), QKeySequence(int(Qt::CTRL) | Qt::Key_1)},
        {QStringLiteral("chapter view"), QKeySequence(int(Qt::CTRL) | Qt::Key_2)}};
    const Budget frame{16, 16};
    bool landed = true;
    for (const auto &view : views) {
        actionOf(window, view.second)->trigger();
        settleFully();
        landed = goToTyped(window, references.at(0), places[0]) >= 0 && landed;
        std::vector<double> typed, backs, forwards;
        for (int run = 0; run < 21; ++run) {
            const int to = (run + 1) % 2;
            const double time = goToTyped(window, references.at(to), places[to]);
            landed = time >= 0 && landed;
            typed.push_back(time);
        }
        // The last jump reached Psalm 119:105; the one before it left Genesis 1:1.
        for (int run = 0; run < 21; ++run) {
            backs.push_back(millisecondsOf([&] { back->trigger(); settleFully(); }));
            landed = placeRead(window) == places[0] && landed;
            forwards.push_back(millisecondsOf([&] { forward->trigger(); settleFully(); }));
            landed = placeRead(window) == places[1] && landed;
        }
        report(QStringLiteral("go to a typed place: ") + view.first, typed, QStringLiteral("ms"), frame);
        report(QStringLiteral("back (Alt+Left): ") + view.first, backs, QStringLiteral("ms"), frame);
        report(QStringLiteral("forward (Alt+Right): ") + view.first, forwards, QStringLiteral("ms"), frame);
    }
    actionOf(window, views[0].second)->trigger();
    settleFully();
    if (!landed)
        out << "a jump landed elsewhere than its reference\n";
    return landed;
}

// The parser alone, each reference read many times per run: full names,
// an abbreviation, Spanish with a comma, no blanks with a range, and a
// misspelt book that reads as none.
bool benchReferences(const QList<BibleElement *> &p_Books)
{
    const ReferenceParser parser(bookOutline(p_Books));
    const std::pair<QString, bool> references[] = {
        {QStringLiteral("Psalm 119:105"), true}, {QStringLiteral("1 Co 13:4"), true},
        {QStringLiteral("Juan 3,16"), true}, {QStringLiteral("jn3:16-18"), true},
        {QStringLiteral("Jhon 3:16"), false}};
    constexpr int calls = 1000;
    bool read = true;
    for (const auto &reference : references) {
        std::vector<double> times;
        for (int run = 0; run < 21; ++run) {
            int ok = 0;
            const double total = millisecondsOf([&] {
                for (int call = 0; call < calls; ++call)
                    ok += parser.parse(reference.first).ok ? 1 : 0;
            });
            read = ok == (reference.second ? calls : 0) && read;
            times.push_back(total / calls);
        }
        report(QStringLiteral("read the reference \"%1\"").arg(reference.first), times,
               QStringLiteral("ms"), Budget{1, 1}, 4);
    }
    if (!read)
        out << "a reference read otherwise than expected\n";
    return read;
}

// Another text chosen in the chooser of the running window at John 3:16,
// in turn with the text benched, timed from the choice; between choices
// the window does its idle work, as between a reader's.
bool benchTextChoice(MainWindow &window)
{
    auto *texts = window.findChild<QComboBox *>(QStringLiteral("text_box"));
    if (texts->count() < 2)
        return true;
    const QString reference = QStringLiteral("John 3:16");
    const ReadingPlace john = placeOfReference(window, reference);
    bool kept = goToTyped(window, reference, john) >= 0;
    settleIdleWork();
    std::vector<double> times;
    for (int run = 0; run < 21; ++run) {
        const int next = texts->currentIndex() == benchedText ? (benchedText + 1) % texts->count()
                                                               : benchedText;
        times.push_back(millisecondsOf([&] { texts->setCurrentIndex(next); settleFully(); }));
        kept = window.shownText() == next && placeRead(window) == john && kept;
        settleIdleWork();
    }
    texts->setCurrentIndex(benchedText);
    settleIdleWork();
    report(QStringLiteral("choose another text at John 3:16"), times, QStringLiteral("ms"), Budget{16, 30});
    if (!kept)
        out << "a text was chosen elsewhere than John 3:16\n";
    return kept;
}

} // namespace

// The event loop's longest wait: after the first frame, and while expressions
// that only QRegExp answers are typed a key every 40 ms, until their hits are
// complete.
void benchEventGaps(MainWindow &window)
{
    std::vector<double> start;
    for (int run = 0; run < 5; ++run)
        start.push_back(longestGapAfterStart(3000));
    report(QStringLiteral("longest gap, 3 s after the first frame"), start, QStringLiteral("ms"));

    const VerseSearch search(window.books());
    for (const QString &pattern : textWords().slow) {
        const QVector<bool> matched = search.matches(pattern);
        const int hits = int(std::count(matched.cbegin(), matched.cend(), true));
        std::vector<double> gaps, complete;
        for (int run = 0; run < 3; ++run) {
            const TypingGaps typed = typeWithGaps(window, pattern, hits, 40);
            gaps.push_back(typed.longestGap);
            complete.push_back(typed.untilComplete);
        }
        report(QStringLiteral("longest gap typing \"%1\"").arg(pattern), gaps, QStringLiteral("ms"));
        report(QStringLiteral("  its %1 hits complete after").arg(count(hits)), complete,
               QStringLiteral("ms"));
    }
}

// Reading aloud through the real engine. Starting to read makes no gap in the
// loop, whether or not an engine starts; with one and a sound server, the
// first sound after Ctrl+R and the silence between one verse and the next,
// recorded from a null sink.
void benchReadingAloud(MainWindow &window)
{
    auto *books = window.findChild<QListWidget *>(QStringLiteral("book_box"));
    auto *contents = window.findChild<QTreeWidget *>(QStringLiteral("contents_list"));
    AloudReader *reader = window.findChild<AloudControl *>()->reader();
    QAction *read = nullptr;
    for (QAction *action : window.findChildren<QAction *>()) {
        if (action->shortcut() == QKeySequence(int(Qt::CTRL) | Qt::Key_R))
            read = action;
    }
    if (read == nullptr) {
        out << "reading aloud: no action on Ctrl+R\n";
        return;
    }
    const auto toFirstVerse = [&] {
        reader->stop();
        books->setCurrentRow(0);
        contents->setCurrentItem(contents->topLevelItem(0)->child(0));
        settle();
    };
    AudioSink sink;
    const QString noSink = sink.start();
    std::vector<double> gaps, coldSound, firstSounds, betweenVerses;
    for (int run = 0; run < 5; ++run) {
        toFirstVerse();
        if (noSink.isEmpty() && !QTest::qWaitFor([&] { return sink.silentFor(300); }, 5000))
            break;
        const qint64 pressed = sink.now();
        gaps.push_back(longestGapUntil([read] { read->trigger(); },
                                       [&] { return reader->state() != AloudReader::State::Starting; }, 20000));
        if (reader->state() != AloudReader::State::Reading)
            continue;
        if (!noSink.isEmpty())
            continue;
        if (!QTest::qWaitFor([&] { sink.gather(); return sink.firstSoundSince(pressed) >= 0; }, 5000))
            continue;
        // The first press opens the engine, and may spawn speech-dispatcher.
        (run == 0 ? coldSound : firstSounds).push_back(double(sink.firstSoundSince(pressed) - pressed));
        // From the end of each verse to the start of the next, over three
        // boundaries: the place moves as the next verse is given.
        QString place = contents->currentItem()->text(0);
        for (int boundary = 0; boundary < 3; ++boundary) {
            if (!QTest::qWaitFor([&] { return contents->currentItem()->text(0) != place; }, 30000))
                break;
            place = contents->currentItem()->text(0);
            const qint64 moved = sink.now();
            if (!QTest::qWaitFor([&] { return sink.firstSoundSince(moved) >= 0; }, 5000))
                break;
            const qint64 ended = sink.lastSoundBefore(moved);
            if (ended >= 0)
                betweenVerses.push_back(double(sink.firstSoundSince(moved) - ended));
        }
    }
    reader->stop();
    report(QStringLiteral("read aloud: longest gap from Ctrl+R"), gaps, QStringLiteral("ms"), {16, 16});
    if (!noSink.isEmpty()) {
        out << "read aloud: sound not measured: " << noSink << '\n';
    } else if (coldSound.empty() || firstSounds.empty()) {
        out << "read aloud: sound not measured: no speech engine reads here "
               "(speech-dispatcher and espeak-ng, or flite)\n";
    } else {
        report(QStringLiteral("read aloud: first sound, engine starting"), coldSound, QStringLiteral("ms"));
        report(QStringLiteral("read aloud: first sound after Ctrl+R"), firstSounds, QStringLiteral("ms"),
               {500, 500});
        report(QStringLiteral("read aloud: silence between verses"), betweenVerses, QStringLiteral("ms"),
               {300, 300});
    }
    toFirstVerse();
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    initResources();
    setApplicationIdentity(QString());
    const int textOption = app.arguments().indexOf(QStringLiteral("--text"));
    if (textOption > 0) {
        const QString id = app.arguments().value(textOption + 1);
        benchedText = -1;
        for (int i = 0; i < compiledInTexts().size(); ++i)
            benchedText = compiledInTexts().at(i).id == id ? i : benchedText;
        if (benchedText < 0) {
            out << "no text \"" << id << "\" in this build\n";
            return 2;
        }
    }
    if (app.arguments().contains(QStringLiteral("--resident")))
        return printResident(false);
    if (app.arguments().contains(QStringLiteral("--resident-all")))
        return printResident(true);
    out << "text: " << compiledInTexts().at(benchedText).title << '\n';

    if (app.arguments().contains(QStringLiteral("--typing"))) {
        Library library;
        MainWindow window(library, benchedText);
        window.show();
        settleIdleWork();
        if (app.arguments().contains(QStringLiteral("--exact")))
            window.findChild<QAbstractButton *>(QStringLiteral("exact_box"))->setChecked(true);
        benchTyping(window);
        return 0;
    }
    if (app.arguments().contains(QStringLiteral("--chapters"))) {
        Library library;
        benchLongestChapter(library);
        return 0;
    }
    if (app.arguments().contains(QStringLiteral("--aloud"))) {
        Library library;
        MainWindow window(library, benchedText);
        window.show();
        settleIdleWork();
        benchReadingAloud(window);
        return 0;
    }
    if (app.arguments().contains(QStringLiteral("--gaps"))) {
        Library library;
        MainWindow window(library, benchedText);
        window.show();
        settleIdleWork();
        benchEventGaps(window);
        return 0;
    }
    benchLoading();
    benchResident(QCoreApplication::applicationFilePath());
    benchFirstSearch();
    Library library;
    MainWindow window(library, benchedText);
    window.show();
    settleIdleWork();
    benchReading(window);
    benchSwitching();
    bool measured = benchTextChoice(window);
    benchViews(window);
    benchLongestChapter(library);
    benchScope(window);
    measured = benchPlaces(window) && measured;
    measured = benchReferences(window.books()) && measured;
    benchTyping(window);
    benchPage(window);
    benchEventGaps(window);
    benchReadingAloud(window);
    if (!overBudget.isEmpty())
        out << "over budget: " << overBudget.join(QStringLiteral("; ")) << '\n';
    return measured ? 0 : 1;
}
