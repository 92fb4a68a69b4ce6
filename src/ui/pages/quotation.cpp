/*
 * Builds the text of quoted verses and puts it on the clipboard. A single verse is quoted words
 * first with its place below, several verses as numbered lines under a chapter heading;
 * rowQuotation() chooses between the two by what a tree row holds. Only copyQuotation() touches
 * the clipboard, the others just return strings.
 */
#include "ui/pages/quotation.h"

#include "data/bibleelement.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QStringBuilder>
#include <QTreeWidgetItem>
#include <QVariant>

namespace {

QString titled(const QString &p_Name, const QString &p_Title)
{
    return p_Name % QLatin1String(" (") % p_Title % QLatin1Char(')');
}

const BibleElement *verseOf(const QTreeWidgetItem &p_Row)
{
    // Null for a row that holds no element under Qt::UserRole, which is how chapter and book rows
    // are told from verse rows.
    return qobject_cast<const BibleElement *>(p_Row.data(0, Qt::UserRole).value<BibleElement *>());
}

// The verse rows directly under p_Row, as one passage; none if it has none.
void addPassage(const QTreeWidgetItem &p_Row, QList<Passage> &p_Passages)
{
    Passage passage{p_Row.text(0), {}};
    for (int i = 0; i < p_Row.childCount(); ++i) {
        if (const BibleElement *verse = verseOf(*p_Row.child(i)))
            passage.verses.append(verse);
    }
    // Without this test a row with no verses of its own would give a heading with nothing under
    // it.
    if (!passage.verses.isEmpty())
        p_Passages.append(passage);
}

} // namespace

QString verseQuotation(const BibleElement &p_Verse, const QString &p_Title)
{
    return wordsQuotation(p_Verse.getText(0), p_Verse.getName(), p_Title);
}

QString wordsQuotation(const QString &p_Words, const QString &p_Where, const QString &p_Title)
{
    return p_Words % QLatin1Char('\n') % titled(p_Where, p_Title);
}

QString verseNumber(const QString &p_Chapter, const BibleElement &p_Verse)
{
    const QString name = p_Verse.getName();
    // The colon keeps "Genesis 1" from matching "Genesis 10:3", which is then returned whole.
    const QString prefix = p_Chapter + QLatin1Char(':');
    return name.startsWith(prefix) ? name.mid(prefix.size()) : name;
}

QString verseRange(const QString &p_Chapter, const BibleElement &p_First, const BibleElement &p_Last)
{
    // Compared by address: one and the same element, not equal names.
    if (&p_First == &p_Last)
        return p_First.getName();
    return p_First.getName() % QLatin1Char('-') % verseNumber(p_Chapter, p_Last);
}

QString passageQuotation(const QList<Passage> &p_Passages, const QString &p_Title)
{
    QStringList blocks;
    for (const Passage &passage : p_Passages) {
        QStringList lines(titled(passage.chapter, p_Title));
        for (const BibleElement *verse : passage.verses)
            lines << verseNumber(passage.chapter, *verse) % QLatin1Char(' ') % verse->getText(0);
        blocks << lines.join(QLatin1Char('\n'));
    }
    return blocks.join(QLatin1String("\n\n"));
}

QString rowQuotation(const QTreeWidgetItem &p_Row, const QString &p_Title)
{
    if (const BibleElement *verse = verseOf(p_Row))
        return verseQuotation(*verse, p_Title);
    QList<Passage> passages;
    // A chapter row yields its passage here, a book row in the loop below, one for each chapter.
    // Deeper levels are not searched.
    addPassage(p_Row, passages);
    for (int i = 0; i < p_Row.childCount(); ++i)
        addPassage(*p_Row.child(i), passages);
    return passageQuotation(passages, p_Title);
}

void copyQuotation(const QString &p_Text)
{
    if (p_Text.isEmpty())
        return;
    auto *data = new QMimeData; // the clipboard takes it
    data->setText(p_Text);
    // Escaping has to come first; after the replacement it would turn the line breaks' tags into
    // visible text.
    data->setHtml(QLatin1String("<p>") % p_Text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>\n"))
                  % QLatin1String("</p>"));
    QGuiApplication::clipboard()->setMimeData(data);
}
