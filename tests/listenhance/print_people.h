// A browse of people with their depot, bound to the list enhancement, whose
// buttons print the list ("View" and "Page"), headless: the procedure, the
// data set of 60 people (ages 1 to 60, depot A for odd ages) and the pages
// every print sends, caught in place of the system's printers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/browse.h"
#include "framework/toolbar.h"
#include "framework/windowmanager.h"
#include "listenhance/vantry_binding.h"
#include "runtime/qt/qt_print.h"
#include "runtime/threads/clock.h"
#include "runtime/windows/headless.h"
#include "tests/framework/procedure_fixture.h"
#include "tests/framework/view_fixture.h"
#include "tests/listenhance/bound_rows.h"
#include "tests/listenhance/failing_browse.h"

namespace tevo::testing {

// The label is what PrintPeople's `w` looks up, and "Queue:Browse" is the name Init binds to
// `rows`. The three columns stand in the order of Init's AddField calls, so change both together.
inline const WindowDefRegistration printPeopleDef("tevotest$vp01", {
    .label = "P1$PRINTWINDOW",
    .caption = "People to Print",
    .at = {0, 0, 300, 200},
    .controls = {
        {.type = ControlType::List, .feq = "?Browse:1", .at = {4, 4, 280, 160},
         .format = "80L(2)|M~Name~@s20@#1#20R(2)|M~Age~@n3@#2#60L(2)|M~Depot~@s20@#3#", .from = "Queue:Browse"},
        {.type = ControlType::Button, .feq = "?PrintAll", .text = "All"},
        {.type = ControlType::Button, .feq = "?PrintPage", .text = "Page"},
        {.type = ControlType::Button, .feq = "?Close", .text = "Cl&ose"},
    },
});

// Declared ahead because each type needs the other: PrintPeople holds a reference to the fixture,
// and the fixture's open() builds a PrintPeople.
struct PrintPeopleFixture;

struct PrintPeople : WindowManager {
    PrintPeopleFixture &f;
    ToolbarClass toolbar;
    Window w{windowDef("tevotest$vp01", "P1$PRINTWINDOW"), "BrowsePeople"};
    TypedQueue<BoundRow> rows{boundRowLayout()};
    FailingBrowse list;
    // Attached in Init to the list, rows and window above; declared last, it is destroyed first,
    // before what it is attached to.
    VantryBinding binding;

    explicit PrintPeople(PrintPeopleFixture &fixture);
    int Init() override;
    int TakeAccepted() override;
};

struct PrintPeopleFixture : PeopleFiles {
    ManualClock clock;
    // Takes the clock's address, so the clock must stay declared before it.
    Scheduler sched{&clock};
    std::unique_ptr<Headless> drv;
    std::string ini;
    // Init copies this and `preview` into the procedure, so a test sets them before open(); a
    // later change has no effect on the open window.
    int failAfter = -1;
    std::uint8_t preview = 0;
    std::vector<PageModel> printed;   // every model sent to a printer
    // The sender that was installed before SetUp, put back by TearDown because the one in between
    // captures `this`.
    PrintSender before;

    void SetUp() override
    {
        // The base comes first: `folder` is read two lines below, and the depots and people go
        // into its files.
        PeopleFiles::SetUp();
        drv = std::make_unique<Headless>(sched);
        ini = folder + "/tevomain.INI";
        addDepot("A", "Athlone");
        addDepot("B", "Bray");
        // Names run from P101 to P160, so a name gives the age: P111 is 11, odd, and so in depot
        // A.
        for (int i = 1; i <= 60; ++i)
            addPerson(i % 2 ? "A" : "B", ("P" + std::to_string(100 + i)).c_str(), i);
        before = setPrintSender([this](const PageModel &m, const PrintJob &, std::string *) {
            printed.push_back(m);
            return true;
        });
    }
    void TearDown() override
    {
        setPrintSender(before);
        drv.reset();
        PeopleFiles::TearDown();
    }
    Window &list() { return drv->window("BrowsePeople"); }
    void open()
    {
        // The procedure object lives inside the started function, until Run returns; the window
        // stays open after start() does.
        drv->start([this] {
            PrintPeople p(*this);
            p.Run();
        });
        // A failed assertion here returns from open() alone, and the calling test goes on.
        ASSERT_TRUE(drv->isOpen("BrowsePeople"));
    }
    void close()
    {
        drv->press(list(), "?Close");
        EXPECT_FALSE(drv->isOpen("BrowsePeople"));
    }
};

inline PrintPeople::PrintPeople(PrintPeopleFixture &fixture)
    : WindowManager("BrowsePeople"), f(fixture), binding("BrowsePeople", fixture.ini)
{
    Errors = &f.errors;
}

inline int PrintPeople::Init()
{
    // Any result other than Benign leaves before the list and the binding are set up.
    if (int r = beginProcedure(*this, toolbar, w.feq("?Browse:1")); r != Level::Benign)
        return r;
    AddItem(w.feq("?Close"), Response::Completed);
    w.bindQueue("Queue:Browse", rows);
    list.Init(w.feq("?Browse:1"), "VIEWPOSITION", f.peopleWithDepots(), rows, &f.relPeople, *this);
    list.PageRows = 20;
    list.failAfter = f.failAfter;
    Open(w);
    list.AddSortOrder(PersonDeptKey);
    // Range and filter together keep the odd ages from 11 to 59, 25 of the 60 people, which is
    // more than one page of 20.
    list.AddRange("PER:DEPT", Value(std::string("A")));
    list.SetFilter("PER:AGE > 10");
    for (const char *field : {"PER:NAME", "PER:AGE", "DEP:NAME"})
        list.AddField(field, field);
    list.AddToolbarTarget(toolbar);
    binding.Attach(*this, list, rows, w, w.feq("?Browse:1"));
    binding.AllPreview = binding.PagePreview = f.preview;
    SetAlerts();
    return Level::Benign;
}

inline int PrintPeople::TakeAccepted()
{
    // The two print buttons are handled here and leave the window open; other controls, ?Close
    // among them, go to the base class.
    if (w.field() == w.feq("?PrintAll"))
        binding.PrintBrowse("View");
    else if (w.field() == w.feq("?PrintPage"))
        binding.PrintBrowse("Page");
    else
        return WindowManager::TakeAccepted();
    return Level::Benign;
}

} // namespace tevo::testing
