/*
 * Joins the reading actions and one button to an AloudReader, and shows the reader's state and
 * problems on the page. start() chooses the first verse, moves the navigator to it and starts the
 * reader, which then has words() for the text of the navigator's verse and step() to move on.
 * State changes come back through showState(), problems through say(). The navigator's place is
 * thus shared with the person reading, and m_Moving tells the control's own moves from all others,
 * which stop the reading.
 */
#include "ui/reading/aloudcontrol.h"

#include "data/bibleelement.h"
#include "data/library.h"
#include "data/versemarkup.h"
#include "ui/pages/pageviews.h"
#include "ui/reading/navigator.h"
#include "ui/reading/qtspeechengine.h"
#include "ui/reading/readeractions.h"
#include "ui/window/paper.h"

#include <QAction>
#include <QComboBox>
#include <QIconEngine>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

namespace {

// The control's mark, drawn at whatever size and scale it is shown: a
// speaker to start, two bars to pause, a triangle to resume. Small as the
// arrows beside it, so that the page's row keeps its width in any language.
class ReadMark : public QIconEngine
{
public:
    enum class Shape { Speaker, Pause, Play };

    explicit ReadMark(Shape p_Shape)
        : m_Shape(p_Shape)
    {
    }

    void paint(QPainter *p_Painter, const QRect &p_Rect, QIcon::Mode p_Mode, QIcon::State) override
    {
        p_Painter->save();
        p_Painter->setRenderHint(QPainter::Antialiasing);
        // The ink is fixed rather than taken from a palette, and the icon's on/off state is
        // ignored, so a checked button shows the same mark.
        const QColor ink = p_Mode == QIcon::Disabled ? QColor(0x76, 0x76, 0x76) : QColor(Qt::black);
        const qreal side = qMin(p_Rect.width(), p_Rect.height());
        p_Painter->translate(p_Rect.center().x() + 0.5 - side / 2, p_Rect.center().y() + 0.5 - side / 2);
        // From here on the shapes are drawn on a grid of 16 by 16 units: with a side of 32 pixels,
        // one unit is two pixels.
        p_Painter->scale(side / 16, side / 16);
        p_Painter->setPen(Qt::NoPen);
        p_Painter->setBrush(ink);
        QPainterPath path;
        switch (m_Shape) {
        case Shape::Speaker:
            path.addPolygon(QPolygonF({{2, 6}, {5, 6}, {9, 2.5}, {9, 13.5}, {5, 10}, {2, 10}}));
            path.closeSubpath();
            p_Painter->drawPath(path);
            // The pen's width is scaled with the grid: 1.4 units are 2.8 pixels at a side of 32.
            p_Painter->setPen(QPen(ink, 1.4, Qt::SolidLine, Qt::RoundCap));
            p_Painter->setBrush(Qt::NoBrush);
            // drawArc counts in sixteenths of a degree, with zero at three o'clock, so the arc
            // runs from 60 degrees below to 60 above and bulges to the right. This 16 has nothing
            // to do with the grid's.
            p_Painter->drawArc(QRectF(7, 5, 5, 6), -60 * 16, 120 * 16);
            p_Painter->drawArc(QRectF(6, 2.5, 9, 11), -60 * 16, 120 * 16);
            break;
        case Shape::Pause:
            p_Painter->drawRect(QRectF(4, 3, 3, 10));
            p_Painter->drawRect(QRectF(9, 3, 3, 10));
            break;
        case Shape::Play:
            path.addPolygon(QPolygonF({{4, 2.5}, {13, 8}, {4, 13.5}}));
            path.closeSubpath();
            p_Painter->drawPath(path);
            break;
        }
        p_Painter->restore();
    }

    // The default leaves the pixmap's ground as it was allocated.
    QPixmap pixmap(const QSize &p_Size, QIcon::Mode p_Mode, QIcon::State p_State) override
    {
        QPixmap pixmap(p_Size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, pixmap.rect(), p_Mode, p_State);
        return pixmap;
    }

    // QIcon asks for a copy when a shared icon is about to change; the shape is all there is to
    // carry over.
    QIconEngine *clone() const override { return new ReadMark(m_Shape); }

private:
    Shape m_Shape;
};

} // namespace

