// ProgramMain: the real libraries' start-up, INIT, KILL and shut-down in
// their order around the frame, with what each call set going through the
// libraries' chains and once-only flags, the current periods asked before the frame shows
// (Cancel ends the program with every KILL run), and the frame's close,
// which lets every procedure window close through its own handling and its
// procedure return before any library is killed.
#include "shell_fixture.h"

#include <array>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/globals.h"
#include "dictionary/managers.h"
#include "dictionary/tevobase.h"
#include "jobcosting/tevojobs.h"
#include "outside/tevobank/tevobank.h"
#include "outside/tevoledg/tevoledg.h"
#include "outside/tevorecv/tevorecv.h"
#include "outside/tevotaxs/tevotaxs.h"
#include "payables/tevopays.h"
#include "runtime/dialogs/message.h"
#include "utilities/tevoutil.h"

namespace tevo::testing {
namespace {

using namespace shell;

std::vector<std::string> &trail()
{
    static std::vector<std::string> t;
    return t;
}

// What each INIT and KILL the program called set going: the libraries
// whose once-only flag it turned on, through the chains included.
std::vector<std::string> &acted()
{
    static std::vector<std::string> a;
    return a;
}

std::string nameOf(std::size_t i) { return std::string(programLibraries()[i].name); }

// Each library's module, in the table's order.
const std::vector<LibraryModule *> &modules()
{
    static const std::vector<LibraryModule *> m = {&tevoledg::Library, &tevoutil::Library, &tevorecv::Library,
                                                   &tevojobs::Library, &tevopays::Library, &tevobank::Library,
                                                   &tevotaxs::Library, &tevobase::Library};
    return m;
}

// Runs `call` and notes, after `step`, which libraries' flags it turned on.
template <class Call>
void noteActing(const std::string &step, bool LibraryModule::*flag, Call call)
{
    std::vector<bool> before;
    for (LibraryModule *m : modules())
        before.push_back(m->*flag);
    call();
    std::string line = step + ":";
    for (std::size_t i = 0; i < modules().size(); ++i)
        if (!before[i] && modules()[i]->*flag)
            line += " " + nameOf(i);
    acted().push_back(line);
}

// The library at I in the program's table, its calls recorded on the way
// to the real ones.
template <std::size_t I>
LibraryEntry recording()
{
    return {.name = programLibraries()[I].name,
            .load =
                [] {
                    trail().push_back("load " + nameOf(I));
                    programLibraries()[I].load();
                },
            .init =
                [](ErrorClass *errors, INIClass *ini) {
                    const bool ours = errors == &AppErrors && ini == &AppIni && AppIni.IsOpen();
                    trail().push_back("INIT " + nameOf(I) + (ours ? "" : " without the program's managers"));
                    noteActing("INIT " + nameOf(I), &LibraryModule::InitDone,
                               [=] { programLibraries()[I].init(errors, ini); });
                },
            .kill =
                [] {
                    trail().push_back("KILL " + nameOf(I));
                    noteActing("KILL " + nameOf(I), &LibraryModule::KillDone, programLibraries()[I].kill);
                },
            .unload =
                [] {
                    trail().push_back("unload " + nameOf(I));
                    programLibraries()[I].unload();
                }};
}

template <std::size_t... I>
std::array<LibraryEntry, sizeof...(I)> recordingTable(std::index_sequence<I...>)
{
    return {recording<I>()...};
}

const std::array<LibraryEntry, 8> &recorders()
{
    static const auto table = recordingTable(std::make_index_sequence<8>());
    return table;
}

std::vector<std::string> each(const std::string &step, const std::vector<std::string> &names)
{
    std::vector<std::string> out;
    for (const std::string &n : names)
        out.push_back(step + " " + n);
    return out;
}

const std::vector<std::string> kOrder = {"tevoledg", "tevoutil", "tevorecv", "tevojobs",
                                         "tevopays", "tevobank", "tevotaxs", "tevobase"};
// The base library starts first and stops last.
const std::vector<std::string> kStartUps = {"tevobase", "tevoledg", "tevoutil", "tevorecv",
                                            "tevojobs", "tevopays", "tevobank", "tevotaxs"};

struct Program : ShellFixture {
    void SetUp() override
    {
        ShellFixture::SetUp();
        trail().clear();
        acted().clear();
        replace("SetCurrentPeriods", [] {
            trail().push_back(appFrame() ? "periods over the frame" : "periods");
            GlobalResponse = Response::Completed;
        });
    }

