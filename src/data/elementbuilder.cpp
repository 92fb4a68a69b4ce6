/*
 * Turns a file's flat run of tags into a tree of books, chapters and verses. A Builder remembers
 * the current book and chapter, so tags must reach it in document order. addElements sends it all
 * tags in one pass, while PendingBooks sends only the books at first and notes for each the range
 * of tags behind it. fill, fillAll and fillNext later take a book off that record and let make
 * build the rest of its tree.
 */
#include "data/elementbuilder.h"

#include "data/bibleelement.h"
#include "data/scriptureparser.h"

#include <QStringBuilder>

#include <utility>

namespace {

// Chapters of the book, or verses of the chapter, whose tag is at p_At: only
// a size to reserve, so a verse that later joins another book's chapter
// does no harm.
template <typename Tags>
int childrenAhead(const Tags &p_Tags, int p_At)
{
    const ScriptureTag::Kind parent = p_Tags.at(p_At).kind;
    if (parent == ScriptureTag::Verse)
        return 0;
    const ScriptureTag::Kind child = parent == ScriptureTag::Book ? ScriptureTag::Chapter
                                                                  : ScriptureTag::Verse;
    int count = 0;
    // Stops at the next tag of the parent's own level or above, which relies on Kind's values
    // rising from Book through Chapter to Verse. For the tags Book, Chapter, Verse, Verse,
    // Chapter, Book the first book gets 2 and its first chapter 2.
    for (int i = p_At + 1; i < p_Tags.size() && p_Tags.at(i).kind > parent; ++i)
        count += p_Tags.at(i).kind == child ? 1 : 0;
    return count;
}

template <typename Tags>
void reserveBooks(QList<BibleElement *> &p_Books, const Tags &p_Tags)
{
    int books = 0;
    for (const auto &tag : p_Tags)
        books += tag.kind == ScriptureTag::Book ? 1 : 0;
    p_Books.reserve(p_Books.size() + books);
}

// A label's number, as QString::toInt reads a whole label of digits
// between blanks; 0 for any other label.
template <typename Label>
int numberOf(const Label &p_Label)
{
    int number = 0;
    bool digits = false;
    bool ended = false;
    for (const QChar c : p_Label) {
        if (c.isSpace()) {
            // A blank ends the number only once a digit has been seen, so " 12 " gives 12 but "1
            // 2" gives 0.
            ended = digits;
            continue;
        }
        // The bound is tested before multiplying: the largest number let through, 100000000, grows
        // to at most 1000000009, which still fits an int.
        if (ended || c < QLatin1Char('0') || c > QLatin1Char('9') || number > 100000000)
            return 0;
        number = number * 10 + (c.unicode() - '0');
        digits = true;
    }
    return number;
}

// Each name is joined once, straight from the parent's name and the label,
// so no label string is made only to be copied.
class Builder
{
public:
    Builder(QObject *p_Owner, QList<BibleElement *> &p_Books)
        : m_Owner(p_Owner)
        , m_Books(p_Books)
    {
    }

    template <typename Label>
    void add(ScriptureTag::Kind p_Kind, const Label &p_Label, QString p_Text, int p_Children);

    BibleElement *book() const { return m_Book; }
    // Chapters that follow belong to p_Book, which already exists.
    void enter(BibleElement *p_Book) { m_Book = p_Book; }

private:
    BibleElement *element(const QString &p_Name, int p_Children) const
    {
        auto *element = new BibleElement(m_Owner);
        element->setName(p_Name);
        element->m_Children.reserve(p_Children);
        return element;
    }

    QObject *m_Owner;
    QList<BibleElement *> &m_Books;
    BibleElement *m_Book = nullptr;
    BibleElement *m_Chapter = nullptr;
};

template <typename Label>
void Builder::add(ScriptureTag::Kind p_Kind, const Label &p_Label, QString p_Text, int p_Children)
{
    switch (p_Kind) {
    case ScriptureTag::Book:
        m_Book = element(QString(p_Label), p_Children);
        // Taken before the append, so the list's size is the index this book is about to get.
        m_Book->setNumber(int(m_Books.size()));
        m_Books.append(m_Book);
        break;
    case ScriptureTag::Chapter:
        if (m_Book == nullptr)
            break;
        // Names build on the parent's: book "Genesis" and label "1" give "Genesis 1", and verse
        // "3" below it "Genesis 1:3".
        m_Chapter = element(m_Book->getName() % QLatin1Char(' ') % p_Label, p_Children);
        m_Chapter->setNumber(numberOf(p_Label));
        m_Book->addChild(m_Chapter);
        break;
    case ScriptureTag::Verse:
        if (m_Chapter == nullptr)
            break;
        BibleElement *verse = element(m_Chapter->getName() % QLatin1Char(':') % p_Label, 0);
        verse->setNumber(numberOf(p_Label));
        verse->addText(std::move(p_Text));
        m_Chapter->addChild(verse);
        break;
    }
}

} // namespace

