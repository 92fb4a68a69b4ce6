#pragma once

#include "data/warmupqueue.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <future>
#include <memory>
#include <vector>

class Scripture;
class ScriptureReader;
class StrongsDictionary;
class TextMarkup;
class WordNumbers;

// A text the reader can hold, as the chooser names it.
struct TextInfo
{
    QString id;       // "kjv"
    QString title;    // "King James Version"
    QString language; // a QLocale language name: "en", "es"
};

// The texts compiled into this build, in the order the chooser lists them.
QVector<TextInfo> compiledInTexts();

// Registers the compiled-in texts' resources. compiledInTexts() and
// compiledInScriptureFolder() call it, which is what keeps the resources'
// objects, otherwise referenced by nothing, in every program linking this
// static library.
void initCompiledInTexts();

// The folder that holds a compiled-in text's data file: "://data/kjv/".
QString compiledInScriptureFolder(const QString &p_Id);

// The language a locale's name names, as TextInfo writes it: "es-MX",
// "es_MX.UTF-8" and "es" all give "es".
QString languageOf(const QString &p_Name);

// The text to show first to a user whose languages, most wanted first, are
// p_Languages ("es-MX", "en", as QLocale::uiLanguages() gives them): the
// first text written in the first of them that any text is written in;
// failing that, the first English text, or else the first text.
int startText(const QVector<TextInfo> &p_Texts, const QStringList &p_Languages);

// The texts a reader can switch between. Each is read into its Scripture
// when first needed, or ahead of that on a thread of its own, so that start-up
// reads only the text it shows. The texts share their books' numbering.
class Library
{
public:
    // The texts compiled in.
    Library();
    // One text, read from the data files of p_Folder.
    explicit Library(const QString &p_Folder);
    ~Library();

    Library(const Library &) = delete;
    Library &operator=(const Library &) = delete;

    int count() const { return int(m_Texts.size()); }
    const TextInfo &info(int p_Index) const { return m_Texts.at(size_t(p_Index)).info; }
    QVector<TextInfo> infos() const;
    QString folder(int p_Index) const { return m_Texts.at(size_t(p_Index)).folder; }

    // Starts reading text p_Index on a thread of its own, once p_After, if
    // given, is ready. Does nothing for a text read or being read.
    void readSoon(int p_Index, std::shared_future<void> p_After = {});
    // Text p_Index, read now, or waited for, if it has not been taken yet.
    Scripture &text(int p_Index);
    bool isTaken(int p_Index) const;

    // Text p_Index's markup ("markup" in its folder), read when first asked
    // for; no markup where the file is missing.
    const TextMarkup &markup(int p_Index) const;
    // Reads the markup of one text still to read; true once all are read.
    bool readMarkupSome();
    // Text p_Index's Strong's numbers ("words" in its folder), read when
    // first asked for; none for a text without them.
    const WordNumbers &words(int p_Index) const;
    // Strong's dictionaries, beside the texts' folders; read when first asked for.
    const StrongsDictionary &dictionary() const;

    // One step of reading the texts ahead, as a job of a WarmUpQueue: makes
    // the next book of a text taken, takes a text whose thread has read it, or
    // starts the next one's thread. Never waits: Waiting while a thread
    // reads, Done once every text is taken and made.
    WarmUpQueue::Step readAheadSome();

private:
    struct Text
    {
        TextInfo info;
        QString folder;
        std::unique_ptr<ScriptureReader> reader;
        std::unique_ptr<Scripture> scripture;
        mutable std::unique_ptr<TextMarkup> markup;
        mutable std::unique_ptr<WordNumbers> words;
    };

    std::vector<Text> m_Texts;
    QString m_DictionaryFile;
    mutable std::unique_ptr<StrongsDictionary> m_Dictionary;
};
