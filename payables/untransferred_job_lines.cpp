// The job lines of documents not yet in the ledger (see
// untransferred_job_lines.h).
#include "payables/untransferred_job_lines.h"

#include <algorithm>
#include <cstdint>

#include "dictionary/records_settings.h"
#include "payables/posting_files.h"
#include "payables/posting_ledger.h"
#include "payables/posting_rules.h"
#include "runtime/values/strfuncs.h"
#include "storage/errors.h"

namespace tevo {

namespace {

// Works out the job expense lines that documents without ledger lines would post, without writing
// them. Unposted documents are first copied into a list, then each one lacking ledger lines is run
// through ledgerLines, and its expense lines are grouped by job and sorted. The files opened at
// the start stay open until the last document is done.
constexpr FileId kFiles[] = {FileId::Trans, FileId::TransDtl, FileId::NOMTRAN};

// The payables documents of the invoice side with posting number 0: those
// no posting run has taken (documents posted at once among them).
bool unpostedDocuments(FileManager &trn, TransRecord &t, std::vector<TransRecord> &out)
{
    // Clearing the record leaves POSTINGNUMBER at 0, so with SOURCE set the scan starts at the
    // first unposted payables document.
    t = TransRecord{};
    t.SOURCE = "P";
    if (trn.SetAt(TransRecord::PostingKey.index, 2) != Level::Benign)
        return false;
    for (;;) {
        const int r = trn.Next();
        // Notify is the normal end of the file and counts as success; any other level means the
        // list may be incomplete.
        if (r != Level::Benign)
            return r == Level::Notify;
        // Rows come in key order, so the first one outside posting number 0 and source "P" ends
        // the scan.
        if (t.POSTINGNUMBER != 0 || t.SOURCE != "P")
            return true;
        if (invoiceSide(t))
            out.push_back(t);
    }
}

} // namespace

std::string jobLineKey(std::string_view job) { return UPPER(CLIP(job)); }

UntransferredJobLines untransferredJobLines()
{
    UntransferredJobLines out;
    PostingFiles &files = postingFiles();
    if (files.open(kFiles) != Level::Benign) {
        out.ok = false;
        return out;
    }
    std::vector<TransRecord> documents;
    out.ok = unpostedDocuments(files.file(FileId::Trans), files.trans(), documents);
    for (const TransRecord &doc : documents) {
        // A failed read ends the loop here but not the function: the files are still closed, and
        // the lines gathered so far are returned with ok false.
        if (!out.ok)
            break;
        if (hasLedgerLines(files.file(FileId::NOMTRAN), doc.SYSID))
            continue;
        std::vector<TransDtlRecord> details;
        if (doc.DETAILEDPOSTING != 0)
            details = readDetailLines(files.file(FileId::TransDtl), doc.SYSID, out.ok);
        for (const PlannedLine &p : ledgerLines(doc, details, nullptr, *SDT, 0, LedgerTarget::Interface))
            if (p.role == LineRole::Expense && !CLIP(p.line.JOBNUMBER.view()).empty())
                out.byJob[jobLineKey(p.line.JOBNUMBER.view())].push_back(p.line);
    }
    files.close(kFiles);
    for (auto &[job, lines] : out.byJob)
        std::stable_sort(lines.begin(), lines.end(), [](const NOMTRANRecord &a, const NOMTRANRecord &b) {
            // Copied out: the packed record's fields take no reference.
            const std::int32_t aDate = a.TRANSACTIONDATE, bDate = b.TRANSACTIONDATE;
            const std::int32_t aNumber = a.INVOICENUMBER, bNumber = b.INVOICENUMBER;
            // Number 12 on day 100 comes before number 5 on day 101; the number decides only
            // within one date, and full ties keep the order they were added in.
            return aDate != bDate ? aDate < bDate : aNumber < bNumber;
        });
    return out;
}

} // namespace tevo