BibleElement *addElements(QObject *p_Owner, QList<BibleElement *> &p_Books,
                          const QVector<ScriptureTag> &p_Tags)
{
    reserveBooks(p_Books, p_Tags);
    Builder builder(p_Owner, p_Books);
    for (int i = 0; i < p_Tags.size(); ++i) {
        const ScriptureTag &tag = p_Tags.at(i);
        builder.add(tag.kind, tag.label, tag.text, childrenAhead(p_Tags, i));
    }
    return builder.book();
}

BibleElement *PendingBooks::addFile(QObject *p_Owner, QList<BibleElement *> &p_Books,
                                    const QByteArray &p_Xml, const QVector<PlainTag> &p_Tags)
{
    reserveBooks(p_Books, p_Tags);
    Builder builder(p_Owner, p_Books);
    BibleElement *last = nullptr;
    for (int i = 0; i < p_Tags.size(); ++i) {
        const PlainTag &tag = p_Tags.at(i);
        if (tag.kind != ScriptureTag::Book)
            continue;
        const int children = childrenAhead(p_Tags, i);
        // A Latin-1 label is viewed in place in the file's bytes, which must therefore outlive the
        // call; any other label is first decoded into a string.
        if (tag.label.isLatin1())
            builder.add(tag.kind, QLatin1String(p_Xml.constData() + tag.label.at, tag.label.size),
                        QString(), children);
        else
            builder.add(tag.kind, plainValueText(p_Xml, tag.label), QString(), children);
        // Each book is entered as running to the last tag and cut short when the next one turns
        // up. With the tags Book, Chapter, Verse, Book, Chapter the first book gets 1 up to 3 and
        // the second 4 up to 5, the end not included.
        if (last != nullptr)
            m_Books[last].end = i;
        last = builder.book();
        m_Books.insert(last, Book{p_Owner, p_Xml, p_Tags, i + 1, int(p_Tags.size())});
        m_Order.append(last);
    }
    return last;
}

void PendingBooks::fill(BibleElement *p_Book)
{
    const auto pending = m_Books.find(p_Book);
    if (pending == m_Books.end())
        return;
    // Copied because erasing destroys the entry. The copy also keeps the bytes and tags alive
    // while make reads them, and the erased entry means a second call does nothing.
    const Book range = pending.value();
    m_Books.erase(pending);
    make(p_Book, range);
    if (m_Books.isEmpty())
        m_Order.clear();
}

void PendingBooks::fillAll()
{
    // The list is moved out first because fill clears m_Order once the last book is made, which
    // would otherwise happen in the middle of the loop.
    const QVector<BibleElement *> order = std::move(m_Order);
    m_Order.clear();
    for (BibleElement *book : order)
        fill(book);
}

void PendingBooks::fillNext()
{
    // fill leaves a book it was asked for directly in m_Order, so those already made are dropped
    // here until one that still waits comes first.
    while (!m_Order.isEmpty() && !m_Books.contains(m_Order.first()))
        m_Order.removeFirst();
    if (!m_Order.isEmpty())
        fill(m_Order.first());
}

void PendingBooks::make(BibleElement *p_Book, const Book &p_Range)
{
    // The texts first, side by side, and then the elements: freeing them
    // when the window closes is then markedly faster than when each text
    // lies between its element's small blocks.
    QVector<QString> texts;
    texts.reserve(p_Range.end - p_Range.first);
    for (int i = p_Range.first; i < p_Range.end; ++i) {
        const PlainTag &tag = p_Range.tags.at(i);
        texts.append(tag.kind == ScriptureTag::Verse ? plainValueText(p_Range.xml, tag.text) : QString());
    }
    // The Builder needs a book list, but a range holds no Book tag, so nothing is appended to it;
    // enter supplies the book instead.
    QList<BibleElement *> unused;
    Builder builder(p_Range.owner, unused);
    builder.enter(p_Book);
    for (int i = p_Range.first; i < p_Range.end; ++i) {
        const PlainTag &tag = p_Range.tags.at(i);
        // texts starts at the range's first tag, hence the shifted index. Each text is moved out,
        // as it is used just once.
        QString text = std::move(texts[i - p_Range.first]);
        const int children = childrenAhead(p_Range.tags, i);
        if (tag.label.isLatin1()) {
            const QLatin1String label(p_Range.xml.constData() + tag.label.at, tag.label.size);
            builder.add(tag.kind, label, std::move(text), children);
        } else {
            builder.add(tag.kind, plainValueText(p_Range.xml, tag.label), std::move(text), children);
        }
    }
}
