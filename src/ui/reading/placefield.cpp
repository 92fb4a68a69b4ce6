#include "ui/reading/placefield.h"

#include "data/scripture.h"
#include "ui/window/paper.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QStringListModel>

PlaceField::PlaceField(QLineEdit *p_Edit, QLabel *p_Message, QObject *parent)
    : QObject(parent)
    , m_Edit(p_Edit)
    , m_Message(p_Message)
{
    // The note lies on the page just under the field, out of the layout, so
    // that however long it is it never moves the pages.
    if (QWidget *row = m_Message->parentWidget(); row != nullptr && row->layout() != nullptr)
        row->layout()->removeWidget(m_Message);
    m_Message->setParent(m_Edit->window());
    m_Message->hide();
    m_Message->setWordWrap(true);
    m_Message->setFrameShape(QFrame::Box);
    m_Message->setMargin(3);
    m_Message->setAutoFillBackground(true);
    layOnPaper(m_Message);
    // Printed on the page in its ink like a running head, whatever the
    // scheme; a field to type in once it has the focus.
    m_Edit->setStyleSheet(QStringLiteral(
        "QLineEdit { background: transparent; color: black; border: 1px solid transparent;"
        " border-radius: 3px; }"
        "QLineEdit:focus { background: white; border: 1px solid black; }"));
    m_Edit->installEventFilter(this);
    connect(m_Edit, &QLineEdit::returnPressed, this, &PlaceField::go);
    connect(m_Edit, &QLineEdit::textEdited, this, [this] { say(QString()); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *p_Old, QWidget *p_Now) {
        if (p_Now == m_Edit && p_Old != nullptr && p_Old->window() == m_Edit->window())
            m_Before = p_Old;
        else if (p_Old == m_Edit && p_Now != m_Edit)
            leave();
    });
}

PlaceField::~PlaceField() = default;

void PlaceField::setText(Scripture *p_Text)
{
    if (p_Text == m_Text)
        return;
    m_Text = p_Text;
    m_Parser.reset();
    if (m_Completer != nullptr) {
        m_Edit->setCompleter(nullptr);
        m_Completer->deleteLater();
        m_Completer = nullptr;
    }
}

void PlaceField::showPlace(const QString &p_Name)
{
    m_Place = p_Name;
    if (m_Edit->hasFocus())
        return;
    say(QString());
    m_Edit->setText(p_Name);
}

void PlaceField::edit()
{
    m_Edit->setFocus(Qt::ShortcutFocusReason);
    m_Edit->selectAll();
}

// Reading every book of a text takes a few milliseconds more than a
// keystroke should, so it waits for the first reference typed.
const ReferenceParser &PlaceField::parser()
{
    if (!m_Parser) {
        m_Parser = std::make_unique<ReferenceParser>(
            m_Text != nullptr ? bookOutline(m_Text->allBooks()) : QVector<BookOutline>());
    }
    return *m_Parser;
}

ReferenceParser::Result PlaceField::read(const QString &p_Typed)
{
    return parser().parse(p_Typed);
}

QString PlaceField::followable(const QString &p_Typed)
{
    if (!parser().looksLikeReference(p_Typed))
        return QString();
    const ReferenceParser::Result result = parser().parse(p_Typed);
    return result.ok ? parser().nameOf(result.place) : QString();
}

bool PlaceField::follow(const QString &p_Typed)
{
    const ReferenceParser::Result result = read(p_Typed);
    if (result.ok)
        emit chosen(ReadingPlace{result.place.book, result.place.chapter, result.place.verse}, result.place.lastVerse);
    return result.ok;
}

void PlaceField::go()
{
    const ReferenceParser::Result result = read(m_Edit->text());
    if (!result.ok) {
        say(result.error);
        return;
    }
    say(QString());
    const VerseReference &place = result.place;
    QWidget *before = m_Before;
    emit chosen(ReadingPlace{place.book, place.chapter, place.verse}, place.lastVerse);
    if (before != nullptr && before->isVisible())
        before->setFocus(Qt::OtherFocusReason);
    else
        m_Edit->clearFocus();
}

// Away from the field, it shows the place again, unless it says why what
// was typed leads nowhere.
void PlaceField::leave()
{
    if (m_Message->isHidden())
        m_Edit->setText(m_Place);
}

void PlaceField::say(const QString &p_Message)
{
    m_Message->setText(p_Message);
    if (p_Message.isEmpty()) {
        m_Message->hide();
        return;
    }
    const QWidget *row = m_Edit->parentWidget();
    const int width = row->width();
    m_Message->setGeometry(QRect(row->mapTo(m_Message->parentWidget(), QPoint(0, row->height() + 2)),
                                 QSize(width, m_Message->heightForWidth(width))));
    m_Message->raise();
    m_Message->show();
}

// Escape puts the place back and leaves; the completer's names come when
// the reader starts typing.
bool PlaceField::eventFilter(QObject *p_Watched, QEvent *p_Event)
{
    if (p_Watched == m_Edit && p_Event->type() == QEvent::FocusIn && m_Completer == nullptr) {
        m_Completer = new QCompleter(parser().completions(), this);
        m_Completer->setCaseSensitivity(Qt::CaseInsensitive);
        m_Completer->setCompletionMode(QCompleter::PopupCompletion);
        m_Edit->setCompleter(m_Completer);
    }
    if (p_Watched == m_Edit && p_Event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(p_Event)->key() == Qt::Key_Escape) {
        if (m_Completer != nullptr && m_Completer->popup()->isVisible())
            return false;
        say(QString());
        m_Edit->setText(m_Place);
        QWidget *before = m_Before;
        if (before != nullptr && before->isVisible())
            before->setFocus(Qt::OtherFocusReason);
        else
            m_Edit->clearFocus();
        return true;
    }
    return false;
}
