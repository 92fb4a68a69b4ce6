/*
 * Tests how a version is read out of an executable and how the whole application starts and ends.
 * For most version tests an ELF file is built in memory, written to a temporary directory and read
 * back through executableVersion or readFileVersion; one test reads the built program instead. The
 * last test runs the real event loop, in which a timer notes the window's state and clicks its
 * close button, and most of its checks wait until that loop has ended.
 */
#include "app/startup.h"
#include "app/versionreader.h"
#include "app/versionrecord.h"

#include <QApplication>
#include <QIcon>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "data/library.h"
#include "ui/window/mainwindow.h"

#include <algorithm>

namespace {

// Writes a minimal ELF file: a header, the section names, one section
// with the given content and a section header table of three entries.
class ElfWriter
{
public:
    ElfWriter(bool is64, bool bigEndian)
        : m_Is64(is64)
        , m_BigEndian(bigEndian)
    {
    }

    QByteArray build(const QByteArray &sectionName, const QByteArray &content) const
    {
        // A section header names its section by an offset into this table. The leading null is at
        // 0, ".shstrtab" begins at 1 and ends with its null at 10, so sectionName begins at 11;
        // the headers below use 1 and 11.
        const QByteArray names = QByteArray(1, '\0') + ".shstrtab" + '\0' + sectionName + '\0';
        const int headerSize = m_Is64 ? 64 : 52;
        const int namesAt = headerSize;
        const int contentAt = namesAt + names.size();
        // The section table comes last, directly behind the content and without alignment, so
        // cutting the file's end damages the table and leaves the record whole.
        const int tableAt = contentAt + content.size();

        QByteArray file = header(tableAt);
        file += names;
        file += content;
        // Entry 0 of an ELF section table is reserved and stays empty. Entry 1 is the string table
        // (type 3) and entry 2 the section with the content (type 1).
        file += sectionHeader(0, 0, 0, 0);
        file += sectionHeader(1, 3, namesAt, names.size());
        file += sectionHeader(11, 1, contentAt, content.size());
        return file;
    }

private:
    // Takes the value apart from its lowest byte up and places the bytes from the front or the
    // back: number(62, 2) gives 3E 00 in little-endian order and 00 3E in big-endian order.
    QByteArray number(quint64 value, int width) const
    {
        QByteArray bytes(width, '\0');
        for (int i = 0; i < width; ++i) {
            const int index = m_BigEndian ? width - 1 - i : i;
            bytes[index] = char(value >> (8 * i) & 0xFF);
        }
        return bytes;
    }

    QByteArray header(int tableAt) const
    {
        // The literal is split because E is a hexadecimal digit too and would otherwise be read as
        // part of the \x7f escape.
        QByteArray bytes("\x7f" "ELF");
        bytes += char(m_Is64 ? 2 : 1);
        bytes += char(m_BigEndian ? 2 : 1);
        bytes += QByteArray(10, '\0') + '\1'; // version, padding
        bytes.resize(16);
        bytes += number(2, 2) + number(62, 2) + number(1, 4); // type, machine, version
        const int width = m_Is64 ? 8 : 4;
        // Entry point and program header offset are 0, as the file has no program headers; the
        // third number tells a reader where the section table starts.
        bytes += number(0, width) + number(0, width) + number(quint64(tableAt), width);
        bytes += number(0, 4) + number(m_Is64 ? 64 : 52, 2) + number(0, 2) + number(0, 2);
        // Size of a table entry, number of entries, and the index of the entry that holds the
        // names. The 3 and the 1 must agree with the headers that build appends.
        bytes += number(m_Is64 ? 64 : 40, 2) + number(3, 2) + number(1, 2);
        return bytes;
    }

    // The ten fields of a section header in their fixed order. Six of them grow with the word
    // size, which gives 4 * 4 + 6 * 8 = 64 bytes for a 64-bit file and 10 * 4 = 40 for a 32-bit
    // one, the sizes stated in the file header.
    QByteArray sectionHeader(quint32 name, quint32 type, quint64 offset, quint64 size) const
    {
        const int width = m_Is64 ? 8 : 4;
        QByteArray bytes = number(name, 4) + number(type, 4) + number(0, width) + number(0, width);
        bytes += number(offset, width) + number(size, width);
        bytes += number(0, 4) + number(0, 4) + number(1, width) + number(0, width);
        return bytes;
    }

    bool m_Is64;
    bool m_BigEndian;
};

// The magic bytes, then ms and ls in the byte order of the file around them. ms 0x00030004 becomes
// 00 03 00 04 in big-endian order and 04 00 03 00 in little-endian order.
QByteArray recordBytes(bool bigEndian, quint32 ms, quint32 ls)
{
    QByteArray bytes(VersionRecord::magic, sizeof(VersionRecord::magic));
    for (quint32 word : {ms, ls}) {
        for (int i = 0; i < 4; ++i) {
            const int shift = bigEndian ? 24 - 8 * i : 8 * i;
            bytes += char(word >> shift & 0xFF);
        }
    }
    return bytes;
}

const VersionParts untouched = {7, 7, 7, 7};

bool sameParts(const VersionParts &a, const VersionParts &b)
{
    return a.major == b.major && a.minor == b.minor && a.build == b.build
           && a.revision == b.revision;
}

} // namespace

class StartupTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void versionFromRecord_data();
    void versionFromRecord();
    void noVersion_data();
    void noVersion();
    void versionOfTheBuiltExecutable();
    void identityTitleAndCloseRibbon();

private:
    QString writeFile(const QByteArray &bytes);
    QTemporaryDir m_Dir;
    int m_Files = 0;
};

void StartupTest::initTestCase()
{
    initResources();
    QVERIFY(m_Dir.isValid());
}

