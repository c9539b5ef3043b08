// The runs of this program on each data set's interface file.
#include "payables/interface_claims.h"

#include <map>

#include "framework/filemanager_driver.h"
#include "storage/dataset.h"

namespace tevo {

namespace {

// How many runs of each kind stand, by InterfaceRun.
struct Runs {
    int of[3] = {};
    bool none() const { return of[0] == 0 && of[1] == 0 && of[2] == 0; }
};

// By data folder: two data set objects on one folder are one set of files.
std::map<std::string, Runs> &runsByFolder()
{
    static std::map<std::string, Runs> runs;
    return runs;
}

// The windows the two runs work under, as the user sees them.
constexpr const char *kBuilding = "this program is building the interface records: wait for its window "
                                  "\"Processing Records\" (Creating AP-GL Interface File) to close";
constexpr const char *kPosting = "this program is posting the interface records into the ledger: wait for its "
                                 "window \"Processing Records\" (Updating General Ledger) to close";
constexpr const char *kProof = "this program is printing an AP-GL proof report: wait for it to close";

int index(InterfaceRun run) { return int(run); }

} // namespace

InterfaceRunClaim::InterfaceRunClaim(InterfaceRun run) : run_(run), folder_(dataSetInUse().folder())
{
    Runs &r = runsByFolder()[folder_];
    if (r.of[index(InterfaceRun::Build)] > 0)
        refusal_ = kBuilding;
    else if (run == InterfaceRun::Build && r.of[index(InterfaceRun::Posting)] > 0)
        refusal_ = kPosting;
    else if (run == InterfaceRun::Build && r.of[index(InterfaceRun::Proof)] > 0)
        refusal_ = kProof;
    if (!taken())
        return;
    ++r.of[index(run)];
}

InterfaceRunClaim::~InterfaceRunClaim()
{
    if (!taken())
        return;
    auto it = runsByFolder().find(folder_);
    if (it == runsByFolder().end())
        return;
    --it->second.of[index(run_)];
    if (it->second.none())
        runsByFolder().erase(it);
}

} // namespace tevo