    bool ended() { return drv.waitUntil([this] { return sched.liveThreads() == 0; }); }

    std::vector<std::string> startUp() const
    {
        std::vector<std::string> out = each("load", kStartUps);
        for (const std::string &s : each("INIT", kOrder))
            out.push_back(s);
        out.push_back("periods");
        return out;
    }
    std::vector<std::string> shutDown() const
    {
        std::vector<std::string> out = each("KILL", kOrder);
        for (auto it = kStartUps.rbegin(); it != kStartUps.rend(); ++it)
            out.push_back("unload " + *it);
        return out;
    }
};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// What the real libraries' once-only flags make of the program's calls:
// most act through another library's chain before the program reaches
// them, and then nothing happens.
const std::vector<std::string> kActing = {"tevoledg: tevoledg tevobase", "tevoutil: tevoutil tevobank",
                                          "tevorecv: tevorecv",          "tevojobs: tevojobs",
                                          "tevopays: tevopays tevotaxs", "tevobank:",
                                          "tevotaxs:",                   "tevobase:"};

TEST_F(Program, LibrariesStartInTheirOrderAroundTheFrameAndStopInTheSameOrder)
{
    std::vector<std::string> names;
    for (const LibraryEntry &l : programLibraries())
        names.emplace_back(l.name);
    EXPECT_EQ(names, kOrder);

    // When the periods are asked, every library has adopted the program's
    // managers, and every file of the frame's thread reports through its
    // error manager.
    std::vector<std::string> unadopted;
    replace("SetCurrentPeriods", [&unadopted] {
        trail().push_back("periods");
        for (std::size_t i = 0; i < modules().size(); ++i)
            if (!modules()[i]->started() || modules()[i]->ErrorsInUse != &AppErrors
                || modules()[i]->IniInUse != &AppIni)
                unadopted.push_back(nameOf(i));
        for (const FileEntry &f : dictionaryFiles())
            if (accessOf(f.id)->Errors != &AppErrors)
                unadopted.push_back(f.label());
        GlobalResponse = Response::Completed;
    });
    Window &frame = startProgram(recorders());
    EXPECT_EQ(trail(), startUp());
    EXPECT_EQ(unadopted, std::vector<std::string>{});
    drv.chooseMenu(frame, "&File|E&xit");
    ASSERT_TRUE(ended());
    EXPECT_EQ(trail(), joined(startUp(), shutDown()));
    EXPECT_EQ(acted(), joined(each("INIT", kActing), each("KILL", kActing)));
    for (LibraryModule *m : modules())
        EXPECT_FALSE(m->started());
}

TEST_F(Program, CancelledPeriodsEndTheProgramWithoutTheFrameAndEveryKillRuns)
{
    replace("SetCurrentPeriods", [] {
        trail().push_back("periods");
        GlobalResponse = Response::Cancelled;
    });
    std::uint8_t response = 0;
    drv.start([&response] {
        runProgram(recorders());
        response = GlobalResponse;
    });
    ASSERT_TRUE(ended());
    EXPECT_FALSE(drv.isOpen("MainMenu"));
    EXPECT_EQ(response, Response::Cancelled);
    EXPECT_EQ(trail(), joined(startUp(), shutDown()));
    EXPECT_EQ(acted(), joined(each("INIT", kActing), each("KILL", kActing)));
    EXPECT_FALSE(std::filesystem::exists("tevomain.INI"));
}

// A list whose form refuses the first `refusals` program closes, and then
// asks whether to stay open.
void listWithAForm(int refusals)
{
    const std::string me = std::to_string(THREAD());
    Window list(WindowDef{.label = "P1$LIST", .type = WindowType::MdiChild, .caption = "Vendors"}, "BrowseVendors");
    list.open();
    {
        Window form(WindowDef{.label = "P1$FORM", .type = WindowType::MdiChild, .caption = "Vendor"}, "UpdateVendor");
        form.open();
        while (form.accept())
            if (form.event().code == event::CloseDown) {
                const bool keep = refusals-- > 0 || MESSAGE("Keep the vendor open?", "Vendor", MessageIcon::Question,
                                                            button::YesNo) == button::Yes;
                if (keep)
                    form.keepOpen();
                trail().push_back("form " + me + (keep ? " stays" : " closes"));
            }
    }
    while (list.accept())
        if (list.event().code == event::CloseDown)
            trail().push_back("list " + me + " closes");
    trail().push_back("BrowseVendors " + me + " returns");
}

TEST_F(Program, ClosingTheFrameClosesEveryProcedureWindowThroughItsOwnHandlingBeforeAnyKill)
{
    replace("BrowseVendors", [] { listWithAForm(0); });
    Window &frame = startProgram(recorders());
    drv.chooseMenu(frame, "?BrowseVendors");
    drv.chooseMenu(frame, "?BrowseVendors");
    std::vector<int> threads;
    for (Window *w : mdiChildren())
        if (w->procedure() == "UpdateVendor")
            threads.push_back(w->thread());
    ASSERT_EQ(threads.size(), 2u);
    script->expectMessage("Keep the vendor open?", button::No);
    script->expectMessage("Keep the vendor open?", button::No);

    drv.close(frame);
    ASSERT_TRUE(ended());
    std::vector<std::string> got(trail().begin() + long(startUp().size()), trail().end());
    // The two threads close side by side; each in its own order, and all
    // before the first KILL.
    ASSERT_EQ(got.size(), 3 * threads.size() + shutDown().size());
    EXPECT_EQ(std::vector<std::string>(got.end() - long(shutDown().size()), got.end()), shutDown());
    for (int t : threads) {
        std::vector<std::string> mine;
        for (const std::string &s : got)
            if (s.find(" " + std::to_string(t) + " ") != std::string::npos)
                mine.push_back(s);
        const std::string n = std::to_string(t);
        EXPECT_EQ(mine, (std::vector<std::string>{"form " + n + " closes", "list " + n + " closes",
                                                  "BrowseVendors " + n + " returns"}));
    }
}

TEST_F(Program, AProgramCloseReachesEachProcedureWindowOnceBeforeAnyKill)
{
    replace("BrowseVendors", [] { listWithAForm(0); });
    startProgram(recorders());
    drv.chooseMenu(drv.window("MainMenu"), "?BrowseVendors");
    const std::string n = std::to_string(drv.window("UpdateVendor").thread());
    script->expectMessage("Keep the vendor open?", button::No);
    sched.requestClose();
    ASSERT_TRUE(ended());
    std::vector<std::string> tail(trail().end() - long(3 + shutDown().size()), trail().end());
    EXPECT_EQ(tail, joined({"form " + n + " closes", "list " + n + " closes", "BrowseVendors " + n + " returns"},
                           shutDown()));
}

TEST_F(Program, AWindowThatRefusesTheCloseKeepsTheProgramRunningUntilAskedAgain)
{
    replace("BrowseVendors", [] { listWithAForm(1); });
    Window &frame = startProgram(recorders());
    drv.chooseMenu(frame, "?BrowseVendors");
    const int thread = drv.window("UpdateVendor").thread();
    const std::string n = std::to_string(thread);

    drv.chooseMenu(frame, "?Exit");
    // The frame looks again until it sees the refusal, then stops looking.
    ASSERT_TRUE(drv.waitUntil([this] { return !sched.nextDeadline(); }));
    EXPECT_TRUE(drv.isOpen("MainMenu"));
    EXPECT_TRUE(drv.isOpen("UpdateVendor"));
    EXPECT_EQ(trail().back(), "form " + n + " stays");

    script->expectMessage("Keep the vendor open?", button::No);
    drv.chooseMenu(frame, "?Exit");
    ASSERT_TRUE(ended());
    std::vector<std::string> tail(trail().end() - long(3 + shutDown().size()), trail().end());
    EXPECT_EQ(tail, joined({"form " + n + " closes", "list " + n + " closes", "BrowseVendors " + n + " returns"},
                           shutDown()));
}

} // namespace
} // namespace tevo::testing
