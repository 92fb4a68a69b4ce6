#pragma once

// The texts as the tests know them: each one's title, the names of its books
// and the verses the tests quote. They are written out here, not read from the
// program, so a loader that misreads a name or a verse fails. The three texts
// share their books' chapter and verse numbering. A test reads the text that
// VERIDANE_TEST_TEXT names (kjv, web or rv1909; kjv when unset), which the
// build runs it on in turn.

#include "data/library.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace shipped {

struct Facts
{
    const char *title;
    const char *const *books; // 66
    int verses; // in the 1,189 chapters
    // Genesis 1:1, 1:3, 2:1, 2:25, 4:17 and 4:18; "enoch" is in 4:17, 4:18 and
    // in Genesis 5:18, 19, 21, 22, 23 and 24 of every text.
    const char *genesis[6];
    // Found in John 1:14, 1:18, 3:16 and 3:18 of the Gospel of John.
    const char *onlyBegotten;
    // Patterns the search tests expect hits for, in the text's own words.
    struct
    {
        const char *word; // common, and in the first book
        const char *capitals; // a word in capitals,
        const char *small; // and the same in small letters
        const char *nonAsciiCapitals; // the same with a character beyond ASCII
        const char *nonAsciiSmall;
        const char *punctuated; // a word with punctuation beyond ASCII
        const char *leading; // an anchored first word
        const char *wordClass; // a character class,
        const char *classMatch; // and the word it matches
        const char *wholeWord; // between word boundaries
        const char *alternation;
        const char *onlyInBookNames; // a book's name found in no verse
    } words;
};

inline const char *const kingJamesBooks[66] = {
    "Genesis", "Exodus", "Leviticus", "Numbers", "Deuteronomy", "Joshua", "Judges", "Ruth",
    "1 Samuel", "2 Samuel", "1 Kings", "2 Kings", "1 Chronicles", "2 Chronicles", "Ezra",
    "Nehemiah", "Esther", "Job", "Psalm", "Proverbs", "Ecclesiastes", "Song of Solomon",
    "Isaiah", "Jeremiah", "Lamentations", "Ezekiel", "Daniel", "Hosea", "Joel", "Amos",
    "Obadiah", "Jonah", "Micah", "Nahum", "Habakkuk", "Zephaniah", "Haggai", "Zechariah",
    "Malachi", "Matthew", "Mark", "Luke", "John", "Acts", "Romans", "1 Corinthians",
    "2 Corinthians", "Galatians", "Ephesians", "Philippians", "Colossians", "1 Thessalonians",
    "2 Thessalonians", "1 Timothy", "2 Timothy", "Titus", "Philemon", "Hebrews", "James",
    "1 Peter", "2 Peter", "1 John", "2 John", "3 John", "Jude", "Revelation"};

inline const Facts kingJames = {
    "King James Version",
    kingJamesBooks,
    31102,
    {"In the beginning God created the heaven and the earth.",
     "And God said, Let there be light: and there was light.",
     "Thus the heavens and the earth were finished, and all the host of them.",
     "And they were both naked, the man and his wife, and were not ashamed.",
     "And Cain knew his wife; and she conceived, and bare Enoch: and he builded a "
     "city, and called the name of the city, after the name of his son, Enoch.",
     "And unto Enoch was born Irad: and Irad begat Mehujael: and Mehujael begat "
     "Methusael: and Methusael begat Lamech."},
    "begotten",
    {"love", "LORD", "lord", "\u00C6", "\u00E6", "brother\u2019s", "^And", "[xz]ion", "zion",
     "\\bcharity\\b", "faith|hope", "Deuteronomy"},
};
inline const Facts worldEnglish = {
    "World English Bible",
    kingJamesBooks,
    31095, // nine verses without text are left out
    {"In the beginning, God created the heavens and the earth.",
     "God said, “Let there be light,” and there was light.",
     "The heavens, the earth, and all their vast array were finished.",
     "The man and his wife were both naked, and they were not ashamed.",
     "Cain knew his wife. She conceived, and gave birth to Enoch. He built a city, and "
     "named the city after the name of his son, Enoch.",
     "Irad was born to Enoch. Irad became the father of Mehujael. Mehujael became the "
     "father of Methushael. Methushael became the father of Lamech."},
    "only born",
    {"love", "LORD", "lord", "\u201CLET", "\u201Clet", "brother\u2019s", "^And", "[xz]ion", "zion",
     "\\bfaith\\b", "faith|hope", "Deuteronomy"},
};
inline const char *const reinaValeraBooks[66] = {
    "Génesis", "Éxodo", "Levítico", "Números", "Deuteronomio", "Josué", "Jueces", "Rut",
    "1 Samuel", "2 Samuel", "1 Reyes", "2 Reyes", "1 Crónicas", "2 Crónicas", "Esdras",
    "Nehemías", "Ester", "Job", "Salmos", "Proverbios", "Eclesiastés", "Cantares", "Isaías",
    "Jeremías", "Lamentaciones", "Ezequiel", "Daniel", "Oseas", "Joel", "Amós", "Abdías",
    "Jonás", "Miqueas", "Nahum", "Habacuc", "Sofonías", "Hageo", "Zacarías", "Malaquías",
    "Mateo", "Marcos", "Lucas", "Juan", "Hechos", "Romanos", "1 Corintios", "2 Corintios",
    "Gálatas", "Efesios", "Filipenses", "Colosenses", "1 Tesalonicenses", "2 Tesalonicenses",
    "1 Timoteo", "2 Timoteo", "Tito", "Filemón", "Hebreos", "Santiago", "1 Pedro", "2 Pedro",
    "1 Juan", "2 Juan", "3 Juan", "Judas", "Apocalipsis"};

