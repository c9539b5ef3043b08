// A bookkeeper's first use of a fresh data set, driven as a user does,
// through the menu and the windows only: switch the ledgers on in System
// Setup and start again, import a chart of accounts, enter a tax rate table
// and a customer, choose the control accounts from the chart in System
// Setup. Only the checks at the end read the data set, after the program
// has ended.
#include "shell_fixture.h"

#include <fstream>

#include "dictionary/records_documents.h"
#include "dictionary/records_jobs_tax.h"
#include "dictionary/records_ledger.h"
#include "runtime/dialogs/message_box.h"
#include "runtime/values/strfuncs.h"
#include "utilities/utility_modules.h"

namespace tevo::testing {
namespace {

struct FirstUse : ShellFixture {
    Window &frame() { return drv.window("MainMenu"); }

    void exitProgram()
    {
        drv.chooseMenu(frame(), "?Exit");
        ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
    }
};

std::string trimmedText(const std::string &s) { return std::string(CLIP(LEFT(s))); }

TEST_F(FirstUse, TheSetupThatPayablesNeedsIsEnteredThroughTheWindowsAlone)
{
    // The first start: the ledgers' menus are off until System Setup turns
    // them on, and show from the next start.
    startProgram();
    drv.chooseMenu(frame(), "?SystemSetup");
    Window &setup = drv.window("SystemSetup");
    drv.chooseTab(setup, "System &Integration");
    for (const char *ledger : {"?SDT:GENERALLEDGER", "?SDT:ACCOUNTSRECEIVABLE", "?SDT:JOBCOSTING"})
        drv.check(setup, ledger, true);
    drv.chooseTab(setup, "&Taxes");
    drv.type(setup, "?SDT:TAX1", "VAT");
    drv.press(setup, "?OK");
    ASSERT_TRUE(drv.waitUntil([this] { return !drv.isOpen("SystemSetup"); }));
    exitProgram();

    startProgram();
    std::ofstream(folder + "/chart.csv", std::ios::binary)
        << "Bank current account,3,1200,,AST,01,BAL\n"
           "Creditors control,4,2100,,LIA,01,BAL\n"
           "VAT on purchases,4,2200,,LIA,02,BAL\n"
           "Sales,1,4000,,REV,01,INC\n"
           "Materials,2,5000,,EXP,01,COST\n";
    drv.chooseMenu(frame(), "?COAImport");
    Window &import = drv.window("COAImport");
    drv.type(import, "?GLImportFilename", folder + "/chart.csv");
    script->expectMessage("5 accounts were imported into the chart of accounts.", button::Ok);
    drv.press(import, "?OK");
    ASSERT_TRUE(drv.waitUntil([this] { return !drv.isOpen("COAImport"); }));

    drv.chooseMenu(frame(), "?BrowseTaxRates");
    Window &rates = drv.window("BrowseTaxRates");
    drv.press(rates, "?Insert:3");
    Window &rate = drv.window("UpdateTaxRate");
    EXPECT_EQ(trimmedText(rate.at(rate.feq("?TaxName1")).text), "VAT");   // named in System Setup
    drv.type(rate, "?TAX:CODE", "1");
    drv.type(rate, "?TAX:DESCRIPTION", "Standard");
    drv.type(rate, "?TAX:UPPERLIMIT[1]", "999999");
    drv.type(rate, "?TAX:RATE1[1]", "20");
    drv.press(rate, "?OK");
    ASSERT_FALSE(drv.isOpen("UpdateTaxRate"));
    drv.press(rates, "?Close");

    drv.chooseMenu(frame(), "?BrowseCustomers");
    Window &customers = drv.window("BrowseCustomers");
    drv.press(customers, "?Insert:3");
    Window &customer = drv.window("UpdateCustomer");
    drv.type(customer, "?CUS:CODE", "HARB");
    drv.type(customer, "?CUS:NAME", "Harbour Joinery Ltd");
    drv.press(customer, "?OK");
    ASSERT_FALSE(drv.isOpen("UpdateCustomer"));
    drv.press(customers, "?Close");

    // The control accounts: one chosen from the chart with the lookup key,
    // the others typed; an account not in the chart is refused.
    drv.chooseMenu(frame(), "?SystemSetup");
    Window &again = drv.window("SystemSetup");
    drv.chooseTab(again, "&GL Accounts");
    drv.key(again, "?SDT:PURCHASECONTROLACCOUNT", tevoutil::kAccountLookupKey);
    Window &chart = drv.window("SelectGLNonIncomeAccount");
    int creditors = 0;
    for (int row = 1; row <= 5 && creditors == 0; ++row) {
        drv.selectRow(chart, "?Browse:1", row);
        if (drv.shows(chart, "?Browse:1").find("Creditors control") != std::string::npos)
            creditors = row;
    }
    ASSERT_NE(creditors, 0);
    drv.press(chart, "?Select:2");
    EXPECT_EQ(drv.shows(again, "?SDT:PURCHASECONTROLACCOUNT"), "2100");
    drv.type(again, "?SDT:PURCHASETAXACCOUNT", "2200");
    script->expectMessage("Account 2300 is not in the chart of accounts.", button::Ok);
    drv.type(again, "?SDT:SALESCONTROLACCOUNT", "2300");
    EXPECT_EQ(drv.shows(again, "?SDT:SALESCONTROLACCOUNT"), "");
    drv.press(again, "?OK");
    ASSERT_TRUE(drv.waitUntil([this] { return !drv.isOpen("SystemSetup"); }));
    exitProgram();

    // What was entered is what is stored.
    const std::vector<SYSDATARecord> settings = stored<SYSDATARecord>(FileId::SYSDATA);
    ASSERT_EQ(settings.size(), 1u);
    const SYSDATARecord &s = settings.front();
    EXPECT_EQ(s.GENERALLEDGER, 1);
    EXPECT_EQ(s.ACCOUNTSRECEIVABLE, 1);
    EXPECT_EQ(s.JOBCOSTING, 1);
    EXPECT_EQ(s.TAX1.str(), "VAT");
    EXPECT_EQ(byValue(s.PURCHASECONTROLACCOUNT), 2100);
    EXPECT_EQ(byValue(s.PURCHASETAXACCOUNT), 2200);
    EXPECT_EQ(byValue(s.SALESCONTROLACCOUNT), 0);

    std::vector<std::int32_t> accounts;
    for (const NOMCOARecord &a : stored<NOMCOARecord>(FileId::NOMCOA))
        accounts.push_back(byValue(a.ACCOUNTNUMBER));
    EXPECT_EQ(accounts, (std::vector<std::int32_t>{1200, 2100, 2200, 4000, 5000}));

    const std::vector<TaxRatesRecord> taxes = stored<TaxRatesRecord>(FileId::TaxRates);
    ASSERT_EQ(taxes.size(), 1u);
    EXPECT_EQ(byValue(taxes.front().CODE), 1);
    EXPECT_EQ(taxes.front().DESCRIPTION.str(), "Standard");
    EXPECT_EQ(taxes.front().TOTALRATE[0].value(), *Decimal::parse("20"));

    const std::vector<CUSTOMERRecord> people = stored<CUSTOMERRecord>(FileId::CUSTOMER);
    ASSERT_EQ(people.size(), 1u);
    EXPECT_EQ(people.front().CODE.str(), "HARB");
    EXPECT_EQ(people.front().NAME.str(), "Harbour Joinery Ltd");
    EXPECT_EQ(people.front().CLASS.str(), "C");

    // The counters record made at the first start gave the accounts their ids.
    const std::vector<SYSNUMBRecord> counters = stored<SYSNUMBRecord>(FileId::SYSNUMB);
    ASSERT_EQ(counters.size(), 1u);
    EXPECT_EQ(byValue(counters.front().GLCOANUMBER), 5);
}

} // namespace
} // namespace tevo::testing
