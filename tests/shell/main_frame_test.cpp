// The main frame driven headless: every item starts its procedure on a new
// thread with a window of its own, the module flags remove their menus, the
// frame's place is kept in the program's INI file (maximised when none is
// kept yet), and print set-up changes the program's printer.
#include "shell_fixture.h"
#include "tests/shell/built_procedures.h"

#include <fstream>
#include <set>
#include <sstream>

#include "dictionary/globals.h"
#include "dictionary/managers.h"
#include "dictionary/records_documents.h"
#include "dictionary/sysid.h"
#include "runtime/dialogs/standard.h"

namespace tevo::testing {
namespace {

using namespace shell;

// What the notice of a procedure says about the library it belongs to.
std::string noticeOf(std::string_view library)
{
    if (library == "tevoledg")
        return "belongs to the general ledger library,";
    if (library == "tevorecv")
        return "belongs to the receivables library,";
    if (library == "tevobank")
        return "belongs to the cash book library,";
    if (library == "tevotaxs")
        return "belongs to the tax library,";
    return "is not yet part of this version";
}

// The neighbouring ledgers' menu procedures that are real windows, not notices.
const std::set<std::string> kStandInSetupLists = {"BrowseGLChartOfAccounts", "BrowseDepartments", "COAImport",
                                                  "BrowseCustomers",         "BrowseSalesPerson", "BrowseTypes",
                                                  "BrowseTaxRates"};

std::string textsOf(const Window &w)
{
    std::string out;
    for (int f : w.controls())
        if (f > 0 && w.at(f).type == ControlType::String)
            out += w.at(f).text + "\n";
    return out;
}

using MainFrame = ShellFixture;

// A built ledger procedure runs from the menu on a thread of its own: the
// proof report over an empty interface file says so and shows nothing.
TEST_F(MainFrame, ABuiltReportRunsFromTheMenuOnAThreadOfItsOwn)
{
    storeSettings(1, 1, 1);
    Window &frame = startProgram();
    script->expectMessage("There are no records available to process.", button::Ok, "No Records");
    drv.chooseMenu(frame, "?APGLPostingDetailReport");
    ASSERT_TRUE(drv.waitUntil([&] { return script->shown().size() == 1; }));
    drv.settle();
    EXPECT_FALSE(drv.isOpen("Print Preview"));
    EXPECT_EQ(openWindows().size(), 1u);
}

TEST_F(MainFrame, EveryItemStartsItsProcedureOnANewThreadInAWindowOfItsOwn)
{
    storeSettings(1, 1, 1);
    Window &frame = startProgram();
    EXPECT_EQ(frame.prop(0, Prop::Text).text(), "Tevo Accounts");
    std::set<int> threads{frame.thread()};
    // A built ledger procedure is watched through a window of the same kind
    // as the placeholders: the walk is about the menu starting each one on
    // a thread of its own; the procedures are tested with their ledgers.
    for (const auto *built : {&kBuiltPayables, &kBuiltJobs})
        for (std::string_view name : *built)
            replace(std::string(name), [name] { shell::placeholderProcedure(name); });
    for (const MenuRow *r : procedureRows()) {
        const std::string label = "?" + std::string(r->procedure == "AboutBox" ? "About" : r->procedure);
        drv.chooseMenu(frame, label);
        Window *w = nullptr;
        for (Window *open : openWindows())
            if (open->procedure() == r->procedure)
                w = open;
        ASSERT_NE(w, nullptr) << r->procedure;
        EXPECT_TRUE(threads.insert(w->thread()).second) << r->procedure;
        EXPECT_EQ(sched.stackSet(w->thread()), kProcedureStack);
        const int id = w->id();
        // tevoutil's own windows, and the neighbouring ledgers' setup lists.
        const bool real = r->library == "tevoutil" || kStandInSetupLists.contains(std::string(r->procedure));
        if (real) {
            // A window of its own, closed through its close box.
            EXPECT_EQ(textsOf(*w).find(noticeOf(r->library)), std::string::npos) << r->procedure;
            drv.close(*w);
        } else {
            EXPECT_EQ(w->prop(0, Prop::Text).text(), std::string(r->procedure));
            EXPECT_EQ(w->type(), WindowType::MdiChild);
            EXPECT_NE(textsOf(*w).find(noticeOf(r->library)), std::string::npos) << r->procedure << ": " << textsOf(*w);
            drv.press(*w, "?Close");
        }
        EXPECT_TRUE(drv.waitClosed(id)) << r->procedure;
    }
    EXPECT_EQ(threads.size(), 109u);
    EXPECT_EQ(sched.liveThreads(), 1u);
}

TEST_F(MainFrame, TheSameItemTwiceGivesTwoWindowsOnThreadsWithTheirOwnGlobalsAndBuffers)
{
    struct Seen {
        int thread;
        int request, response;
        std::string code;
    };
    std::vector<Seen> seen;
    replace("BrowseVendors", [&seen] {
        seen.push_back({THREAD(), GlobalRequest, GlobalResponse, CUS->CODE.str()});
        GlobalRequest = Request::Select;
        CUS->CODE = "V100";
        placeholderProcedure("BrowseVendors");
    });
    Window &frame = startProgram();
    drv.chooseMenu(frame, "&Payables|&Vendors");
    drv.chooseMenu(frame, "?BrowseVendors");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].thread, seen[1].thread);
    for (const Seen &s : seen) {
        EXPECT_EQ(s.request, 0);
        EXPECT_EQ(s.response, 0);
        EXPECT_EQ(s.code, "");
    }
    std::vector<Window *> windows;
    for (Window *w : mdiChildren())
        if (w->procedure() == "BrowseVendors")
            windows.push_back(w);
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_FALSE(windows[0]->blocked());
    EXPECT_FALSE(windows[1]->blocked());
}

