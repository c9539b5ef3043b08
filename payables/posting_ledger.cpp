// Moving an account's balance by one ledger line.
#include "payables/posting_ledger.h"

#include <map>
#include <string>
#include <utility>

#include "dictionary/records_settings.h"
#include "runtime/dialogs/message.h"
#include "runtime/values/strfuncs.h"
#include "storage/transaction.h"

namespace tevo {

std::vector<TransDtlRecord> readDetailLines(FileManager &tdt, std::int32_t documentId, bool &ok)
{
    std::vector<TransDtlRecord> lines;
    ok = true;
    tdt.ClearBuffer();
    TDT->INVOICESYSID = documentId;
    // Set on the document alone: the walk then reads its lines in one
    // batch, where a set on (document, 0) finds no line at that value and
    // steps past it a row at a time.
    if (tdt.SetAt(TransDtlRecord::InvoiceKey.index, 1) != Level::Benign) {
        ok = false;
        return lines;
    }
    for (;;) {
        const int r = tdt.Next();
        if (r != Level::Benign) {
            ok = r == Level::Notify;
            break;
        }
        if (TDT->INVOICESYSID != documentId)
            break;
        lines.push_back(*TDT);
    }
    return lines;
}

bool readBank(FileManager &bnk, std::uint8_t code, BankRecord &bank)
{
    bnk.ClearBuffer();
    BNK->CODE = code;
    if (bnk.Fetch(BankRecord::CodeKey.index) != Level::Benign)
        return false;
    bank = *BNK;
    return true;
}

bool hasLedgerLines(FileManager &ntn, std::int32_t documentId)
{
    std::map<std::pair<std::int32_t, std::string>, Decimal> net;
    ntn.ClearBuffer();
    NTN->TRANSYSID = documentId;
    if (ntn.SetAt(NOMTRANRecord::TranSysIdKey.index) != Level::Benign)
        return true;   // unknown: take it as posted rather than post it twice
    while (ntn.Next() == Level::Benign && NTN->TRANSYSID == documentId) {
        const Decimal amount = NTN->AMOUNT;
        net[{NTN->ACCOUNTNUMBER, UPPER(CLIP(NTN->DEPARTMENT.view()))}] += NTN->DRCR == "D" ? amount : -amount;
    }
    for (const auto &[account, n] : net)
        if (!n.isZero())
            return true;
    return false;
}

AccountMove moveAccountBalance(FileManager &coa, const NOMTRANRecord &line, Direction d)
{
    if (line.YEAR != SDT->CURRENTGLYEAR)
        return AccountMove::Done;   // the current year's figures hold only the current year's lines
    const std::string account = std::to_string(line.ACCOUNTNUMBER);
    const std::string document = std::to_string(line.INVOICENUMBER);
    if (line.PERIODNUMBER < 1 || line.PERIODNUMBER > kLedgerPeriods) {
        MESSAGE("The ledger line of account " + account + " for document " + document + " names period "
                + std::to_string(line.PERIODNUMBER) + ", outside 1 to 15: the account's balance was not moved.");
        return AccountMove::Skipped;
    }
    coa.ClearBuffer();
    COA->ACCOUNTNUMBER = line.ACCOUNTNUMBER;
    COA->DEPARTMENT = line.DEPARTMENT.view();
    coa.Hold(0);
    if (coa.Fetch(NOMCOARecord::AccountNumberKey.index) != Level::Benign) {
        const auto why = ErrorCode(coa.ErrorManager().Status().errorCode);
        coa.ReleaseHold();
        return why == ErrorCode::NotFound || why == ErrorCode::NoRecord ? AccountMove::Skipped : AccountMove::Failed;
    }
    if (moveBalance(*COA, line, SDT->CURRENTGLYEAR, d) != BalanceMove::Moved) {
        coa.ReleaseHold();
        MESSAGE("The balance of account " + account + " would not fit its field: document " + document
                + " did not move it.");
        return AccountMove::Skipped;
    }
    return coa.Update() == Level::Benign ? AccountMove::Done : AccountMove::Failed;
}

BatchFrames::BatchFrames(const DataSet &ds, int size, long timeoutSeconds)
    : ds_(ds), size_(size), timeout_(timeoutSeconds)
{
}

BatchFrames::~BatchFrames() { finish(); }

bool BatchFrames::begin()
{
    if (open_ || inFrame(ds_))
        return true;
    if (Status s = logout(ds_, timeout_); !s.ok()) {
        MESSAGE("The files could not be reserved for writing: " + s.text);
        return false;
    }
    open_ = true;
    steps_ = 0;
    return true;
}

bool BatchFrames::step()
{
    if (open_ && ++steps_ >= size_)
        return finish();
    return true;
}

bool BatchFrames::within(const std::function<void()> &work)
{
    if (!begin())
        return false;
    work();
    return step();
}

bool BatchFrames::finish()
{
    if (!open_)
        return true;
    open_ = false;
    if (Status s = commit(ds_); !s.ok()) {
        rollback(ds_);
        if (ended_)
            ended_(false);
        MESSAGE("The last changes could not be stored: " + s.text);
        return false;
    }
    if (ended_)
        ended_(true);
    return true;
}

} // namespace tevo
