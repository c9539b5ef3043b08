// A browse of people with their depot, bound to the list enhancement,
// headless, whose buttons run the list tools as the popup does: both
// exports (into the data set's folder) and both prints. The list shows
// depot A's people by depot and name under its own filter (none when
// empty), `pageRows` a page; a fixture adds the people it needs after
// SetUp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/browse.h"
#include "framework/toolbar.h"
#include "framework/windowmanager.h"
#include "listenhance/vantry_binding.h"
#include "runtime/threads/clock.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/headless.h"
#include "tests/framework/procedure_fixture.h"
#include "tests/framework/view_fixture.h"
#include "tests/listenhance/bound_rows.h"
#include "tests/listenhance/failing_browse.h"

namespace tevo::testing {

inline const WindowDefRegistration peopleToolsDef("tevotest$vx01", {
    .label = "P1$QUICKWINDOW",
    .caption = "People & Ages",
    .at = {0, 0, 300, 200},
    .controls = {
        {.type = ControlType::List, .feq = "?Browse:1", .at = {4, 4, 280, 160},
         .format = "80L(2)|M~Name~@s20@#1#20R(2)|M~Age~@n3@#2#60L(2)|M~Depot~@s20@#3#", .from = "Queue:Browse"},
        {.type = ControlType::Button, .feq = "?Ascii", .text = "Text"},
        {.type = ControlType::Button, .feq = "?Html", .text = "Page"},
        {.type = ControlType::Button, .feq = "?PrintAll", .text = "Print"},
        {.type = ControlType::Button, .feq = "?PrintPage", .text = "Print Page"},
        {.type = ControlType::Button, .feq = "?Close", .text = "Cl&ose"},
    },
});

struct PeopleToolsFixture;

struct PeopleTools : WindowManager {
    PeopleToolsFixture &f;
    ToolbarClass toolbar;
    Window w{windowDef("tevotest$vx01", "P1$QUICKWINDOW"), "BrowsePeople"};
    TypedQueue<BoundRow> rows{boundRowLayout()};
    FailingBrowse list;
    VantryBinding binding;

    explicit PeopleTools(PeopleToolsFixture &fixture);
    int Init() override;
    int TakeAccepted() override;
};

struct PeopleToolsFixture : PeopleFiles {
    ManualClock clock;
    Scheduler sched{&clock};
    std::unique_ptr<Headless> drv;
    std::string ini;
    std::string ownFilter;            // the list's own filter; none when empty
    int pageRows = 20;
    int failAfter = -1;               // the browse's rows read before it fails; -1 never
    std::uint8_t preview = 0;         // the binding's AllPreview and PagePreview

    void SetUp() override
    {
        PeopleFiles::SetUp();
        drv = std::make_unique<Headless>(sched);
        ini = folder + "/tevomain.INI";
        addDepot("A", "Athlone");
        addDepot("B", "Bray");
    }
    void TearDown() override
    {
        drv.reset();
        PeopleFiles::TearDown();
    }
    Window &list() { return drv->window("BrowsePeople"); }
    void open()
    {
        drv->start([this] {
            PeopleTools p(*this);
            p.Run();
        });
        ASSERT_TRUE(drv->isOpen("BrowsePeople"));
    }
    void close()
    {
        drv->press(list(), "?Close");
        EXPECT_FALSE(drv->isOpen("BrowsePeople"));
    }
    // Column n's cells as the list shows them, without surrounding blanks.
    std::vector<std::string> column(int n)
    {
        std::vector<std::string> out;
        ListModel *l = list().list(list().feq("?Browse:1"));
        for (int r = 1; r <= l->rows(); ++r)
            out.emplace_back(trimBoth(l->cell(r, n)));
        return out;
    }
};

inline PeopleTools::PeopleTools(PeopleToolsFixture &fixture)
    : WindowManager("BrowsePeople"), f(fixture), binding("BrowsePeople", fixture.ini)
{
    Errors = &f.errors;
}

inline int PeopleTools::Init()
{
    if (int r = beginProcedure(*this, toolbar, w.feq("?Browse:1")); r != Level::Benign)
        return r;
    AddItem(w.feq("?Close"), Response::Completed);
    w.bindQueue("Queue:Browse", rows);
    list.Init(w.feq("?Browse:1"), "VIEWPOSITION", f.peopleWithDepots(), rows, &f.relPeople, *this);
    list.PageRows = f.pageRows;
    list.failAfter = f.failAfter;
    Open(w);
    list.AddSortOrder(PersonDeptKey);
    list.AddRange("PER:DEPT", Value(std::string("A")));
    if (!f.ownFilter.empty())
        list.SetFilter(f.ownFilter);
    for (const char *field : {"PER:NAME", "PER:AGE", "DEP:NAME"})
        list.AddField(field, field);
    list.AddToolbarTarget(toolbar);
    binding.Attach(*this, list, rows, w, w.feq("?Browse:1"));
    binding.AsciiFileName = f.folder + "/people.CSV";
    binding.HtmlFileName = f.folder + "/people.HTM";
    binding.AllPreview = binding.PagePreview = f.preview;
    SetAlerts();
    return Level::Benign;
}

inline int PeopleTools::TakeAccepted()
{
    const int field = w.field();
    if (field == w.feq("?Ascii"))
        binding.ExportAscii();
    else if (field == w.feq("?Html"))
        binding.ExportHtml();
    else if (field == w.feq("?PrintAll"))
        binding.PrintBrowse("View");
    else if (field == w.feq("?PrintPage"))
        binding.PrintBrowse("Page");
    else
        return WindowManager::TakeAccepted();
    return Level::Benign;
}

} // namespace tevo::testing
