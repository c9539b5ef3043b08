// A report procedure on the framework's frame, driven headless: a process
// over people of one depot (a range from the buffer) passing a filter and
// its own record test, read on the progress window's timer; cancelled
// mid-way it answers 2 and prints nothing; completed it shows the expected
// pages in the preview, from which Print sends them to the printer chosen
// and Close sends nothing; a print refused is error 29 naming the report;
// no record gives "No Records"; a cancelled range window opens nothing;
// with previews off the pages go straight to the printer; the progress
// window's place and the preview's zoom are kept in the INI file.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "framework/iniclass.h"
#include "framework/reportmanager.h"
#include "runtime/qt/qt_print.h"
#include "runtime/reports/measure.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/headless.h"
#include "tests/framework/view_fixture.h"

namespace tevo::testing {
namespace {

ReportDef peopleReportDef()
{
    ReportDef d;
    d.name = "PeopleList";
    d.body = {500, 1000, 7000, 9000};
    ReportBand detail;
    detail.name = "?DETAIL";
    detail.at = {0, 0, 7000, 200};
    ReportControl name, age;
    name.feq = 1;
    name.at = {0, 0, 3000, 200};
    name.use = "PER:NAME";
    age.feq = 2;
    age.at = {3000, 0, 1000, 200};
    age.use = "PER:AGE";
    age.picture = "@n3";
    detail.controls = {name, age};
    d.bands = {detail};
    return d;
}

struct ReportTest : PeopleFiles {
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
    INIClass ini;
    struct PrintJobSeen {
        int pages;
        std::vector<int> numbers;
        std::string document;
        std::string printer;
        int copies;
    };
    std::vector<PrintJobSeen> printed;
    PrintSender previousPrinter;
    std::string refusal;   // not empty: the printer refuses with it

    void SetUp() override
    {
        PeopleFiles::SetUp();
        ASSERT_TRUE(ini.Init(folder + "/tevomain.INI"));
        previousPrinter = setPrintSender([this](const PageModel &m, const PrintJob &job, std::string *error) {
            if (!refusal.empty()) {
                *error = refusal;
                return false;
            }
            printed.push_back({m.count(), job.pages, job.documentName, job.printer, job.copies});
            return true;
        });
        addDepot("N1", "North");
        addDepot("S1", "South");
    }
    void TearDown() override
    {
        setPrintSender(std::move(previousPrinter));
        PeopleFiles::TearDown();
    }
};

// The report procedure: people of depot N1 aged 20 or more, whose names do
// not begin with "Skip", by name, progress by name.
struct PeopleList : ReportManager {
    struct Process : ProcessClass {
        PeopleList *owner = nullptr;
        int ValidateRecord() override
        {
            if (owner->t.person.NAME.str().starts_with("Skip"))
                return 2;
            return ProcessClass::ValidateRecord();
        }
        int TakeRecord() override
        {
            ProcessClass::TakeRecord();
            owner->report.print("?DETAIL");
            if (owner->taken)
                owner->taken();
            return Level::Benign;
        }
    };

    ReportTest &t;
    ReportFixedMeasurer measurer;
    Report report{peopleReportDef(), measurer};
    Process process;
    StepStringClass step;
    PrintPreviewClass preview;
    std::int32_t thermometer = 0;
    const char *depot = "N1";
    bool rangeCancelled = false;
    std::function<void()> taken;   // after each record taken

