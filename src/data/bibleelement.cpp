/*
 * Stores an element's name and texts, and links parent and child both ways in addChild.
 */
#include "data/bibleelement.h"

#include <utility>

BibleElement::BibleElement(QObject *parent)
    : QObject(parent)
{
}

QString BibleElement::getName() const
{
    return m_Name;
}

void BibleElement::setName(const QString &p_Name)
{
    m_Name = p_Name;
}

QString BibleElement::getText(const int &p_Index) const
{
    return m_Texts.at(p_Index);
}

void BibleElement::addText(QString p_Text)
{
    m_Texts.append(std::move(p_Text));
}

// A child has room for one holder: adding it to a second parent replaces the first, whose list
// still keeps the child.
void BibleElement::addChild(BibleElement *p_Child)
{
    p_Child->m_Holder = this;
    m_Children.append(p_Child);
}
