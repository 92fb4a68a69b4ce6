#pragma once

#include <QObject>

// Where the reader is: a book's index, a chapter's and a verse's numbers as
// the text labels them, 0 for none. The texts share their numbering, so a
// place taken in one text is found in another.
struct ReadingPlace
{
    int book = -1;
    int chapter = 0;
    int verse = 0;

    bool isValid() const { return book >= 0; }
    bool operator==(const ReadingPlace &p_Other) const
    {
        return book == p_Other.book && chapter == p_Other.chapter && verse == p_Other.verse;
    }
    bool operator!=(const ReadingPlace &p_Other) const { return !(*this == p_Other); }
};

// The reader's place: the verse on the page, which every way of reaching a
// verse moves and which the lists, the views, the scope, copying and the
// history follow. It holds numbers, not elements, so it outlives a switch of
// text.
class ReadingPosition : public QObject
{
    Q_OBJECT

public:
    // How the place was reached: a step reads on, a jump goes elsewhere (the
    // history keeps where it left), a return comes back through the history.
    enum class Move { Step, Jump, Return };

    explicit ReadingPosition(QObject *parent = nullptr);

    const ReadingPlace &place() const { return m_Place; }
    // Moves to p_Place; says so only when the place changes.
    void moveTo(const ReadingPlace &p_Place, Move p_Move);

signals:
    void moved(const ReadingPlace &p_From, const ReadingPlace &p_To, ReadingPosition::Move p_Move);

private:
    ReadingPlace m_Place;
};
