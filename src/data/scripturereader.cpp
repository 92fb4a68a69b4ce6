/*
 * Turns a folder of data files into readings on a background thread. scriptureFiles sets the
 * order, readScripture inflates a file and tries the plain layout before the XML reader, and the
 * constructor's task gathers the results in that order. The future in m_Readings is the one link
 * between that task and the callers of take() and isRead().
 */
#include "data/scripturereader.h"

#include "data/scripturefile.h"

#include <QDir>

#include <chrono>

QStringList scriptureFiles(const QString &p_Folder)
{
    QDir folder(p_Folder);
    folder.setFilter(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    // QDir::Size alone puts the largest first.
    folder.setSorting(QDir::Size | QDir::Reversed);
    folder.setNameFilters(QStringList(QStringLiteral("*.dat")));
    QStringList files;
    for (const QFileInfo &entry : folder.entryInfoList())
        files.append(entry.absoluteFilePath());
    return files;
}

ScriptureReading readScripture(const QString &p_File)
{
    ScriptureReading reading;
    reading.xml = readScriptureBytes(p_File);
    reading.plain = readTagsInPlainLayout(reading.xml, reading.plainTags, &reading.plainTitle);
    // Only a document in another layout is decoded whole, for the XML reader.
    if (!reading.plain && !reading.xml.isEmpty())
        reading.parsed = readTagsWithXmlReader(QString::fromUtf8(reading.xml));
    return reading;
}

ScriptureReader::ScriptureReader(const QString &p_Folder, std::shared_future<void> p_After)
    : m_Readings(std::async(std::launch::async, [p_Folder, p_After] {
        // A default shared_future has no state, and waiting on one is undefined.
        if (p_After.valid())
            p_After.wait();
        const QStringList files = scriptureFiles(p_Folder);
        QVector<ScriptureReading> readings;
        readings.reserve(files.size());
        for (const QString &file : files)
            readings.append(readScripture(file));
        return readings;
    }))
{
}

QVector<ScriptureReading> ScriptureReader::take()
{
    // get() leaves the future invalid, so a second call returns an empty vector here and isRead()
    // then answers true.
    return m_Readings.valid() ? m_Readings.get() : QVector<ScriptureReading>();
}

bool ScriptureReader::isRead() const
{
    return !m_Readings.valid()
           || m_Readings.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}
