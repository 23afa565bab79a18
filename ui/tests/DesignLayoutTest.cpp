// The arithmetic of a grown layout: who moves when a control needs more room, and how far,
// and how the area around the controls grows.
#include "ui/DesignLayout.h"

#include <QList>
#include <QTest>

class TDesignLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void PlaceGrown_data();
    void PlaceGrown();
    void GrownArea_data();
    void GrownArea();
    void Scaled_data();
    void Scaled();
};

void TDesignLayoutTest::PlaceGrown_data()
{
    QTest::addColumn<QList<QRect>>("designed");
    QTest::addColumn<QList<QSize>>("needed");
    QTest::addColumn<QList<QRect>>("placed");

    // A and B side by side, C and D side by side below them.
    const QRect a(0, 0, 10, 10), b(14, 0, 10, 10), c(0, 20, 10, 10), d(14, 20, 10, 10);
    QTest::newRow("nothing needs more room")
        << QList{a, b, c, d} << QList{QSize(), QSize(), QSize(), QSize()} << QList{a, b, c, d};
    QTest::newRow("needing less keeps the designed size")
        << QList{a, b, c, d} << QList{QSize(4, 4), QSize(10, 10), QSize(), QSize(1, 9)} << QList{a, b, c, d};
    // The designed gap of 4 pixels stays: B is not merely moved clear of A.
    QTest::newRow("a wider control moves on its band only")
        << QList{a, b, c, d} << QList{QSize(13, 10), QSize(), QSize(), QSize()}
        << QList{QRect(0, 0, 13, 10), QRect(17, 0, 10, 10), c, d};
    // D lies below A without sharing its column: rows stay rows.
    QTest::newRow("a taller control moves down everything below it")
        << QList{a, b, c, d} << QList{QSize(10, 15), QSize(), QSize(), QSize()}
        << QList{QRect(0, 0, 10, 15), b, QRect(0, 25, 10, 10), QRect(14, 25, 10, 10)};
    QTest::newRow("growth grows both ways")
        << QList{a, b, c, d} << QList{QSize(), QSize(), QSize(12, 11), QSize()}
        << QList{a, b, QRect(0, 20, 12, 11), QRect(16, 20, 10, 10)};
    const QRect e(28, 0, 10, 10);
    QTest::newRow("growth adds up along a band")
        << QList{a, b, e} << QList{QSize(13, 10), QSize(12, 10), QSize()}
        << QList{QRect(0, 0, 13, 10), QRect(17, 0, 12, 10), QRect(33, 0, 10, 10)};
    // F spans the bands of A and C; the larger push of the two moves it.
    const QRect f(30, 0, 10, 30);
    QTest::newRow("the larger push wins")
        << QList{a, c, f} << QList{QSize(12, 10), QSize(17, 10), QSize()}
        << QList{QRect(0, 0, 12, 10), QRect(0, 20, 17, 10), QRect(37, 0, 10, 30)};
    QTest::newRow("growth below moves nothing above")
        << QList{a, c} << QList{QSize(), QSize(20, 20)} << QList{a, QRect(0, 20, 20, 20)};
    // Given in any order: the designed places decide who is beside and below whom.
    QTest::newRow("order of the list does not matter")
        << QList{d, c, b, a} << QList{QSize(), QSize(), QSize(), QSize(13, 12)}
        << QList{QRect(14, 22, 10, 10), QRect(0, 22, 10, 10), QRect(17, 0, 10, 10), QRect(0, 0, 13, 12)};
}

void TDesignLayoutTest::PlaceGrown()
{
    QFETCH(QList<QRect>, designed);
    QFETCH(QList<QSize>, needed);
    QFETCH(QList<QRect>, placed);

    const std::vector<QRect> result = ::PlaceGrown(designed, needed);
    QCOMPARE(QList<QRect>(result.begin(), result.end()), placed);
}

void TDesignLayoutTest::GrownArea_data()
{
    QTest::addColumn<QSize>("designedArea");
    QTest::addColumn<QList<QRect>>("designed");
    QTest::addColumn<QList<QRect>>("placed");
    QTest::addColumn<QSize>("area");

    const QRect a(0, 0, 80, 10), b(0, 20, 50, 10);
    QTest::newRow("nothing grew") << QSize(100, 40) << QList{a, b} << QList{a, b} << QSize(100, 40);
    // The narrowest margins as designed: 20 pixels on the right (A's), 10 at the bottom (B's).
    QTest::newRow("wider than the margin allows")
        << QSize(100, 40) << QList{a, b} << QList{QRect(0, 0, 95, 10), b} << QSize(115, 40);
    QTest::newRow("wider into a margin of its own")
        << QSize(100, 40) << QList{a, b} << QList{a, QRect(0, 20, 70, 10)} << QSize(100, 40);
    QTest::newRow("moved down and wider")
        << QSize(100, 40) << QList{a, b} << QList{a, QRect(0, 26, 110, 12)} << QSize(130, 48);
    QTest::newRow("the farthest edge decides")
        << QSize(100, 40) << QList{a, b} << QList{QRect(0, 0, 90, 10), QRect(0, 20, 95, 10)} << QSize(115, 40);
}

void TDesignLayoutTest::GrownArea()
{
    QFETCH(QSize, designedArea);
    QFETCH(QList<QRect>, designed);
    QFETCH(QList<QRect>, placed);
    QFETCH(QSize, area);

    QCOMPARE(::GrownArea(designedArea, designed, placed), area);
}

void TDesignLayoutTest::Scaled_data()
{
    QTest::addColumn<QList<QRect>>("designed");
    QTest::addColumn<double>("factor");
    QTest::addColumn<QList<QRect>>("scaled");

    // Two sticks of the first row, 11 pixels wide, 31 apart.
    const QRect a(23, 168, 11, 73), b(65, 168, 11, 73);
    QTest::newRow("at 1 as designed") << QList{a, b} << 1.0 << QList{a, b};
    QTest::newRow("at 2 every length doubled") << QList{a, b} << 2.0 << QList{QRect(46, 336, 22, 146), QRect(130, 336, 22, 146)};
    // Edges rounded each on its own: 23 x 1.25 = 28.75 and 34 x 1.25 = 42.5 give 29 to 43.
    QTest::newRow("at 1.25 each edge rounded")
        << QList{a, b} << 1.25 << QList{QRect(29, 210, 14, 91), QRect(81, 210, 14, 91)};
    // Rectangles that meet as designed still meet, with no pixel between or shared.
    const QRect left(0, 0, 3, 3), right(3, 0, 3, 3);
    QTest::newRow("meeting edges stay met")
        << QList{left, right} << 1.5 << QList{QRect(0, 0, 5, 5), QRect(5, 0, 4, 5)};
}

void TDesignLayoutTest::Scaled()
{
    QFETCH(QList<QRect>, designed);
    QFETCH(double, factor);
    QFETCH(QList<QRect>, scaled);

    QList<QRect> result;
    for (const QRect& rect : designed)
        result.append(::Scaled(rect, factor));
    QCOMPARE(result, scaled);
}

QTEST_APPLESS_MAIN(TDesignLayoutTest)
#include "DesignLayoutTest.moc"
