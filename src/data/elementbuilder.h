#pragma once

#include <QByteArray>
#include <QList>
#include <QVector>

class BibleElement;
class QObject;
struct PlainTag;
struct ScriptureTag;

// Makes the elements of one data file from its tags, in document order:
// every element owned by p_Owner, the books appended to p_Books, chapters
// and verses to their parents' children. A chapter before the file's first
// book and a verse before its first chapter are skipped; a new book does not
// end the current chapter. Returns the file's last book, or nullptr.
BibleElement *addElements(QObject *p_Owner, QList<BibleElement *> &p_Books,
                          const QVector<ScriptureTag> &p_Tags);

// The same for the tags of the plain layout, whose values stay in p_Xml.
BibleElement *addElements(QObject *p_Owner, QList<BibleElement *> &p_Books,
                          const QByteArray &p_Xml, const QVector<PlainTag> &p_Tags);
