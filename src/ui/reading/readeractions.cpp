/*
 * Turns one local table into the reader's actions. The constructor makes a QAction from each row,
 * attaches it to the window or the search field and stores it in m_Actions at the index equal to
 * its id. Menus, tool tips and mouse buttons then look actions up by that index, so the table must
 * keep the enum's order. An application-wide event filter makes the mouse's back and forward
 * buttons trigger the same actions as the keys.
 */
#include "ui/reading/readeractions.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QKeySequence>
#include <QLineEdit>

namespace {

// An empty key list makes an action without a shortcut. The texts are untranslated literals:
// QT_TR_NOOP marks them for extraction, and tr() looks them up when the action is made.
struct Entry
{
    ReaderActions::Id id;
    const char *text;
    QList<QKeySequence> keys;
    const char *tip; // when the tool tip says more than the text
};

QList<QKeySequence> keys(QKeySequence::StandardKey p_Key)
{
    return QKeySequence::keyBindings(p_Key);
}

// Takes a key joined with its modifiers. The int() casts in the table keep that value an int,
// which selects this overload.
QList<QKeySequence> keys(int p_Key)
{
    return {QKeySequence(p_Key)};
}

} // namespace

ReaderActions::ReaderActions(QWidget *p_Window, QLineEdit *p_Search)
    : QObject(p_Window)
    , m_Window(p_Window)
{
    const Entry table[] = {
        {NextVerse, QT_TR_NOOP("Next verse"), keys(int(Qt::ALT) | Qt::Key_Down), nullptr},
        {PreviousVerse, QT_TR_NOOP("Previous verse"), keys(int(Qt::ALT) | Qt::Key_Up), nullptr},
        {NextChapter, QT_TR_NOOP("Next chapter"), keys(int(Qt::ALT) | Qt::Key_PageDown), nullptr},
        {PreviousChapter, QT_TR_NOOP("Previous chapter"), keys(int(Qt::ALT) | Qt::Key_PageUp), nullptr},
        {Copy, QT_TR_NOOP("Copy"), keys(QKeySequence::Copy), nullptr},
        {ZoomIn, QT_TR_NOOP("Zoom &in"),
         keys(QKeySequence::ZoomIn) << QKeySequence(int(Qt::CTRL) | Qt::Key_Equal), nullptr},
        {ZoomOut, QT_TR_NOOP("Zoom &out"), keys(QKeySequence::ZoomOut), nullptr},
        {ResetZoom, QT_TR_NOOP("&Reset zoom"), keys(int(Qt::CTRL) | Qt::Key_0), nullptr},
        {VerseView, QT_TR_NOOP("&Verse"), keys(int(Qt::CTRL) | Qt::Key_1), QT_TR_NOOP("Verse view")},
        {ChapterView, QT_TR_NOOP("C&hapter"), keys(int(Qt::CTRL) | Qt::Key_2), QT_TR_NOOP("Chapter view")},
        {CompareView, QT_TR_NOOP("Co&mpare"), keys(int(Qt::CTRL) | Qt::Key_3),
         QT_TR_NOOP("Compare the texts")},
        {Print, QT_TR_NOOP("&Print\u2026"), keys(QKeySequence::Print), nullptr},
        {Find, QT_TR_NOOP("&Find"), keys(QKeySequence::Find), nullptr},
        {ClearSearch, QT_TR_NOOP("Clear the search"), keys(Qt::Key_Escape), nullptr},
        {FirstHit, QT_TR_NOOP("Read the first hit"), keys(Qt::Key_Return) << QKeySequence(Qt::Key_Enter), nullptr},
        {ToHits, QT_TR_NOOP("Go to the hits"), keys(Qt::Key_Down), nullptr},
        {NextHit, QT_TR_NOOP("Next hit"), keys(Qt::Key_F3), nullptr},
        {PreviousHit, QT_TR_NOOP("Previous hit"), keys(int(Qt::SHIFT) | Qt::Key_F3), nullptr},
        {GoToPlace, QT_TR_NOOP("&Go to\u2026"), keys(int(Qt::CTRL) | Qt::Key_L),
         QT_TR_NOOP("Go to a book, chapter and verse")},
        {Back, QT_TR_NOOP("&Back"), keys(int(Qt::ALT) | Qt::Key_Left), nullptr},
        {Forward, QT_TR_NOOP("&Forward"), keys(int(Qt::ALT) | Qt::Key_Right), nullptr},
        // How the chapter view sets the text; switches lasting for the run.
        {OneVerseALine, QT_TR_NOOP("One verse a &line"), {}, nullptr},
        {RedLetters, QT_TR_NOOP("Words of Jesus in &red"), {}, nullptr},
        {Notes, QT_TR_NOOP("&Notes"), {}, QT_TR_NOOP("Show the notes")},
        {ReadAloud, QT_TR_NOOP("Read aloud"), keys(int(Qt::CTRL) | Qt::Key_R),
         QT_TR_NOOP("Read aloud from this verse on")},
        // Space and Escape are taken only while reading.
        {PauseReading, QT_TR_NOOP("Pause reading"), keys(Qt::Key_Space), nullptr},
        {StopReading, QT_TR_NOOP("Stop reading"), keys(Qt::Key_Escape), nullptr},
        {Slower, QT_TR_NOOP("Read slower"), {}, nullptr},
        {NormalSpeed, QT_TR_NOOP("Read at normal speed"), {}, nullptr},
        {Faster, QT_TR_NOOP("Read faster"), {}, nullptr},
    };
    // Catches a row too few or too many, but not two rows swapped; the assertion in the loop
    // checks the order, in debug builds only. A new action needs the same position in the enum and
    // in the table.
    static_assert(sizeof(table) / sizeof(table[0]) == Count, "one entry for each action");
    for (const Entry &entry : table) {
        Q_ASSERT(entry.id == m_Actions.size());
        auto *action = new QAction(tr(entry.text), this);
        // A key given twice would make the shortcut ambiguous, and dead.
        QList<QKeySequence> sequences;
        // ZoomIn adds Ctrl+= to the platform's own keys; where the platform lists it already, the
        // second copy is dropped here.
        for (const QKeySequence &key : entry.keys) {
            if (!sequences.contains(key))
                sequences << key;
        }
        action->setShortcuts(sequences);
        // The widget context limits these keys to when the search field has the focus, so Down and
        // Enter keep their usual meaning elsewhere.
        const bool field = entry.id == ClearSearch || entry.id == FirstHit || entry.id == ToHits;
        QWidget *scope = field ? static_cast<QWidget *>(p_Search) : p_Window;
        action->setShortcutContext(field ? Qt::WidgetShortcut : Qt::WindowShortcut);
        // The mnemonic mark goes after translation, since a translation places its own: "Zoom &in"
        // becomes "Zoom in".
        action->setToolTip(tr(entry.tip != nullptr ? entry.tip : entry.text).remove(QLatin1Char('&')));
        scope->addAction(action);
        m_Actions << action;
    }
    for (const Id id : {OneVerseALine, RedLetters, Notes})
        m_Actions.at(id)->setCheckable(true);
    // Set before anyone can connect to the action, so its users must read the starting state
    // instead of waiting for toggled().
    m_Actions.at(RedLetters)->setChecked(true);
    for (const Id id : {PauseReading, StopReading})
        m_Actions.at(id)->setEnabled(false);
    m_Actions.at(Notes)->setChecked(true);
    // The press goes to the widget under the pointer, which may keep it.
    qApp->installEventFilter(this);
}

