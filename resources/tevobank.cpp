// The window definitions of the cash-book stand-in: the form of one bank
// account, its ledger account entry watching the general ledger's look-up
// key.
#include "dictionary/window_shapes.h"
#include "outside/tevobank/update_bank.h"
#include "outside/tevoledg/account_entry.h"
#include "runtime/windows/windef.h"

namespace tevo::tevobank {

namespace {

const FormLine kBankLines[] = {
    {"Co&de:", "BNK:CODE", "@n3", 20, "Bank account code"},
    {"&Description:", "BNK:DESCRIPTION", "@s30", 124, "Description of the bank account"},
    {"&Type:", "BNK:TYPE", "@s1", 12, "Type of account"},
    {"&GL Account:", "BNK:GLACCOUNT", "@n_8b", 40, "General ledger account of the bank (F2 lists the chart)", 0,
     {tevoledg::kAccountLookupKey}},
    {"De&partment:", "BNK:DEPARTMENT", "@s3", 20, "Department"},
    {"&Balance:", "BNK:BALANCE", "@n-15.2", 64, "Current balance"},
    {"Last &Statement:", "BNK:LASTSTATEMENT", "@d17", 48, "Date of the last statement"},
    {"Last Statement Ba&lance:", "BNK:LASTSTATEMENTBALANCE", "@n-15.2", 64, "Balance of the last statement"},
    {"Last &Reconciled:", "BNK:LASTRECONCILED", "@d17", 48, "Date last reconciled"},
};

const WindowDefRegistration kUpdateBank(kUpdateBankModule,
                                        recordFormWindow({"Bank Account", 240, "~UpdateBank", kBankLines}));

} // namespace

} // namespace tevo::tevobank
