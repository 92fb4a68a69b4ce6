#pragma once

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class BibleElement;

// What a text holds, as the parser needs it: per book (0..65, canonical order)
// its name in the text shown, and the last verse number of each chapter
// (index c-1 for chapter c).
struct BookOutline
{
    QString name;
    QVector<int> lastVerses;
};

// The outline of books whose chapters and verses are all made
// (Scripture::allBooks()). A chapter's last verse is its last verse's number,
// not the count of its verses: a text may leave out verses it has no text for.
QVector<BookOutline> bookOutline(const QList<BibleElement *> &p_Books);

struct VerseReference
{
    int book = -1; // index into the outline
    int chapter = 0; // 1-based
    int verse = 0; // 1-based
    int lastVerse = 0; // end of a range, == verse when no range

    bool isValid() const { return book >= 0 && chapter > 0 && verse > 0; }
    bool operator==(const VerseReference &p_Other) const
    {
        return book == p_Other.book && chapter == p_Other.chapter && verse == p_Other.verse
               && lastVerse == p_Other.lastVerse;
    }
    bool operator!=(const VerseReference &p_Other) const { return !(*this == p_Other); }
};

// Reads a typed reference, "John 3:16", "1 Co 13", "Juan 3,16-18", against
// the outline of the text shown. Books are known by their names in that text,
// by their English and Spanish names and usual abbreviations, and by any
// beginning of a full name that no other book's name begins with; letter
// case, accents, blanks and periods do not matter.
class ReferenceParser
{
    Q_DECLARE_TR_FUNCTIONS(ReferenceParser)

public:
    explicit ReferenceParser(QVector<BookOutline> p_Books);

    struct Result
    {
        bool ok = false;
        VerseReference place;
        QString error; // translated, when !ok
    };

    // A book alone is its chapter 1, a chapter alone its verse 1; in a book of
    // one chapter a single number is the verse. A range's end beyond the
    // chapter is its last verse; an end before the start is no range.
    Result parse(const QString &p_Typed) const;

    // Whether p_Typed reads as a reference at all: a known book, then
    // numbers in a reference's shape or none, even if the text lacks the
    // chapter or verse they name.
    bool looksLikeReference(const QString &p_Typed) const;

    // Book names for a completer: the text's names, then the full names in
    // the interface's language (the default locale's) the text does not use.
    QStringList completions() const;

    // The reference as the text names it: "John 3:16", "John 3:16-18";
    // empty for a place the outline lacks.
    QString nameOf(const VerseReference &p_Place) const;

private:
    enum class Reading { Place, NoReference, NoBook, NoChapter, NoVerse };
    struct Parsed
    {
        Reading reading = Reading::NoReference;
        VerseReference place;
        QString typedBook;
    };

    Parsed read(const QString &p_Typed) const;
    int findBook(const QString &p_Typed) const;
    void addName(const QString &p_Name, int p_Book);

    QVector<BookOutline> m_Books;
    // Folded names without blanks ("1samuel", "jn") to their book; -1 marks a
    // beginning that several books' names share.
    QHash<QString, int> m_Names;
};
