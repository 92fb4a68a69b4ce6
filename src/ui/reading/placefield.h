#pragma once

#include "data/readingposition.h"
#include "data/referenceparser.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QCompleter;
class QLabel;
class QLineEdit;
class QWidget;
class Scripture;

// The place read, as the right page's running head, and where the reader
// types one to go to ("John 3:16", "Jn 3,16-18", "1 Co 13"). It shows the
// place while it is not being edited; Enter goes where it says, Escape
// puts the place back. A reference that cannot be followed moves nothing:
// the field keeps what was typed and p_Message says why.
class PlaceField : public QObject
{
    Q_OBJECT

public:
    PlaceField(QLineEdit *p_Edit, QLabel *p_Message, QObject *parent);
    ~PlaceField() override;

    // The text whose books a reference names; read when first needed.
    void setText(Scripture *p_Text);
    // What the field shows while it is not being edited: the place's name.
    void showPlace(const QString &p_Name);
    // Takes the focus with its text selected, to be typed over.
    void edit();

    // p_Typed read as a reference of the text shown: the place with the
    // end of its range, or an error in the interface's language.
    ReferenceParser::Result read(const QString &p_Typed);
    // p_Typed's place named as the text names it, when it reads as one that
    // can be followed; empty otherwise.
    QString followable(const QString &p_Typed);
    // Goes to the place p_Typed names, as Enter in the field does, where it
    // names one, and says whether it did; the field is left as it is.
    bool follow(const QString &p_Typed);

signals:
    // The reader asked to go to p_Place; p_LastVerse ends a range, or is
    // p_Place's verse.
    void chosen(const ReadingPlace &p_Place, int p_LastVerse);

protected:
    bool eventFilter(QObject *p_Watched, QEvent *p_Event) override;

private:
    const ReferenceParser &parser();
    void go();
    void leave();
    void say(const QString &p_Message);

    QLineEdit *m_Edit;
    QLabel *m_Message;
    Scripture *m_Text = nullptr;
    std::unique_ptr<ReferenceParser> m_Parser; // for m_Text, made when first needed
    QCompleter *m_Completer = nullptr;
    QString m_Place;
    // Where the focus was before the field took it, to go back to.
    QPointer<QWidget> m_Before;
};
