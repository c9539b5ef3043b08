// Cost of laying a replacement message box out: the window built from its
// definition and opened, a message of 50 lines of about 70 characters split,
// measured and placed, and three buttons laid out; on the headless model
// (FixedMeasurer) and under the offscreen Qt view.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <string>

#include "runtime/qt/qt_view.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/window_view.h"
#include "windowaddons/messagebox/brill_standard_message.h"
#include "windowaddons/messagebox/message_window.h"

namespace tevo {
namespace {

std::string fiftyLines()
{
    std::string text;
    for (int i = 1; i <= 50; ++i) {
        std::string line = "Line " + std::to_string(i) + ":";
        while (line.size() < 66)
            line += " word";
        text += (i > 1 ? "|" : "") + line;
    }
    return text;
}

// A message of fifty lines opened and laid out in a new message window.
void openOne(const std::string &text)
{
    MessageWindow w;
    BrillStandardMessageClass m;
    m.Init(0, 0);
    m.IconControl = w.icon();
    m.PromptControl = w.prompt();
    m.Open(text, "Fifty lines", "exclamation", "7", 2);
    benchmark::DoNotOptimize(m.WinWidth);
}

// Headless: every message on one logical thread, nothing else between.
void BM_MessageBoxOpenHeadless(benchmark::State &state)
{
    ManualClock clock;
    Scheduler sched(&clock);
    const std::string text = fiftyLines();
    START([&] {
        for (auto _ : state)
            openOne(text);
    });
    sched.runUntilIdle();
    sched.requestClose();
    sched.run();
}
BENCHMARK(BM_MessageBoxOpenHeadless)->Unit(benchmark::kMillisecond);

// Offscreen Qt: each message on a logical thread of its own, the view's
// widgets made and laid out before the next (Qt's events run between, never
// inside a logical thread).
void BM_MessageBoxOpenQtOffscreen(benchmark::State &state)
{
    if (!QApplication::instance()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "tevobench";
        static char *argv[] = {name, nullptr};
        static QApplication app(argc, argv);
    }
    Scheduler sched;
    QtView view;
    WindowView *previous = setWindowView(&view);
    const std::string text = fiftyLines();
    for (auto _ : state) {
        START([&] { openOne(text); });
        sched.runUntilIdle();
        QApplication::processEvents();
    }
    sched.requestClose();
    for (int i = 0; i < 50 && sched.liveThreads() > 0; ++i) {
        QApplication::processEvents();
        sched.runUntilIdle();
    }
    setWindowView(previous);
}
BENCHMARK(BM_MessageBoxOpenQtOffscreen)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tevo
