#include "loaderharness.h"

#include "data/bibleelement.h"
#include "data/scripture.h"
#include "data/scripturefile.h"
#include "data/scripturereader.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

QTemporaryDir *folder = nullptr;
std::unique_ptr<Scripture> text;
int inputsInText = 0;

// A text takes this many inputs before a fresh one replaces it: each input's
// books come after those of the inputs before, as a text's later data files'
// do, but one text for ever would pile them up.
constexpr int inputsPerText = 200;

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

// The names of the books from `first` on, as a book list shows them: read
// before any of their chapters and verses are made.
QStringList listedNames(int first)
{
    QStringList names;
    const QList<BibleElement *> &books = text->books();
    for (int i = first; i < books.size(); ++i)
        names.append(books.at(i)->getName());
    return names;
}

// Books from `first` on, made whole: each keeps the name it was listed
// with, each name begins with its parent's. Returns how many elements they hold.
int checkBooks(int first, const QStringList &listed)
{
    const int count = text->books().size();
    const QList<BibleElement *> &books = text->allBooks();
    expect(books.size() == count && listed.size() == count - first, "one listing per book");
    int elements = 0;
    for (int i = first; i < books.size(); ++i) {
        BibleElement *book = books.at(i);
        expect(listed.at(i - first) == book->getName(), "listing i names book i");
        ++elements;
        for (BibleElement *chapter : qAsConst(book->m_Children)) {
            expect(chapter->getName().startsWith(book->getName() + QLatin1Char(' ')),
                   "chapter name starts with its book's");
            elements += checkChapter(chapter);
        }
    }
    return elements;
}

// Before a text goes: every element it owns is reachable from the book
// list, and every book still has its name.
void retireText()
{
    if (!text)
        return;
    expect(text->findChildren<BibleElement *>().size() == checkBooks(0, listedNames(0)),
           "no stray elements");
    text.reset();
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
    static QCoreApplication app(*p_Argc, *p_Argv);
    folder = new QTemporaryDir; // lives as long as the process
    std::atexit(retireText);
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
    if (inputsInText++ == inputsPerText) {
        retireText();
        inputsInText = 1;
    }
    if (!text)
        text = std::make_unique<Scripture>();
    const int before = text->books().size();
    // As a library reads each data file of a text: read, then its books added.
    text->add(readScripture(path));
    checkBooks(before, listedNames(before));
}
