// The stand-ins' pick lists driven headless as a form's lookup calls them
// (request 4, the buffer seeded with what the form shows) and as the menu
// starts them (request 0): the rows in name order, the customers without
// the vendors, opening on the seeded record, Select or a double click
// leaving the chosen record in the caller's buffer with answer 1, Close
// answering 2 to a lookup and 1 to the menu, the window's place kept.
#include "../utilities/list_rows.h"
#include "../utilities/recorded_help.h"
#include "outside/tevoledg/pick_lists.h"
#include "outside/tevorecv/pick_lists.h"
#include "outside/tevorecv/setup_lists.h"
#include "outside/tevotaxs/tax_rates.h"
#include "stand_in_windows.h"

namespace tevo::testing {
namespace {

struct PickLists : StandInWindows {
    void SetUp() override
    {
        StandInWindows::SetUp();
        std::int32_t id = 0;   // the unique record ids
        for (auto [code, name] : {std::pair{"002", "Workshop"}, {"001", "Office"}, {"003", "Yard"}}) {
            DeptRecord d;
            d.CODE = code;
            d.NAME = name;
            d.SYSID = ++id;
            store(FileId::Dept, d);
        }
        for (auto [code, name, cls] : {std::tuple{"C1", "Zeta Ltd", ""}, {"V1", "Acme Supplies", "V"},
                                       {"C2", "Brown & Co", "C"}}) {
            CUSTOMERRecord c;
            c.CODE = code;
            c.NAME = name;
            c.CLASS = cls;
            c.SYSID = ++id;
            store(FileId::CUSTOMER, c);
        }
        for (auto [code, name] : {std::pair{"S2", "Sam"}, {"S1", "Ann"}}) {
            SlPersonRecord p;
            p.CODE = code;
            p.NAME = name;
            store(FileId::SlPerson, p);
        }
        for (auto [code, name] : {std::pair{2, "Zero rated"}, {1, "Standard"}}) {
            TaxRatesRecord t;
            t.CODE = code;
            t.DESCRIPTION = name;
            t.SYSID = ++id;
            store(FileId::TaxRates, t);
        }
    }
};

struct ListCase {
    const char *procedure;
    void (*list)();
    const char *caption;
    std::vector<std::string> rows;
};

TEST_F(PickLists, EachListShowsItsRecordsInNameOrderAndClosesAsTheMenuExpects)
{
    const ListCase cases[] = {
        {"SelectDepartment", tevoledg::SelectDepartment, "Select a Department",
         {"Office|001", "Workshop|002", "Yard|003"}},
        // Vendors are not customers.
        {"SelectCustomer", tevorecv::SelectCustomer, "Select a Customer", {"Brown & Co|C2", "Zeta Ltd|C1"}},
        {"BrowseSalesPerson", tevorecv::BrowseSalesPerson, "Sales Persons", {"Ann|S1", "Sam|S2"}},
        {"BrowseTaxRates", tevotaxs::BrowseTaxRates, "Tax Rate Tables", {"Standard|1", "Zero rated|2"}},
    };
    RecordedHelp help;
    for (const ListCase &c : cases) {
        SCOPED_TRACE(c.procedure);
        call(c.list, Request::None);
        Window &w = drv->window(c.procedure);
        EXPECT_EQ(w.prop(0, Prop::Text).text(), c.caption);
        EXPECT_EQ(w.type(), WindowType::MdiChild);
        EXPECT_EQ(listRows(w, "?Browse:1"), c.rows);
        EXPECT_TRUE(w.effectivelyHidden(w.feq("?Select:2")));   // nothing to pick from the menu
        drv->press(w, "?Help");
        EXPECT_EQ(help.shown().back(), "~" + std::string(c.procedure));
        drv->press(w, "?Close");
        drv->settle();
        EXPECT_EQ(response, Response::Completed);
        EXPECT_NE(programIni.TryFetch(c.procedure, "XPos"), "");
    }
}

TEST_F(PickLists, ALookupOpensOnTheSeededRecordAndTakesTheOneChosen)
{
    call(tevoledg::SelectDepartment, Request::Select, [] { DEP->NAME = "Workshop"; },
         [] { return DEP->CODE.str() + ":" + DEP->NAME.str(); });
    Window &w = drv->window("SelectDepartment");
    EXPECT_EQ(highlighted(w), "Workshop");
    drv->key(w, "?Browse:1", 'Y');   // the step locator
    EXPECT_EQ(highlighted(w), "Yard");
    drv->press(w, "?Select:2");
    drv->settle();
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(chosen, "003:Yard");

    call(tevotaxs::BrowseTaxRates, Request::Select, [] { TAX->DESCRIPTION = "Zero rated"; },
         [] { return std::to_string(TAX->CODE); });
    Window &taxes = drv->window("BrowseTaxRates");
    EXPECT_EQ(highlighted(taxes), "Zero rated");
    drv->activateRow(taxes, "?Browse:1", 1);   // a double click picks too
    drv->settle();
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(chosen, "1");
}

TEST_F(PickLists, ClosingALookupAnswersCancelledAndLeavesTheBufferToTheCaller)
{
    call(tevorecv::BrowseSalesPerson, Request::Select, [] { SLP->NAME = "Sam"; }, [] { return SLP->NAME.str(); });
    drv->press(drv->window("BrowseSalesPerson"), "?Close");
    drv->settle();
    EXPECT_EQ(response, Response::Cancelled);

    // A part of a name places the list on the first name after it; a
    // vendor's name is passed over.
    call(tevorecv::SelectCustomer, Request::Select, [] { CUS->NAME = "Ac"; },
         [] { return CUS->CODE.str() + ":" + CUS->NAME.str(); });
    Window &w = drv->window("SelectCustomer");
    EXPECT_EQ(highlighted(w), "Brown & Co");
    drv->press(w, "?Select:2");
    drv->settle();
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(chosen, "C2:Brown & Co");
}

} // namespace
} // namespace tevo::testing
