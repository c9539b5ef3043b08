// The crash harness's two paths.
#include "tests/crash/support/crash_paths.h"

namespace tevo::testing {

// The functions here test only for PostingAtOnce, so another value added to CrashPath would be
// taken for the interface path.
std::string_view crashPathName(CrashPath path)
{
    return path == CrashPath::PostingAtOnce ? "posting" : "interface";
}

std::string_view crashDriverProgram(CrashPath path)
{
    return path == CrashPath::PostingAtOnce ? "tevo_crash_posting" : "tevo_crash_interface";
}

SYSDATARecord crashSettings(CrashPath path)
{
    SYSDATARecord s = booksSettings();
    s.GLLEDGERIMMEDIATE = path == CrashPath::PostingAtOnce ? 1 : 0;
    s.DISCOUNTSTAKENACCOUNT = kBooksDiscountsAccount;
    return s;
}

// Must agree with crashSettings for the same path: AtOnce goes with GLLEDGERIMMEDIATE 1, ByRun
// with 0.
LedgerPosting crashLedgerPosting(CrashPath path)
{
    return path == CrashPath::PostingAtOnce ? LedgerPosting::AtOnce : LedgerPosting::ByRun;
}

} // namespace tevo::testing
