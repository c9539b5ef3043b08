// Cost of the window model: typed text taken in by a window's loop (through
// the picture into its variable), and a page of list cells read from queues
// of growing size (which must not grow with the queue).
#include <benchmark/benchmark.h>

#include "runtime/threads/threads.h"

#include "runtime/values/decimal.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/reflect.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {
namespace {

void BM_TypedTextThroughTheLoop(benchmark::State &state)
{
    ManualClock clock;
    Scheduler sched(&clock);
    DecimalField<7, 2> amount;
    const WindowDef def{.label = "P1$WINDOW",
                        .controls = {{.type = ControlType::Entry, .feq = "?Amount", .picture = "@n-15.2",
                                      .use = "LOC:Amount"}}};
    // Set by the window's thread and used by the code outside it; it points at a local of that
    // thread's body, so it is valid only while the accept loop is running.
    Window *w = nullptr;
    long taken = 0;
    const int thread = START([&] {
        Window win(def);
        win.bindVariable("LOC:Amount", amount);
        win.open();
        w = &win;
        while (win.accept())
            ++taken;
    });
    // Lets the thread open its window and come to rest in accept(); before this w is still null
    // and the next line could not use it.
    sched.runUntilIdle();
    const int feq = w->feq("?Amount");
    for (auto _ : state) {
        // Posts the texts "1000.25" to "1099.25" as one batch, then lets the loop take them all in
        // before the next iteration.
        for (int i = 0; i < 100; ++i)
            postEvent(thread, userTyped(w->id(), feq, std::to_string(1000 + i) + ".25"));
        sched.runUntilIdle();
    }
    // Ends the accept loop so that the thread can return and run() can finish; w must not be used
    // from here on.
    sched.requestClose();
    sched.run();
    // The count is of passes through the accept loop, whichever event caused them.
    state.SetItemsProcessed(taken);
}
BENCHMARK(BM_TypedTextThroughTheLoop);

#pragma pack(push, 1)
struct Row {
    String<10> CODE;
    String<30> NAME;
    DecimalField<7, 2> BALANCE;
};
#pragma pack(pop)

void BM_ListPageOfCells(benchmark::State &state)
{
    TypedQueue<Row> q(layoutOf<Row>("Rows", "", {field("CODE", &Row::CODE), field("NAME", &Row::NAME),
                                                 field("BALANCE", &Row::BALANCE)}));
    for (long i = 0; i < state.range(0); ++i) {
        q.buffer().CODE = "C" + std::to_string(i);
        q.buffer().NAME = "Name " + std::to_string(i);
        q.buffer().BALANCE = Decimal(static_cast<long long>(i));
        q.add();
    }
    ListModel list;
    list.setFrom(&q);
    list.setFormat("40L(2)|M~Code~@s10@120L(2)|M~Name~@s30@60R(2)~Balance~@n-15.2@");
    list.setVisibleRows(20);
    // Selects the middle row, 500 of 1,000 or 50,000 of 100,000. The loop below starts at whatever
    // top() the model then reports instead of assuming a row.
    list.select(int(state.range(0) / 2));
    std::size_t chars = 0;
    for (auto _ : state)
        for (int r = list.top(); r < list.top() + list.visibleRows(); ++r)
            for (int c = 1; c <= list.columnCount(); ++c)
                chars += list.cell(r, c).size();
    benchmark::DoNotOptimize(chars);
    // 20 visible rows by 3 columns make 60 cells an iteration; these figures must follow
    // setVisibleRows and the format above.
    state.SetItemsProcessed(state.iterations() * 20 * 3);
}
// Two sizes a hundredfold apart: a cell read that walked the queue would show as a much longer
// time for the second.
BENCHMARK(BM_ListPageOfCells)->Arg(1000)->Arg(100000);

} // namespace
} // namespace tevo