    explicit PeopleList(ReportTest &test) : t(test)
    {
        process.owner = this;
        INIMgr = &t.ini;
        RecordsPerCycle = 10;
        const RecordLayout &l = t.personFile.layout;
        report.bind("PER:NAME", fieldAt(l, &t.person, l.find("PER:NAME")));
        report.bind("PER:AGE", fieldAt(l, &t.person, l.find("PER:AGE")));
    }
    int Init() override
    {
        t.errors.SetProcedureName("PeopleList");
        if (int r = ReportManager::Init(); r != Level::Benign)
            return r;
        if (rangeCancelled)
            return 3;
        t.people.ClearBuffer();
        t.person.DEPT = depot;
        Window &w = OpenProgressWindow("PeopleList");
        step.Init(StepFlag::Alpha | StepFlag::NoCase, 3);
        process.Init(t.peopleWithDepots(), &t.relPeople, w.feq(kProgressPctText), &thermometer, &step, "PER:NAME");
        process.AddSortOrder(PersonDeptKey);
        process.AddRange("PER:DEPT");
        process.SetFilter("PER:AGE >= 20");
        preview.SetINIManager(t.ini);
        preview.AllowUserZoom = true;
        return ReportManager::Init(process, &report, &preview);
    }
    int Kill() override
    {
        ReportManager::Kill();
        process.Kill();
        t.errors.SetProcedureName();
        return Level::Benign;
    }
};

std::vector<std::string> detailNames(const PageModel &m)
{
    std::vector<std::string> out;
    for (const Page &p : m.pages)
        for (const PageText *text : p.texts())
            if (text->feq == 1)
                out.push_back(text->text);
    return out;
}

TEST_F(ReportTest, ACompletedRunShowsItsPagesAndPrintSendsThem)
{
    addPerson("N1", "Cid", 40);
    addPerson("N1", "Ann", 30);
    addPerson("N1", "Bob", 15);        // the filter leaves him out
    addPerson("N1", "Skip Dee", 50);   // the record test skips her
    addPerson("S1", "Eve", 35);        // another depot
    PeopleList run(*this);
    int result = 0;
    drv.start([&] { result = run.Run(); });
    ASSERT_TRUE(drv.waitUntil([&] { return drv.isOpen("Print Preview"); }));
    EXPECT_FALSE(drv.isOpen("Report Progress...")) << "the progress window closes before the preview";
    EXPECT_EQ(detailNames(run.Pages), (std::vector<std::string>{"Ann", "Cid"}));
    ASSERT_EQ(run.Pages.count(), 1);
    const PageText *ann = run.Pages.pages[0].findText("Ann");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->box.x, 500);
    EXPECT_EQ(ann->box.y, 1000);
    EXPECT_NE(run.Pages.pages[0].findText("30"), nullptr);
    Window &preview = drv.window("Print Preview");
    EXPECT_EQ(trimBoth(drv.shows(preview, "?PageNumber")), "1");
    EXPECT_EQ(drv.shows(preview, "?PageCount"), "of 1");
    EXPECT_EQ(run.thermometer, 100);
    EXPECT_TRUE(printed.empty());
    EXPECT_EQ(drv.shows(preview, "?ZoomShown"), "99%") << "the page's width";
    drv.press(preview, "?ZoomIn");   // to the next step
    EXPECT_EQ(drv.shows(preview, "?ZoomShown"), "100%");

    // The printer dialog cancelled, then the print itself: nothing printed.
    script->expect(BoxMatch(DialogKind::Printer), DialogAnswer());
    drv.press(preview, "?Print");
    Window &ask = drv.window("Print");
    drv.press(ask, "?Printer");
    drv.press(ask, "?Cancel");
    EXPECT_TRUE(printed.empty()) << "the print was cancelled";

    DialogAnswer chosen;
    chosen.confirmed = true;
    chosen.printer.printer = "Office";
    chosen.printer.copies = 2;
    script->expect(BoxMatch(DialogKind::Printer), chosen);
    drv.press(preview, "?Print");
    Window &again = drv.window("Print");
    drv.press(again, "?Printer");
    drv.press(again, "?OK");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].pages, 1);
    EXPECT_EQ(printed[0].numbers, std::vector<int>{1}) << "every page";
    EXPECT_EQ(printed[0].document, "PeopleList");
    EXPECT_EQ(printed[0].printer, "Office");
    EXPECT_EQ(printed[0].copies, 2);
    EXPECT_EQ(result, 0) << "the preview stays open after printing";
    drv.press(preview, "?Close");
    drv.settle();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(run.preview.Outcome().printed.size(), 1u);
    EXPECT_NE(ini.TryFetch("PeopleList", "Width"), "") << "the progress window's place is kept";
    EXPECT_EQ(ini.TryFetch("_PreviewWindow_", "Zoom"), "100") << "the zoom the user left";
}

TEST_F(ReportTest, APrintRefusedIsThePrintErrorNamingTheReport)
{
    addPerson("N1", "Ann", 30);
    refusal = "The printer Office is not available.";
    PeopleList run(*this);
    int result = 0;
    drv.start([&] { result = run.Run(); });
    ASSERT_TRUE(drv.waitUntil([&] { return drv.isOpen("Print Preview"); }));
    script->expectMessage("Error: (The printer Office is not available.) printing PeopleList.", button::Ok,
                          "Print Error");
    Window &preview = drv.window("Print Preview");
    drv.press(preview, "?PrintPage");
    EXPECT_EQ(script->shown().size(), 1u);
    EXPECT_TRUE(drv.isOpen("Print Preview")) << "the preview stays for another try";
    drv.press(preview, "?Close");
    drv.settle();
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(printed.empty());
}

