/*
 * Turns a table of key sequences, scopes and callbacks into one QAction per row, owned by the
 * widget it serves. Rows scoped to the window work by window context, while Escape works only with
 * the focus in the search field itself. The callbacks come from the caller, apart from the two
 * that act on the search field.
 */
#include "ui/readerkeys.h"

#include <QAction>
#include <QKeySequence>
#include <QLineEdit>
#include <QList>

namespace {

struct Key
{
    QList<QKeySequence> sequences;
    QWidget *scope;                 // has the focus, or holds what has it
    Qt::ShortcutContext context;
    std::function<void()> run;
};

} // namespace

void addReaderKeys(QWidget *p_Window, QLineEdit *p_Search, const ReaderCommands &p_Commands)
{
    // With the old text selected, the next typing replaces it.
    const auto find = [p_Search] {
        p_Search->setFocus(Qt::ShortcutFocusReason);
        p_Search->selectAll();
    };
    const Qt::ShortcutContext window = Qt::WindowShortcut;
    const Key keys[] = {
        {{QKeySequence(Qt::ALT | Qt::Key_Down)}, p_Window, window, p_Commands.nextVerse},
        {{QKeySequence(Qt::ALT | Qt::Key_Up)}, p_Window, window, p_Commands.previousVerse},
        {{QKeySequence(Qt::ALT | Qt::Key_PageDown)}, p_Window, window, p_Commands.nextChapter},
        {{QKeySequence(Qt::ALT | Qt::Key_PageUp)}, p_Window, window, p_Commands.previousChapter},
        {QKeySequence::keyBindings(QKeySequence::Copy), p_Window, window, p_Commands.copy},
        {QKeySequence::keyBindings(QKeySequence::ZoomIn) << QKeySequence(Qt::CTRL | Qt::Key_Equal),
         p_Window, window, p_Commands.zoomIn},
        {QKeySequence::keyBindings(QKeySequence::ZoomOut), p_Window, window, p_Commands.zoomOut},
        {{QKeySequence(Qt::CTRL | Qt::Key_0)}, p_Window, window, p_Commands.resetZoom},
        {{QKeySequence(Qt::CTRL | Qt::Key_1)}, p_Window, window, p_Commands.verseView},
        {{QKeySequence(Qt::CTRL | Qt::Key_2)}, p_Window, window, p_Commands.chapterView},
        {{QKeySequence(Qt::CTRL | Qt::Key_3)}, p_Window, window, p_Commands.compareView},
        {QKeySequence::keyBindings(QKeySequence::Print), p_Window, window, p_Commands.print},
        {{QKeySequence(Qt::Key_F3)}, p_Window, window, p_Commands.nextHit},
        {{QKeySequence(Qt::SHIFT | Qt::Key_F3)}, p_Window, window, p_Commands.previousHit},
        {QKeySequence::keyBindings(QKeySequence::Find), p_Window, window, find},
        {{QKeySequence(Qt::Key_Escape)}, p_Search, Qt::WidgetShortcut, [p_Search] { p_Search->clear(); }},
    };
    for (const Key &key : keys) {
        auto *action = new QAction(key.scope);
        // A sequence given twice would make the key ambiguous, and dead.
        QList<QKeySequence> sequences;
        // The platform's own ZoomIn keys may already hold Ctrl+=, which the table adds by hand;
        // the first of the two is kept.
        for (const QKeySequence &sequence : key.sequences) {
            if (!sequences.contains(sequence))
                sequences << sequence;
        }
        action->setShortcuts(sequences);
        action->setShortcutContext(key.context);
        // The connection holds its own copy of the callback, so the table and p_Commands may go
        // once this returns. An empty std::function would be connected all the same and throw when
        // its key is pressed, so each command must be set.
        QObject::connect(action, &QAction::triggered, key.scope, key.run);
        // Being the action's parent is not enough: its shortcut works only once a widget has it
        // among its actions.
        key.scope->addAction(action);
    }
}