TEST_F(MainFrame, ModuleFlagsOfZeroRemoveExactlyTheirMenus)
{
    struct Case {
        std::uint8_t gl, ar, jc;
        std::vector<std::string> bar;
    };
    const Case cases[] = {
        {0, 0, 0, {"&File", "&Edit", "&Payables", "Check&Book", "&Setup", "&Window", "&Help"}},
        {1, 0, 0, {"&File", "&Edit", "&GL", "&Payables", "Check&Book", "&Setup", "&Window", "&Help"}},
        {0, 1, 0, {"&File", "&Edit", "&Receivables", "&Payables", "Check&Book", "&Setup", "&Window", "&Help"}},
        {0, 0, 1, {"&File", "&Edit", "&Payables", "Check&Book", "&Jobs", "&Setup", "&Window", "&Help"}},
        {0, 1, 1, {"&File", "&Edit", "&Receivables", "&Payables", "Check&Book", "&Jobs", "&Setup", "&Window", "&Help"}},
        {1, 1, 1,
         {"&File", "&Edit", "&GL", "&Receivables", "&Payables", "Check&Book", "&Jobs", "&Setup", "&Window", "&Help"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.gl) << int(c.ar) << int(c.jc));
        const std::string data = folder + "/" + std::to_string(c.gl) + std::to_string(c.ar) + std::to_string(c.jc);
        std::filesystem::create_directory(data);
        DataSet own(data);
        useDataSet(&own);
        *SDT = SYSDATARecord{};
        storeSettings(c.gl, c.ar, c.jc);
        Window &frame = startProgram();
        EXPECT_EQ(menuBar(frame), c.bar);
        if (c.gl == 0) {
            EXPECT_THROW(drv.chooseMenu(frame, "?BrowseJournals"), std::logic_error);
        }
        drv.chooseMenu(frame, "&Setup|&Vendor Fields");
        drv.press(drv.window("VendorFields"), "?Cancel");
        drv.chooseMenu(frame, "&File|E&xit");
        EXPECT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
        closeThreadConnections();
        useDataSet(ds.get());
    }
}

