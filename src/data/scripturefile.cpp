#include "data/scripturefile.h"

#include <QByteArray>
#include <QFile>

QString readScriptureText(const QString &p_File)
{
    QFile file(p_File);
    // A file that fails to open reads as no bytes, which inflates to nothing.
    file.open(QIODevice::ReadOnly);
    QString text;
    {
        const QByteArray xml = qUncompress(file.readAll());
        const uint length = qstrnlen(xml.constData(), uint(xml.size()));
        text = QString::fromUtf8(xml.constData(), int(length));
    }
    file.close();
    return text;
}
