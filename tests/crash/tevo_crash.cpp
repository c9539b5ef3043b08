// The crash harness by hand: tevo_crash [--kills N] [--seed N]
// [--path posting|interface] [--earliest-ms N] [--latest-ms N]
// [--data DIR] [--keep]. N kills per path (10 unless told), a seed drawn
// unless given; the report goes to stdout; the status is 0 only when no
// check found anything and every driver ran as it should.
#include <iostream>
#include <random>
#include <string>
#include <string_view>

#include "tests/crash/support/arguments.h"
#include "tests/crash/support/crash_harness.h"

using namespace tevo::testing;

namespace {

int usage()
{
    std::cerr << "usage: tevo_crash [--kills N] [--seed N] [--path posting|interface] [--earliest-ms N]"
                 " [--latest-ms N] [--data DIR] [--keep]\n";
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    HarnessOptions o;
    o.killsPerPath = 10;
    o.seed = std::random_device{}();
    o.programs = programFolder();
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--keep") {
            o.keep = true;
            continue;
        }
        if (i + 1 >= argc)
            return usage();
        const std::string_view value = argv[++i];
        bool ok = true;
        if (name == "--kills")
            ok = readNumber(value, o.killsPerPath) && o.killsPerPath >= 0;
        else if (name == "--seed")
            ok = readNumber(value, o.seed);
        else if (name == "--earliest-ms")
            ok = readNumber(value, o.earliestMs) && o.earliestMs >= 0;
        else if (name == "--latest-ms")
            ok = readNumber(value, o.latestMs);
        else if (name == "--data")
            o.folder = value;
        else if (name == "--path" && (value == "posting" || value == "interface"))
            o.paths = {value == "posting" ? CrashPath::PostingAtOnce : CrashPath::Interface};
        else
            ok = false;
        if (!ok)
            return usage();
    }
    if (o.latestMs < o.earliestMs)
        return usage();
    const HarnessOutcome outcome = runCrashHarness(o, std::cout);
    return outcome.sound() ? 0 : 1;
}