TEST_F(ReportTest, ClosingThePreviewPrintsNothing)
{
    addPerson("N1", "Ann", 30);
    PeopleList run(*this);
    int result = 0;
    drv.start([&] { result = run.Run(); });
    ASSERT_TRUE(drv.waitUntil([&] { return drv.isOpen("Print Preview"); }));
    drv.press(drv.window("Print Preview"), "?Close");
    drv.settle();
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(printed.empty());
}

// Cancel, or the progress window's close box: either ends the run.
TEST_F(ReportTest, CancelMidwayAnswersTwoAndNothingIsPrinted)
{
    for (int i = 0; i < 200; ++i)
        addPerson("N1", (std::string{char('A' + i % 26), char('A' + i / 26)}).c_str(), 20 + i % 50);
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "the close box" : "Cancel");
        PeopleList run(*this);
        run.OneRecordPerTick = true;   // caught halfway: a record a tick of the manual clock
        int result = 0;
        bool ended = false;
        drv.start([&] {
            result = run.Run();
            ended = true;
        });
        ASSERT_TRUE(drv.waitUntil([&] { return run.RecordsAccepted >= 50; }));
        Window &progress = drv.window("Report Progress...");
        const std::string shown = drv.shows(progress, "?Progress:PctText");
        EXPECT_TRUE(shown.ends_with("% Complete")) << shown;
        EXPECT_GT(run.thermometer, 0);
        EXPECT_LT(run.thermometer, 100);
        if (closeBox)
            drv.close(progress);
        else
            drv.press(progress, "?Progress:Cancel");
        drv.settle();
        ASSERT_TRUE(ended);
        EXPECT_EQ(result, 2);
        EXPECT_LT(run.RecordsAccepted, 200);
        EXPECT_FALSE(drv.isOpen("Print Preview"));
        EXPECT_FALSE(drv.isOpen("Report Progress..."));
        EXPECT_TRUE(printed.empty());
        EXPECT_TRUE(run.Pages.pages.empty());
    }
}

// The next batch follows as soon as the window's pending events are
// handled: the whole run goes through while the manual clock stands still.
TEST_F(ReportTest, ARunGoesThroughWithoutWaitingForTheTimer)
{
    for (int i = 0; i < 300; ++i)
        addPerson("N1", (std::string{char('A' + i % 26), char('A' + i / 26)}).c_str(), 30);
    PeopleList run(*this);
    const auto before = clock.now();
    int result = 0;
    drv.start([&] { result = run.Run(); });
    EXPECT_EQ(clock.now(), before);
    ASSERT_TRUE(drv.isOpen("Print Preview"));
    EXPECT_EQ(run.RecordsAccepted, 300);
    EXPECT_EQ(run.thermometer, 100);
    drv.press(drv.window("Print Preview"), "?Close");
    drv.settle();
    EXPECT_EQ(result, 1);
}

// A Cancel clicked while a batch runs is handled before the batch after
// it: the run ends with that batch, with nothing previewed.
TEST_F(ReportTest, CancelDuringTheFirstBatchEndsTheRunWithIt)
{
    for (int i = 0; i < 50; ++i)
        addPerson("N1", ("P" + std::to_string(10000 + i)).c_str(), 30);
    PeopleList run(*this);
    run.RecordsPerCycle = 3;
    // The user's click, queued as the view queues it, on the first record.
    run.taken = [&] {
        if (run.RecordsAccepted == 1)
            run.GetWindow()->post(event::Accepted, run.GetWindow()->feq(kProgressCancel));
    };
    int result = 0;
    drv.start([&] { result = run.Run(); });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(run.RecordsAccepted, 3) << "the first batch, and no record after it";
    EXPECT_FALSE(drv.isOpen("Print Preview"));
    EXPECT_FALSE(drv.isOpen("Report Progress..."));
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(run.Pages.pages.empty());
}

