/*
 * Keeps a list of texts and loads each one's scripture, markup and word numbers when they are
 * first asked for. A text passes from unread to being read by a ScriptureReader, and then to
 * taken, when text() moves the readings into a Scripture and drops the reader. readAheadSome
 * drives the same path in small steps, so that a later call of text() finds the work done. An
 * index must lie below count(), or the vector's at() throws.
 */
#include "data/library.h"

#include "data/scripture.h"
#include "data/scripturereader.h"
#include "data/versemarkup.h"
#include "data/wordstudy.h"

#include <QDir>

QString compiledInScriptureFolder(const QString &p_Id)
{
    initCompiledInTexts();
    return QStringLiteral("://data/") + p_Id + QLatin1Char('/');
}

QString languageOf(const QString &p_Name)
{
    // Cuts at the first hyphen, underscore and dot in turn, so "es_MX.UTF-8" becomes "es.UTF-8" no
    // more than "es": the underscore cut already drops the rest.
    return p_Name.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0)
        .section(QLatin1Char('.'), 0, 0).toLower();
}

int startText(const QVector<TextInfo> &p_Texts, const QStringList &p_Languages)
{
    // The user's order outweighs the texts': with texts in "en" and "es", the wishes "de", "es",
    // "en" give the Spanish one.
    for (const QString &wanted : p_Languages) {
        const QString language = languageOf(wanted);
        for (int i = 0; i < p_Texts.size(); ++i) {
            if (p_Texts.at(i).language == language)
                return i;
        }
    }
    for (int i = 0; i < p_Texts.size(); ++i) {
        if (p_Texts.at(i).language == QLatin1String("en"))
            return i;
    }
    return 0;
}

Library::Library()
{
    for (const TextInfo &info : compiledInTexts())
        m_Texts.push_back({info, compiledInScriptureFolder(info.id), nullptr, nullptr, nullptr, nullptr});
    m_DictionaryFile = QStringLiteral("://data/strongs");
}

Library::Library(const QString &p_Folder)
{
    m_Texts.push_back({TextInfo(), p_Folder, nullptr, nullptr, nullptr, nullptr});
    m_DictionaryFile = QDir(p_Folder).filePath(QStringLiteral("strongs"));
}

Library::~Library() = default;

const TextMarkup &Library::markup(int p_Index) const
{
    const Text &text = m_Texts.at(size_t(p_Index));
    // The object is made on the first call and kept, so the reference returned stays good as long
    // as the library does.
    if (!text.markup)
        text.markup = std::make_unique<TextMarkup>(QDir(text.folder).filePath(QStringLiteral("markup")));
    return *text.markup;
}

bool Library::readMarkupSome()
{
    for (int i = 0; i < count(); ++i) {
        if (!markup(i).isRead()) {
            markup(i).read();
            // What a chapter asks first, answered ahead of it.
            markup(i).setsParagraphs();
            // False even after the last text's markup was read: only a later call, finding nothing
            // left, returns true.
            return false;
        }
    }
    return true;
}

const WordNumbers &Library::words(int p_Index) const
{
    const Text &text = m_Texts.at(size_t(p_Index));
    if (!text.words)
        text.words = std::make_unique<WordNumbers>(QDir(text.folder).filePath(QStringLiteral("words")));
    return *text.words;
}

const StrongsDictionary &Library::dictionary() const
{
    if (!m_Dictionary)
        m_Dictionary = std::make_unique<StrongsDictionary>(m_DictionaryFile);
    return *m_Dictionary;
}

QVector<TextInfo> Library::infos() const
{
    QVector<TextInfo> infos;
    for (const Text &text : m_Texts)
        infos.append(text.info);
    return infos;
}

void Library::readSoon(int p_Index, std::shared_future<void> p_After)
{
    Text &text = m_Texts.at(size_t(p_Index));
    // A text has a reader or a scripture to show that work has begun, and either one stops a
    // second thread from being started.
    if (!text.reader && !text.scripture)
        text.reader = std::make_unique<ScriptureReader>(text.folder, std::move(p_After));
}

bool Library::isTaken(int p_Index) const
{
    return m_Texts.at(size_t(p_Index)).scripture != nullptr;
}

Scripture &Library::text(int p_Index)
{
    Text &text = m_Texts.at(size_t(p_Index));
    if (!text.scripture) {
        // Must come before the scripture is made, since readSoon starts no reader for a text that
        // has one. If a reader is already at work, this changes nothing and take() below uses it.
        readSoon(p_Index);
        text.scripture = std::make_unique<Scripture>();
        for (const ScriptureReading &reading : text.reader->take())
            text.scripture->add(reading);
        text.reader.reset();
    }
    return *text.scripture;
}

WarmUpQueue::Step Library::readAheadSome()
{
    // Books of texts already taken are finished before another text is begun.
    for (const Text &text : m_Texts) {
        if (text.scripture && !text.scripture->fillNext())
            return WarmUpQueue::Step::More;
    }
    for (int i = 0; i < count(); ++i) {
        if (isTaken(i))
            continue;
        Text &text = m_Texts.at(size_t(i));
        if (!text.reader) {
            readSoon(i);
            return WarmUpQueue::Step::Waiting;
        }
        // Leaving here while the thread still reads keeps text() below from having to wait for it,
        // and lets one text be read ahead at a time.
        if (!text.reader->isRead())
            return WarmUpQueue::Step::Waiting;
        this->text(i);
        return WarmUpQueue::Step::More;
    }
    return WarmUpQueue::Step::Done;
}
