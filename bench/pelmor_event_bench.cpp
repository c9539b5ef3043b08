// Cost of an outside-control host object's event path: the control's
// raise, the container's delivery on the caller's thread, OcxEventCallback
// finding the object in the thread's registry, its trappable-event check
// and EventFunc writing a parameter, and the completion seeing it (target
// under 20 us an event; 10,000 under 0.2 s).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/hosted_round_trips.h"
#include "runtime/hosted/component_registry.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/window.h"
#include "windowaddons/activexhost/pelmor_common.h"

namespace tevo {
namespace {

class EventBenchControl : public HostedControl {
public:
    std::string get(const HostedCall &) override { return {}; }
    void set(const HostedCall &, std::string_view) override {}
    void call(const HostedCall &) override {}
};

constexpr const char *kEventBenchProgId = "Bench.PelmorEventControl";

// A host object whose EventFunc answers the control through a parameter.
class EventBenchHost : public PelmorCommonClass {
public:
    void Init() override
    {
        InitCommon();
        AppName = kEventBenchProgId;
        InitOcx();
    }
    void EventFunc(int reference, std::int32_t control, std::int32_t eventId) override
    {
        if (GetOcxParam(reference, 1) == "1")
            SetOcxParam(reference, 2, "handled");
        EventFuncCommon(reference, control, eventId);
    }
};

void BM_PelmorEventRoundTrip(benchmark::State &state)
{
    ComponentRegistry::instance().add(kEventBenchProgId, [] { return std::make_unique<EventBenchControl>(); });
    ManualClock clock;
    Scheduler sched(&clock);
    EventBenchHost host;
    HostedControl *control = nullptr;
    START([&] {
        Window w(WindowDef{.label = "P1$PELMORBENCH", .caption = "Host", .at = {0, 0, 300, 200},
                           .controls = {{.type = ControlType::Ole, .feq = "?Ocx", .at = {0, 0, 200, 100}}}});
        w.open();
        host.AddTrapableEvent("Other");
        host.InitPrepare(w.feq("?Ocx"));
        host.Init();
        host.InitTemplateSettings();
        host.InitComplete();
        control = w.hosted(w.feq("?Ocx"));
        while (w.accept()) {
            host.TakeEvent(w.event().code);
            host.TakeWindowEvent(w);
        }
        host.Kill();
        host.KillComplete();
    });
    sched.runUntilIdle();
    if (!control) {
        state.SkipWithError("the host made no control");
        return;
    }
    measureHostedRoundTrips(state, sched, *control);
}
BENCHMARK(BM_PelmorEventRoundTrip);

} // namespace
} // namespace tevo
