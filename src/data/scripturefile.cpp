#include "data/scripturefile.h"

#include <QFile>
#include <QtEndian>

#include <zlib.h>

// Works as qUncompress does (the length field is only the first guess of the
// size, which doubles while the output does not fit), but never beyond the cap.
QByteArray inflateScripture(const QByteArray &p_Frame)
{
    if (p_Frame.size() <= 4)
        return QByteArray();
    const quint32 declared = qFromBigEndian<quint32>(p_Frame.constData());
    if (declared > quint32(maxScriptureBytes))
        return QByteArray();
    const auto *input = reinterpret_cast<const Bytef *>(p_Frame.constData() + 4);
    const auto inputSize = uLong(p_Frame.size() - 4);
    uLongf capacity = qMax<uLongf>(declared, 1);
    for (;;) {
        QByteArray output(int(capacity), Qt::Uninitialized);
        uLongf produced = capacity;
        const int result = uncompress(reinterpret_cast<Bytef *>(output.data()), &produced, input,
                                      inputSize);
        if (result == Z_OK) {
            output.resize(int(produced));
            return output;
        }
        if (result != Z_BUF_ERROR || capacity >= uLongf(maxScriptureBytes))
            return QByteArray();
        capacity = qMin<uLongf>(capacity * 2, uLongf(maxScriptureBytes));
    }
}

QString readScriptureText(const QString &p_File)
{
    QFile file(p_File);
    // A file that fails to open reads as no bytes, which inflates to nothing.
    file.open(QIODevice::ReadOnly);
    QString text;
    {
        const QByteArray xml = inflateScripture(file.readAll());
        const uint length = qstrnlen(xml.constData(), uint(xml.size()));
        text = QString::fromUtf8(xml.constData(), int(length));
    }
    file.close();
    return text;
}
