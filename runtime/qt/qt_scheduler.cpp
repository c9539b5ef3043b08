// The bridge that runs the scheduler of logical threads from Qt's event
// loop.
#include "runtime/qt/qt_scheduler.h"

#include <QCoreApplication>

#include <algorithm>

namespace tevo {

QtScheduler::QtScheduler(Scheduler &scheduler, QObject *parent) : QObject(parent), scheduler_(scheduler)
{
    deadline_.setSingleShot(true);
    deadline_.setTimerType(Qt::PreciseTimer);
    connect(&deadline_, &QTimer::timeout, this, &QtScheduler::turn);
    scheduler_.setWakeCallback([this] { queueTurn(); });
}

QtScheduler::~QtScheduler() { scheduler_.setWakeCallback({}); }

void QtScheduler::queueTurn()
{
    // Safe from any OS thread: the call is queued to this object's thread.
    if (!queued_.exchange(true))
        QMetaObject::invokeMethod(this, &QtScheduler::turn, Qt::QueuedConnection);
}

void QtScheduler::turn()
{
    queued_ = false;
    if (scheduler_.inLogicalThread())
        return;  // a logical thread ran Qt's loop; the next turn comes later
    if (scheduler_.runRound())
        queueTurn();
    if (scheduler_.liveThreads() == 0) {
        deadline_.stop();
        QCoreApplication::exit(0);
        return;
    }
    if (std::optional<Millis> next = scheduler_.nextDeadline()) {
        auto wait = std::max<Millis::rep>(0, (*next - scheduler_.clock().now()).count());
        deadline_.start(int(std::min<Millis::rep>(wait, 24L * 3600 * 1000)));
    } else {
        deadline_.stop();
    }
}

int QtScheduler::exec()
{
    if (scheduler_.liveThreads() == 0)
        return 0;
    queueTurn();
    return QCoreApplication::exec();
}

} // namespace tevo
