// Cost of the HTML editor control on a large document: opening a 1 MB page
// (paragraphs with bold text and links, lists, three tables of 100 rows)
// until its "DocumentHTML" can be read (target 500 ms); reading
// "DocumentHTML" after one change, the first time after opening (every piece
// of the document's HTML written) and while editing (only the pieces the
// change touched; target 200 ms); replacing 1,000 occurrences in its HTML
// with and without a widget (target 1 s); and making and destroying the
// control with its widget, and HtmlEditorClass with its control (target
// 50 ms a pair).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "runtime/hosted/component_registry.h"
#include "runtime/hosted/hosted_call.h"
#include "runtime/threads/process.h"
#include "runtime/threads/threads.h"
#include "runtime/values/textedits.h"
#include "runtime/windows/window.h"
#include "windowaddons/htmleditor/html_editor_class.h"
#include "windowaddons/htmleditor/component/html_control.h"

namespace tevo {
namespace {

void needApplication()
{
    if (!QApplication::instance()) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "tevobench";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

// The word found 1,000 times in the large page, and what replaces it.
constexpr const char *kFound = "needle";
constexpr const char *kReplacement = "pin";

// A page of about 1 MB; every seventh of its first 7,000 paragraphs holds
// kFound.
std::string largePage()
{
    std::string page = "<html><head><title>Large</title></head><body>";
    int n = 0;
    while (page.size() < 1000000) {
        page += "<p>Paragraph " + std::to_string(n) + " with <b>bold words</b> and a <a href=\"http://example.com/"
                + std::to_string(n) + "\">link to page " + std::to_string(n) + "</a> in running text"
                + (n % 7 == 0 && n < 7000 ? std::string(" and a ") + kFound : std::string()) + ".</p>";
        if (n % 50 == 0) {
            page += "<ul>";
            for (int i = 0; i < 5; ++i)
                page += "<li>Item " + std::to_string(i) + "</li>";
            page += "</ul>";
        }
        if (n % 1000 == 500) {
            page += "<table border=1>";
            for (int r = 0; r < 100; ++r)
                page += "<tr><td>" + std::to_string(r) + "</td><td>Name " + std::to_string(r)
                        + "</td><td align=right>" + std::to_string(r * 17) + ".00</td></tr>";
            page += "</table>";
        }
        ++n;
    }
    return page + "</body></html>";
}

std::string pageFile()
{
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path()
                          / ("tevo-html-bench-" + std::to_string(processId()) + ".htm");
        std::ofstream(file, std::ios::binary) << largePage();
        return file.string();
    }();
    return path;
}

const HostedCall &parsed(const char *text)
{
    static std::map<std::string, HostedCall> calls;
    auto it = calls.find(text);
    if (it == calls.end())
        it = calls.emplace(text, *HostedCall::parse(text)).first;
    return it->second;
}

void BM_HtmlControlOpenLargeFile(benchmark::State &state)
{
    needApplication();
    const std::string open = "Open_document(\"" + pageFile() + "\", 1)";
    const HostedCall call = *HostedCall::parse(open);
    for (auto _ : state) {
        html::HtmlControl control;
        control.call(call);
        benchmark::DoNotOptimize(control.get(parsed("DocumentHTML")));
    }
}
BENCHMARK(BM_HtmlControlOpenLargeFile)->Unit(benchmark::kMillisecond);

// The first read after a change writes every piece of the page.
void BM_HtmlControlFirstHtmlAfterOneChange(benchmark::State &state)
{
    needApplication();
    const HostedCall open = *HostedCall::parse("Open_document(\"" + pageFile() + "\", 1)");
    std::unique_ptr<html::HtmlControl> control;
    for (auto _ : state) {
        state.PauseTiming();
        control = std::make_unique<html::HtmlControl>();
        control->call(open);
        control->call(parsed("SelectText(0, 9)"));
        control->call(parsed("Bold_Document()"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(control->get(parsed("DocumentHTML")));
    }
}
BENCHMARK(BM_HtmlControlFirstHtmlAfterOneChange)->Unit(benchmark::kMillisecond);

// While editing: each change is followed by a read.
void BM_HtmlControlHtmlAfterOneChange(benchmark::State &state)
{
    needApplication();
    html::HtmlControl control;
    control.call(*HostedCall::parse("Open_document(\"" + pageFile() + "\", 1)"));
    for (auto _ : state) {
        state.PauseTiming();
        control.call(parsed("SelectText(0, 9)"));
        control.call(parsed("Bold_Document()"));
        state.ResumeTiming();
        benchmark::DoNotOptimize(control.get(parsed("DocumentHTML")));
    }
}
BENCHMARK(BM_HtmlControlHtmlAfterOneChange)->Unit(benchmark::kMillisecond);

// Replacing every occurrence in the document's HTML: read once, replaced
// left to right, written back once. With a widget the document is built
// from the new HTML at once; without one, when something needs it.
void BM_HtmlControlFindReplaceThousand(benchmark::State &state)
{
    needApplication();
    QWidget parent;
    html::HtmlControl control;
    if (state.range(0))
        control.createWidget(&parent);
    const HostedCall open = *HostedCall::parse("Open_document(\"" + pageFile() + "\", 1)");
    for (auto _ : state) {
        state.PauseTiming();
        control.call(open);
        state.ResumeTiming();
        const std::string before = control.get(parsed("DocumentHTML"));
        control.set(parsed("DocumentHTML"), FindReplace(before, kFound, kReplacement));
        benchmark::DoNotOptimize(control.get(parsed("DocumentHTML")));
    }
}
BENCHMARK(BM_HtmlControlFindReplaceThousand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_HtmlControlWithWidgetMadeAndDestroyed(benchmark::State &state)
{
    needApplication();
    QWidget parent;
    for (auto _ : state) {
        auto control = std::make_unique<html::HtmlControl>();
        QWidget *view = control->createWidget(&parent);
        delete view;
        control.reset();
    }
}
BENCHMARK(BM_HtmlControlWithWidgetMadeAndDestroyed)->Unit(benchmark::kMillisecond);

// HtmlEditorClass's whole life on its caller's container, the real control
// made through the component registry and released: the model's window has
// no Qt view, so the widget's share is the benchmark above.
void BM_HtmlEditorClassLife(benchmark::State &state)
{
    needApplication();
    static int made;
    made = 0;
    ComponentRegistry::instance().add(html::HtmlControl::kProgId, [] {
        ++made;
        return std::make_unique<html::HtmlControl>();
    });
    pelmorModuleStartup();
    ManualClock clock;
    Scheduler sched(&clock);
    bool done = false;
    START([&] {
        Window w(WindowDef{
            .label = "H1$CALLER",
            .caption = "Caller",
            .at = {0, 0, 300, 200},
            .controls = {{.type = ControlType::Ole, .feq = "?Ocx", .at = {10, 10, 200, 100}}},
        });
        w.open();
        const int ocx = w.feq("?Ocx");
        for (auto _ : state) {
            HtmlEditorClass editor;
            editor.InitPrepare(ocx);
            editor.Init();
            editor.InitTemplateSettings();
            editor.InitComplete();
            editor.Kill();
            editor.KillComplete();
            w.destroy(editor.ResizeBox);   // the window stays the same for every round
        }
        done = true;
    });
    sched.runUntil([&] { return done; }, std::chrono::hours(1));
    pelmorModuleShutdown();
    state.counters["controls"] = benchmark::Counter(made, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HtmlEditorClassLife)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tevo
