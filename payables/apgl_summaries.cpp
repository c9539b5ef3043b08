// The texts that end the AP-to-GL runs.
#include "payables/apgl_summaries.h"

#include <vector>

#include "runtime/pictures/picture.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// "1 record", "3 records"
std::string count(long n, const char *one, const char *many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

std::string records(long n) { return count(n, "record", "records"); }
std::string documents(long n) { return count(n, "document", "documents"); }

// The picture pads the figure to a fixed width, so the blanks are trimmed to let it stand inside a
// sentence: 5 becomes "5.00".
std::string money(const Decimal &d) { return std::string(trimBoth(FORMAT(Value(d), "@n-15.2"))); }

// "|Document 7001: GL account 5000 ... accounts." for each, the first few.
std::string named(const std::vector<DocumentLeftOut> &leftOut)
{
    // Each entry starts with '|', so the result can be appended to any sentence. With 12
    // documents, ten are named and the tail reads "... and 2 documents more."; with exactly ten
    // there is no tail.
    std::string out;
    for (std::size_t i = 0; i < leftOut.size() && i < kNamedDocuments; ++i)
        out += "|Document " + std::to_string(leftOut[i].number) + ": " + leftOut[i].why + ".";
    if (leftOut.size() > kNamedDocuments)
        out += "|... and " + documents(long(leftOut.size() - kNamedDocuments)) + " more.";
    return out;
}

} // namespace

// One opening sentence is chosen, then a line is added for each kind of omission that occurred.
// Cancellation is tested before emptiness, so a run cancelled before its first row says it holds 0
// records rather than that no document waits. The omissions are told after a cancelled run too.
std::string interfaceBuildSummary(const InterfaceBuild &b, bool complete)
{
    std::string text;
    if (!complete)
        text = "Creating the AP-GL interface file was cancelled: it holds the " + records(b.rows) + " of the "
               + documents(b.documents) + " read before.";
    else if (b.rows == 0)
        text = "The AP-GL interface file was created empty: no payables document of the choice waits to be "
               "posted.";
    else
        text = "The AP-GL interface file was created with " + records(b.rows) + " of " + documents(b.documents)
               + ", ready to be proofread and posted.";
    if (b.postedAtOnce > 0)
        text += "|Left out: " + documents(b.postedAtOnce) + " already in the general ledger (posted at once).";
    if (!b.leftOut.empty())
        text += "|Left out until put right, to be taken by the next build: " + documents(long(b.leftOut.size()))
                + "." + named(b.leftOut);
    if (b.discountsLeftOut > 0)
        text += "|" + discountsNotPostedText(b.discountsLeftOut, b.discountLeftOut);
    return text;
}

// The build summary and the proof report share this sentence, so it carries no leading '|'; the
// summary adds its own. Two documents with 7.50 between them read "Discounts of 7.50 on 2 payments
// and refunds".
std::string discountsNotPostedText(int documents, const Decimal &sum)
{
    return "Discounts of " + money(sum) + " on " + count(documents, "payment or refund", "payments and refunds")
           + " are not posted to the ledger: no Discounts Taken Account is set in System Setup.";
}

std::string ledgerRunSummary(const LedgerPostingRun &r, bool complete)
{
    const std::string run = "Posting run " + std::to_string(r.run);
    std::string text;
    // Unlike in the build summary, the empty case comes first: without interface rows the user is
    // told to create the file, even if the run was also cancelled.
    if (r.rows == 0)
        text = run + " found no interface records to post: create the GL interface file first.";
    else if (!complete)
        text = run + " was cancelled: it posted " + std::to_string(r.posted) + " of the " + records(r.rows)
               + " to the general ledger; the documents not reached are left for the next run.";
    else
        text = run + " posted " + std::to_string(r.posted) + " of the " + records(r.rows)
               + " to the general ledger.";
    // The tests from here on are independent, so one run can report several reasons. With 8 rows,
    // 5 posted, 2 not posted and 1 changed, the opening says 5 of the 8 records and two lines
    // follow. This count is of records while the names are of documents, so the two can differ.
    if (r.notPosted > 0)
        text += "|Not posted, left for the next run: " + records(r.notPosted) + "." + named(r.leftOut);
    if (r.changed > 0)
        text += "|Left out: " + records(r.changed)
                + " of documents changed since the interface file was created; create it again to post them.";
    if (r.alreadyPosted > 0)
        text += "|Left out: " + records(r.alreadyPosted) + " of documents already posted by an earlier run.";
    if (r.missing > 0)
        text += "|Left out: " + records(r.missing)
                + " of documents that could not be read (deleted, or held by another user).";
    return text;
}

} // namespace tevo
