#include "loaderharness.h"

#include "app/startup.h"
#include "data/bibleelement.h"
#include "data/scripture.h"
#include "data/scripturefile.h"
#include "ui/mainwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir *folder = nullptr;
MainWindow *window = nullptr;
int inputsInWindow = 0;

// A window takes this many inputs before a fresh one replaces it: making a
// window per input would spend nearly all the time on widgets, and keeping
// one for ever would pile up books.
constexpr int inputsPerWindow = 200;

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

int checkChapter(BibleElement *chapter)
{
    int elements = 1;
    for (BibleElement *verse : qAsConst(chapter->m_Children)) {
        expect(verse->getName().startsWith(chapter->getName() + QLatin1Char(':')),
               "verse name starts with its chapter's");
        expect(verse->m_Children.isEmpty(), "verses have no children");
        verse->getText(0);
        ++elements;
    }
    return elements;
}

// Books from `first` on: each row names its book, each name begins with its
// parent's. Returns how many elements they hold.
int checkBooks(int first)
{
    const auto *list = window->findChild<QListWidget *>(QStringLiteral("book_box"));
    const QList<BibleElement *> &books = window->books();
    expect(list->count() == books.size(), "one row per book");
    int elements = 0;
    for (int i = first; i < books.size(); ++i) {
        BibleElement *book = books.at(i);
        expect(list->item(i)->text() == book->getName(), "row i names book i");
        ++elements;
        for (BibleElement *chapter : qAsConst(book->m_Children)) {
            expect(chapter->getName().startsWith(book->getName() + QLatin1Char(' ')),
                   "chapter name starts with its book's");
            elements += checkChapter(chapter);
        }
    }
    return elements;
}

// Before a window goes: every element it owns is reachable from the book
// list, and every row still names its book.
void retireWindow()
{
    if (window == nullptr)
        return;
    expect(window->shownScripture().findChildren<BibleElement *>().size() == checkBooks(0),
           "no stray elements");
    delete window;
    window = nullptr;
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// Our inflater must read every frame as Qt's zlib-based reader does. Frames
// that claim more than a megabyte are left out: qUncompress would reserve it.
void checkInflate(const QByteArray &p_Frame)
{
    if (p_Frame.size() <= 4 || qFromBigEndian<quint32>(p_Frame.constData()) > (1u << 20))
        return;
    const QtMessageHandler previous = qInstallMessageHandler(quiet);
    const QByteArray expected = qUncompress(p_Frame);
    qInstallMessageHandler(previous);
    expect(inflateScripture(p_Frame) == expected, "inflates as zlib does");
}

} // namespace

void startHarness(int *p_Argc, char ***p_Argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*p_Argc, *p_Argv);
    initResources();
    folder = new QTemporaryDir; // lives as long as the process
    std::atexit(retireWindow);
}

void checkDataFile(const std::uint8_t *p_Data, std::size_t p_Size)
{
    const QString path = folder->filePath(QStringLiteral("input.dat"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail("cannot write the input file");
        file.write(reinterpret_cast<const char *>(p_Data), qint64(p_Size));
    }
    checkInflate(QByteArray::fromRawData(reinterpret_cast<const char *>(p_Data), int(p_Size)));
    if (inputsInWindow++ == inputsPerWindow) {
        retireWindow();
        inputsInWindow = 1;
    }
    if (window == nullptr)
        window = new MainWindow(QDir(folder->path()).filePath(QStringLiteral("none")));
    const int before = window->books().size();
    QMetaObject::invokeMethod(window, "readBookFromFile", Qt::DirectConnection,
                              Q_ARG(QString, path));
    checkBooks(before);
}