inline const Facts reinaValera = {
    "Reina Valera 1909",
    reinaValeraBooks,
    31084, // eighteen verses without text are left out
    {"EN el principio crió Dios los cielos y la tierra.",
     "Y dijo Dios: Sea la luz: y fué la luz.",
     "Y FUERON acabados los cielos y la tierra, y todo su ornamento.",
     "Y estaban ambos desnudos, Adam y su mujer, y no se avergonzaban.",
     "Y conoció Caín á su mujer, la cual concibió y parió á Henoch: y edificó una "
     "ciudad, y llamó el nombre de la ciudad del nombre de su hijo, Henoch.",
     "Y á Henoch nació Irad, é Irad engendró á Mehujael, y Mehujael engendró á "
     "Methusael, y Methusael engendró á Lamech."},
    "unigénito",
    {"amor", "JEHOVÁ", "jehová", "\u00C9L", "\u00E9l", "\u00BFqui\u00E9n", "^Y", "[ks]i\u00F3n",
     "si\u00F3n", "\\bcaridad\\b", "fe|esperanza", "Deuteronomio"},
};
// The id of the text under test.
inline QString id()
{
    const QByteArray text = qgetenv("VERIDANE_TEST_TEXT");
    return text.isEmpty() ? QStringLiteral("kjv") : QString::fromLatin1(text);
}

inline const Facts &factsOf(const QString &textId)
{
    if (textId == QLatin1String("web"))
        return worldEnglish;
    if (textId == QLatin1String("rv1909"))
        return reinaValera;
    return kingJames;
}

inline const Facts &facts = factsOf(id());

// The text's data file as compiled in: "://data/kjv/kjv.dat".
inline QString file()
{
    return compiledInScriptureFolder(id()) + id() + QStringLiteral(".dat");
}

// The text's place among the texts compiled in, as the chooser lists them;
// -1 when the build lacks it.
inline int index()
{
    const QVector<TextInfo> texts = compiledInTexts();
    for (int i = 0; i < texts.size(); ++i) {
        if (texts.at(i).id == id())
            return i;
    }
    return -1;
}

inline QString title()
{
    return QString::fromUtf8(facts.title);
}

inline QString book(int index)
{
    return QString::fromUtf8(facts.books[index]);
}

// A text's own name for a King James name of a book, chapter or verse:
// "Genesis 1:1" is "Génesis 1:1" in the Reina-Valera and "Psalm" is "Salmos".
// An unknown book stays as it is, so a test of it fails visibly.
inline QString nameIn(const Facts &text, const QString &kingJamesName)
{
    for (int i = 0; i < 66; ++i) {
        const QString english = QString::fromUtf8(kingJamesBooks[i]);
        const bool whole = kingJamesName == english;
        if (whole || kingJamesName.startsWith(english + QLatin1Char(' ')))
            return QString::fromUtf8(text.books[i]) + kingJamesName.mid(english.size());
    }
    return kingJamesName;
}

// The name in the text under test.
inline QString name(const QString &kingJamesName)
{
    return nameIn(facts, kingJamesName);
}

// A name as copies give it, followed by the title: "Genesis 2 (King James Version)".
inline QString withTitle(const QString &kingJamesName)
{
    return name(kingJamesName) + QStringLiteral(" (") + title() + QLatin1Char(')');
}

// Genesis 1:1 is genesis(1, 1); only the verses listed in Facts are known.
inline QString genesis(int chapter, int verse)
{
    const int quoted[][2] = {{1, 1}, {1, 3}, {2, 1}, {2, 25}, {4, 17}, {4, 18}};
    for (int i = 0; i < 6; ++i) {
        if (quoted[i][0] == chapter && quoted[i][1] == verse)
            return QString::fromUtf8(facts.genesis[i]);
    }
    return QStringLiteral("<Genesis %1:%2 is not quoted>").arg(chapter).arg(verse);
}

} // namespace shipped
