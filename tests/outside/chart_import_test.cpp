// The chart of accounts imported from a comma-separated file: one table of
// files that must store nothing, each bad line named by its number; a
// sound file stored whole with ids from the "NOMCOA" counter, after which
// the account check knows the accounts; and the window that names the
// file, refuses a bad one and imports a good one.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dictionary/globals.h"
#include "outside/tevoledg/chart_import.h"
#include "outside/tevoledg/tevoledg.h"
#include "runtime/dialogs/message_box.h"
#include "stand_in_windows.h"

namespace tevo::testing {
namespace {

// Well above the one id the fixture stores, so an imported id of 21 can only come from the counter
// and not from the highest SYSID in the chart, which is 1.
constexpr std::int32_t kChartCounter = 20;

// Starts each test with a counter record and one account, 5000, already in the chart. The record
// counts the tests expect include that account: 1 means nothing was imported.
struct ChartImportFile : StandInWindows {
    void SetUp() override
    {
        StandInWindows::SetUp();
        SYSNUMBRecord counters;
        counters.GLCOANUMBER = kChartCounter;
        store(FileId::SYSNUMB, counters);
        NOMCOARecord held;
        held.SYSID = 1;
        held.ACCOUNTNUMBER = 5000;
        held.DESCRIPTION = "Purchases";
        store(FileId::NOMCOA, held);
    }
    // Writes the import file and names it.
    void importFile(const std::string &text)
    {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // an import opens the file. Binary mode keeps \n and \r\n exactly as the test wrote them.
        std::ofstream(path("chart.csv"), std::ios::binary) << text;
        GLImportFilename = path("chart.csv");
    }
    std::int32_t counter() { return stored<SYSNUMBRecord>(FileId::SYSNUMB).front().GLCOANUMBER; }
};

struct RefusedFile {
    const char *why;
    const char *text;   // nullptr: no file at all
    // Parts of the expected messages, in the order reported; the number of faults must match
    // exactly.
    std::vector<std::string> faults;
};

TEST_F(ChartImportFile, AFileWithABadLineStoresNothingAndNamesEachBadLine)
{
    const RefusedFile cases[] = {
        {"a number that is not one, among good lines", "Sales,1,4000,,REV,01,INC\nRent,2,4x00,,EXP,01,COST\nBank,3,1200,,AST,01,BAL\n",
         {"line 2: field 3 (IGL:ACCOUNTNUMBER) \"4x00\" is not a number"}},
        {"every bad line, each by its number", "Sales,1,4000\n\nRent,2,0,,EXP,01,COST\nBank,3,1200,,AST,01,BAL\n",
         {"line 1: 3 fields where 7 are expected", "line 3: the account number must be above 0"}},
        {"an account twice, its department's case aside",
         "Sales,1,4000,a01,REV,01,INC\nBank,3,1200,,AST,01,BAL\nMore sales,1,4000,A01,REV,01,INC\n",
         {"line 3: account 4000 department A01 is on line 1 too"}},
        {"an account the chart holds", "Purchases,2,5000,,EXP,01,COST\n",
         {"line 1: account 5000 is already in the chart of accounts"}},
        {"a type number a byte cannot hold", "Sales,256,4000,,REV,01,INC\n",
         {"line 1: field 2 (IGL:ACCOUNTTYPENO) \"256\""}},
        {"no account at all", "\r\n", {"holds no accounts."}},
        {"no file", nullptr, {"does not exist."}},
    };
    for (const RefusedFile &c : cases) {
        SCOPED_TRACE(c.why);
        // The file of the case before would otherwise still be there for the case that needs none.
        std::filesystem::remove(path("chart.csv"));
        if (c.text)
            importFile(c.text);
        else
            GLImportFilename = path("chart.csv");
        const tevoledg::ChartImport done = tevoledg::importChartOfAccounts();
        EXPECT_EQ(done.imported, 0);
        // Stops the test on a mismatch, because the loop below indexes done.faults by the
        // positions of c.faults.
        ASSERT_EQ(done.faults.size(), c.faults.size()) << ::testing::PrintToString(done.faults);
        for (std::size_t i = 0; i < c.faults.size(); ++i)
            EXPECT_NE(done.faults[i].find(c.faults[i]), std::string::npos) << done.faults[i];
        EXPECT_EQ(stored<NOMCOARecord>(FileId::NOMCOA).size(), 1u);
        // A refused file uses up no ids, so each case can start from the state the one before
        // left.
        EXPECT_EQ(counter(), kChartCounter);
        EXPECT_EQ(std::filesystem::exists(path("chart.csv")), c.text != nullptr);   // not made empty
    }
    GLImportFilename = "";
    EXPECT_EQ(tevoledg::importChartOfAccounts().faults, std::vector<std::string>{"Name the file to import."});
}

TEST_F(ChartImportFile, ASoundFileIsStoredWholeAndTheAccountCheckKnowsItsAccounts)
{
    // Covers a comma inside quotes, \r\n line ends, and account 4000 twice, which is allowed
    // because the departments differ.
    importFile("\"Sales, Retail\",1,4000,001,REV,01,INC\r\nSales,1,4000,002,REV,01,INC\r\nBank,3,1200,,AST,02,BAL\r\n");
    // A marker in the shared record buffer: the import stores accounts of its own and must still
    // leave the caller's buffer as it was.
    COA->DESCRIPTION = "the caller's";
    const tevoledg::ChartImport done = tevoledg::importChartOfAccounts();
    EXPECT_EQ(done.faults, std::vector<std::string>{});
    EXPECT_EQ(done.imported, 3);
    EXPECT_EQ(COA->DESCRIPTION.str(), "the caller's");

    std::vector<std::string> accounts;
    // Each account becomes id:account:department:description:type:group:subgroup:class, so one
    // comparison covers all the fields and the ids 21 to 23 given in file order.
    for (const NOMCOARecord &a : stored<NOMCOARecord>(FileId::NOMCOA))
        accounts.push_back(std::to_string(a.SYSID) + ":" + std::to_string(a.ACCOUNTNUMBER) + ":" + a.DEPARTMENT.str() +
                           ":" + a.DESCRIPTION.str() + ":" + std::to_string(a.ACCOUNTTYPENO) + ":" +
                           a.GROUPCODE.str() + ":" + a.GROUPSUBCODE.str() + ":" + a.CLASS.str());
    EXPECT_EQ(accounts, (std::vector<std::string>{"1:5000::Purchases:0:::", "21:4000:001:Sales, Retail:1:REV:01:INC",
                                                  "22:4000:002:Sales:1:REV:01:INC", "23:1200::Bank:3:AST:02:BAL"}));
    EXPECT_EQ(counter(), kChartCounter + 3);
    EXPECT_EQ(tevoledg::ValidateGeneralLedger(1200), 1200);
    EXPECT_EQ(tevoledg::ValidateGeneralLedger(4000), 4000);
}

TEST_F(ChartImportFile, TheWindowRefusesABadFileAndImportsTheFileOnceMended)
{
    importFile("Sales,1,4000,,REV,01,INC\nRent,2,4x00,,EXP,01,COST\n");
    // importFile has set this name too; clearing it means the import can only get it from what is
    // typed into the window.
    GLImportFilename = "";
    call(tevoledg::COAImport, Request::None);
    Window &w = drv->window("COAImport");
    drv->type(w, "?GLImportFilename", path("chart.csv"));
    script->expectMessage("line 2: field 3 (IGL:ACCOUNTNUMBER) \"4x00\" is not a number", button::Ok,
                          "Import GL Chart of Accounts");
    drv->press(w, "?OK");
    EXPECT_TRUE(drv->isOpen("COAImport"));
    EXPECT_EQ(stored<NOMCOARecord>(FileId::NOMCOA).size(), 1u);

    // Written directly, not through importFile, so the name is not set again: the second OK must
    // work with the one the window already holds. Opening the stream replaces the old text.
    std::ofstream(path("chart.csv"), std::ios::binary) << "Sales,1,4000,,REV,01,INC\nRent,2,4100,,EXP,01,COST\n";
    script->expectMessage("2 accounts were imported into the chart of accounts.", button::Ok);
    drv->press(w, "?OK");
    drv->settle();
    EXPECT_FALSE(drv->isOpen("COAImport"));
    EXPECT_EQ(response, Response::Completed);
    // The account from the fixture plus the two imported; the refused first attempt added none.
    EXPECT_EQ(stored<NOMCOARecord>(FileId::NOMCOA).size(), 3u);
    EXPECT_EQ(GLImportFilename.str(), path("chart.csv"));
}

} // namespace
} // namespace tevo::testing
