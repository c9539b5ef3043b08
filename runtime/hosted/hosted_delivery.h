// Work queued for a logical thread's window loop: how hosted controls'
// events, property changes and deferred work reach the thread that owns
// their container.
//
// deliverOnThread() may be called from any logical thread or OS thread; the
// work runs on the addressed logical thread when its window loop
// (Window::accept, whichever window of the thread is innermost) next looks,
// before it takes its next window event. Never on another thread, and never
// inside a call the thread is making into a control, since only the loop
// runs it.
//
// Invariants:
// - Items of one thread run in the order they were queued, each once.
// - Each item has a `drop`: it runs instead of `run` when the thread is gone
//   (ended before it looked, or never existed), so a completion waiting on
//   the item always runs: when a thread that has looked, or queued for
//   itself, ends, its items are dropped then; others' at the next delivery.
#pragma once

#include <functional>

namespace tevo {

namespace event {
// Wakes a thread's window loop to run its queued hosted work; handed to no
// procedure.
constexpr int HostedWork = 0x3FA;
} // namespace event

// Queues `run` for `thread`; `drop` runs at once instead when there is no
// such thread. Either may be empty.
void deliverOnThread(int thread, std::function<void()> run, std::function<void()> drop = {});
// Runs what is queued for the current logical thread, oldest first, items
// queued meanwhile included; the number run.
int runHostedWork();
// Items waiting for a thread.
int hostedWorkWaiting(int thread);

} // namespace tevo
