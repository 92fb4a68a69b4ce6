#pragma once

#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>

// Replays every file in the given folders (a fuzzer's seeds and the inputs it
// ever found) through p_Check, in the ordinary test suite. Fails when a file
// cannot be read or there was nothing to replay.
inline int replayFolders(int argc, char *argv[], void (*p_Check)(const std::uint8_t *, std::size_t))
{
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const QDir folder(QString::fromLocal8Bit(argv[i]));
        for (const QFileInfo &entry : folder.entryInfoList(QDir::Files)) {
            QFile file(entry.absoluteFilePath());
            if (!file.open(QIODevice::ReadOnly))
                return 1;
            const QByteArray bytes = file.readAll();
            p_Check(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    return replayed > 0 ? 0 : 1;
}
