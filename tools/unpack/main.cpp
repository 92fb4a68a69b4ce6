// veridane-unpack: writes a picture as the pixels a window paints:
// premultiplied 32-bit ARGB in this machine's byte order, row after row with
// no padding. The reader uses them in place, with no decoding.

#include <QImage>
#include <QSaveFile>
#include <QTextStream>

namespace {

bool fail(const QString &p_Message)
{
    QTextStream(stderr) << "veridane-unpack: " << p_Message << Qt::endl;
    return false;
}

bool writePixels(const QImage &p_Picture, const QString &p_Path)
{
    QSaveFile output(p_Path);
    if (!output.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write ") + p_Path);
    const qint64 rowBytes = qint64(p_Picture.width()) * 4;
    for (int y = 0; y < p_Picture.height(); ++y)
        output.write(reinterpret_cast<const char *>(p_Picture.constScanLine(y)), rowBytes);
    // QSaveFile remembers a failed write and then refuses to commit.
    if (!output.commit())
        return fail(QStringLiteral("cannot write ") + p_Path);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        QTextStream(stderr) << "usage: veridane-unpack <picture> <output>" << Qt::endl;
        return 2;
    }
    const QString input = QString::fromLocal8Bit(argv[1]);
    QImage picture;
    if (!picture.load(input)) {
        fail(QStringLiteral("cannot read ") + input);
        return 1;
    }
    // As a pixmap of it is converted.
    picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return writePixels(picture, QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