// On an empty data set the real current-periods window comes before the
// frame: Cancel ends the program with no frame; OK leaves the data set its
// settings record and shows the frame.
TEST_F(MainFrame, TheCurrentPeriodsComeFirstAndCancelEndsTheProgram)
{
    drv.start([] { shell::runProgram(shell::programLibraries()); });
    ASSERT_TRUE(drv.isOpen("SetCurrentPeriods"));
    EXPECT_FALSE(drv.isOpen("MainMenu"));
    drv.press(drv.window("SetCurrentPeriods"), "?Cancel");
    ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
    EXPECT_FALSE(drv.isOpen("MainMenu"));

    Window &frame = startProgram();
    EXPECT_EQ(frame.prop(0, Prop::Text).text(), "Tevo Accounts");
    drv.chooseMenu(frame, "?Exit");
    ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
    SYSDATARecord r{};
    FileManager settings;
    settings.SetFile(dictionaryFile(FileId::SYSDATA).decl);
    settings.SetBuffer(r);
    settings.Init();
    ASSERT_EQ(settings.Open(), Level::Benign);
    int records = 0;
    settings.Set();
    while (settings.Next() == Level::Benign)
        ++records;
    settings.Close();
    EXPECT_EQ(records, 1);
}

// A fresh data set gets its counters record when the program starts, so
// the first id is drawn at once, without a question; a second start keeps
// the one record.
TEST_F(MainFrame, AFreshDataSetDrawsItsFirstIdsWithoutAQuestion)
{
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start + 1));
        Window &frame = startProgram();
        std::int32_t drawn = -1;
        drv.start([&] { drawn = SysId("GLTRAN"); });
        ASSERT_TRUE(drv.waitUntil([&] { return drawn != -1; }));
        EXPECT_EQ(drawn, start + 1);
        EXPECT_TRUE(script->shown().empty());
        drv.chooseMenu(frame, "?Exit");
        ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
    }
    const std::vector<SYSNUMBRecord> counters = stored<SYSNUMBRecord>(FileId::SYSNUMB);
    ASSERT_EQ(counters.size(), 1u);
    const SYSNUMBRecord &r = counters.front();
    EXPECT_EQ(r.GLTRANSACTIONNUMBER, 2);
}

// The flags are the settings record's; the company record, read only after
// the periods are confirmed, switches nothing.
TEST_F(MainFrame, TheModuleFlagsComeFromTheSettingsRecordReadBeforeThePeriods)
{
    storeSettings(1, 0, 1);
    CentralRecord company{};
    company.USERNAME = "Harbour Joinery";
    company.SYSID = 1;
    store(FileId::Central, company);
    std::string seen;
    replace("SetCurrentPeriods", [&seen] {
        seen = std::to_string(SDT->GENERALLEDGER) + std::to_string(SDT->ACCOUNTSRECEIVABLE)
               + std::to_string(SDT->JOBCOSTING) + " '" + CEN->USERNAME.str() + "'";
        GlobalResponse = Response::Completed;
    });
    Window &frame = startProgram();
    EXPECT_EQ(seen, "101 ''");
    EXPECT_EQ(CEN->USERNAME.str(), "Harbour Joinery");
    EXPECT_EQ(menuBar(frame),
              (std::vector<std::string>{"&File", "&Edit", "&GL", "&Payables", "Check&Book", "&Jobs", "&Setup",
                                        "&Window", "&Help"}));
}

constexpr FileId kFrameFiles[] = {FileId::Central, FileId::SYSDATA, FileId::SYSNUMB, FileId::Users};

// Whether each of the frame's files is open on the calling thread.
std::vector<bool> frameFilesOpen()
{
    std::vector<bool> open;
    for (FileId f : kFrameFiles)
        open.push_back(accessOf(f)->IsOpen());
    return open;
}

// The program's libraries, the first KILL noting first whether the frame's
// files are still open on the program's thread.
struct FilesAtKill {
    static inline std::vector<bool> seen;
    static inline void (*kill)() = nullptr;
    std::vector<LibraryEntry> libraries{programLibraries().begin(), programLibraries().end()};

    FilesAtKill()
    {
        seen.clear();
        kill = libraries.front().kill;
        libraries.front().kill = [] {
            seen = frameFilesOpen();
            kill();
        };
    }
};

