// MaintainPaymentTerms, MaintainBankAccounts and BrowseUsers: the lists of
// payment terms, bank accounts and users, each a row of data over
// RecordList.
#include "dictionary/dictionary.h"
#include "dictionary/record_list.h"
#include "outside/tevobank/update_bank.h"
#include "utilities/setup_windows.h"
#include "utilities/tevoutil.h"
#include "utilities/utility_modules.h"

namespace tevo::tevoutil {

namespace {

constexpr std::string_view kTermsColumns[] = {"TER:CODE",         "TER:DESCRIPTION",  "TER:DAYS",
                                              "TER:CALCULATEDFROM", "TER:DISCOUNTDAYS", "TER:DISCOUNTPERCENTAGE",
                                              "TER:HOLDDAYS"};
constexpr std::string_view kBankColumns[] = {"BNK:CODE",          "BNK:DESCRIPTION", "BNK:TYPE",
                                             "BNK:GLACCOUNT",     "BNK:DEPARTMENT",  "BNK:BALANCE",
                                             "BNK:LASTSTATEMENT", "BNK:LASTSTATEMENTBALANCE", "BNK:LASTRECONCILED"};
constexpr std::string_view kUsersColumns[] = {"USR:LOGIN", "USR:PASSWORD"};

const RecordListSpec kPaymentTerms{"MaintainPaymentTerms", kMaintainPaymentTermsModule, FileId::TERMS,
                                   TERMSRecord::CodeKey, "TER:CODE", kTermsColumns, UpdateTERMS};
// Bank is opened with the files related to it, as the cash book expects.
const RecordListSpec kBankAccounts{"MaintainBankAccounts", kMaintainBankAccountsModule, FileId::Bank,
                                   BankRecord::CodeKey, "BNK:CODE", kBankColumns, tevobank::UpdateBank, true};
const RecordListSpec kUsers{"BrowseUsers", kBrowseUsersModule, FileId::Users,
                            UsersRecord::LoginKey, "USR:LOGIN", kUsersColumns, UpdateUsers};

} // namespace

void MaintainPaymentTerms() { runRecordList(kPaymentTerms, Library); }
void MaintainBankAccounts() { runRecordList(kBankAccounts, Library); }
void BrowseUsers() { runRecordList(kUsers, Library); }

} // namespace tevo::tevoutil
