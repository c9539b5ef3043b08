// The posting of the AP-to-GL interface records into the ledger: one
// NOMTRAN line per ARNomTrn row under a new posting run, the line's account
// moved in the line's own period and year, the document stamped with the
// run, and the run recorded in PostRun. ARNomTrn is not changed.
//
// Invariants:
//   - run numbers are the last run + 1, from 1 on an empty PostRun; the run
//     is reserved by inserting its PostRun row in a frame of its own, so two
//     workstations never share a number (a duplicate tries the next);
//   - a document is posted whole or not at all: the first of its rows read
//     posts all of them, with their balance moves, the document's stamp and
//     the run's count in its PostRun text, as one part of a frame of several
//     documents; a document that changed after the build, already carries a
//     run's number, or cannot be read is left out and counted as such, and
//     one whose line or balance cannot be written (its account and
//     department not in the chart among the reasons) is taken back whole,
//     counted with why and left for the next run: no line is written whose
//     account the run does not move;
//   - so a kill at any moment leaves every document wholly posted by the run
//     or untouched, and the run's PostRun text counts the lines it really
//     committed; a run whose text never got a count (killed before its first
//     document) has it written by the next run.
#pragma once

#include <cstdint>
#include <memory>

#include "dictionary/records_ledger.h"
#include "payables/interface_build.h"

namespace tevo {

struct LedgerPostingRun {
    std::int32_t run = 0;    // 0: no run was started (told)
    int rows = 0;            // interface rows when the run started
    int posted = 0;          // rows whose ledger line was written
    int changed = 0;         // left out: the document changed after the build
    int alreadyPosted = 0;   // left out: the document carries another run's number
    int missing = 0;         // left out: the document could not be read
    int notPosted = 0;       // left out: a line, balance or stamp could not be written
    std::vector<DocumentLeftOut> leftOut;   // the documents not posted, with why
};

// The posting in steps, for a caller that reads ARNomTrn itself (the
// progress window's process): begin() opens the files and reserves the
// run; post() posts the document of a row (when it is the first of its
// rows read) inside a frame of kInterfaceBatch documents; commit() ends the
// open frame (before the caller yields); end() commits, writes the counts
// into the run's PostRun row and closes. A caller may stop before the last
// row: every document is wholly posted or untouched all the same.
class LedgerPoster {
public:
    LedgerPoster();
    ~LedgerPoster();
    LedgerPoster(const LedgerPoster &) = delete;
    LedgerPoster &operator=(const LedgerPoster &) = delete;

    // False when the files cannot be opened or no run number could be had
    // (told): nothing was written.
    bool begin();
    // False when the run must stop (a frame could not be had).
    bool post(const ARNomTrnRecord &row);
    void commit();
    void end();
    const LedgerPostingRun &result() const;

private:
    class Run;
    std::unique_ptr<Run> run_;
};

LedgerPostingRun PostAPGLInterfaceRows();

// Trans records are held this long while a row is posted.
inline constexpr long kRunHoldSeconds = 5;

} // namespace tevo
