// Loaded into a Qt program with LD_PRELOAD by the start-up measures, the same way into
// every program measured: ends the process once its window has been painted and nothing is
// left for it to do, so a count of its instructions covers the whole start-up and stops at
// the same point for every program, whatever the machine's speed.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>

#include <cstdio>
#include <cstdlib>

namespace {

// Watches every event the application delivers; after the first paint it settles and ends.
class TPaintWatch final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        ++Events;
        if (event->type() == QEvent::Paint && !Painted) {
            Painted = true;
            // Queued: the paint event is one of many in the pass that draws the window and
            // hands it to the display; settling starts after that pass.
            QMetaObject::invokeMethod(this, &TPaintWatch::Settle, Qt::QueuedConnection);
        }
        return false;
    }

private:
    // Each round trip to the display brings every event the server made for what the program
    // asked of it so far, and handles it with what it posts in turn; the program is idle
    // when a round trip brings nothing. Counting events, not waiting for time, keeps the
    // end at the same point on a slow or a busy machine.
    void Settle()
    {
        unsigned long rounds = 0;
        for (unsigned long before = Events; rounds < 100; before = Events) {
            QGuiApplication::sync();
            ++rounds;
            if (Events == before)
                break;
        }
        if (std::getenv("PIROKEL_PAINTED_IDLE_VERBOSE") != nullptr)
            std::fprintf(stderr, "painted and idle after %lu events, %lu round trips\n", Events, rounds);
        std::fflush(stderr);
        // At once: what tearing down the window costs is not start-up.
        std::_Exit(0);
    }

    unsigned long Events = 0;
    bool Painted = false;
};

void WatchForPaint()
{
    QCoreApplication::instance()->installEventFilter(new TPaintWatch(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchForPaint)
