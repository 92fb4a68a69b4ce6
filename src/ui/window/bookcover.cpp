#include "ui/window/bookcover.h"

#include "ui/window/paper.h"

#include <QLabel>
#include <QPixmap>

BookCover::BookCover(QLabel *p_Book, const QWidget *p_Window)
    : m_Book(p_Book)
    , m_Window(p_Window)
{
    redrawBookOnRatioChange(m_Book);
}

void BookCover::drawSoon()
{
    m_Soon = bookImageSoon(m_Window->width(), m_Window->devicePixelRatioF());
}

void BookCover::shown()
{
    if (m_Soon.valid())
        takeSoon();
}

void BookCover::resized()
{
    m_Book->move(0, 0);
    m_Book->resize(m_Window->size());
    if (!m_Soon.valid())
        draw();
    else if (m_Window->isHidden())
        takeSoon();
}

// The book drawn for the first show, drawn again if the window's size or
// ratio has changed meanwhile.
void BookCover::takeSoon()
{
    m_Book->setPixmap(QPixmap::fromImage(m_Soon.get()));
    draw();
}

// The book at the window's size and ratio, unless it shows that already.
void BookCover::draw()
{
    const int width = m_Window->width();
    const qreal ratio = m_Window->devicePixelRatioF();
    if (!isBookPicture(m_Book->pixmap(Qt::ReturnByValue), width, ratio))
        m_Book->setPixmap(bookPicture(width, ratio));
}
