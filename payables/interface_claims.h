// Which runs of this program work on the AP-GL interface file of a data
// set: the interface build empties and writes it alone; a ledger posting
// run reads it from its start to its end, and would post another build's
// rows under the numbers it read first; a proof report reads it whole, and
// would print half a build.
//
// The file's open claims keep programs apart (the build's open is
// program-exclusive, a posting run's shared), but not this program's own
// runs: every window that opens Trans with its related files opens the
// interface file too, so the program could never build it beside them if
// its build claimed the file against its own opens. The program keeps its
// runs apart here instead, and names the one in the way.
//
// Invariants: a build stands beside no other run of the program on the same
// data set, a posting run or proof report beside no build; postings and
// proof reports may run side by side (as from two programs). Everything here runs on the scheduler's thread.
#pragma once

#include <cstdint>
#include <string>

namespace tevo {

enum class InterfaceRun : std::uint8_t { Build, Posting, Proof };

// While one stands, `run` is recorded as working on the interface file of
// the data set in use, unless another run of this program stands in its
// way; then nothing is recorded and `refusal()` names that run.
class InterfaceRunClaim {
public:
    explicit InterfaceRunClaim(InterfaceRun run);
    ~InterfaceRunClaim();
    InterfaceRunClaim(const InterfaceRunClaim &) = delete;
    InterfaceRunClaim &operator=(const InterfaceRunClaim &) = delete;

    bool taken() const { return refusal_.empty(); }
    // Why the run may not start, as the end of a sentence ("this program is
    // building the interface records (the window ...); ..."); empty when
    // taken.
    const std::string &refusal() const { return refusal_; }

private:
    InterfaceRun run_;
    std::string folder_;
    std::string refusal_;
};

} // namespace tevo