// Receives the events of every object in the GUI thread, so the type and widget checks must
// precede the casts. window() returns the top-level widget, so m_Window has to be one itself;
// presses in separate dialogs pass through.
bool ReaderActions::eventFilter(QObject *p_Watched, QEvent *p_Event)
{
    if (p_Event->type() != QEvent::MouseButtonPress || !p_Watched->isWidgetType()
        || static_cast<QWidget *>(p_Watched)->window() != m_Window)
        return false;
    const Qt::MouseButton button = static_cast<QMouseEvent *>(p_Event)->button();
    if (button != Qt::BackButton && button != Qt::ForwardButton)
        return false;
    m_Actions.at(button == Qt::BackButton ? Back : Forward)->trigger();
    return true;
}

// These are the objects that carry the shortcuts, so a check mark or disabled state is shared with
// them. They stay owned by this object.
QList<QAction *> ReaderActions::pageMenu() const
{
    return {m_Actions.at(Copy),          nullptr,
            m_Actions.at(VerseView),     m_Actions.at(ChapterView),
            m_Actions.at(CompareView),   m_Actions.at(Print),
            nullptr,                     m_Actions.at(OneVerseALine),
            m_Actions.at(RedLetters),    m_Actions.at(Notes),
            nullptr,                     m_Actions.at(GoToPlace),
            m_Actions.at(Back),          m_Actions.at(Forward),
            nullptr,                     m_Actions.at(ReadAloud),
            m_Actions.at(PauseReading),  m_Actions.at(StopReading),
            m_Actions.at(Slower),        m_Actions.at(NormalSpeed),
            m_Actions.at(Faster)};
}

// An action without keys gives its bare tip, such as "One verse a line"; one with several names
// only the first.
QString ReaderActions::toolTip(Id p_Id) const
{
    const QAction *action = m_Actions.at(p_Id);
    const QString key = action->shortcut().toString(QKeySequence::NativeText);
    return key.isEmpty() ? action->toolTip() : tr("%1 (%2)", "command (key)").arg(action->toolTip(), key);
}
