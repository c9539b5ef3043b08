// The harness's checks of a data set after a kill.
#include "tests/crash/support/crash_checks.h"

#include "tests/crash/support/crash_driver.h"

namespace tevo::testing {

namespace {

// Opens the data set left by a driver, gathers violations from the database, the books and the
// commit log into one list, and counts what was found. The books are read once and serve every
// later check, including the comparison with the log. A failed check does not stop the ones after
// it.
void checkIntegrity(const DataSet &ds, Violations &out)
{
    Status s;
    if (!connectionFor(ds, &s)) {
        out.push_back("the database cannot be opened: " + s.text);
        return;
    }
    const std::string answer = integrityCheck(ds);
    if (answer != "ok")
        out.push_back("the integrity check says: " + answer);
}

} // namespace

CrashCheck checkCrashedBooks(const std::string &folder, CrashPath path, const BooksOpening &opening, bool settled)
{
    CrashCheck c;
    {
        const DataSet ds(folder);
        checkIntegrity(ds, c.violations);
        const Books b = readBooks(ds, c.violations);
        const SYSDATARecord settings = crashSettings(path);
        for (std::string &v : checkBooks(b, opening, settings, crashLedgerPosting(path)))
            c.violations.push_back(std::move(v));
        if (path == CrashPath::Interface) {
            checkRuns(b, c.violations);
            // Unless settled, a document without a run is no violation here, since a kill can fall
            // between storing it and the next run; checkCommitLog still judges those logged before
            // the last run.
            for (const TransRecord &t : b.documents)
                if (settled && t.POSTINGNUMBER == 0)
                    c.violations.push_back("document " + std::to_string(t.SYSID)
                                           + " carries no run after the last run ended");
        }
        c.log = readCommitLog(folder + "/" + std::string(kCommitLogFile), c.violations);
        checkCommitLog(c.log, b, path, c.violations);
        c.documents = b.documents.size();
        c.lines = b.lines.size();
        c.runs = b.runs.size();
        for (const PostRunRecord &r : b.runs)
            if (!givesProcessedCount(r))
                ++c.runsWithoutCount;
        // This thread's connections are closed while ds still exists, after the last read.
        closeThreadConnections();
    }
    return c;
}

} // namespace tevo::testing
