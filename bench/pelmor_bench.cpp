// Cost of an outside-control host object's whole life: kind "W" on the
// caller's own container (target under 100 us from construction to
// destruction) and kind "F" with its host thread and hidden window opened,
// initialised, closed and ended (target under 2 ms).
#include <benchmark/benchmark.h>

#include "bench/bench_hosted_control.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/window.h"
#include "windowaddons/activexhost/pelmor_common.h"

namespace tevo {
namespace {

constexpr const char *kPelmorBenchProgId = "Bench.PelmorControl";

// An object whose Init creates the control, as a derived class's does.
class PelmorBenchHost : public PelmorCommonClass {
public:
    void Init() override
    {
        InitCommon();
        AppName = kPelmorBenchProgId;
        InitOcx();
    }
};

WindowDef pelmorBenchCallerDef()
{
    return WindowDef{
        .label = "P1$CALLER",
        .caption = "Caller",
        .at = {0, 0, 300, 200},
        .controls = {{.type = ControlType::Ole, .feq = "?Ocx", .at = {10, 10, 200, 100}}},
    };
}

// Runs `loop` on a logical thread that has the caller's window open.
template <class Loop>
void onCallerThread(Loop loop)
{
    bench::registerBenchControl(kPelmorBenchProgId);
    pelmorModuleStartup();
    ManualClock clock;
    Scheduler sched(&clock);
    bool done = false;
    START([&] {
        Window w(pelmorBenchCallerDef());
        w.open();
        loop(w);
        done = true;
    });
    sched.runUntil([&] { return done; }, std::chrono::hours(1));
    pelmorModuleShutdown();
}

void BM_PelmorKindWLife(benchmark::State &state)
{
    onCallerThread([&](Window &w) {
        const int ocx = w.feq("?Ocx");
        for (auto _ : state) {
            PelmorBenchHost o;
            o.InitPrepare(ocx);
            o.Init();
            o.InitTemplateSettings();
            o.InitComplete();
            o.Kill();
            o.KillComplete();
            // The caller's window would close here; the box goes so that
            // the window stays the same for every round.
            w.destroy(o.ResizeBox);
        }
    });
}
BENCHMARK(BM_PelmorKindWLife);

void BM_PelmorKindFLife(benchmark::State &state)
{
    onCallerThread([&](Window &) {
        for (auto _ : state) {
            PelmorBenchHost o;
            o.InitPrepare(0);
            waitUntil([&] { return o.InitCompleteFlag == 1; });
            const int host = o.OcxWindow.id();
            o.CloseOcxWindow();
            // The object outlives its host thread: the kill marker clears
            // as the thread's last step on the object.
            waitUntil([&] { return findWindow(host) == nullptr && pelmorModule().KillMarker == 0; });
        }
    });
}
BENCHMARK(BM_PelmorKindFLife);

} // namespace
} // namespace tevo
