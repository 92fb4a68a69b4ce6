#pragma once

#include "data/readingposition.h"
#include "data/verselinefile.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// The Hebrew and Greek word behind a translation's words: Strong's numbers
// on the words of a text that carries them, and the dictionary that says
// what each number's word is.

// One word of a verse's TEXT, [start, end) in UTF-16 units, and the numbers
// its original carries, in the text's order: "H430", "G25".
struct TaggedWord
{
    int start = 0;
    int end = 0;
    QStringList numbers;
    bool operator==(const TaggedWord &p_Other) const
    {
        return start == p_Other.start && end == p_Other.end && numbers == p_Other.numbers;
    }
};

// A verse's line of a word-numbers file, its items after the verse's numbers
// ("W0-3:G1063\tW11-16:G25"), checked against a TEXT of p_Length units: a
// range out of the text or empty, or a number that is not a letter H or G
// and digits, is left out.
QVector<TaggedWord> parseTaggedWords(const QByteArray &p_Items, int p_Length);

// "H430", "h430", "H0430", "strong:H430" as "H430"; empty for anything else.
QString strongsNumber(const QString &p_Text);

// The numbers on one text's words ("VERIDANE-WORDS 1", a line per verse),
// read when first asked for; none for a text whose file is missing.
class WordNumbers
{
public:
    WordNumbers() = default;
    explicit WordNumbers(const QString &p_File);
    static WordNumbers fromBytes(const QByteArray &p_Bytes);

    void read() const { m_Lines.read(); }
    bool isRead() const { return m_Lines.isRead(); }
    // Whether the text carries any numbers at all.
    bool isEmpty() const;

    QVector<TaggedWord> words(const ReadingPlace &p_Place, int p_Length) const;

private:
    VerseLineFile m_Lines;
};

// One entry of Strong's dictionaries.
struct StrongsEntry
{
    QString number;          // "H430"
    QString word;            // in its own script: "אלהים"
    QString transliteration; // "'ĕlôhîym"
    QString pronunciation;   // "el-o-heem'"
    QString definition;
    QString renderings;      // how the KJV renders it

    bool isValid() const { return !number.isEmpty(); }
};

// Strong's Hebrew and Greek dictionaries ("VERIDANE-STRONGS 1", a line per
// entry), read when first asked for and each entry taken apart when asked for.
class StrongsDictionary
{
public:
    StrongsDictionary() = default;
    explicit StrongsDictionary(const QString &p_File);
    static StrongsDictionary fromBytes(const QByteArray &p_Bytes);

    void read() const;
    bool isRead() const { return m_Read; }
    int count() const;
    // The entry of p_Number as strongsNumber() reads it; invalid where there is none.
    StrongsEntry entry(const QString &p_Number) const;

private:
    void index(const QByteArray &p_Bytes) const;

    QString m_File;
    mutable bool m_Read = true;
    mutable QByteArray m_Bytes;
    mutable QHash<QByteArray, QPair<int, int>> m_Entries; // the line's start and end in m_Bytes
};