// Gives an empty path when the file can't be opened or is written only in part, which the callers
// check. The file is closed on return, so its bytes are on hand for the reader.
QString StartupTest::writeFile(const QByteArray &bytes)
{
    // The counter gives each file a new name, so no data row reads what an earlier one left.
    const QString path = m_Dir.filePath(QString::number(++m_Files));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void StartupTest::versionFromRecord_data()
{
    QTest::addColumn<bool>("is64");
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<quint32>("ms");
    QTest::addColumn<quint32>("ls");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1.0.0.0") << true << false << 0x00010000u << 0u << "1.0.0.0";
    // Each word holds two parts of 16 bits: 0x0002000A is 2 and 10, 0x0000012C is 0 and 300.
    QTest::newRow("no leading zeros") << true << false << 0x0002000Au << 0x0000012Cu
                                      << "2.10.0.300";
    QTest::newRow("largest parts") << true << false << 0xFFFFFFFFu << 0xFFFFFFFFu
                                   << "65535.65535.65535.65535";
    // Covers the 4-byte fields and the reversed byte order, which the rows above leave out.
    QTest::newRow("32-bit big-endian") << false << true << 0x00030004u << 0x00050006u
                                       << "3.4.5.6";
}

void StartupTest::versionFromRecord()
{
    QFETCH(bool, is64);
    QFETCH(bool, bigEndian);
    QFETCH(quint32, ms);
    QFETCH(quint32, ls);
    QFETCH(QString, expected);

    const ElfWriter writer(is64, bigEndian);
    const QString path = writeFile(
        writer.build(VersionRecord::sectionName, recordBytes(bigEndian, ms, ls)));
    QVERIFY(!path.isEmpty());
    QCOMPARE(executableVersion(path), expected);
}

void StartupTest::noVersion_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const ElfWriter writer(true, false);
    const QByteArray record = recordBytes(false, 0x10000, 0);
    const QByteArray good = writer.build(VersionRecord::sectionName, record);

    QTest::newRow("other section") << writer.build(".data", record);
    QTest::newRow("wrong magic") << writer.build(VersionRecord::sectionName,
                                                 QByteArray("XXXXXXXX") + record.mid(8));
    QTest::newRow("short record") << writer.build(VersionRecord::sectionName, record.left(12));
    // The ten bytes missing belong to the last table entry, the one that describes the version
    // section.
    QTest::newRow("truncated file") << good.left(good.size() - 10);
    QTest::newRow("not an ELF file") << QByteArray("#!/bin/sh\necho hello\n");
    QTest::newRow("empty file") << QByteArray();
}

void StartupTest::noVersion()
{
    QFETCH(QByteArray, bytes);
    const QString path = writeFile(bytes);
    QVERIFY(!path.isEmpty());
    const std::wstring widePath = path.toStdWString();
    VersionParts parts = untouched;
    QVERIFY(!readFileVersion(widePath.c_str(), parts));
    // A failed read must leave the caller's parts as they were.
    QVERIFY(sameParts(parts, untouched));
    // A null string is asked for, which is stricter than an empty one.
    QVERIFY(executableVersion(path).isNull());
}

void StartupTest::versionOfTheBuiltExecutable()
{
    QCOMPARE(executableVersion(QStringLiteral(VERIDANE_APP_PATH)),
             QStringLiteral(VERIDANE_PROJECT_VERSION));
    VersionParts parts = untouched;
    const std::wstring missing = m_Dir.filePath(QStringLiteral("missing")).toStdWString();
    QVERIFY(!readFileVersion(missing.c_str(), parts));
    QVERIFY(sameParts(parts, untouched));
}

// The test executable carries no version record, so this also shows that
// start-up goes on with an empty version. The window icon comes after the
// first frame, so the window is closed once it is there.
void StartupTest::identityTitleAndCloseRibbon()
{
    QString title;
    bool visible = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        if (QGuiApplication::windowIcon().isNull())
            return;
        // Stopped before the click, so that a later tick can't look for the window again.
        poll.stop();
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<MainWindow *>(widget);
            if (window == nullptr)
                continue;
            // Title and visibility are noted before the click closes the window, and compared only
            // after the loop: a failed check in here would leave just the lambda.
            title = window->windowTitle();
            visible = window->isVisible();
            window->findChild<QToolButton *>(QStringLiteral("close_button"))->click();
        }
    });
    poll.start(5);
    // If the icon or the window never comes, the loop ends after ten seconds with 99, and the
    // comparison with 0 fails instead of the test hanging.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(99); });

    // The poll takes the icon as its sign that start-up is done, so there must be none beforehand.
    QVERIFY(QGuiApplication::windowIcon().isNull());
    Library library;
    QCOMPARE(runApplication(*qApp, library, 0), 0);
    QCOMPARE(title, QStringLiteral("Veridane"));
    QVERIFY(visible);
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Veridane"));
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Quenmark"));
    QCOMPARE(QCoreApplication::organizationDomain(), QStringLiteral(VERIDANE_SITE_HOST));
    // The desktop entry is installed as the reversed domain, then the name.
    QStringList domain = QStringLiteral(VERIDANE_SITE_HOST).split(QLatin1Char('.'));
    // A host a.b.c gives the desktop file name c.b.a.Veridane.
    std::reverse(domain.begin(), domain.end());
    QCOMPARE(QGuiApplication::desktopFileName(), domain.join(QLatin1Char('.')) + QStringLiteral(".Veridane"));
    QVERIFY(QCoreApplication::applicationVersion().isEmpty());
    QVERIFY(QGuiApplication::windowIcon().availableSizes().contains(QSize(256, 256)));
    // The main window must be gone once runApplication has returned.
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY(qobject_cast<MainWindow *>(widget) == nullptr);
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
