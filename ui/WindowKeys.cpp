// The keys of the window and the help's words for them, in Danish like the rest of the game.
#include "ui/WindowKeys.h"

#include <QStringList>

#include <vector>

std::span<const TWindowKey> WindowKeys()
{
    static const std::vector<TWindowKey> keys = {
        // Ends the turn from anywhere in the window, so a keyboard player need not Tab back
        // past the sticks to "Mit træk".
        {{Qt::CTRL | Qt::Key_Return, Qt::CTRL | Qt::Key_Enter}, &TKeyedWindow::EndTurn, "Ctrl+Enter afslutter dit træk."},
        // What a sighted player reads off the window at a glance, told on request.
        {{Qt::CTRL | Qt::Key_B}, &TKeyedWindow::SayBoard, "Ctrl+B siger, hvor mange der er tilbage i hver række."},
        {{Qt::CTRL | Qt::Key_R}, &TKeyedWindow::SayLastMove, "Ctrl+R gentager computerens sidste træk og statuslinjen."},
        // A stick's own keys (TShape).
        {{}, nullptr, "Mellemrum eller Enter på en tændstik vælger først rækken og tager derefter tændstikker."},
        {{}, nullptr, "Piletasterne flytter mellem tændstikkerne."},
        // The quit key of GNOME's and KDE's guidelines alike: the window closes as the title
        // bar's button closes it.
        {{Qt::CTRL | Qt::Key_Q}, &TKeyedWindow::CloseWindow, "Ctrl+Q afslutter spillet."},
        {{Qt::Key_F1}, &TKeyedWindow::SayHelp, "F1 giver denne hjælp."},
    };
    return keys;
}

QString KeysHelp()
{
    QStringList sentences;
    for (const TWindowKey& key : WindowKeys())
        sentences.append(QString::fromUtf8(key.Sentence));
    return sentences.join(u' ');
}
