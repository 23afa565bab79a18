// The screen reader's own lines, in Danish like the rest of the game.
#include "ui/SpokenLines.h"

namespace SpokenLines {

QString ComputerMove(unsigned row, unsigned taken)
{
    // The two wordings number their markers differently: with one stick the row is %1, with more
    // the count is %1 and the row %2, so the arguments go in that order. Three from row 4 gives "3
    // tændstikker fra række 4".
    return taken == 1 ? QStringLiteral("Computeren tog 1 tændstik fra række %1.").arg(row)
                      : QStringLiteral("Computeren tog %1 tændstikker fra række %2.").arg(taken).arg(row);
}

QString RowChosen(unsigned row)
{
    return QStringLiteral("Række %1 er valgt.").arg(row);
}

QString Board(const TRowCounts& counts)
{
    // Each arg call fills the lowest marker left, so the calls must stay in row order.
    return QStringLiteral("Tilbage: %1 i række 1, %2 i række 2, %3 i række 3, %4 i række 4.")
        .arg(counts[1])
        .arg(counts[2])
        .arg(counts[3])
        .arg(counts[4]);
}

QString Rules(const QStringList& ruleLines)
{
    return ruleLines.join(u' ').simplified();
}

QString OpeningHint()
{
    return QStringLiteral("Tryk F1 for at høre reglerne og tasterne.");
}

} // namespace SpokenLines
