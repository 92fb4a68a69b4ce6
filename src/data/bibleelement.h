#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// One book, chapter or verse. The level is given by where the element is
// held (a book list, a book's children, a chapter's children), not by a field.
// Its text owns every element as its Qt parent; m_Children owns nothing.
// The numbers are kept as the elements are made, so nothing reads them back
// out of a name.
class BibleElement : public QObject
{
    Q_OBJECT

public:
    explicit BibleElement(QObject *parent);

    QString getName() const;
    void setName(const QString &p_Name);
    QString getText(const int &p_Index) const;
    void addText(QString p_Text);

    // A chapter's or verse's number as the text labels it (0 for a label
    // that is no number); a book's index among its text's books.
    int number() const { return m_Number; }
    void setNumber(int p_Number) { m_Number = p_Number; }
    // The book that holds a chapter, the chapter that holds a verse; null
    // for a book, or for an element added to m_Children by hand.
    BibleElement *holder() const { return m_Holder; }
    // Appends p_Child to m_Children as held by this element.
    void addChild(BibleElement *p_Child);

private:
    QString m_Name;
    QStringList m_Texts;
    BibleElement *m_Holder = nullptr;
    int m_Number = 0;

public:
    QList<BibleElement *> m_Children;
};
