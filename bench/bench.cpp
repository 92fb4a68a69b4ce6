// Prints the median (and worst) of each figure in milliseconds or megabytes.
// Run through "./dev bench"; it sets no thresholds of its own.

#include "app/startup.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTextStream>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

QTextStream out(stdout);

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void report(const QString &figure, const std::vector<double> &values, const QString &unit)
{
    out << qSetFieldWidth(44) << Qt::left << figure << qSetFieldWidth(0) << "median "
        << QString::number(median(values), 'f', 2) << ' ' << unit << ", worst "
        << QString::number(*std::max_element(values.begin(), values.end()), 'f', 2) << ' '
        << unit << " (" << values.size() << " runs)\n";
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

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

// A fresh process per reading, so earlier figures don't inflate it.
int printResidentAfterStart()
{
    MainWindow window;
    window.show();
    settle();
    out << residentMegabytes() << '\n';
    return 0;
}

void benchLoading()
{
    std::vector<double> times;
    for (int run = 0; run < 15; ++run) {
        MainWindow window(QStringLiteral("/nonexistent"));
        times.push_back(millisecondsOf([&] { QMetaObject::invokeMethod(&window, "fillBooks"); }));
    }
    report(QStringLiteral("load the text (fillBooks)"), times, QStringLiteral("ms"));
}

// The first search of a session also builds the search index.
void benchFirstSearch()
{
    std::vector<double> times;
    for (int run = 0; run < 7; ++run) {
        MainWindow window;
        window.show();
        settle();
        auto *search = window.findChild<QLineEdit *>(QStringLiteral("search_edit"));
        times.push_back(millisecondsOf([&] { search->setText(QStringLiteral("love")); settle(); }));
    }
    report(QStringLiteral("first search after start (\"love\")"), times, QStringLiteral("ms"));
}

void benchResident(const QString &self)
{
    std::vector<double> sizes;
    for (int run = 0; run < 5; ++run) {
        QProcess process;
        process.start(self, {QStringLiteral("--resident")});
        process.waitForFinished(60000);
        sizes.push_back(process.readAllStandardOutput().trimmed().toDouble());
    }
    report(QStringLiteral("resident memory after start"), sizes, QStringLiteral("MB"));
}

void benchReading(MainWindow &window)
{
    auto *books = window.findChild<QListWidget *>(QStringLiteral("book_box"));
    auto *contents = window.findChild<QTreeWidget *>(QStringLiteral("contents_list"));
    auto *next = window.findChild<QPushButton *>(QStringLiteral("next_button"));
    const int psalm = books->row(books->findItems(QStringLiteral("Psalm"), Qt::MatchExactly).first());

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
    report(QStringLiteral("switch to Psalm (2,461 verses)"), toPsalm, QStringLiteral("ms"));
    report(QStringLiteral("switch back to Genesis"), back, QStringLiteral("ms"));
    report(QStringLiteral("step across a book boundary"), crossing, QStringLiteral("ms"));
}

int versesListed(const QTreeWidget *tree)
{
    int verses = 0;
    for (int b = 0; b < tree->topLevelItemCount(); ++b) {
        const QTreeWidgetItem *book = tree->topLevelItem(b);
        for (int c = 0; c < book->childCount(); ++c)
            verses += book->child(c)->childCount();
    }
    return verses;
}

// Each keystroke's full cost: the search, the new hit tree and its repaint.
void benchTyping(MainWindow &window)
{
    auto *search = window.findChild<QLineEdit *>(QStringLiteral("search_edit"));
    auto *found = window.findChild<QTreeWidget *>(QStringLiteral("found_tree"));
    const QStringList words = {QStringLiteral("love"), QStringLiteral("LORD"),
                               QStringLiteral("the"), QStringLiteral("^And"), QStringLiteral(".")};
    std::vector<double> small, all;
    for (const QString &word : words) {
        std::vector<std::vector<double>> keystrokes(word.size());
        std::vector<int> hits(word.size());
        for (int run = 0; run < 9; ++run) {
            search->setText(QStringLiteral("zzzz"));
            settle();
            search->clear();
            settle();
            for (int k = 0; k < word.size(); ++k) {
                keystrokes[k].push_back(
                    millisecondsOf([&] { search->insert(QString(word.at(k))); settle(); }));
                hits[k] = versesListed(found);
            }
        }
        for (int k = 0; k < word.size(); ++k) {
            report(QStringLiteral("type \"%1\" (%2 verses)").arg(word.left(k + 1)).arg(hits[k]),
                   keystrokes[k], QStringLiteral("ms"));
            (hits[k] <= 1000 ? small : all).insert((hits[k] <= 1000 ? small : all).end(),
                                                   keystrokes[k].begin(), keystrokes[k].end());
        }
    }
    report(QStringLiteral("keystrokes with at most 1,000 verses"), small, QStringLiteral("ms"));
    report(QStringLiteral("keystrokes with more verses"), all, QStringLiteral("ms"));

    std::vector<double> emptied;
    for (int run = 0; run < 9; ++run) {
        search->setText(QStringLiteral("love"));
        settle();
        emptied.push_back(millisecondsOf([&] { search->clear(); settle(); }));
    }
    report(QStringLiteral("empty the field (%1 verses)").arg(versesListed(found)), emptied,
           QStringLiteral("ms"));
}

void benchBacktracking(MainWindow &window)
{
    auto *search = window.findChild<QLineEdit *>(QStringLiteral("search_edit"));
    for (const QString &pattern : {QStringLiteral("(.*)*z"), QStringLiteral("(.*a){12}")}) {
        search->setText(QStringLiteral("zzzz"));
        settle();
        std::vector<double> blocked{millisecondsOf([&] { search->setText(pattern); settle(); })};
        report(QStringLiteral("window blocked by \"%1\"").arg(pattern), blocked, QStringLiteral("ms"));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    initResources();
    setApplicationIdentity(QString());
    if (app.arguments().contains(QStringLiteral("--resident")))
        return printResidentAfterStart();

    benchLoading();
    benchResident(QCoreApplication::applicationFilePath());
    benchFirstSearch();
    MainWindow window;
    window.show();
    settle();
    benchReading(window);
    benchTyping(window);
    if (!app.arguments().contains(QStringLiteral("--quick")))
        benchBacktracking(window);
    return 0;
}
