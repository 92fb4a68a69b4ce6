#include "data/bibleelement.h"
#include "data/library.h"
#include "data/scripture.h"
#include "data/scripturefile.h"
#include "data/scripturereader.h"
#include "shippedtext.h"

#include <QDirIterator>
#include <QResource>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <zlib.h>

namespace {

QByteArray lengthField(quint32 length)
{
    QByteArray field(4, '\0');
    qToBigEndian(length, field.data());
    return field;
}

// A zlib stream of `megabytes` MB of zeros, deflated piece by piece so the
// test never holds the inflated bytes itself.
QByteArray zerosStream(int megabytes)
{
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    const QByteArray zeros(1024 * 1024, '\0');
    QByteArray out;
    char buffer[65536];
    for (int i = 0; i <= megabytes; ++i) {
        const bool last = i == megabytes;
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        stream.avail_in = last ? 0 : uInt(zeros.size());
        do {
            stream.next_out = reinterpret_cast<Bytef *>(buffer);
            stream.avail_out = sizeof(buffer);
            deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
            out.append(buffer, int(sizeof(buffer) - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

const QByteArray bookXml = "<?xml version=\"1.0\"?><BIBLE NAME=\"t\"><BOOK NAME=\"Jude\">"
                           "<CHAPTER NUMBER=\"1\"><VERSE NUMBER=\"1\" TEXT=\"Jude, the servant\"/>"
                           "</CHAPTER></BOOK></BIBLE>";

} // namespace

class ScriptureFileTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initCompiledInTexts(); }
    void inflatesAsQtDoes_data();
    void inflatesAsQtDoes();
    void refusesOversizedText_data();
    void refusesOversizedText();
    void oversizedFileLoadsNothing();
    void resourcesStoredAsTheyAre();
    void compiledInTextReadInPlace_data();
    void compiledInTextReadInPlace();
    void compiledInTextEndsAtNul();
};

void ScriptureFileTest::inflatesAsQtDoes_data()
{
    QTest::addColumn<QByteArray>("frame");
    const QByteArray compressed = qCompress(bookXml, 9);
    QFile text(shipped::file());
    QVERIFY(text.open(QIODevice::ReadOnly));

    QTest::newRow("small text") << compressed;
    QTest::newRow("shipped text") << text.readAll();
    QTest::newRow("length field too small") << lengthField(3) + compressed.mid(4);
    QTest::newRow("length field too large") << lengthField(100000) + compressed.mid(4);
    QTest::newRow("length field zero") << lengthField(0) + compressed.mid(4);
    QTest::newRow("damaged stream") << compressed.left(20) + QByteArray(8, 'x') + compressed.mid(28);
    QTest::newRow("stream cut short") << compressed.left(compressed.size() / 2);
    QTest::newRow("plain text") << bookXml;
    QTest::newRow("length only") << lengthField(0);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("bytes after the stream") << compressed + "trailing";
    QTest::newRow("preset dictionary flag") << lengthField(100) + QByteArray("\x78\xBB", 2) + compressed.mid(6);

    // The loader's fixtures, good and damaged alike.
    const QDir seeds(QStringLiteral(VERIDANE_LOADER_SEEDS));
    const QStringList names = seeds.entryList(QDir::Files);
    QVERIFY(names.size() >= 10);
    for (const QString &name : names) {
        QFile seed(seeds.filePath(name));
        QVERIFY(seed.open(QIODevice::ReadOnly));
        QTest::newRow(qPrintable(QStringLiteral("fixture ") + name)) << seed.readAll();
    }
}

// Within the cap, the text is exactly what Qt's own reader of the frame, on
// zlib, gives.
void ScriptureFileTest::inflatesAsQtDoes()
{
    QFETCH(QByteArray, frame);
    QCOMPARE(inflateScripture(frame), qUncompress(frame));
}

void ScriptureFileTest::refusesOversizedText_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("huge length field, tiny body") << lengthField(0xFFFFFFFFu) + QByteArray(2, 'x');
    QTest::newRow("length field just over the cap")
        << lengthField(maxScriptureBytes + 1u) + qCompress(bookXml).mid(4);
    const QByteArray bomb = zerosStream(300);
    QTest::newRow("300 MB stream, honest length") << lengthField(300u << 20) + bomb;
    QTest::newRow("300 MB stream, small length") << lengthField(100) + bomb;
}

void ScriptureFileTest::refusesOversizedText()
{
    QFETCH(QByteArray, frame);
    QVERIFY(inflateScripture(frame).isEmpty());
}

// Loading goes on with the next file, as with any damaged file.
void ScriptureFileTest::oversizedFileLoadsNothing()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile file(folder.filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    QVERIFY(write(QStringLiteral("a.dat"), lengthField(100) + zerosStream(200)));
    QVERIFY(write(QStringLiteral("b.dat"), lengthField(0xFFFFFFFFu) + QByteArray(2, 'x')));
    QVERIFY(write(QStringLiteral("c.dat"), qCompress(bookXml)));

    Library library(folder.path());
    const Scripture &text = library.text(0);
    QCOMPARE(text.books().size(), 1);
    // As a book list names it, before its chapters and verses are made.
    QCOMPARE(text.books().first()->getName(), QStringLiteral("Jude"));
    QCOMPARE(text.allBooks().size(), 1);
}

// The data file carries its own compression and the unpacked text is used
// in place: the resource compiler must add no compression of its own. The
// texts bring no picture: those are the window's (tst_loading).
void ScriptureFileTest::resourcesStoredAsTheyAre()
{
    QStringList files;
    for (const char *folder : {":/data", ":/images", ":/unpacked/data"}) {
        QDirIterator entries(QLatin1String(folder), QDir::Files, QDirIterator::Subdirectories);
        while (entries.hasNext())
            files << entries.next();
    }
    const QString data = QLatin1Char(':') + shipped::file().mid(2); // ":/data/kjv/kjv.dat"
    QVERIFY(files.contains(data));
    QVERIFY(files.contains(QStringLiteral(":/unpacked") + data.mid(1)));
    // A data file, its text and its markup for each text, the word numbers
    // of those that carry them (not the World English Bible), and the
    // dictionaries once for those.
    int numbered = 0;
    for (const TextInfo &text : compiledInTexts()) {
        const bool carries = text.id != QLatin1String("web");
        QCOMPARE(files.contains(QStringLiteral(":/data/%1/words").arg(text.id)), carries);
        numbered += carries ? 1 : 0;
    }
    QCOMPARE(files.contains(QStringLiteral(":/data/strongs")), numbered > 0);
    QCOMPARE(files.size(), 3 * compiledInTexts().size() + numbered + (numbered > 0 ? 1 : 0));
    for (const QString &path : qAsConst(files))
        QVERIFY2(QResource(path).compressionAlgorithm() == QResource::NoCompression, qPrintable(path));
}

void ScriptureFileTest::compiledInTextReadInPlace_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("as the folder is listed") << scriptureFiles(compiledInScriptureFolder(shipped::id())).value(0);
    QTest::newRow("with a single slash") << QLatin1Char(':') + shipped::file().mid(2);
}

// The compiled-in data file reads as the text the build compiled in beside
// it, where it lies; that text must be exactly what the file inflates to.
void ScriptureFileTest::compiledInTextReadInPlace()
{
    QFETCH(QString, file);
    QFile data(file);
    QVERIFY(data.open(QIODevice::ReadOnly));
    const QByteArray inflated = inflateScripture(data.readAll());
    QVERIFY(!inflated.isEmpty());
    const QByteArray text = readScriptureBytes(file);
    QCOMPARE(text.size(), inflated.size());
    QVERIFY(text == inflated);
    const QResource unpacked(QStringLiteral(":/unpacked") + shipped::file().mid(2));
    QCOMPARE(static_cast<const void *>(text.constData()), static_cast<const void *>(unpacked.data()));
}

// As an inflated text does, the one compiled in beside a data file ends at
// its first NUL.
void ScriptureFileTest::compiledInTextEndsAtNul()
{
    QCOMPARE(readScriptureBytes(QStringLiteral(":/fixture/cut.dat")), QByteArray("text"));
}

QTEST_MAIN(ScriptureFileTest)
#include "tst_scripturefile.moc"
