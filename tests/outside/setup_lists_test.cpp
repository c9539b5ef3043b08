// The neighbouring ledgers' setup lists driven headless as the menu starts
// them, one table: a record added and changed through the list's form, the
// delete of a record another file refers to refused with the
// referential-integrity message (nothing deleted), also when it came into
// use while its delete was being confirmed, the delete of one in use
// nowhere done, and the new record found by the lookup a form calls.
// Then what the forms keep: ids from their counters or the file, a tax
// table's totals that the tax calculation uses.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "../utilities/list_rows.h"
#include "dictionary/sysid.h"
#include "outside/tevoledg/pick_lists.h"
#include "outside/tevoledg/setup_lists.h"
#include "outside/tevorecv/pick_lists.h"
#include "outside/tevorecv/setup_lists.h"
#include "outside/tevotaxs/tax_rates.h"
#include "runtime/dialogs/message_box.h"
#include "stand_in_windows.h"

namespace tevo::testing {
namespace {

// The counters of the chart and of the departments start past the ids
// stored below.
constexpr std::int32_t kCountersFrom = 10;

struct SetupLists : StandInWindows {
    void SetUp() override
    {
        StandInWindows::SetUp();
        SYSNUMBRecord counters;
        counters.GLCOANUMBER = kCountersFrom;
        counters.DEPARTMENTNUMBER = kCountersFrom;
        store(FileId::SYSNUMB, counters);

        std::int32_t id = 0;
        for (auto [number, department, name] :
             {std::tuple{4000, "", "Sales"}, {5000, "", "Purchases"}, {6000, "001", "Office Rent"}}) {
            NOMCOARecord a;
            a.SYSID = ++id;
            a.ACCOUNTNUMBER = number;
            a.DEPARTMENT = department;
            a.DESCRIPTION = name;
            store(FileId::NOMCOA, a);
        }
        NOMTRANRecord line;   // 4000 has a ledger line
        line.SYSID = 1;
        line.ACCOUNTNUMBER = 4000;
        line.DESCRIPTION = "Invoice 1";
        store(FileId::NOMTRAN, line);
        for (auto [code, name] : {std::pair{"001", "Office"}, {"002", "Workshop"}}) {
            DeptRecord d;   // 001 has an account
            d.SYSID = ++id;
            d.CODE = code;
            d.NAME = name;
            store(FileId::Dept, d);
        }
        for (auto [code, name, cls, type, tax] :
             {std::tuple{"C1", "Zeta Ltd", "C", "", 0}, {"C2", "Brown & Co", "C", "RET", 0},
              {"C4", "Dunn & Sons", "C", "", 0}, {"V1", "Acme Supplies", "V", "", 1}}) {
            CUSTOMERRecord c;   // C1 has a job, C2 is of type RET, the vendor V1 pays tax 1
            c.SYSID = ++id;
            c.CODE = code;
            c.NAME = name;
            c.CLASS = cls;
            c.TYPE = type;
            c.TAX = std::uint8_t(tax);
            store(FileId::CUSTOMER, c);
        }
        JobsRecord job;   // of C1, sold by S1
        job.SYSID = 1;
        job.JOBNUMBER = "J1";
        job.CUSTOMER = "C1";
        job.SALESPERSON = "S1";
        store(FileId::Jobs, job);
        for (auto [code, name] : {std::pair{"S1", "Ann"}, {"S2", "Sam"}}) {
            SlPersonRecord p;
            p.CODE = code;
            p.NAME = name;
            store(FileId::SlPerson, p);
        }
        for (auto [code, name] : {std::pair{"RET", "Retail"}, {"WHO", "Wholesale"}}) {
            TypesRecord t;
            t.CODE = code;
            t.DESCRIPTION = name;
            store(FileId::Types, t);
        }
        for (auto [code, name] : {std::pair{1, "Standard"}, {2, "Zero rated"}}) {
            TaxRatesRecord t;
            t.SYSID = ++id;
            t.CODE = code;
            t.DESCRIPTION = name;
            store(FileId::TaxRates, t);
        }
    }

    // A job and a customer as another user stores them, referring to the
    // customer, sales person, type and tax rate they name.
    void storeJob(std::int32_t id, const char *number, const char *customer, const char *salesPerson)
    {
        JobsRecord job;
        job.SYSID = id;
        job.JOBNUMBER = number;
        job.CUSTOMER = customer;
        job.SALESPERSON = salesPerson;
        store(FileId::Jobs, job);
    }
    void storeCustomer(std::int32_t id, const char *code, const char *type, std::uint8_t tax)
    {
        CUSTOMERRecord c;
        c.SYSID = id;
        c.CODE = code;
        c.CLASS = "C";
        c.TYPE = type;
        c.TAX = tax;
        store(FileId::CUSTOMER, c);
    }

