// The cash book's bank-account form checks its ledger account as system
// setup does: an account not in the chart is refused when typed and when
// OK passes over the entry (a bank stored with one before cannot be saved
// again so), and the look-up key picks one from the chart.
#include "outside/tevobank/update_bank.h"
#include "outside/tevoledg/account_entry.h"
#include "runtime/dialogs/message_box.h"
#include "stand_in_windows.h"

namespace tevo::testing {
namespace {

struct BankForm : StandInWindows {
    void SetUp() override
    {
        StandInWindows::SetUp();
        BankRecord bank;   // stored when the chart did not hold its account
        bank.CODE = 1;
        bank.DESCRIPTION = "Cheque account";
        bank.GLACCOUNT = 1200;
        store(FileId::Bank, bank);
        NOMCOARecord savings;
        savings.SYSID = 1;
        savings.ACCOUNTNUMBER = 1300;
        savings.DESCRIPTION = "Savings";
        store(FileId::NOMCOA, savings);
    }
    BankRecord storedBank() { return stored<BankRecord>(FileId::Bank).front(); }
};

TEST_F(BankForm, AnAccountNotInTheChartIsRefusedAndTheLookupKeyPicksOne)
{
    // The list has fetched the record to change into the buffer (its file
    // stays open until the thread ends).
    call(tevobank::UpdateBank, Request::Change, [] {
        BNK->CODE = 1;
        Access::Bank->Open();
        Access::Bank->Fetch(BankRecord::CodeKey.index);
    });
    Window &w = drv->window("UpdateBank");
    script->expectMessage("Account 1200 is not in the chart of accounts.", button::Ok, "General Ledger");
    drv->press(w, "?OK");
    EXPECT_TRUE(drv->isOpen("UpdateBank"));   // OK's pass stopped on the account
    EXPECT_EQ(trimmed(drv->shows(w, "?BNK:GLACCOUNT")), "");

    script->expectMessage("Account 1250 is not in the chart of accounts.", button::Ok);
    drv->type(w, "?BNK:GLACCOUNT", "1250");
    EXPECT_EQ(trimmed(drv->shows(w, "?BNK:GLACCOUNT")), "");
    EXPECT_EQ(byValue(storedBank().GLACCOUNT), 1200);

    drv->key(w, "?BNK:GLACCOUNT", tevoledg::kAccountLookupKey);
    Window &chart = drv->window("SelectGLNonIncomeAccount");
    drv->press(chart, "?Select:2");
    EXPECT_EQ(trimmed(drv->shows(w, "?BNK:GLACCOUNT")), "1300");
    EXPECT_THROW(drv->key(w, "?BNK:DEPARTMENT", tevoledg::kAccountLookupKey), std::logic_error);
    drv->press(w, "?OK");
    drv->settle();
    EXPECT_EQ(response, Response::Completed);
    EXPECT_EQ(byValue(storedBank().GLACCOUNT), 1300);
}

} // namespace
} // namespace tevo::testing
