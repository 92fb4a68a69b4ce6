// veridane-datwriter: packs the scripture XML into the data file that the
// reader embeds as a resource. The file is qCompress() output at the highest
// level: a 4-byte big-endian length of the XML followed by one zlib stream.

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTextStream>

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

bool fail(const QString &message)
{
    err() << "veridane-datwriter: " << message << Qt::endl;
    return false;
}

bool readInput(const QString &path, QByteArray *data)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    *data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    // qCompress() turns empty input into a bare length with no zlib stream.
    if (data->isEmpty())
        return fail(QStringLiteral("%1 is empty").arg(path));
    return true;
}

// QSaveFile writes beside the target and renames on commit, so a failed
// build never leaves a truncated data file behind.
bool writeOutput(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    if (file.write(data) != data.size() || !file.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        err() << "usage: veridane-datwriter <input.xml> <output.dat>" << Qt::endl;
        return 2;
    }
    QByteArray xml;
    if (!readInput(QString::fromLocal8Bit(argv[1]), &xml))
        return 1;
    if (!writeOutput(QString::fromLocal8Bit(argv[2]), qCompress(xml, 9)))
        return 1;
    return 0;
}
