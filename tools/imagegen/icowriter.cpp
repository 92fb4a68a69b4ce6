/*
 * Builds an ICO file in memory from a list of images and writes it to disk in one call. icoData
 * walks the images once and grows a directory and a payload side by side, so the nth entry
 * describes the nth block of data. The put helpers append to the array they are given, which makes
 * the order of calls the file layout.
 */
#include "icowriter.h"

#include <QBuffer>
#include <QFile>

namespace {

const int dibHeaderSize = 40;
const int dirHeaderSize = 6;
const int dirEntrySize = 16;

// ICO fields are little-endian whatever the host is.
void putU16(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xff));
    out.append(char(value >> 8));
}

// The low half goes first, so 0x12345678 comes out as the bytes 78 56 34 12.
void putU32(QByteArray &out, quint32 value)
{
    putU16(out, quint16(value & 0xffff));
    putU16(out, quint16(value >> 16));
}

// Bytes in one mask row: one bit per pixel, padded to a multiple of four bytes. Width 16 gives 4,
// width 48 gives 8.
int maskStride(int width)
{
    return (width + 31) / 32 * 4;
}

void putDibHeader(QByteArray &out, int width, int height)
{
    putU32(out, dibHeaderSize);
    putU32(out, quint32(width));
    putU32(out, quint32(height * 2)); // colour rows followed by mask rows
    putU16(out, 1);                   // planes
    putU16(out, 32);                  // bits per pixel
    putU32(out, 0);                   // uncompressed
    // Size of the colour and mask rows without this header: 32 by 32 gives 32 * (128 + 4) = 4224.
    putU32(out, quint32(height * (width * 4 + maskStride(width))));
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, 0);
}

// Rows run bottom-up, which a positive height in the header means. The cast needs 32-bit QRgb
// pixels, which icoData ensures by converting first.
void putColourRows(QByteArray &out, const QImage &image)
{
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            out.append(char(qBlue(line[x])));
            out.append(char(qGreen(line[x])));
            out.append(char(qRed(line[x])));
            out.append(char(qAlpha(line[x])));
        }
    }
}

// Old readers ignore alpha and rely on the mask: fully transparent pixels are masked out.
void putMaskRows(QByteArray &out, const QImage &image)
{
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QByteArray row(maskStride(image.width()), '\0');
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
}

QByteArray dibImage(const QImage &image)
{
    QByteArray out;
    putDibHeader(out, image.width(), image.height());
    putColourRows(out, image);
    putMaskRows(out, image);
    return out;
}

QByteArray pngImage(const QImage &image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

// A directory entry stores 256 as 0 because the field is one byte.
char dimensionByte(int pixels)
{
    return char(pixels >= 256 ? 0 : pixels);
}

void putDirEntry(QByteArray &out, const QImage &image, int dataSize, int offset)
{
    out.append(dimensionByte(image.width()));
    out.append(dimensionByte(image.height()));
    out.append('\0'); // palette size
    out.append('\0'); // reserved
    putU16(out, 1);   // planes
    putU16(out, 32);  // bits per pixel
    putU32(out, quint32(dataSize));
    putU32(out, quint32(offset));
}

} // namespace

QByteArray icoData(const QVector<QImage> &images)
{
    QByteArray directory;
    putU16(directory, 0); // reserved
    putU16(directory, 1); // icon, not cursor
    putU16(directory, quint16(images.size()));

    QByteArray payload;
    // Offsets count from the start of the file, so the first image begins after the whole
    // directory: two images give 6 + 2 * 16 = 38.
    int offset = dirHeaderSize + dirEntrySize * images.size();
    for (const QImage &source : images) {
        // ARGB32 is not premultiplied, so half-transparent pixels keep their full colour values.
        const QImage image = source.convertToFormat(QImage::Format_ARGB32);
        const QByteArray data = image.width() >= 256 ? pngImage(image) : dibImage(image);
        putDirEntry(directory, image, data.size(), offset);
        payload.append(data);
        offset += data.size();
    }
    return directory + payload;
}

bool writeIco(const QString &path, const QVector<QImage> &images)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray data = icoData(images);
    // A short write counts as failure, as does the -1 that write returns on error.
    return file.write(data) == data.size();
}
