// The store's regions as a fixed table, walked entry by entry by
// DazEvaVivGetAWSRegion. The walk is per OS thread, so two callers never
// take each other's entries; after the last region it answers 0 and starts
// again.
#include "extension/buffers.h"

using namespace dazevaviv;

namespace {

struct Region {
    const char *code;
    const char *name;
};

constexpr Region kRegions[] = {
    {"us-east-1", "US East (N. Virginia)"},
    {"us-east-2", "US East (Ohio)"},
    {"us-west-1", "US West (N. California)"},
    {"us-west-2", "US West (Oregon)"},
    {"af-south-1", "Africa (Cape Town)"},
    {"ap-east-1", "Asia Pacific (Hong Kong)"},
    {"ap-south-1", "Asia Pacific (Mumbai)"},
    {"ap-northeast-1", "Asia Pacific (Tokyo)"},
    {"ap-northeast-2", "Asia Pacific (Seoul)"},
    {"ap-northeast-3", "Asia Pacific (Osaka)"},
    {"ap-southeast-1", "Asia Pacific (Singapore)"},
    {"ap-southeast-2", "Asia Pacific (Sydney)"},
    {"ca-central-1", "Canada (Central)"},
    {"eu-central-1", "Europe (Frankfurt)"},
    {"eu-west-1", "Europe (Ireland)"},
    {"eu-west-2", "Europe (London)"},
    {"eu-west-3", "Europe (Paris)"},
    {"eu-north-1", "Europe (Stockholm)"},
    {"eu-south-1", "Europe (Milan)"},
    {"me-south-1", "Middle East (Bahrain)"},
    {"sa-east-1", "South America (Sao Paulo)"},
};

thread_local size_t nextRegion = 0;

} // namespace

extern "C" int DazEvaVivGetAWSRegion(char *code, size_t codeSize, char *name, size_t nameSize, DazEvaVivErrors *err)
{
    ErrorSink errors(err);
    if (nextRegion >= std::size(kRegions)) {
        nextRegion = 0;
        return 0;
    }
    const Region &region = kRegions[nextRegion++];
    copyOut(region.code, code, codeSize);
    copyOut(region.name, name, nameSize);
    return 1;
}
