// The generator redraws the committed pictures: every file it writes stands in
// the repository, every committed picture comes from it, and each frame agrees
// pixel by pixel within a small rounding tolerance.

#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdlib>

namespace {

// Antialiasing and colour blending round differently between Qt releases.
constexpr int channelTolerance = 2;

// An .ico can hold several images, so reading goes on until the reader has no next one; a plain
// PNG yields one frame. A file that can't be read gives an empty list, which the caller has to
// check for.
QVector<QImage> framesOf(const QString &path)
{
    QVector<QImage> frames;
    QImageReader reader(path);
    do {
        const QImage frame = reader.read();
        if (frame.isNull())
            break;
        // One common format lets the rows be read as QRgb values, whatever depth or palette the
        // file was stored with.
        frames.append(frame.convertToFormat(QImage::Format_ARGB32));
    } while (reader.jumpToNextImage());
    return frames;
}

int channelDistance(QRgb a, QRgb b)
{
    // The largest channel counts, not the sum: (10, 20, 30, 255) against (12, 20, 29, 255) gives
    // 2, still within the tolerance.
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

// The largest channel difference of two frames, or -1 if their sizes differ.
int largestDifference(const QImage &a, const QImage &b)
{
    // The loops below take their bounds from a alone, so b must match it in size.
    if (a.size() != b.size())
        return -1;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto *rowA = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const auto *rowB = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            largest = std::max(largest, channelDistance(rowA[x], rowB[x]));
    }
    return largest;
}

QStringList picturesIn(const QString &folder)
{
    // Bare names in a fixed order, so that the lists of two folders can be compared directly.
    return QDir(folder).entryList({"*.png", "*.ico"}, QDir::Files, QDir::Name);
}

} // namespace

class ImageGenTest : public QObject
{
    Q_OBJECT

private slots:
    void redrawsCommittedPictures_data();
    void redrawsCommittedPictures();
};

void ImageGenTest::redrawsCommittedPictures_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("committed");
    QTest::newRow("program images") << QStringList() << VERIDANE_SOURCE_DIR "/resources/images";
    QTest::newRow("desktop icons") << QStringList{"--app-icon-png"}
                                   << VERIDANE_SOURCE_DIR "/resources/icons";
}

void ImageGenTest::redrawsCommittedPictures()
{
    QFETCH(QStringList, options);
    QFETCH(QString, committed);
    QTemporaryDir drawn;
    QVERIFY(drawn.isValid());

    QProcess generator;
    // The output folder goes last, after the row's options.
    generator.start(VERIDANE_IMAGEGEN_PATH, options << drawn.path());
    // This also fails when the generator cannot be started.
    QVERIFY(generator.waitForFinished(60000));
    QCOMPARE(generator.exitCode(), 0);

    const QStringList names = picturesIn(drawn.path());
    // Equal lists mean no picture is missing or extra, so each name below exists in both folders.
    QCOMPARE(names, picturesIn(committed));
    for (const QString &name : names) {
        const QVector<QImage> fresh = framesOf(QDir(drawn.path()).filePath(name));
        const QVector<QImage> kept = framesOf(QDir(committed).filePath(name));
        // Without this, two unreadable files would agree with zero frames each.
        QVERIFY2(!fresh.isEmpty(), qPrintable(name));
        QCOMPARE(fresh.size(), kept.size());
        for (int i = 0; i < fresh.size(); ++i) {
            const int difference = largestDifference(fresh[i], kept[i]);
            const QString where = QStringLiteral("%1, frame %2: difference %3")
                                      .arg(name).arg(i).arg(difference);
            // The lower bound rejects the -1 of differing sizes, which would otherwise pass as a
            // small difference.
            QVERIFY2(difference >= 0 && difference <= channelTolerance, qPrintable(where));
        }
    }
}

QTEST_GUILESS_MAIN(ImageGenTest)
#include "tst_imagegen.moc"
