#include "ui/pages/versepage.h"

#include "data/bibleelement.h"
#include "search/versesearch.h"
#include "ui/window/mousepoint.h"
#include "ui/pages/quotation.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringBuilder>
#include <QMouseEvent>
#include <QWheelEvent>

#include <iterator>

const int VersePage::zoomSteps[] = {50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
const int VersePage::zoomStepCount = int(std::size(VersePage::zoomSteps));

namespace {

const int normalStep = 5; // 100 %
// The name and the text at 100 %, as the window's style sheet sets them.
const int namePixels = 24;
const int textPixels = 16;
const int wheelStep = 120; // one notch, in eighths of a degree

} // namespace

const char markGround[] = "#ffd23f";

QVector<QPair<int, int>> matchesIn(const QString &p_Text, const SearchPattern &p_Pattern)
{
    QVector<QPair<int, int>> matches;
    if (!p_Pattern.isValid())
        return matches;
    const QString text = p_Pattern.prepared(p_Text);
    const QRegExp &expression = p_Pattern.expression();
    for (int at = 0; at < text.size();) {
        at = expression.indexIn(text, at);
        if (at < 0)
            break;
        const int length = expression.matchedLength();
        if (length <= 0) {
            ++at;
            continue;
        }
        matches.append({at, length});
        at += length;
    }
    return matches;
}

QString markedVerse(const QString &p_Text, const SearchPattern &p_Pattern)
{
    QString html;
    int done = 0;
    for (const QPair<int, int> &match : matchesIn(p_Text, p_Pattern)) {
        html += p_Text.mid(done, match.first - done).toHtmlEscaped()
                % QLatin1String("<span style=\"color:#000000;background-color:") % QLatin1String(markGround)
                % QLatin1String(";\">") % p_Text.mid(match.first, match.second).toHtmlEscaped()
                % QLatin1String("</span>");
        done = match.first + match.second;
    }
    if (done == 0)
        return QString();
    // pre-wrap keeps runs of blanks, so the plain text read back is the verse.
    return QLatin1String("<p style=\"white-space:pre-wrap;\">") % html % p_Text.mid(done).toHtmlEscaped()
           % QLatin1String("</p>");
}

VersePage::VersePage(QScrollArea *p_Page, QLabel *p_Name, QLabel *p_Text, QObject *parent)
    : QObject(parent)
    , m_Page(p_Page)
    , m_Name(p_Name)
    , m_Text(p_Text)
    , m_ZoomStep(normalStep)
{
    // The text wraps at the page's width, so a verse never needs a sideways bar.
    m_Page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (QLabel *label : {m_Name, m_Text})
        label->setTextInteractionFlags(Qt::NoTextInteraction);
    // Wheel turns, clicks and menu requests over a label reach the page only
    // if the label lets them pass.
    for (QWidget *widget : {m_Page->viewport(), static_cast<QWidget *>(m_Name), static_cast<QWidget *>(m_Text)})
        widget->installEventFilter(this);
}

void VersePage::show(const BibleElement *p_Verse)
{
    m_Verse = p_Verse;
    m_Name->setText(m_Verse != nullptr ? m_Verse->getName() : QString());
    showText();
    m_Page->verticalScrollBar()->setValue(0);
}

void VersePage::setPattern(const SearchPattern &p_Pattern)
{
    m_Pattern = p_Pattern;
    showText();
}

// The label holds plain text unless some match is marked, so the verse's own
// characters are never read as markup.
void VersePage::showText()
{
    const QString text = m_Verse != nullptr ? m_Verse->getText(0) : QString();
    const QString marked = markedVerse(text, m_Pattern);
    m_Text->setTextFormat(marked.isEmpty() ? Qt::PlainText : Qt::RichText);
    m_Text->setText(marked.isEmpty() ? text : marked);
}

int VersePage::zoom() const
{
    return zoomSteps[m_ZoomStep];
}

void VersePage::zoomIn()
{
    setZoomStep(m_ZoomStep + 1);
}

void VersePage::zoomOut()
{
    setZoomStep(m_ZoomStep - 1);
}

void VersePage::resetZoom()
{
    setZoomStep(normalStep);
}

// The labels' own style sheets outweigh the window's, which stays as it is
// and alone decides at 100 %.
void VersePage::setZoomStep(int p_Step)
{
    m_ZoomStep = qBound(0, p_Step, zoomStepCount - 1);
    const qreal scale = zoom() / 100.0;
    const auto size = [scale](int p_Pixels) {
        return QStringLiteral("font-size: %1px;").arg(qRound(p_Pixels * scale));
    };
    const bool normal = m_ZoomStep == normalStep;
    m_Name->setStyleSheet(normal ? QString() : size(namePixels));
    m_Text->setStyleSheet(normal ? QString() : size(textPixels));
    emit zoomChanged(zoom());
}

void VersePage::copyVerse() const
{
    if (m_Verse != nullptr)
        copyQuotation(verseQuotation(*m_Verse, m_Title));
}

void VersePage::showMenu(const QPoint &p_Global)
{
    QMenu menu(m_Page);
    addMenuEntries(menu, m_MenuActions);
    menu.exec(p_Global);
}

void addMenuEntries(QMenu &p_Menu, const QList<QAction *> &p_Actions)
{
    for (QAction *action : p_Actions) {
        if (action != nullptr)
            p_Menu.addAction(action);
        else
            p_Menu.addSeparator();
    }
}

bool VersePage::eventFilter(QObject *p_Watched, QEvent *p_Event)
{
    if (p_Event->type() == QEvent::Wheel)
        return zoomByWheel(*static_cast<QWheelEvent *>(p_Event));
    if (menuEvent(p_Event))
        return true;
    return QObject::eventFilter(p_Watched, p_Event);
}

// Ctrl+wheel zooms, a notch a step; a touchpad's small turns add up first.
bool VersePage::zoomByWheel(const QWheelEvent &p_Wheel)
{
    if (!(p_Wheel.modifiers() & Qt::ControlModifier))
        return false;
    m_WheelTurn += p_Wheel.angleDelta().y();
    for (; m_WheelTurn >= wheelStep; m_WheelTurn -= wheelStep)
        zoomIn();
    for (; m_WheelTurn <= -wheelStep; m_WheelTurn += wheelStep)
        zoomOut();
    return true;
}

// A drag with the right button moves the window, so the mouse opens the menu
// only on a release where it was pressed, not on the press as X11 has it.
// The menu key opens it at once.
bool VersePage::menuEvent(QEvent *p_Event)
{
    switch (p_Event->type()) {
    case QEvent::ContextMenu: {
        const auto *request = static_cast<QContextMenuEvent *>(p_Event);
        if (request->reason() != QContextMenuEvent::Mouse)
            showMenu(request->globalPos());
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(p_Event);
        if (mouse->button() != Qt::RightButton)
            return false;
        const QPoint at = globalPoint(*mouse);
        const bool release = p_Event->type() == QEvent::MouseButtonRelease;
        if (release && m_MenuPressed
            && (at - m_MenuPress).manhattanLength() < QApplication::startDragDistance())
            showMenu(at);
        m_MenuPressed = !release;
        m_MenuPress = at;
        return false; // the window still takes the press for a drag
    }
    default:
        return false;
    }
}
