// The runs of this program on each data set's interface file.
#include "payables/interface_claims.h"

#include <map>

#include "framework/filemanager_driver.h"
#include "storage/dataset.h"

namespace tevo {

namespace {

struct Runs {
    int builds = 0;
    int postings = 0;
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

} // namespace

InterfaceRunClaim::InterfaceRunClaim(InterfaceRun run) : run_(run), folder_(dataSetInUse().folder())
{
    Runs &r = runsByFolder()[folder_];
    if (r.builds > 0)
        refusal_ = kBuilding;
    else if (run == InterfaceRun::Build && r.postings > 0)
        refusal_ = kPosting;
    if (!taken())
        return;
    ++(run == InterfaceRun::Build ? r.builds : r.postings);
}

InterfaceRunClaim::~InterfaceRunClaim()
{
    if (!taken())
        return;
    auto it = runsByFolder().find(folder_);
    if (it == runsByFolder().end())
        return;
    --(run_ == InterfaceRun::Build ? it->second.builds : it->second.postings);
    if (it->second.builds == 0 && it->second.postings == 0)
        runsByFolder().erase(it);
}

} // namespace tevo
