#pragma once

// What several window tests share: the form's style sheet, verse names taken
// apart, and a hand for the context menus.

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>

// The main window's style sheet, as the form sets it: 283 characters.
inline const char windowStyleSheet[] =
    "#name_edit {\n\tfont-size: 24px;\n\tfont-weight: bold;\n}\n\n"
    "#text_label {\n\tfont-size: 16px;\n}\n\n"
    "QScrollArea, #scrollAreaWidgetContents {\n\tbackground: transparent;\n}\n\n"
    "QScrollArea {\n\tborder: none;\n}\n\n"
    "QToolButton {\n\tbackground: transparent;\n\tborder: none;\n}\n\n"
    "#title_label {\n\tfont-size: 16px;\n}";

// "Song of Solomon 2:3" is in "Song of Solomon 2", of "Song of Solomon".
inline QString chapterOf(const QString &verse)
{
    return verse.left(verse.lastIndexOf(QLatin1Char(':')));
}

inline QString bookOf(const QString &verse)
{
    return verse.left(verse.lastIndexOf(QLatin1Char(' ')));
}

// Types one key combination into widget, written as a key sequence reads it
// ("Alt+Down"); false if keys is not one combination.
inline bool typeKeys(QWidget *widget, const QString &keys)
{
    const QKeySequence sequence(keys);
    if (sequence.count() != 1)
        return false;
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    QTest::keyClick(widget, sequence[0].key(), sequence[0].keyboardModifiers());
#else
    QTest::keyClick(widget, Qt::Key(sequence[0] & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(sequence[0] & Qt::KeyboardModifierMask));
#endif
    return true;
}

// Opens and closes each chapter row of a hit tree, as a reader opening them
// would: a chapter's verse rows are put in when it is first opened.
inline void openChapterRows(QTreeWidget *tree)
{
    for (int b = 0; b < tree->topLevelItemCount(); ++b) {
        QTreeWidgetItem *book = tree->topLevelItem(b);
        for (int c = 0; c < book->childCount(); ++c) {
            QTreeWidgetItem *chapter = book->child(c);
            if (chapter->isExpanded())
                continue;
            tree->expandItem(chapter);
            tree->collapseItem(chapter);
        }
    }
}

// The verse rows of a hit tree, those under a chapter under a book, in order.
inline QStringList verseNames(QTreeWidget *tree)
{
    openChapterRows(tree);
    QStringList names;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->parent() != nullptr && (*it)->parent()->parent() != nullptr)
            names << (*it)->text(0);
    }
    return names;
}

// Types text key by key, as QTest::keyClicks does, also where a character has
// no key of its own ("ó"): QTest maps only ASCII to keys.
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The next context menu to open is read and its first action chosen, from
// inside the menu's own event loop; the list stays empty if none opens.
inline std::shared_ptr<QStringList> chooseFirstInNextMenu(QObject *context)
{
    const auto offered = std::make_shared<QStringList>();
    QTimer::singleShot(0, context, [offered] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        for (QAction *action : menu->actions()) {
            if (action->isVisible())
                *offered << action->text();
        }
        menu->actions().first()->trigger();
        menu->close();
    });
    return offered;
}
