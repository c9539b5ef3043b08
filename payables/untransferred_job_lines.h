// The lines on jobs of the payables documents that the general ledger does
// not hold yet: invoices and credit notes saved while the ledger is posted
// by the transfer (or is off), before a posting run has taken them. Each is
// the expense line the transfer will write for it (ledgerLines to the
// interface: no post date), so a job's ledger lines and these together are
// every line its actuals add up, each once.
//
// Invariants:
//   - a document is in the ledger when its ledger lines still move an
//     account (hasLedgerLines), the test the interface build makes: a
//     document posted at once or by a run gives no line here, and one whose
//     lines were all taken back by a change gives its lines again;
//   - only expense lines that name a job: shipping and tax lines name job
//     "0" and are no job's cost; a line with a blank job names none;
//   - read on this thread's posting files, so the document a form holds in
//     TRN is not disturbed; nothing is written.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/records_ledger.h"

namespace tevo {

struct UntransferredJobLines {
    // By job number as its key compares it (jobLineKey), each job's lines
    // in the order of NTN:JobNumberKey: date, then document number.
    std::map<std::string, std::vector<NOMTRANRecord>> byJob;
    // False when a file could not be opened or read (told by its manager):
    // the lines are then not all there.
    bool ok = true;
};

// The job number as NTN:JobNumberKey compares it: upper case, no trailing
// blanks.
std::string jobLineKey(std::string_view job);

UntransferredJobLines untransferredJobLines();

} // namespace tevo
