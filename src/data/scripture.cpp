#include "data/scripture.h"

#include "data/bibleelement.h"
#include "data/scriptureparser.h"
#include "data/scripturereader.h"

Scripture::Scripture(QObject *parent)
    : QObject(parent)
{
}

QString Scripture::add(const ScriptureReading &p_Reading)
{
    if (!p_Reading.plain && p_Reading.xml.isEmpty())
        return QString();
    BibleElement *book = nullptr;
    bool error = false;
    QString title;
    if (p_Reading.plain) {
        book = m_Pending.addFile(this, m_Books, p_Reading.xml, p_Reading.plainTags);
        title = plainValueText(p_Reading.xml, p_Reading.plainTitle);
    } else {
        book = addElements(this, m_Books, p_Reading.parsed.tags);
        error = p_Reading.parsed.error;
        title = p_Reading.parsed.title;
    }
    if (m_Title.isEmpty())
        m_Title = title;
    if (error || book == nullptr)
        return QString(QLatin1String(""));
    return book->getName();
}

const QList<BibleElement *> &Scripture::allBooks() const
{
    m_Pending.fillAll();
    return m_Books;
}

void Scripture::fill(int p_Index)
{
    if (p_Index >= 0 && p_Index < m_Books.size())
        m_Pending.fill(m_Books.at(p_Index));
}

bool Scripture::fillNext()
{
    m_Pending.fillNext();
    return m_Pending.isEmpty();
}
