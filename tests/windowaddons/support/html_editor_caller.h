// An HtmlEditorClass hosted the way a window procedure hosts it: on the
// container "?Ocx" of the probe caller's window (probeCallerDef), the
// procedure on a logical thread of its own under the headless driver,
// with the real clock so that the class's timed waits run as they would.
// Work handed to onCaller runs inside the caller's loop until it returns;
// close() ends the loop, which kills the object.
#pragma once

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include "runtime/threads/scheduler.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/headless.h"
#include "tests/windowaddons/support/pelmor_probe.h"
#include "windowaddons/htmleditor/html_editor_class.h"

namespace tevo::testing {

struct HtmlEditorCaller {
    Scheduler sched;
    Headless drv{sched};
    HtmlEditorClass editor;
    PelmorCaller caller;
    bool closed = false;

    ~HtmlEditorCaller() { close(); }

    void start() { startPelmorCaller(drv, caller, editor, probeCallerDef()); }
    void onCaller(std::function<void()> body)
    {
        bool done = false;
        caller.actions[1] = [&] {
            body();
            done = true;
        };
        POST(event::User + 1, 0, caller.thread);
        ASSERT_TRUE(drv.waitUntil([&] { return done; }, std::chrono::minutes(2)));
    }
    void close()
    {
        if (closed)
            return;
        closed = true;
        sched.requestClose();
        drv.settle();
    }
};

} // namespace tevo::testing
