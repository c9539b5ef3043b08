// The general-ledger stand-in's module and account check.
#include "outside/tevoledg/tevoledg.h"

#include <string>

#include "dictionary/dictionary.h"
#include "dictionary/globals.h"
#include "dictionary/tevobase.h"
#include "outside/tevoledg/pick_lists.h"
#include "runtime/dialogs/message.h"
#include "storage/errors.h"

namespace tevo::tevoledg {

namespace {

// The files whose access managers INIT gives the error manager in use (those
// its setup lists and import keep, and those that refer to them); the
// dictionary's library is the one it imports from.
constexpr FileId kFiles[] = {FileId::Dept,    FileId::NOMCOA,   FileId::ImpCoa,
                             FileId::NOMTRAN, FileId::ARNomTrn, FileId::Bank};
LibraryModule lib{".\\tevoledg.INI", kFiles, {{tevobase::INIT, tevobase::KILL}}};

} // namespace

TEVO_LIBRARY(lib)

namespace {

enum class Found { Yes, No, Failed };

// Reads the first chart record of `account` (any department) into the
// NOMCOA buffer; a read that fails is reported.
Found readAccount(OpenedFile &chart, std::int32_t account)
{
    COA->ACCOUNTNUMBER = account;
    if (chart->SetAt(NOMCOARecord::AccountNumberKey.index, 1) != Level::Benign)
        return Found::Failed;   // the manager has reported it
    const int found = chart->TryNext();
    if (found == Level::Benign && COA->ACCOUNTNUMBER == account)
        return Found::Yes;
    if (const LastError why = lastError(); found != Level::Benign && why.code != ErrorCode::EndOfFile) {
        chart->ReportFailure(ErrorId::ReadFailed, NOMCOARecord::AccountNumberKey.index, why);
        return Found::Failed;
    }
    return Found::No;
}

// The look-up key: the chart's pick list, opened on the account typed (at
// the top for one not in the chart); the account chosen, or the one typed
// when the user closes the list.
std::int32_t chooseAccount(OpenedFile &chart, std::int32_t account)
{
    if (account == 0 || readAccount(chart, account) != Found::Yes)
        *COA = NOMCOARecord{};
    GlobalRequest = Request::Select;
    SelectGLNonIncomeAccount();
    return GlobalResponse == Response::Completed ? COA->ACCOUNTNUMBER : account;
}

} // namespace

std::int32_t ValidateGeneralLedger(std::int32_t account, std::optional<std::uint8_t> mode)
{
    if (account == 0 && mode != 1)
        return 0;
    OpenedFile chart(Access::NOMCOA);
    if (!chart.ok())
        return account;
    const FileManager::Snapshot kept = chart->SaveBuffer();
    if (mode == 1) {
        const std::int32_t chosen = chooseAccount(chart, account);
        chart->RestoreBuffer(kept);
        return chosen;
    }
    const Found found = readAccount(chart, account);
    chart->RestoreBuffer(kept);
    if (found != Found::No)
        return account;
    MESSAGE("Account " + std::to_string(account) + " is not in the chart of accounts.", "General Ledger",
            MessageIcon::Exclamation);
    return 0;
}

} // namespace tevo::tevoledg
