#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// One book, chapter or verse. The level is given by where the element is
// held (a book list, a book's children, a chapter's children), not by a field.
// The main window owns every element as its Qt parent; m_Children owns nothing.
class BibleElement : public QObject
{
    Q_OBJECT

public:
    explicit BibleElement(QObject *parent);

    QString getName() const;
    void setName(const QString &p_Name);
    QString getText(const int &p_Index) const;
    void addText(QString p_Text);

private:
    QString m_Name;
    QStringList m_Texts;

public:
    QList<BibleElement *> m_Children;
};
