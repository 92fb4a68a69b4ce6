#pragma once

#include <QImage>

#include <future>

class QLabel;
class QWidget;

// The open book under the window's children, on a label as large as the
// window. It is drawn on a pooled thread while the window is made, put in
// place at the first show, and drawn again only when it no longer fits the
// window's size or its screen's ratio.
class BookCover
{
public:
    BookCover(QLabel *p_Book, const QWidget *p_Window);

    // Begins drawing the book for the window's size as laid out now.
    void drawSoon();
    // The show has polished and shown every child; only the paint is to come.
    void shown();
    // The window's size has changed: the first resize, such as grabbing a
    // window never shown, takes the drawing at once.
    void resized();

private:
    void takeSoon();
    void draw();

    QLabel *m_Book;
    const QWidget *m_Window;
    std::future<QImage> m_Soon;
};
