// A fixture for tests of the outside-control host on callers' windows:
// each window opened on a logical thread of its own under the headless
// driver, its loop recording every event it hands on (code and control);
// a kind-"W" object prepared on one of its containers as the caller's
// procedure does it (with its window targeted); the host's shared state
// started for each test and freed after it; the recording fake registered.
#pragma once

#include <deque>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/hosted/component_registry.h"
#include "runtime/threads/scheduler.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"
#include "tests/windowaddons/support/recording_control.h"
#include "windowaddons/activexhost/pelmor_common.h"

namespace tevo::testing {

struct OpenedCaller {
    Window *window = nullptr;                 // nullptr once it has closed
    std::vector<std::pair<int, int>> events;  // (code, control) as the loop handed them on
};

struct PelmorCallers : ::testing::Test {
    Scheduler sched;
    Headless drv{sched};
    std::deque<OpenedCaller> opened;

    PelmorCallers()
    {
        registerRecordingControl(ComponentRegistry::instance());
        pelmorModuleStartup();
    }
    ~PelmorCallers() override
    {
        sched.requestClose();
        drv.settle();
        pelmorModuleShutdown();
    }

    OpenedCaller &open(WindowDef def)
    {
        OpenedCaller &o = opened.emplace_back();
        drv.start([&o, def = std::move(def)] {
            Window w(def);
            w.open();
            o.window = &w;
            while (w.accept())
                o.events.emplace_back(w.event().code, w.field());
            o.window = nullptr;
        });
        return o;
    }
    static void prepare(PelmorCommonClass &o, Window &w, const char *container)
    {
        setTarget(&w);
        o.InitPrepareCommon(w.feq(container));
        setTarget(nullptr);
    }
};

} // namespace tevo::testing
