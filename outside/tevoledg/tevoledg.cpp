// The general-ledger stand-in's module and account check.
#include "outside/tevoledg/tevoledg.h"

#include <string>

#include "dictionary/dictionary.h"
#include "dictionary/tevobase.h"
#include "runtime/message.h"
#include "storage/errors.h"

namespace tevo::tevoledg {

namespace {

// The files whose access managers INIT gives the error manager in use; the
// dictionary's library is the one it imports from.
constexpr FileId kFiles[] = {FileId::Dept, FileId::NOMCOA};
LibraryModule lib{".\\tevoledg.INI", kFiles, {{tevobase::INIT, tevobase::KILL}}};

} // namespace

TEVO_LIBRARY(lib)

std::int32_t ValidateGeneralLedger(std::int32_t account, std::optional<std::uint8_t>)
{
    if (account == 0)
        return 0;
    OpenedFile chart(Access::NOMCOA);
    if (!chart.ok())
        return account;
    const FileManager::Snapshot kept = chart->SaveBuffer();
    COA->ACCOUNTNUMBER = account;
    if (chart->SetAt(NOMCOARecord::AccountNumberKey.index, 1) != Level::Benign) {
        chart->RestoreBuffer(kept);   // the manager has reported it
        return account;
    }
    const int found = chart->TryNext();
    const bool known = found == Level::Benign && COA->ACCOUNTNUMBER == account;
    const LastError why = lastError();
    chart->RestoreBuffer(kept);
    if (known)
        return account;
    if (found != Level::Benign && why.code != ErrorCode::EndOfFile) {
        chart->ReportFailure(ErrorId::ReadFailed, NOMCOARecord::AccountNumberKey.index, why);
        return account;
    }
    MESSAGE("Account " + std::to_string(account) + " is not in the chart of accounts.", "General Ledger",
            MessageIcon::Exclamation);
    return 0;
}

} // namespace tevo::tevoledg
