/*
 * One test drives the window as a reader would: search, step through verses, pick a book, open the
 * about dialog and close. The steps share one window and build on each other, so their order
 * matters.
 */
#include "app/startup.h"
#include "ui/window/aboutdialog.h"
#include "ui/window/mainwindow.h"
#include "readertesting.h"
#include "shippedtext.h"
#include "shippedwindow.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

// A whole reading session on the shipped text. In the sanitized build the
// leak checker runs when this process ends, so anything the session made and
// did not free fails the test.
class SessionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void readSearchStepAndClose();
};

void SessionTest::initTestCase()
{
    initResources();
    setApplicationIdentity(QStringLiteral("1.0.0.0"));
}

void SessionTest::readSearchStepAndClose()
{
    auto window = shippedWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto *search = window->findChild<QLineEdit *>(QStringLiteral("search_edit"));
    auto *hits = window->findChild<QTreeWidget *>(QStringLiteral("found_tree"));
    auto *books = window->findChild<QListWidget *>(QStringLiteral("book_box"));
    auto *name = window->findChild<QLabel *>(QStringLiteral("name_edit"));

    typeText(search, QString::fromUtf8(shipped::facts.words.word));
    QVERIFY(hits->topLevelItemCount() > 0);
    // The pattern is cleared at once, so none of its hits may remain: the tree must return to one
    // top-level row per book.
    search->setText(QStringLiteral("^(And|But) "));
    search->clear();
    QCOMPARE(hits->topLevelItemCount(), books->count());
    // An invalid pattern must leave the tree empty, not showing the books.
    search->setText(QStringLiteral("(unbalanced"));
    QCOMPARE(hits->topLevelItemCount(), 0);

    auto *previous = window->findChild<QPushButton *>(QStringLiteral("prev_button"));
    auto *next = window->findChild<QPushButton *>(QStringLiteral("next_button"));
    // Stepping wraps at both ends: back from the start gives the last verse, and two steps forward
    // give Genesis 1:2.
    previous->click();
    QCOMPARE(name->text(), shipped::name(QStringLiteral("Revelation 22:21")));
    next->click();
    next->click();
    QCOMPARE(name->text(), shipped::name(QStringLiteral("Genesis 1:2")));
    books->setCurrentRow(18);

    window->findChild<QToolButton *>(QStringLiteral("help_button"))->click();
    QCOMPARE(window->findChildren<AboutDialog *>().size(), 1);
    window->findChild<QToolButton *>(QStringLiteral("close_button"))->click();
    // Closing only hides the window; the pointer still owns it.
    QVERIFY(!window->isVisible());
    // The dialog is the window's child and is destroyed with it, so no top-level widget may
    // remain.
    window.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

QTEST_MAIN(SessionTest)
#include "tst_session.moc"