// A report prints one state of the files: a person changed and one
// deleted by another user between two batches print as they stood when the
// run began; the next run prints the change.
TEST_F(ReportTest, ARunPrintsTheFilesAsTheyStoodWhenItBegan)
{
    addPerson("N1", "Ann", 30);
    addPerson("N1", "Bob", 41);
    addPerson("N1", "Cid", 25);
    auto runOnce = [&](const std::function<void()> &between) {
        PeopleList run(*this);
        run.OneRecordPerTick = true;
        int result = 0;
        drv.start([&] { result = run.Run(); });
        EXPECT_TRUE(drv.waitUntil([&] { return run.RecordsAccepted >= 1; }));
        between();
        EXPECT_TRUE(drv.waitUntil([&] { return drv.isOpen("Print Preview"); }));
        std::vector<std::string> lines;
        for (const Page &p : run.Pages.pages)
            for (const PageText *text : p.texts())
                lines.push_back(text->text);
        drv.press(drv.window("Print Preview"), "?Close");
        drv.settle();
        EXPECT_EQ(result, 1);
        return lines;
    };
    const auto first = runOnce([&] {
        drv.start([&] {
            {
                OtherUsersPeople other(*ds, personFile);
                other.setAge("Bob", 99);
                other.remove("Cid");
            }
            closeThreadConnections();
        });
    });
    EXPECT_EQ(first, (std::vector<std::string>{"Ann", "30", "Bob", "41", "Cid", "25"}));
    EXPECT_EQ(runOnce([] {}), (std::vector<std::string>{"Ann", "30", "Bob", "99"}));
}

TEST_F(ReportTest, NoRecordAcceptedSaysSoAndPreviewsNothing)
{
    addPerson("S1", "Eve", 35);
    PeopleList run(*this);
    int result = 0;
    script->expectMessage("There are no records available to process.", button::Ok, "No Records");
    drv.start([&] { result = run.Run(); });
    drv.waitUntil([&] { return result != 0; });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(script->shown().size(), 1u);
    EXPECT_FALSE(drv.isOpen("Print Preview"));
    EXPECT_TRUE(printed.empty());
}

TEST_F(ReportTest, ACancelledRangeWindowOpensNothingAndSaysNothing)
{
    addPerson("N1", "Ann", 30);
    PeopleList run(*this);
    run.rangeCancelled = true;
    int result = 0;
    drv.start([&] { result = run.Run(); });
    drv.settle();
    EXPECT_EQ(result, 2);
    EXPECT_TRUE(script->shown().empty());
    EXPECT_TRUE(openWindows().empty());
    EXPECT_EQ(ini.TryFetch("PeopleList", "Width"), "") << "a window never opened keeps no place";
}

TEST_F(ReportTest, WithPreviewsOffThePagesGoStraightToThePrinter)
{
    addPerson("N1", "Ann", 30);
    PeopleList run(*this);
    run.PreviewReports = false;
    int result = 0;
    drv.start([&] { result = run.Run(); });
    drv.waitUntil([&] { return result != 0; });
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(drv.isOpen("Print Preview"));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].pages, 1);
}

TEST_F(ReportTest, AProcessWithoutAReportRunsToTheEndWithoutAMessage)
{
    struct Untag : ReportManager {
        ReportTest &t;
        ProcessClass process;
        std::int32_t bar = 0;
        explicit Untag(ReportTest &test) : t(test) { RecordsPerCycle = 2; }
        int Init() override
        {
            Window &w = OpenProgressWindow("UntagPeople");
            process.Init(ViewDef{&t.people, {}}, &t.relPeople, w.feq(kProgressPctText), &bar);
            process.AddSortOrder();
            process.SetFilter("PER:AGE > 99");
            return ReportManager::Init(process, nullptr, nullptr);
        }
    } run(*this);
    addPerson("N1", "Ann", 30);
    int result = 0;
    drv.start([&] { result = run.Run(); });
    drv.waitUntil([&] { return result != 0; });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(script->shown().empty());
    EXPECT_TRUE(printed.empty());
}

// A record whose taking answers the run stops it there: no further record
// of the same tick is read.
TEST_F(ReportTest, ARecordThatAnswersTheRunIsTheLastRead)
{
    struct StopAtSecond : ReportManager {
        ReportTest &t;
        ProcessClass process;
        std::int32_t bar = 0;
        int taken = 0;
        explicit StopAtSecond(ReportTest &test) : t(test) { RecordsPerCycle = 10; }
        int Init() override
        {
            Window &w = OpenProgressWindow("StopAtSecond");
            process.Init(ViewDef{&t.people, {}}, &t.relPeople, w.feq(kProgressPctText), &bar);
            process.AddSortOrder();
            return ReportManager::Init(process, nullptr, nullptr);
        }
        int TakeRecord() override
        {
            if (++taken == 2)
                SetResponse(Response::Cancelled);
            return Level::Benign;
        }
    } run(*this);
    for (const char *name : {"Ann", "Bob", "Cat", "Dan", "Eve"})
        addPerson("N1", name, 30);
    int result = 0;
    drv.start([&] { result = run.Run(); });
    drv.waitUntil([&] { return result != 0; });
    EXPECT_EQ(result, 2);
    EXPECT_EQ(run.taken, 2);
}

} // namespace
} // namespace tevo::testing
