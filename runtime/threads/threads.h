// Logical threads as procedures see them: START, THREAD, YIELD, POST,
// NOTIFY, the event wait of a window's loop, timed waits and timers.
//
// These work on the process's one Scheduler. Where there is none, or the
// caller is not a logical thread, they do what can be done there: THREAD()
// is 0 (or an attached foreign thread's number), POST and NOTIFY to a
// thread that does not exist answer false, waits poll with real sleeps
// (nothing else can run meanwhile), and event waits throw std::logic_error.
// POST and NOTIFY are safe from any OS thread; the rest belong to the
// scheduler's OS thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "runtime/threads/event.h"
#include "runtime/threads/scheduler.h"

namespace tevo {

// Starts procedure on a new logical thread and returns its number. The
// stack size is recorded as asked; the real stack is never below
// Scheduler::kStackFloor.
int START(std::function<void()> procedure, long stack = 0);
int START(std::function<void(const std::string &)> procedure, long stack, std::string parameter);
int THREAD();
// Lets the other logical threads run, then carries on.
void YIELD();

// Appends event (with its control) to a thread's queue; 0 = this thread.
bool POST(int event, int control = 0, int thread = 0);
bool postEvent(int thread, Event e);
// Sends a notify event (code, parameter; the sender is THREAD()). It
// arrives behind the events already waiting there.
bool NOTIFY(int code, int thread, std::int64_t parameter = 0);

// The next event of this thread's queue; yields while there is none.
Event nextEvent();
// The first waiting event that match accepts, waiting at most timeout
// hundredths; nullopt when the time ran out.
std::optional<Event> nextEvent(const Scheduler::EventMatch &match, long timeout = kWaitForever);
// The next event if one is waiting, without waiting.
std::optional<Event> takeWaitingEvent();
// The first waiting event that match accepts, without waiting; the others
// stay in order.
std::optional<Event> takeWaitingEvent(const Scheduler::EventMatch &match);

// Waits that never block the other logical threads.
void sleepFor(long hundredths);
// True once satisfied() holds, false when timeout hundredths ran out first.
bool waitUntil(const std::function<bool()> &satisfied, long timeout = kWaitForever);

// Timer events (event::Timer, window = owner) every n hundredths to this
// thread; 0 stops them and drops one still waiting. Only on a logical
// thread (std::logic_error elsewhere).
void setTimer(int owner, long hundredths);

// Attaches the calling foreign OS thread to the runtime for as long as it
// lives: a thread number, so that its notifications name a sender and
// THREAD() answers, and per-thread data of its own (its last error, the
// runtime's per-thread services), destroyed when it ends. Slots reserved to
// logical threads (ThreadReach::SchedulerOnly: the dictionary's records,
// files and managers, windows) stay refused. Nested attachments on one OS
// thread share the number and the data; on the scheduler's own OS thread it
// changes nothing.
class ForeignThread {
public:
    ForeignThread();
    ~ForeignThread();
    ForeignThread(const ForeignThread &) = delete;
    ForeignThread &operator=(const ForeignThread &) = delete;
    int number() const { return number_; }

private:
    int number_ = 0;
    bool attached_ = false;
};

} // namespace tevo
