/*
 * Keeps a text's element tree and finds places in it, while books read from plain data get their
 * chapters and verses later. add() enters such books in m_Pending, and lookups make what they need
 * from there, so it changes even in const methods. verse() and nearestVerse() go through
 * chapter(), which fills the book first; placeOf() leads back from an element to its numbers.
 */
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
    // The first title that is not empty wins; later files cannot change it.
    if (m_Title.isEmpty())
        m_Title = title;
    // Empty but not null, unlike the QString() above, so isNull() tells a failed file from one
    // with no text.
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

// Chapters are numbered from 1 in order, so the number's own slot is tried first.
const BibleElement *Scripture::chapter(int p_Book, int p_Chapter) const
{
    if (p_Book < 0 || p_Book >= m_Books.size() || p_Chapter <= 0)
        return nullptr;
    const BibleElement *book = m_Books.at(p_Book);
    // Must come before m_Children is read, or a book still pending would seem to have no chapters.
    m_Pending.fill(const_cast<BibleElement *>(book));
    const QList<BibleElement *> &chapters = book->m_Children;
    if (p_Chapter <= chapters.size() && chapters.at(p_Chapter - 1)->number() == p_Chapter)
        return chapters.at(p_Chapter - 1);
    for (const BibleElement *chapter : chapters) {
        if (chapter->number() == p_Chapter)
            return chapter;
    }
    return nullptr;
}

const BibleElement *Scripture::verse(const ReadingPlace &p_Place) const
{
    const BibleElement *chapter = this->chapter(p_Place.book, p_Place.chapter);
    if (chapter == nullptr || p_Place.verse <= 0)
        return nullptr;
    const QList<BibleElement *> &verses = chapter->m_Children;
    // With verses 1, 2, 4, asking for 3 finds 4 in its slot, so the loop decides and the result is
    // null.
    if (p_Place.verse <= verses.size() && verses.at(p_Place.verse - 1)->number() == p_Place.verse)
        return verses.at(p_Place.verse - 1);
    for (const BibleElement *verse : verses) {
        if (verse->number() == p_Place.verse)
            return verse;
    }
    return nullptr;
}

const BibleElement *Scripture::nearestVerse(const ReadingPlace &p_Place) const
{
    if (const BibleElement *exact = verse(p_Place))
        return exact;
    const BibleElement *chapter = this->chapter(p_Place.book, p_Place.chapter);
    if (chapter == nullptr || chapter->m_Children.isEmpty())
        return nullptr;
    const BibleElement *nearest = chapter->m_Children.first();
    // Needs the verses in ascending order: among 1, 2, 4 a missing 3 gives 2, and 9 gives 4.
    for (const BibleElement *verse : chapter->m_Children) {
        if (verse->number() > p_Place.verse)
            break;
        nearest = verse;
    }
    return nearest;
}

ReadingPlace Scripture::placeOf(const BibleElement *p_Element) const
{
    ReadingPlace place;
    if (p_Element == nullptr || p_Element->holder() == nullptr)
        return place;
    // A book has no holder, so depth tells the kinds apart: only a verse's holder has a holder
    // itself.
    const BibleElement *chapter = p_Element->holder()->holder() != nullptr ? p_Element->holder() : p_Element;
    const BibleElement *book = chapter->holder();
    // A book's number is its index in m_Books. Comparing the pointer too keeps out an element of
    // another text whose book has the same number.
    if (book->number() < 0 || book->number() >= m_Books.size() || m_Books.at(book->number()) != book)
        return place;
    place.book = book->number();
    place.chapter = chapter->number();
    place.verse = chapter != p_Element ? p_Element->number() : 0;
    return place;
}
