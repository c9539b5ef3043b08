// ProgramMain: the libraries' start-up, INIT, KILL and shut-down in their
// order around the frame, the current periods asked before the frame shows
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
#include "runtime/message.h"

namespace tevo::testing {
namespace {

using namespace shell;

std::vector<std::string> &trail()
{
    static std::vector<std::string> t;
    return t;
}

std::string nameOf(std::size_t i) { return std::string(programLibraries()[i].name); }

template <std::size_t I>
LibraryEntry recording()
{
    return {.name = programLibraries()[I].name,
            .load = [] { trail().push_back("load " + nameOf(I)); },
            .init =
                [](ErrorClass *errors, INIClass *ini) {
                    const bool ours = errors == &AppErrors && ini == &AppIni && AppIni.IsOpen();
                    trail().push_back("INIT " + nameOf(I) + (ours ? "" : " without the program's managers"));
                },
            .kill = [] { trail().push_back("KILL " + nameOf(I)); },
            .unload = [] { trail().push_back("unload " + nameOf(I)); }};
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

struct Program : ShellFixture {
    void SetUp() override
    {
        ShellFixture::SetUp();
        trail().clear();
        replace("SetCurrentPeriods", [] {
            trail().push_back(appFrame() ? "periods over the frame" : "periods");
            GlobalResponse = Response::Completed;
        });
    }

    bool ended() { return drv.waitUntil([this] { return sched.liveThreads() == 0; }); }

    std::vector<std::string> startUp() const
    {
        std::vector<std::string> out = each("load", kOrder);
        for (const std::string &s : each("INIT", kOrder))
            out.push_back(s);
        out.push_back("periods");
        return out;
    }
    std::vector<std::string> shutDown() const
    {
        std::vector<std::string> out = each("KILL", kOrder);
        for (auto it = kOrder.rbegin(); it != kOrder.rend(); ++it)
            out.push_back("unload " + *it);
        return out;
    }
};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(Program, LibrariesStartInTheirOrderAroundTheFrameAndStopInTheSameOrder)
{
    std::vector<std::string> names;
    for (const LibraryEntry &l : programLibraries())
        names.emplace_back(l.name);
    EXPECT_EQ(names, kOrder);

    Window &frame = startProgram(recorders());
    EXPECT_EQ(trail(), startUp());
    drv.chooseMenu(frame, "&File|E&xit");
    ASSERT_TRUE(ended());
    EXPECT_EQ(trail(), joined(startUp(), shutDown()));
}

TEST_F(Program, CancelledPeriodsEndTheProgramWithoutTheFrameAndEveryKillRuns)
{
    replace("SetCurrentPeriods", [] {
        trail().push_back("periods");
        GlobalResponse = Response::Cancelled;
    });
    std::uint8_t response = 0;
    drv.start([&response] {
        ProgramMain(recorders());
        response = GlobalResponse;
    });
    ASSERT_TRUE(ended());
    EXPECT_FALSE(drv.isOpen("MainMenu"));
    EXPECT_EQ(response, Response::Cancelled);
    std::vector<std::string> expected = each("INIT", kOrder);
    expected.push_back("periods");
    EXPECT_EQ(trail(), joined(expected, each("KILL", kOrder)));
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
