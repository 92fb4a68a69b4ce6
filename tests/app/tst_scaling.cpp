// How much the window grows with the desktop's font.
#include "app/scaling.h"

#include <QSize>
#include <QtTest>

class ScalingTest : public QObject
{
    Q_OBJECT

private slots:
    void fontScale_data();
    void fontScale();
};

void ScalingTest::fontScale_data()
{
    QTest::addColumn<qreal>("points");
    QTest::addColumn<QSize>("available");
    QTest::addColumn<qreal>("expected");

    const QSize roomy(1920, 1200);
    QTest::newRow("the plain font: as laid out") << 9.0 << roomy << 1.0;
    QTest::newRow("a smaller font: never smaller") << 7.5 << roomy << 1.0;
    QTest::newRow("12 pt") << 12.0 << roomy << 12.0 / 9;
    QTest::newRow("14 pt") << 14.0 << roomy << 14.0 / 9;
    QTest::newRow("a fractional size") << 10.5 << roomy << 10.5 / 9;
    // At 14 pt the font asks for 14 / 9, about 1.56, which makes a window 521 high about 810
    // pixels tall. Only 700 are there, so the scale stops at 700 / 521, about 1.34.
    QTest::newRow("a screen too short: its height") << 14.0 << QSize(1920, 700) << 700.0 / 521;
    QTest::newRow("a screen too narrow: its width") << 14.0 << QSize(1000, 1200) << 1000.0 / 732;
    // Fitting would take 640 / 732, which is below 1, but the scale has a floor of 1 even when the
    // window then overhangs the screen.
    QTest::newRow("a screen smaller than the window: as laid out") << 12.0 << QSize(640, 480) << 1.0;
}

void ScalingTest::fontScale()
{
    QFETCH(qreal, points);
    QFETCH(QSize, available);
    QFETCH(qreal, expected);
    // The leading :: reaches the function under test, which the slot of the same name hides here.
    QCOMPARE(::fontScale(points, QSize(732, 521), available), expected);
}

QTEST_APPLESS_MAIN(ScalingTest)

#include "tst_scaling.moc"