// Central, SYSDATA, SYSNUMB and Users are open from before the periods are
// asked until the frame has closed, and closed again before any library is
// killed, whether the frame showed or not.
TEST_F(MainFrame, TheFourFilesStayOpenForTheFramesLife)
{
    for (const std::uint8_t answer : {Response::Completed, Response::Cancelled}) {
        SCOPED_TRACE(int(answer));
        std::vector<bool> openDuringPeriods;
        replace("SetCurrentPeriods", [&openDuringPeriods, answer] {
            openDuringPeriods = frameFilesOpen();
            GlobalResponse = answer;
        });
        FilesAtKill program;
        if (answer == Response::Completed) {
            Window &frame = startProgram(program.libraries);
            for (FileId f : kFrameFiles)
                EXPECT_FALSE(nobodyHasOpen(f)) << dictionaryFile(f).label();
            drv.chooseMenu(frame, "?Exit");
        } else {
            drv.start([&program] { shell::runProgram(program.libraries); });
        }
        ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
        EXPECT_EQ(openDuringPeriods, std::vector<bool>(4, true));
        EXPECT_EQ(FilesAtKill::seen, std::vector<bool>(4, false));
        for (FileId f : kFrameFiles)
            EXPECT_TRUE(nobodyHasOpen(f)) << dictionaryFile(f).label();
    }
}

TEST_F(MainFrame, ThePlaceOfTheFrameIsKeptUnderMainMenuInTheProgramsIniFile)
{
    {
        std::ofstream ini("tevomain.INI");
        ini << "[MainMenu]\nMaximize=0\nMinimize=0\nXPos=12\nYPos=34\nWidth=400\nHeight=250\n";
    }
    Window &frame = startProgram();
    EXPECT_EQ(frame.prop(0, Prop::Xpos).number().toInt64(), 12);
    EXPECT_EQ(frame.prop(0, Prop::Width).number().toInt64(), 400);
    frame.setProp(0, Prop::Ypos, 40);
    frame.setProp(0, Prop::Height, 260);
    drv.chooseMenu(frame, "?Exit");
    ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
    std::ifstream in("tevomain.INI");
    std::stringstream text;
    text << in.rdbuf();
    // The current periods window keeps its place in a section of its own.
    EXPECT_EQ(text.str().substr(0, text.str().find("[SetCurrentPeriods]")),
              "[MainMenu]\nMaximize=0\nMinimize=0\nXPos=12\nYPos=40\nWidth=400\nHeight=260\n");
}

// A data set whose INI file keeps no place for the frame: it opens
// maximised, and keeps that with the place it is restored to.
TEST_F(MainFrame, WithNoPlaceKeptTheFrameOpensMaximised)
{
    Window &frame = startProgram();
    EXPECT_TRUE(frame.prop(0, Prop::Maximize).truth());
    drv.chooseMenu(frame, "?Exit");
    ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
    std::ifstream in("tevomain.INI");
    std::stringstream text;
    text << in.rdbuf();
    const std::size_t at = text.str().find("[MainMenu]");
    ASSERT_NE(at, std::string::npos) << text.str();
    EXPECT_EQ(text.str().substr(at, text.str().find('[', at + 1) - at),
              "[MainMenu]\nMaximize=1\nMinimize=0\nXPos=0\nYPos=0\nWidth=320\nHeight=207\n");
}

TEST_F(MainFrame, PrintSetupChangesTheProgramsPrinterOnlyWhenConfirmed)
{
    Window &frame = startProgram();
    PrintSettings chosen;
    chosen.printer = "Office";
    chosen.copies = 2;
    script->expect(BoxMatch(DialogKind::Printer, "", "Print Setup"), cancelled());
    drv.chooseMenu(frame, "&File|P&rint Setup...");
    EXPECT_EQ(programPrinter().printer, "");
    script->expect(BoxMatch(DialogKind::Printer), chosenPrinter(chosen));
    drv.chooseMenu(frame, "?PrintSetup");
    EXPECT_EQ(programPrinter(), chosen);
    programPrinter() = {};
}

} // namespace
} // namespace tevo::testing