AloudControl::AloudControl(const Parts &p_Parts, QObject *parent)
    : QObject(parent)
    , m_Parts(p_Parts)
    , m_Reader(new AloudReader([this] { return words(); }, [this] { return step(); }, this))
    , m_Message(new QLabel(p_Parts.button->window()))
{
    // No engine is built here: the reader gets a function that makes one.
    m_Reader->setEngineMaker([] { return std::make_unique<QtSpeechEngine>(); });
    const ReaderActions &actions = *m_Parts.actions;
    using Id = ReaderActions::Id;
    // Start, pause and the button all lead to toggle(), which goes by the reader's state and not
    // by which of them was used.
    connect(actions[Id::ReadAloud], &QAction::triggered, this, &AloudControl::toggle);
    connect(actions[Id::PauseReading], &QAction::triggered, this, &AloudControl::toggle);
    connect(actions[Id::StopReading], &QAction::triggered, m_Reader, &AloudReader::stop);
    connect(actions[Id::Slower], &QAction::triggered, m_Reader, &AloudReader::slower);
    connect(actions[Id::NormalSpeed], &QAction::triggered, m_Reader, &AloudReader::normalSpeed);
    connect(actions[Id::Faster], &QAction::triggered, m_Reader, &AloudReader::faster);
    connect(m_Parts.button, &QToolButton::clicked, this, &AloudControl::toggle);
    connect(m_Reader, &AloudReader::stateChanged, this, &AloudControl::showState);
    connect(m_Reader, &AloudReader::problem, this, &AloudControl::say);
    // Anything the reader does to move the place, search or change the
    // text is taken as a wish to stop listening.
    connect(m_Parts.navigator, &Navigator::shown, this, [this] {
        // Without this test, each step() to the next verse would stop the reading it serves.
        if (!m_Moving) {
            m_Reader->stop();
            m_Message->hide();
        }
    });
    connect(m_Parts.search, &QLineEdit::textChanged, m_Reader, &AloudReader::stop);
    connect(m_Parts.texts, qOverload<int>(&QComboBox::currentIndexChanged), m_Reader, &AloudReader::stop);

    // Out of the layout, as the place field's note is, so that it never
    // moves the pages.
    m_Message->hide();
    m_Message->setObjectName(QStringLiteral("read_message"));
    m_Message->setWordWrap(true);
    m_Message->setFrameShape(QFrame::Box);
    m_Message->setMargin(3);
    m_Message->setAutoFillBackground(true);
    layOnPaper(m_Message);
    m_Parts.button->setCheckable(true);
    // Sets the button and the actions for the idle state now, without waiting for a first state
    // change.
    showState(AloudReader::State::Idle);
}

// One command whose effect depends on the state. While the reader is still starting it stops,
// since there is no speech yet to pause.
void AloudControl::toggle()
{
    switch (m_Reader->state()) {
    case AloudReader::State::Idle:
        start();
        break;
    case AloudReader::State::Starting:
        m_Reader->stop();
        break;
    case AloudReader::State::Reading:
        m_Reader->pause();
        break;
    case AloudReader::State::Paused:
        m_Reader->resume();
        break;
    }
}

void AloudControl::start()
{
    // A note about an earlier problem goes before the new attempt, which may bring its own.
    m_Message->hide();
    Navigator &navigator = *m_Parts.navigator;
    // A selection goes before the navigator's verse. Only its first verse and its size are used
    // here; the verses after that are reached through step().
    const QList<const BibleElement *> range = m_Parts.views->selectedVerses();
    const BibleElement *first = !range.isEmpty() ? range.first() : navigator.verse();
    // A chapter row reads from the chapter's first verse.
    if (first == nullptr && navigator.chapter() != nullptr && !navigator.chapter()->m_Children.isEmpty())
        first = navigator.chapter()->m_Children.first();
    // Neither a verse nor a chapter with verses is chosen, so the reader is left alone.
    if (first == nullptr)
        return;
    if (first != navigator.verse()) {
        // The flag covers just the call, so it works only if the navigator emits shown before
        // follow() returns. The same holds in step().
        m_Moving = true;
        navigator.follow(first);
        m_Moving = false;
    }
    const int index = m_Parts.texts->currentIndex();
    const QVector<TextInfo> texts = m_Parts.library->infos();
    // The box's rows must stand in the order of the library's texts. With no row chosen the index
    // is -1, and the language stays empty.
    const QString language = index >= 0 && index < texts.size() ? texts.at(index).language : QString();
    // The count is 0 when nothing was selected and the verse came from the navigator.
    m_Reader->read(language, range.size());
}

