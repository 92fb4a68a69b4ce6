/*
 * Replays short scripts of moves on a ReadingHistory and compares both where each back or forward
 * led and the whole history left at the end. moves() turns each word of a script into one call,
 * and written() then spells the history out through the same public calls, so nothing internal is
 * looked at. A second test fills the history past its maximum and walks back to its oldest place.
 */
#include "data/readinghistory.h"

#include <QtTest>

namespace {

constexpr int john = 42;

// Places are verses of John 1, named by their number.
ReadingPlace verse(int number)
{
    return {john, 1, number};
}

QString nameOf(const std::optional<ReadingPlace> &place)
{
    return place ? QString::number(place->verse) : QStringLiteral("-");
}

// The history from the oldest place on, the current one in brackets:
// "1 [2] 3". Leaves the current place at the newest.
QString written(ReadingHistory &history)
{
    // The bracketing below needs at least one place in the list.
    if (!history.current())
        return QString();
    int ahead = 0;
    // The moves made here tell how far the current place was from the newest: for "1 [2] 3" ahead
    // is 1, and the index below comes to 3 - 1 - 1 = 1. Both loops move the history itself, so
    // call this after all other checks.
    while (history.forward())
        ++ahead;
    QStringList places{nameOf(history.current())};
    while (const std::optional<ReadingPlace> place = history.back())
        places.prepend(nameOf(place));
    const int current = int(places.size()) - 1 - ahead;
    places[current] = QLatin1Char('[') + places.at(current) + QLatin1Char(']');
    return places.join(QLatin1Char(' '));
}

} // namespace

class ReadingHistoryTest : public QObject
{
    Q_OBJECT

private slots:
    void moves_data();
    void moves();
    void keepsTheNewestHundred();
};

void ReadingHistoryTest::moves_data()
{
    // "j1>2" jumps from verse 1 to verse 2, "s3" steps to verse 3, "b" goes
    // back and "f" forward; "reached" lists where b and f went, "-" nowhere.
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QString>("reached");
    QTest::addColumn<QString>("history");

    QTest::newRow("nothing yet") << "b f" << "- -" << "";
    QTest::newRow("a jump") << "j1>2" << "" << "1 [2]";
    QTest::newRow("a jump from where the last went") << "j1>2 j2>3" << "" << "1 2 [3]";
    QTest::newRow("a jump from a place read on to") << "j1>2 j5>9" << "" << "1 5 [9]";
    QTest::newRow("back and forward") << "j1>2 j2>3 b b f" << "2 1 2" << "1 [2] 3";
    QTest::newRow("back past the start") << "j1>2 b b" << "1 -" << "[1] 2";
    QTest::newRow("forward past the end") << "j1>2 b f f" << "1 2 -" << "1 [2]";
    QTest::newRow("steps within a chapter") << "j1>2 s3 s4 b f" << "1 4" << "1 [4]";
    QTest::newRow("a step before any jump") << "s4 s5" << "" << "[5]";
    // Steps change the current place and keep those ahead: "1 [5] 9" becomes "1 [7] 9", so f still
    // finds 9.
    QTest::newRow("steps after going back") << "j1>5 j5>9 b s6 s7 f b" << "5 9 7" << "1 [7] 9";
    QTest::newRow("a jump drops the places ahead") << "j1>2 j2>3 b b j1>7" << "2 1" << "1 [7]";
    // The jump first turns the current 2 into 4, then drops 3 and adds 7.
    QTest::newRow("and goes on from the place left") << "j1>2 j2>3 b j4>7 f" << "2 -" << "1 4 [7]";
    QTest::newRow("a jump to where it is") << "j1>1" << "" << "[1]";
    QTest::newRow("a jump twice to the same place") << "j1>2 j2>2" << "" << "1 [2]";
    // Turning 2 into 1 would leave 1 twice in a row, so the two become one before 3 is added.
    QTest::newRow("a jump from the place behind") << "j1>2 j1>3" << "" << "1 [3]";
    QTest::newRow("a step onto the place behind") << "j1>2 s1" << "" << "[1]";
    QTest::newRow("a step onto the place ahead") << "j1>2 j2>3 b s3" << "2" << "1 [3]";
}

void ReadingHistoryTest::moves()
{
    QFETCH(QString, moves);
    QFETCH(QString, reached);
    QFETCH(QString, history);

    ReadingHistory places;
    QStringList went;
    // A group that took no part in the match has length 0, which is how the branches below tell
    // the moves apart.
    const QRegularExpression form(QStringLiteral("^(?:j(\\d+)>(\\d+)|s(\\d+)|([bf]))$"));
    for (const QString &move : moves.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch parts = form.match(move);
        QVERIFY2(parts.hasMatch(), qPrintable(move));
        if (parts.capturedLength(1) > 0) {
            places.jump(verse(parts.captured(1).toInt()), verse(parts.captured(2).toInt()));
        } else if (parts.capturedLength(3) > 0) {
            places.step(verse(parts.captured(3).toInt()));
        } else {
            const bool back = parts.captured(4) == QLatin1String("b");
            // Asked before moving, since the move changes the answer.
            const bool possible = back ? places.canGoBack() : places.canGoForward();
            const std::optional<ReadingPlace> place = back ? places.back() : places.forward();
            QCOMPARE(place.has_value(), possible);
            went << nameOf(place);
        }
    }
    QCOMPARE(went.join(QLatin1Char(' ')), reached);
    QCOMPARE(written(places), history);
}

// The 101st place pushes out the oldest.
void ReadingHistoryTest::keepsTheNewestHundred()
{
    ReadingHistory places;
    // The jumps visit verses 1 to 151, of which the newest hundred are 52 to 151.
    for (int i = 1; i <= 150; ++i)
        places.jump(verse(i), verse(i + 1));
    QCOMPARE(places.count(), ReadingHistory::maximum);
    std::optional<ReadingPlace> oldest;
    // One move fewer than the maximum, as the current place is itself one of those counted.
    for (int i = 1; i < ReadingHistory::maximum; ++i)
        oldest = places.back();
    QCOMPARE(nameOf(oldest), QStringLiteral("52"));
    QVERIFY(!places.canGoBack());
    // A refused move must also leave the current place as it was, which the last comparison
    // checks.
    QVERIFY(!places.back());
    QCOMPARE(nameOf(places.current()), QStringLiteral("52"));
}

QTEST_APPLESS_MAIN(ReadingHistoryTest)
#include "tst_readinghistory.moc"
