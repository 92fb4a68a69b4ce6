#include "data/scripturefile.h"

#include <QFile>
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

QByteArray readScriptureBytes(const QString &p_File)
{
    QFile file(p_File);
    // A file that fails to open reads as no bytes, which inflate to nothing.
    file.open(QIODevice::ReadOnly);
    // Compiled-in and local files are mapped, which saves copying the frame.
    const qint64 size = file.size();
    const uchar *mapped = size > 0 && size <= INT_MAX ? file.map(0, size) : nullptr;
    QByteArray bytes = inflateScripture(
        mapped != nullptr ? QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), int(size))
                          : file.readAll());
    const void *nul = std::memchr(bytes.constData(), '\0', size_t(bytes.size()));
    if (nul != nullptr)
        bytes.truncate(int(static_cast<const char *>(nul) - bytes.constData()));
    return bytes;
}
