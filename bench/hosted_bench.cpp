// Cost of hosting outside controls: a control created in an OLE container
// and destroyed with it (target under 100 us a pair), and an event's round
// trip from the control's raise through the container's sink to its
// completion, on the container's thread (target under 20 us).
#include <benchmark/benchmark.h>

#include "bench/hosted_round_trips.h"
#include "runtime/hosted/component_registry.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/ole_container.h"
#include "runtime/windows/window.h"
#include "bench/bench_hosted_control.h"

namespace tevo {
namespace {

constexpr const char *kProgId = "Bench.HostedControl";

WindowDef hostDef()
{
    return WindowDef{.label = "P1$HOST", .caption = "Host", .at = {0, 0, 300, 200}};
}

void registerBenchControl() { bench::registerBenchControl(kProgId); }

void BM_HostedControlCreateAndDestroy(benchmark::State &state)
{
    registerBenchControl();
    Window w(hostDef());
    for (auto _ : state) {
        const int ocx = w.create(0, ControlType::Ole);
        w.setPropNumber(ocx, 0x7CC6, kProgId);
        benchmark::DoNotOptimize(w.propNumber(ocx, 0x7CDB));
        w.destroy(ocx);
    }
}
BENCHMARK(BM_HostedControlCreateAndDestroy);

void BM_HostedEventRoundTrip(benchmark::State &state)
{
    registerBenchControl();
    ManualClock clock;
    Scheduler sched(&clock);
    Window *host = nullptr;
    HostedControl *control = nullptr;
    START([&] {
        Window w(hostDef());
        w.open();
        host = &w;
        const int ocx = w.create(0, ControlType::Ole);
        w.setPropNumber(ocx, 0x7CC6, kProgId);
        control = w.hosted(ocx);
        OcxRegisterEventProc(ocx, [](int ref, int, int) {
            if (OcxGetParamCount(ref) == 2 && OcxGetParam(ref, 1) == "1")
                OcxSetParam(ref, 2, "handled");
            return 1L;
        });
        while (w.accept()) {
        }
        host = nullptr;
    });
    sched.runUntilIdle();
    measureHostedRoundTrips(state, sched, *control);
}
BENCHMARK(BM_HostedEventRoundTrip);

} // namespace
} // namespace tevo
