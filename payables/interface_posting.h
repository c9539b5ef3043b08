// The posting of the AP-to-GL interface records into the ledger: one
// NOMTRAN line per ARNomTrn row under a new posting run, the line's account
// moved in the line's own period and year, the document stamped with the
// run, and the run recorded in PostRun. ARNomTrn is not changed.
//
// Invariants:
//   - run numbers are the last run + 1, from 1 on an empty PostRun; the run
//     is reserved by inserting its PostRun row in a frame of its own, so two
//     workstations never share a number (a duplicate tries the next);
//   - per row: the ledger line is written, then the balance moved, then the
//     document stamped; a row whose document changed after the build, or
//     already carries another run's number, or cannot be read, is left out
//     and counted as such; only rows whose line was written count as posted;
//   - rows are posted in frames of kInterfaceBatch rows, so a failure never
//     leaves half a row, and a run stopped early completes the documents
//     it began.
#pragma once

#include <cstdint>
#include <memory>

#include "dictionary/records_ledger.h"

namespace tevo {

struct LedgerPostingRun {
    std::int32_t run = 0;    // 0: no run was started (told)
    int rows = 0;            // interface rows when the run started
    int posted = 0;          // rows whose ledger line was written
    int changed = 0;         // left out: the document changed after the build
    int alreadyPosted = 0;   // left out: the document carries another run's number
    int missing = 0;         // left out: the document could not be read
};

// The posting in steps, for a caller that reads ARNomTrn itself (the
// progress window's process): begin() opens the files and reserves the
// run; post() posts one row inside a frame of kInterfaceBatch rows;
// commit() ends the open frame (before the caller yields); end() commits,
// and, when the caller stopped before the last row (readAll false), posts
// the remaining rows of each document the run has stamped, so a cancelled
// run leaves every document wholly posted or untouched; then it writes the
// counts into the run's PostRun row and closes.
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
    void end(bool readAll = true);
    const LedgerPostingRun &result() const;

private:
    class Run;
    std::unique_ptr<Run> run_;
};

LedgerPostingRun PostAPGLInterfaceRows();

// Trans records are held this long while a row is posted.
inline constexpr long kRunHoldSeconds = 5;

} // namespace tevo
