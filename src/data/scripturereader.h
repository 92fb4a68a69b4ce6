#pragma once

#include "data/scriptureparser.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <future>

// The data files of p_Folder in the order they are loaded: every "*.dat",
// letter case ignored, hidden ones too, links not; by size, the smallest first.
QStringList scriptureFiles(const QString &p_Folder);

// One data file read for loading: inflated and its tags found. That is all
// of loading that needs neither elements nor widgets, and most of its time.
struct ScriptureReading
{
    QByteArray xml;               // the UTF-8 text; empty when the file yields none
    bool plain = false;           // the plain layout, found by plainTags and plainTitle
    QVector<PlainTag> plainTags;
    PlainValue plainTitle;
    ScriptureTags parsed;         // any other layout, read by the XML reader
};

ScriptureReading readScripture(const QString &p_File);

// Reads the data files of a folder on a thread of its own, so that start-up
// builds the window meanwhile. Waits for the thread when destroyed.
class ScriptureReader
{
public:
    // Lists and reads p_Folder once p_After, if given, is ready.
    explicit ScriptureReader(const QString &p_Folder, std::shared_future<void> p_After = {});

    // Every file's reading, in load order; waits until they are all read.
    // Only once: later calls give nothing.
    QVector<ScriptureReading> take();
    // Whether take() would answer without waiting.
    bool isRead() const;

private:
    std::future<QVector<ScriptureReading>> m_Readings;
};
