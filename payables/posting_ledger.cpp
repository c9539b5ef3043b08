// Moving an account's balance by one ledger line.
#include "payables/posting_ledger.h"

#include <string>

#include "dictionary/records_settings.h"
#include "runtime/message.h"

namespace tevo {

bool moveAccountBalance(FileManager &coa, const NOMTRANRecord &line, Direction d)
{
    if (line.YEAR != SDT->CURRENTGLYEAR)
        return true;   // the current year's figures hold only the current year's lines
    const std::string account = std::to_string(line.ACCOUNTNUMBER);
    const std::string document = std::to_string(line.INVOICENUMBER);
    if (line.PERIODNUMBER < 1 || line.PERIODNUMBER > kLedgerPeriods) {
        MESSAGE("The ledger line of account " + account + " for document " + document + " names period "
                + std::to_string(line.PERIODNUMBER) + ", outside 1 to 15: the account's balance was not moved.");
        return false;
    }
    coa.ClearBuffer();
    COA->ACCOUNTNUMBER = line.ACCOUNTNUMBER;
    COA->DEPARTMENT = line.DEPARTMENT.view();
    coa.Hold(0);
    if (coa.Fetch(NOMCOARecord::AccountNumberKey.index) != Level::Benign) {
        coa.ReleaseHold();
        return false;
    }
    if (moveBalance(*COA, line, SDT->CURRENTGLYEAR, d) != BalanceMove::Moved) {
        coa.ReleaseHold();
        MESSAGE("The balance of account " + account + " would not fit its field: document " + document
                + " did not move it.");
        return false;
    }
    return coa.Update() == Level::Benign;
}

} // namespace tevo