    // The list's rows after the first cell `first` is highlighted.
    void highlight(Window &w, const std::string &first)
    {
        const std::vector<std::string> rows = listRows(w, "?Browse:1");
        const auto at = std::find_if(rows.begin(), rows.end(),
                                     [&](const std::string &r) { return r.substr(0, r.find('|')) == first; });
        ASSERT_NE(at, rows.end()) << first;
        drv->selectRow(w, "?Browse:1", int(at - rows.begin()) + 1);
    }
    bool shows(Window &w, const std::string &row)
    {
        const std::vector<std::string> rows = listRows(w, "?Browse:1");
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }
};

using Entries = std::vector<std::pair<const char *, const char *>>;

struct SetupCase {
    const char *list;
    void (*run)();
    const char *form;
    const char *adding;       // the form's caption for a new record
    Entries typed;            // the new record
    const char *added;        // its row
    Entries change;
    const char *changed;      // its row after the change
    const char *inUse;        // the first cell of a record another file refers to
    const char *referredFrom; // that file
    const char *unused;       // the first cell of a record nothing refers to
    const char *lookup;       // the pick list that finds the new record
    void (*pick)();
    std::function<void()> seed;
    std::function<std::string()> code;
    const char *picked;
    std::function<void(SetupLists &)> referToUnused;   // another user's record that comes to refer to `unused`
};

const SetupCase kCases[] = {
    {"BrowseGLChartOfAccounts", tevoledg::BrowseGLChartOfAccounts, "UpdateGLAccount",
     "Adding a General Ledger Account",
     {{"?COA:ACCOUNTNUMBER", "4100"}, {"?COA:DEPARTMENT", "001"}, {"?COA:DESCRIPTION", "Sales - Office"}},
     "4100|001|Sales - Office||||", {{"?COA:DESCRIPTION", "Office Sales"}}, "4100|001|Office Sales||||", "4000",
     "NOMTRAN", "5000", "SelectGLNonIncomeAccount", tevoledg::SelectGLNonIncomeAccount,
     [] { COA->DESCRIPTION = "Office Sales"; }, [] { return std::to_string(COA->ACCOUNTNUMBER); }, "4100",
     [](SetupLists &t) {
         NOMTRANRecord line;
         line.SYSID = 2;
         line.ACCOUNTNUMBER = 5000;
         t.store(FileId::NOMTRAN, line);
     }},
    {"BrowseDepartments", tevoledg::BrowseDepartments, "UpdateDepartment", "Adding a Department",
     {{"?DEP:CODE", "003"}, {"?DEP:NAME", "Yard"}}, "003|Yard", {{"?DEP:NAME", "Stores"}}, "003|Stores", "001",
     "NOMCOA", "002", "SelectDepartment", tevoledg::SelectDepartment, [] { DEP->NAME = "Stores"; },
     [] { return DEP->CODE.str(); }, "003",
     [](SetupLists &t) {
         NOMCOARecord a;
         a.SYSID = 100;
         a.ACCOUNTNUMBER = 7000;
         a.DEPARTMENT = "002";
         t.store(FileId::NOMCOA, a);
     }},
    {"BrowseCustomers", tevorecv::BrowseCustomers, "UpdateCustomer", "Adding a Customer",
     {{"?CUS:CODE", "C3"}, {"?CUS:NAME", "Carter Bros"}, {"?CUS:TELEPHONE", "555 0100"}},
     "Carter Bros|C3|555 0100|||", {{"?CUS:CONTACT", "Joan"}}, "Carter Bros|C3|555 0100|Joan||", "Zeta Ltd", "Jobs",
     "Dunn & Sons", "SelectCustomer", tevorecv::SelectCustomer, [] { CUS->NAME = "Carter"; },
     [] { return CUS->CODE.str(); }, "C3",
     [](SetupLists &t) { t.storeJob(2, "J2", "C4", ""); }},
    {"BrowseSalesPerson", tevorecv::BrowseSalesPerson, "UpdateSalesPerson", "Adding a Sales Person",
     {{"?SLP:CODE", "S3"}, {"?SLP:NAME", "Bea"}}, "Bea|S3", {{"?SLP:NAME", "Beatrice"}}, "Beatrice|S3", "Ann", "Jobs",
     "Sam", "BrowseSalesPerson", tevorecv::BrowseSalesPerson, [] { SLP->NAME = "Beatrice"; },
     [] { return SLP->CODE.str(); }, "S3",
     [](SetupLists &t) { t.storeJob(3, "J3", "", "S2"); }},
    {"BrowseTypes", tevorecv::BrowseTypes, "UpdateType", "Adding a Customer Type",
     {{"?TYP:CODE", "TRD"}, {"?TYP:DESCRIPTION", "Trade"}}, "TRD|Trade", {{"?TYP:DESCRIPTION", "Trade Accounts"}},
     "TRD|Trade Accounts", "RET", "CUSTOMER", "WHO", "BrowseTypes", tevorecv::BrowseTypes,
     [] { TYP->CODE = "TRD"; }, [] { return TYP->DESCRIPTION.str(); }, "Trade Accounts",
     [](SetupLists &t) { t.storeCustomer(100, "C9", "WHO", 0); }},
    {"BrowseTaxRates", tevotaxs::BrowseTaxRates, "UpdateTaxRate", "Adding a Tax Rate Table",
     {{"?TAX:CODE", "3"}, {"?TAX:DESCRIPTION", "Reduced"}}, "Reduced|3", {{"?TAX:DESCRIPTION", "Reduced rate"}},
     "Reduced rate|3", "Standard", "CUSTOMER", "Zero rated", "BrowseTaxRates", tevotaxs::BrowseTaxRates,
     [] { TAX->DESCRIPTION = "Reduced rate"; }, [] { return std::to_string(TAX->CODE); }, "3",
     [](SetupLists &t) { t.storeCustomer(101, "C8", "", 2); }},
};

TEST_F(SetupLists, EachListAddsChangesRefusesToDeleteARecordInUseAndItsLookupFindsTheNewOne)
{
    for (const SetupCase &c : kCases) {
        SCOPED_TRACE(c.list);
        call(c.run, Request::None);
        Window &w = drv->window(c.list);
        EXPECT_TRUE(w.effectivelyHidden(w.feq("?Select:2")));

        drv->press(w, "?Insert:3");
        Window &adding = drv->window(c.form);
        EXPECT_EQ(adding.prop(0, Prop::Text).text(), c.adding);
        for (auto [entry, text] : c.typed)
            drv->type(adding, entry, text);
        drv->press(adding, "?OK");
        EXPECT_FALSE(drv->isOpen(c.form));
        EXPECT_TRUE(shows(w, c.added)) << ::testing::PrintToString(listRows(w, "?Browse:1"));

        drv->press(w, "?Change:3");   // the new record is highlighted
        Window &changing = drv->window(c.form);
        EXPECT_THROW(drv->type(changing, c.typed.front().first, "X9"), std::logic_error);   // its code stays
        for (auto [entry, text] : c.change)
            drv->type(changing, entry, text);
        drv->press(changing, "?OK");
        EXPECT_TRUE(shows(w, c.changed)) << ::testing::PrintToString(listRows(w, "?Browse:1"));

        const std::size_t rows = listRows(w, "?Browse:1").size();
        highlight(w, c.inUse);
        script->expectMessage(std::string("This record is referenced from the file ") + c.referredFrom, button::Ok,
                              "Referential Integrity Delete Error");
        drv->press(w, "?Delete:3");
        EXPECT_FALSE(drv->isOpen(c.form));
        EXPECT_EQ(listRows(w, "?Browse:1").size(), rows);

        highlight(w, c.unused);
        script->expectMessage("delete the highlighted record", button::Yes);
        drv->press(w, "?Delete:3");
        EXPECT_EQ(listRows(w, "?Browse:1").size(), rows - 1);
        drv->press(w, "?Close");
        drv->settle();
        EXPECT_EQ(response, Response::Completed);

        call(c.pick, Request::Select, c.seed, c.code);
        Window &lookup = drv->window(c.lookup);
        drv->press(lookup, "?Select:2");
        drv->settle();
        EXPECT_EQ(response, Response::Completed);
        EXPECT_EQ(chosen, c.picked);
    }
    EXPECT_EQ(stored<NOMTRANRecord>(FileId::NOMTRAN).size(), 1u);
    EXPECT_EQ(stored<JobsRecord>(FileId::Jobs).size(), 1u);
}

// A record that another user comes to refer to while its delete waits
// for the confirmation is not deleted either: the references are read
// again inside the delete's frame, where nobody else can write.
TEST_F(SetupLists, ARecordThatComesIntoUseWhileItsDeleteIsConfirmedIsNotDeleted)
{
    for (const SetupCase &c : kCases) {
        SCOPED_TRACE(c.list);
        call(c.run, Request::None);
        Window &w = drv->window(c.list);
        const std::size_t rows = listRows(w, "?Browse:1").size();
        highlight(w, c.unused);
        script->hold({DialogKind::Message, "delete the highlighted record"});
        drv->press(w, "?Delete:3");
        ASSERT_EQ(script->openBoxes(), 1u);

        c.referToUnused(*this);
        script->expectMessage(std::string("This record is referenced from the file ") + c.referredFrom, button::Ok,
                              "Referential Integrity Delete Error");
        ASSERT_TRUE(script->answerOpen({DialogKind::Message, "delete the highlighted record"}, pressed(button::Yes)));
        drv->settle();
        EXPECT_EQ(listRows(w, "?Browse:1").size(), rows);
        drv->press(w, "?Close");
        drv->settle();
    }
}

// A new account and department take their ids from their counters, a new
// customer the id after the highest; the customer is no vendor.
TEST_F(SetupLists, NewRecordsTakeIdsNoOtherRecordHas)
{
    call(tevoledg::UpdateGLAccount, Request::Insert);
    Window &account = drv->window("UpdateGLAccount");
    drv->type(account, "?COA:ACCOUNTNUMBER", "7000");
    drv->press(account, "?OK");
    call(tevoledg::UpdateDepartment, Request::Insert);
    Window &department = drv->window("UpdateDepartment");
    drv->type(department, "?DEP:CODE", "004");
    drv->press(department, "?OK");
    call(tevorecv::UpdateCustomer, Request::Insert);
    Window &customer = drv->window("UpdateCustomer");
    drv->type(customer, "?CUS:CODE", "C9");
    drv->press(customer, "?OK");
    drv->settle();

    auto find = [](const auto &records, auto matches) {
        return *std::find_if(records.begin(), records.end(), matches);
    };
    const NOMCOARecord a =
        find(stored<NOMCOARecord>(FileId::NOMCOA), [](const NOMCOARecord &r) { return r.ACCOUNTNUMBER == 7000; });
    const DeptRecord d = find(stored<DeptRecord>(FileId::Dept), [](const DeptRecord &r) { return r.CODE == "004"; });
    const CUSTOMERRecord c =
        find(stored<CUSTOMERRecord>(FileId::CUSTOMER), [](const CUSTOMERRecord &r) { return r.CODE == "C9"; });
    EXPECT_EQ(byValue(a.SYSID), kCountersFrom + 1);
    EXPECT_EQ(byValue(d.SYSID), kCountersFrom + 1);
    const SYSNUMBRecord counters = stored<SYSNUMBRecord>(FileId::SYSNUMB).front();
    EXPECT_EQ(byValue(counters.GLCOANUMBER), kCountersFrom + 1);
    EXPECT_EQ(byValue(counters.DEPARTMENTNUMBER), kCountersFrom + 1);
    std::int32_t highest = 0;
    for (const CUSTOMERRecord &r : stored<CUSTOMERRecord>(FileId::CUSTOMER))
        if (r.CODE != "C9")
            highest = std::max(highest, std::int32_t(r.SYSID));
    EXPECT_EQ(byValue(c.SYSID), highest + 1);
    EXPECT_EQ(c.CLASS.str(), "C");
}

// A band's total follows its component rates, and the tax calculation
// payables calls uses the table as entered.
TEST_F(SetupLists, ATaxTablesBandTotalsItsRatesForTheTaxCalculation)
{
    SDT->TAX1 = "State";
    call(tevotaxs::UpdateTaxRate, Request::Insert);
    Window &f = drv->window("UpdateTaxRate");
    EXPECT_EQ(trimmed(f.at(f.feq("?TaxName1")).text), "State");
    EXPECT_EQ(trimmed(f.at(f.feq("?TaxName2")).text), "Tax 2");
    drv->type(f, "?TAX:CODE", "7");
    drv->type(f, "?TAX:DESCRIPTION", "City");
    drv->type(f, "?TAX:UPPERLIMIT[1]", "1000");
    drv->type(f, "?TAX:RATE1[1]", "5");
    drv->type(f, "?TAX:RATE2[1]", "2.5");
    EXPECT_EQ(trimmed(drv->shows(f, "?TAX:TOTALRATE[1]")), "7.5000");
    drv->type(f, "?TAX:RATE1[2]", "10");
    drv->type(f, "?TAX:TOTALRATE[2]", "12");   // typed after its components: kept
    drv->press(f, "?OK");
    drv->settle();
    EXPECT_EQ(response, Response::Completed);
    EXPECT_DOUBLE_EQ(tevotaxs::CalculateTax(200.0, 7), 15.0);
    EXPECT_DOUBLE_EQ(tevotaxs::CalculateTax(2000.0, 7), 240.0);
    SDT->TAX1 = "";

    TaxRatesRecord full;   // five rates of 300 add up to more than a total holds
    for (DecimalField<5, 6> *rate : {full.RATE1, full.RATE2, full.RATE3, full.RATE4, full.RATE5})
        rate[0] = *Decimal::parse("300");
    full.TOTALRATE[0] = *Decimal::parse("1");
    EXPECT_FALSE(tevotaxs::totalBand(full, 0));
    EXPECT_EQ(full.TOTALRATE[0].value(), *Decimal::parse("1"));
}

} // namespace
} // namespace tevo::testing
