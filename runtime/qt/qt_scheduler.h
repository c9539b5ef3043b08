// The bridge that runs the scheduler of logical threads from Qt's event
// loop on the GUI thread.
//
// A turn of the scheduler runs as a queued call whenever something becomes
// ready (a post from any OS thread, a START, a release), and a single-shot
// timer is armed for the earliest deadline (timers, sleeps, time-outs), so
// an idle program sleeps in Qt's loop instead of spinning. Each turn gives
// every ready thread one step and then lets Qt handle input before the next.
//
// Qt must not end its loop on its own while logical threads live: the
// owner turns off quitOnLastWindowClosed; exec() returns once every
// logical thread has ended.
#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>

#include "runtime/threads/scheduler.h"

namespace tevo {

class QtScheduler : public QObject {
    Q_OBJECT
public:
    explicit QtScheduler(Scheduler &scheduler, QObject *parent = nullptr);
    ~QtScheduler() override;

    // Runs Qt's event loop until every logical thread has ended; returns
    // the loop's exit code.
    int exec();

private:
    void queueTurn();
    void turn();

    Scheduler &scheduler_;
    QTimer deadline_;
    std::atomic<bool> queued_{false};
};

} // namespace tevo
