// The arrow keys' way between the sticks, worked out on a board of places without a window:
// along the row past taken sticks, and up or down to the nearest stick across in the
// nearest row that still has one.
#include "ui/StickNavigation.h"

#include <QTest>

namespace {

// A triangle of rows 7, 5, 3 and 1, ten pixels between sticks, each row centred under the
// one above, with the taken sticks gone.
TStickPlaces Board(const QList<unsigned>& taken)
{
    // Sticks 1 to 7 are row 1, 8 to 12 row 2, 13 to 15 row 3 and 16 row 4. Sticks 4, 10, 14 and 16
    // all stand at 30, one straight below the other.
    constexpr int Across[StickTotal] = {0, 10, 20, 30, 40, 50, 60, 10, 20, 30, 40, 50, 20, 30, 40, 30};
    TStickPlaces places;
    // Places are indexed by stick number from 1, the offsets from 0.
    for (unsigned i = 1; i <= StickTotal; ++i)
        places[i] = {Across[i - 1], true};
    for (unsigned n : taken)
        places[n].Standing = false;
    return places;
}

} // namespace

class TStickNavigationTest : public QObject {
    Q_OBJECT

private slots:
    void ArrowKeys_data();
    void ArrowKeys();
    void TakenStickHandsTheFocusOn_data();
    void TakenStickHandsTheFocusOn();
};

void TStickNavigationTest::ArrowKeys_data()
{
    // The values streamed into each row must have exactly the column's type, hence the u suffixes
    // and the typed empty lists.
    QTest::addColumn<unsigned>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<unsigned>>("taken");
    QTest::addColumn<unsigned>("to"); // 0: the focus stays
    const int left = Qt::Key_Left, right = Qt::Key_Right, up = Qt::Key_Up, down = Qt::Key_Down;
    QTest::newRow("right to the neighbour") << 1u << right << QList<unsigned>{} << 2u;
    QTest::newRow("right past taken sticks") << 3u << right << QList<unsigned>{4, 5} << 6u;
    QTest::newRow("right at the row's end") << 7u << right << QList<unsigned>{} << 0u;
    QTest::newRow("right past the row's last standing") << 10u << right << QList<unsigned>{11, 12} << 0u;
    QTest::newRow("left to the neighbour") << 9u << left << QList<unsigned>{} << 8u;
    // Stick 7 has the next lower number but belongs to row 1, so the number alone must not decide.
    QTest::newRow("left never into the row above") << 8u << left << QList<unsigned>{} << 0u;
    QTest::newRow("down, straight below") << 4u << down << QList<unsigned>{} << 10u;
    QTest::newRow("down from the edge, the nearest across") << 1u << down << QList<unsigned>{} << 8u;
    // Stick 4 stands at 30; with 10 gone, 9 at 20 and 11 at 40 are equally near, and 9 is
    // expected.
    QTest::newRow("down, a tie goes left") << 4u << down << QList<unsigned>{10} << 9u;
    QTest::newRow("down past an empty row") << 12u << down << QList<unsigned>{13, 14, 15} << 16u;
    QTest::newRow("down from the last row") << 16u << down << QList<unsigned>{} << 0u;
    QTest::newRow("up, straight above") << 16u << up << QList<unsigned>{} << 14u;
    // The tie rule holds upwards too: from 10 across, sticks 1 at 0 and 3 at 20 are equally near.
    QTest::newRow("up, the nearest across") << 8u << up << QList<unsigned>{2} << 1u;
    QTest::newRow("up from the first row") << 5u << up << QList<unsigned>{} << 0u;
    QTest::newRow("up with nothing above") << 16u << up << QList<unsigned>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}
                                           << 0u;
    // A number past the sixteen sticks must give 0 as well.
    QTest::newRow("not a stick") << 17u << right << QList<unsigned>{} << 0u;
}

void TStickNavigationTest::ArrowKeys()
{
    QFETCH(unsigned, from);
    QFETCH(int, key);
    QFETCH(QList<unsigned>, taken);
    QFETCH(unsigned, to);
    QCOMPARE(StandingNeighbour(from, Qt::Key(key), Board(taken)), to);
}

void TStickNavigationTest::TakenStickHandsTheFocusOn_data()
{
    QTest::addColumn<unsigned>("taken");
    // Lists only the sticks taken earlier. The one being taken still counts as standing on the
    // board, so the function must not name it as its own heir.
    QTest::addColumn<QList<unsigned>>("gone");
    QTest::addColumn<unsigned>("heir"); // 0: no stick is left
    QTest::newRow("to the right first") << 3u << QList<unsigned>{} << 4u;
    QTest::newRow("then to the left") << 7u << QList<unsigned>{} << 6u;
    // Down comes before up: stick 15, ten pixels across in row 3, is expected although stick 6
    // stands straight above.
    QTest::newRow("then down") << 12u << QList<unsigned>{8, 9, 10, 11} << 15u;
    QTest::newRow("then up") << 16u << QList<unsigned>{13, 15} << 14u;
    QTest::newRow("the last stick") << 16u << QList<unsigned>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15} << 0u;
}

void TStickNavigationTest::TakenStickHandsTheFocusOn()
{
    QFETCH(unsigned, taken);
    QFETCH(QList<unsigned>, gone);
    QFETCH(unsigned, heir);
    QCOMPARE(HeirOfTakenStick(taken, Board(gone)), heir);
}

// No application object is made, so tests added here cannot use widgets.
QTEST_APPLESS_MAIN(TStickNavigationTest)
#include "StickNavigationTest.moc"
