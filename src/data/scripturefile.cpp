#include "data/scripturefile.h"

#include <QDir>
#include <QFile>
#include <QResource>
#include <QtEndian>

#include <libdeflate.h>

#include <climits>
#include <cstring>
#include <memory>

namespace {

struct DecompressorFree
{
    void operator()(libdeflate_decompressor *p_Decompressor) const
    {
        libdeflate_free_decompressor(p_Decompressor);
    }
};

} // namespace

// Works as qUncompress does (the length field is only the first guess of the
// size, which doubles while the output does not fit), but never beyond the cap.
// libdeflate reads the same zlib stream about twice as fast as zlib.
QByteArray inflateScripture(const QByteArray &p_Frame)
{
    if (p_Frame.size() <= 4)
        return QByteArray();
    const quint32 declared = qFromBigEndian<quint32>(p_Frame.constData());
    if (declared > quint32(maxScriptureBytes))
        return QByteArray();
    const std::unique_ptr<libdeflate_decompressor, DecompressorFree> decompressor(
        libdeflate_alloc_decompressor());
    if (!decompressor)
        return QByteArray();
    const char *input = p_Frame.constData() + 4;
    const auto inputSize = size_t(p_Frame.size() - 4);
    size_t capacity = qMax<size_t>(declared, 1);
    for (;;) {
        QByteArray output(int(capacity), Qt::Uninitialized);
        size_t produced = 0;
        const libdeflate_result result = libdeflate_zlib_decompress(
            decompressor.get(), input, inputSize, output.data(), capacity, &produced);
        if (result == LIBDEFLATE_SUCCESS) {
            output.resize(int(produced));
            return output;
        }
        if (result != LIBDEFLATE_INSUFFICIENT_SPACE || capacity >= size_t(maxScriptureBytes))
            return QByteArray();
        capacity = qMin(capacity * 2, size_t(maxScriptureBytes));
    }
}

namespace {

// The bytes before the first NUL.
int textLength(const char *p_Bytes, int p_Size)
{
    const void *nul = std::memchr(p_Bytes, '\0', size_t(p_Size));
    return nul != nullptr ? int(static_cast<const char *>(nul) - p_Bytes) : p_Size;
}

// The text the build compiled in beside a compiled-in data file, already
// inflated, used where it lies; null when there is none.
QByteArray unpackedText(const QString &p_File)
{
    if (!p_File.startsWith(QLatin1Char(':')))
        return QByteArray();
    // ":/data/bible.dat" and "://data/bible.dat" have it at ":/unpacked/data/bible.dat".
    QString path = QDir::cleanPath(p_File.mid(1));
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    const QResource unpacked(QStringLiteral(":/unpacked/") + path);
    const auto *bytes = reinterpret_cast<const char *>(unpacked.data());
    if (bytes == nullptr || unpacked.compressionAlgorithm() != QResource::NoCompression
        || unpacked.size() > maxScriptureBytes)
        return QByteArray();
    return QByteArray::fromRawData(bytes, textLength(bytes, int(unpacked.size())));
}

} // namespace

QByteArray readScriptureBytes(const QString &p_File)
{
    const QByteArray unpacked = unpackedText(p_File);
    if (!unpacked.isNull())
        return unpacked;
    QFile file(p_File);
    // A file that fails to open reads as no bytes, which inflate to nothing.
    file.open(QIODevice::ReadOnly);
    // Compiled-in and local files are mapped, which saves copying the frame.
    const qint64 size = file.size();
    const uchar *mapped = size > 0 && size <= INT_MAX ? file.map(0, size) : nullptr;
    QByteArray bytes = inflateScripture(
        mapped != nullptr ? QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), int(size))
                          : file.readAll());
    bytes.truncate(textLength(bytes.constData(), bytes.size()));
    return bytes;
}