// Takes the verse from the navigator at each call, so after a step() it gives the new verse's
// words without being told which one it is.
QString AloudControl::words() const
{
    const BibleElement *verse = m_Parts.navigator->verse();
    if (verse == nullptr)
        return QString();
    const QString text = verse->getText(0);
    const TextMarkup &markup = m_Parts.library->markup(m_Parts.texts->currentIndex());
    // The markup is looked up by place and text length, so the verse and the markup must belong to
    // the same text.
    return AloudReader::wordsOf(text, markup.verse(m_Parts.navigator->position().place(), text.size()));
}

bool AloudControl::step()
{
    const BibleElement *was = m_Parts.navigator->verse();
    m_Moving = true;
    m_Parts.navigator->nextVerse();
    m_Moving = false;
    const BibleElement *now = m_Parts.navigator->verse();
    // The end is found by comparing verses: if the navigator stayed where it was, or has no verse
    // now, there is nothing more to read.
    return now != nullptr && now != was;
}

// The control shows whether it reads, and tells a screen reader so.
void AloudControl::showState(AloudReader::State p_State)
{
    const ReaderActions &actions = *m_Parts.actions;
    using Id = ReaderActions::Id;
    const bool idle = p_State == AloudReader::State::Idle;
    QAction *pause = actions[Id::PauseReading];
    // One action serves both ways, so its text has to follow the state.
    pause->setText(p_State == AloudReader::State::Paused ? tr("Resume reading") : tr("Pause reading"));
    pause->setToolTip(pause->text());
    pause->setEnabled(!idle);
    actions[Id::StopReading]->setEnabled(!idle);
    // While reading, Escape stops it wherever the focus is.
    actions[Id::ClearSearch]->setEnabled(idle);
    const Id shown = idle ? Id::ReadAloud : Id::PauseReading;
    QToolButton *button = m_Parts.button;
    // The mark tells what a click will do, not what is going on: a triangle while paused, bars
    // while reading. Starting shares the bars, though a click then stops.
    const ReadMark::Shape shape = idle ? ReadMark::Shape::Speaker
                                       : p_State == AloudReader::State::Paused ? ReadMark::Shape::Play
                                                                                : ReadMark::Shape::Pause;
    // The icon takes ownership of the engine.
    button->setIcon(QIcon(new ReadMark(shape)));
    button->setToolTip(actions.toolTip(shown));
    // A click has already flipped the checkable button by itself, so the state sets it right here.
    // setChecked() does not emit clicked, so this never leads back to toggle().
    button->setChecked(p_State == AloudReader::State::Reading || p_State == AloudReader::State::Starting);
    QString description;
    switch (p_State) {
    case AloudReader::State::Idle:
        description = tr("Not reading");
        break;
    case AloudReader::State::Starting:
        description = tr("Starting to read");
        break;
    case AloudReader::State::Reading:
        description = tr("Reading aloud");
        break;
    case AloudReader::State::Paused:
        description = tr("Reading paused");
        break;
    }
    button->setAccessibleDescription(description);
}

// Shows the problem in a note that stays until the next start() or until the place is moved by
// something other than this control.
void AloudControl::say(AloudReader::Problem p_Problem)
{
    switch (p_Problem) {
    case AloudReader::Problem::NoEngine:
        m_Message->setText(tr("Reading aloud needs speech-dispatcher and espeak-ng"));
        break;
    case AloudReader::Problem::NoVoice:
        m_Message->setText(tr("No voice speaks this text's language: reading aloud needs speech-dispatcher "
                              "and espeak-ng"));
        break;
    case AloudReader::Problem::NoAudio:
        m_Message->setText(tr("Nothing can be heard: no sound output was found"));
        break;
    }
    m_Message->setAccessibleName(m_Message->text());
    // The text must be set before this, as the note's height depends on it. The note overlaps its
    // sibling widgets, hence the raise() below.
    placeMessage();
    m_Message->show();
    m_Message->raise();
}

// Just above the control, as wide as the page's row of buttons.
void AloudControl::placeMessage()
{
    QWidget *row = m_Parts.button->parentWidget();
    // The note's parent is the window the button was in at construction; mapTo() needs it to be an
    // ancestor of the row still.
    const QPoint rowAt = row->mapTo(m_Message->parentWidget(), QPoint(0, 0));
    const int width = row->width();
    // Word wrap, set in the constructor, makes the height depend on the width. For a row at y 600
    // and a note 40 high, the top is 558, which leaves a gap of 2 pixels.
    const int height = m_Message->heightForWidth(width);
    m_Message->setGeometry(rowAt.x(), rowAt.y() - height - 2, width, height > 0 ? height : m_Message->sizeHint().height());
}
