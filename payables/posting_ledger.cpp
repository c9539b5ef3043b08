// Moving an account's balance by one ledger line.
#include "payables/posting_ledger.h"

#include <map>
#include <string>
#include <utility>

#include "dictionary/records_settings.h"
#include "payables/chart_check.h"
#include "runtime/dialogs/message.h"
#include "storage/errors.h"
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

bool moveAccountBalance(FileManager &coa, const NOMTRANRecord &line, Direction d, std::string &why)
{
    // The current year's figures hold only the current year's lines.
    const bool moves = line.YEAR == SDT->CURRENTGLYEAR;
    const std::string account = std::to_string(line.ACCOUNTNUMBER);
    if (moves && (line.PERIODNUMBER < 1 || line.PERIODNUMBER > kLedgerPeriods)) {
        why = "its ledger line of account " + account + " names period " + std::to_string(line.PERIODNUMBER)
              + ", outside 1 to 15";
        return false;
    }
    coa.ClearBuffer();
    COA->ACCOUNTNUMBER = line.ACCOUNTNUMBER;
    COA->DEPARTMENT = line.DEPARTMENT.view();
    if (moves)
        coa.Hold(0);
    if (coa.TryFetch(NOMCOARecord::AccountNumberKey.index) != Level::Benign) {
        const LastError failed = lastError();
        if (moves)
            coa.ReleaseHold();
        // A line taken back whose account has left the chart since has no
        // balance to move back: the line goes, and the document with it.
        if (d == Direction::Reverse && (failed.code == ErrorCode::NotFound || failed.code == ErrorCode::NoRecord))
            return true;
        why = failed.code == ErrorCode::NotFound || failed.code == ErrorCode::NoRecord
                  ? notInChart(line.ACCOUNTNUMBER, line.DEPARTMENT.view())
                  : "the balance of account " + account + " could not be read (" + failed.text + ")";
        return false;
    }
    if (!moves)
        return true;
    if (moveBalance(*COA, line, SDT->CURRENTGLYEAR, d) != BalanceMove::Moved) {
        coa.ReleaseHold();
        why = "the balance of account " + account + " would not fit its field";
        return false;
    }
    if (coa.Update() != Level::Benign) {
        why = "the balance of account " + account + " could not be written";
        return false;
    }
    return true;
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
