#include "loaderharness.h"

#include "app/startup.h"
#include "data/bibleelement.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir *folder = nullptr;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "loader invariant broken: %s\n", what);
    std::abort();
}

void expect(bool condition, const char *what)
{
    if (!condition)
        fail(what);
}

// Every element the window owns must be reachable from the book list, and
// every name must begin with its parent's.
void checkBooks(const MainWindow &window)
{
    const auto *list = window.findChild<QListWidget *>(QStringLiteral("book_box"));
    const QList<BibleElement *> &books = window.books();
    expect(list->count() == books.size(), "one row per book");
    int reachable = 0;
    for (int i = 0; i < books.size(); ++i) {
        BibleElement *book = books.at(i);
        expect(list->item(i)->text() == book->getName(), "row i names book i");
        ++reachable;
        for (BibleElement *chapter : qAsConst(book->m_Children)) {
            expect(chapter->getName().startsWith(book->getName() + QLatin1Char(' ')),
                   "chapter name starts with its book's");
            ++reachable;
            for (BibleElement *verse : qAsConst(chapter->m_Children)) {
                expect(verse->getName().startsWith(chapter->getName() + QLatin1Char(':')),
                       "verse name starts with its chapter's");
                expect(verse->m_Children.isEmpty(), "verses have no children");
                verse->getText(0);
                ++reachable;
            }
        }
    }
    expect(window.findChildren<BibleElement *>().size() == reachable, "no stray elements");
    expect(list->currentRow() == (books.isEmpty() ? -1 : 0), "first book current");
}

} // namespace

void startHarness(int *p_Argc, char ***p_Argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*p_Argc, *p_Argv);
    initResources();
    folder = new QTemporaryDir; // lives as long as the process
}

void checkDataFile(const std::uint8_t *p_Data, std::size_t p_Size)
{
    {
        QFile file(folder->filePath(QStringLiteral("input.dat")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail("cannot write the input file");
        file.write(reinterpret_cast<const char *>(p_Data), qint64(p_Size));
    }
    const MainWindow window(folder->path());
    checkBooks(window);
}
