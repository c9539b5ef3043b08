// The ledger posting run over ARNomTrn, Trans, NOMTRAN, NOMCOA and PostRun.
#include "payables/interface_posting.h"

#include <climits>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dictionary/globals.h"
#include "dictionary/records_documents.h"
#include "dictionary/records_ledger.h"
#include "framework/filemanager_driver.h"
#include "payables/interface_build.h"
#include "payables/interface_claims.h"
#include "payables/posting.h"
#include "payables/posting_files.h"
#include "payables/posting_ledger.h"
#include "runtime/dialogs/message.h"
#include "runtime/values/datetime.h"
#include "runtime/values/packed.h"
#include "runtime/values/strfuncs.h"
#include "storage/transaction.h"

namespace tevo {

namespace {

constexpr FileId kRunFiles[] = {FileId::ARNomTrn, FileId::NOMCOA, FileId::NOMTRAN, FileId::PostRun,
                                FileId::Trans,    FileId::SYSNUMB};
// Tries at a run number before giving up (another workstation took each).
constexpr int kRunNumberTries = 5;

} // namespace

class LedgerPoster::Run {
public:
    Run() : files_(postingFiles())
    {
        frames_.whenEnded([this](bool committed) { frameEnded(committed); });
    }

    bool begin()
    {
        claim_.emplace(InterfaceRun::Posting);
        if (!claim_->taken()) {
            MESSAGE("The general ledger was not updated: " + claim_->refusal() + ".");
            claim_.reset();
            return false;
        }
        if (files_.open(kRunFiles) != Level::Benign)
            return false;
        opened_ = true;
        out_.rows = int(files_.file(FileId::ARNomTrn).Records());
        if (out_.rows < 0 || !finishCutShortRuns() || !reserveRun() || !indexDocuments()) {
            end();
            return false;
        }
        return true;
    }

    // The first row read of a document posts all of the document's rows;
    // the others are passed over.
    bool post(const ARNomTrnRecord &row)
    {
        if (out_.run == 0)
            return false;
        if (handled_.contains(byValue(row.TRANSACTIONSYSID)))
            return true;
        return frames_.within([&] { postDocument(row.TRANSACTIONSYSID); });
    }

    void commit() { frames_.finish(); }

    void end()
    {
        if (!opened_) {
            claim_.reset();
            return;
        }
        commit();
        if (out_.run != 0)
            recordCounts();
        files_.close(kRunFiles);
        opened_ = false;
        claim_.reset();
    }

    const LedgerPostingRun &result() const { return out_; }

private:
    // The texts of runs that a crash ended before they recorded what they
    // posted get the number of ledger lines that carry their number. A run
    // records its count with every document it commits, so a text without
    // one is of a run that committed nothing (or of a run still starting
    // elsewhere, whose next document writes its own text over this one).
    // Their documents are whole: the next build and run take the others.
    bool finishCutShortRuns()
    {
        FileManager &pst = files_.file(FileId::PostRun);
        std::map<std::int32_t, int> cutShort;
        if (pst.Set(PostRunRecord::PostRunKey.index) != Level::Benign)
            return false;
        while (pst.Next() == Level::Benign)
            if (PST->SOURCE == "P" && endsWith(CLIP(PST->DETAILS.view()), kToBeProcessed))
                cutShort[byValue(PST->POSTRUN)] = 0;
        if (cutShort.empty())
            return true;
        FileManager &ntn = files_.file(FileId::NOMTRAN);
        if (ntn.Set(-1) != Level::Benign)
            return false;
        while (ntn.Next() == Level::Benign)
            if (auto it = cutShort.find(byValue(NTN->POSTINGNUMBER)); it != cutShort.end())
                ++it->second;
        BatchFrames frame(dataSetInUse(), 1, kPostingFrameSeconds);
        if (!frame.begin())
            return false;
        for (const auto &[run, lines] : cutShort) {
            pst.ClearBuffer();
            PST->POSTRUN = run;
            pst.Hold(kRunHoldSeconds);
            if (pst.Fetch(PostRunRecord::PostRunKey.index) != Level::Benign) {
                pst.ReleaseHold();
                continue;
            }
            setCut(PST->DETAILS, withCount(CLIP(PST->DETAILS.view()), lines));
            pst.Update();
        }
        return frame.finish();
    }

    static bool endsWith(std::string_view text, std::string_view end)
    {
        return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
    }
    static std::string withCount(std::string_view base, int posted)
    {
        return std::string(base) + "  " + std::to_string(posted) + std::string(kProcessed);
    }

    // The run's PostRun row, inserted in a frame of its own under the next
    // free number.
    bool reserveRun()
    {
        FileManager &pst = files_.file(FileId::PostRun);
        const DataSet &ds = dataSetInUse();
        for (int attempt = 0; attempt < kRunNumberTries; ++attempt) {
            BatchFrames frame(ds, 1, kPostingFrameSeconds);
            if (!frame.begin())
                return false;
            pst.ClearBuffer();
            PST->POSTRUN = INT_MAX;
            std::int32_t last = 0;
            if (pst.SetAt(PostRunRecord::PostRunKey.index) == Level::Benign && pst.TryPrevious() == Level::Benign)
                last = PST->POSTRUN;
            pst.ClearBuffer();
            PST->POSTRUN = last + 1;
            PST->CREATEDATE = PST->POSTDATE = TODAY();
            PST->CREATETIME = PST->POSTTIME = CLOCK();
            PST->SOURCE = "P";
            PST->CREATEDBY = CurrentUserId.view();
            setCut(PST->DETAILS, std::to_string(out_.rows) + std::string(kToBeProcessed));
            if (pst.TryInsert() == Level::Benign && frame.finish()) {
                out_.run = last + 1;
                postDate_ = PST->POSTDATE;
                details_ = CLIP(PST->DETAILS.view());
                return true;
            }
        }
        MESSAGE("No posting run number could be had: the general ledger was not updated.");
        return false;
    }

    // Which rows each document has: one pass in row order, so a document's
    // rows can be posted together whatever order the caller reads them in.
    bool indexDocuments()
    {
        FileManager &arn = files_.file(FileId::ARNomTrn);
        if (arn.Set(ARNomTrnRecord::SysidKey.index) != Level::Benign)
            return false;
        int r = Level::Benign;
        while ((r = arn.Next()) == Level::Benign)
            rowsOf_[byValue(ARN->TRANSACTIONSYSID)].push_back(byValue(ARN->SYSID));
        return r == Level::Notify;
    }

    // The rows of a document, as built; false when one cannot be read.
    bool readRows(std::int32_t document, std::vector<ARNomTrnRecord> &rows)
    {
        FileManager &arn = files_.file(FileId::ARNomTrn);
        for (std::int32_t id : rowsOf_[document]) {
            arn.ClearBuffer();
            ARN->SYSID = id;
            if (arn.Fetch(ARNomTrnRecord::SysidKey.index) != Level::Benign)
                return false;
            rows.push_back(*ARN);
        }
        return true;
    }

    // All the rows of one document, with the balance moves, the document's
    // stamp and the run's count, as one part of the frame: a document is
    // wholly posted by the run or untouched.
    void postDocument(std::int32_t document)
    {
        handled_.insert(document);
        const int n = int(rowsOf_[document].size());
        FileManager &trn = files_.file(FileId::Trans);
        TransRecord &t = files_.trans();
        t = TransRecord{};
        t.SYSID = document;
        trn.Hold(kRunHoldSeconds);
        if (trn.TryFetch(TransRecord::SysIdKey.index) != Level::Benign) {
            trn.ReleaseHold();
            out_.missing += n;
            return;
        }
        std::vector<ARNomTrnRecord> rows;
        if (!readRows(document, rows)) {
            trn.ReleaseHold();
            out_.missing += n;
            return;
        }
        for (const ARNomTrnRecord &row : rows)
            if (std::memcmp(&t.LASTCHANGED, &row.LASTCHANGED, sizeof row.LASTCHANGED) != 0) {
                trn.ReleaseHold();
                out_.changed += n;   // it keeps number 0: the next build takes it again
                return;
            }
        if (t.POSTINGNUMBER != 0) {
            trn.ReleaseHold();
            out_.alreadyPosted += n;
            return;
        }
        Savepoint part(dataSetInUse());
        std::string why = part.status().ok() ? writeDocument(t, rows) : part.status().text;
        if (why.empty() && part.keep().ok()) {
            pending_ += n;
            return;
        }
        part.undo();
        trn.ReleaseHold();
        out_.notPosted += n;
        out_.leftOut.push_back({t.INVOICENUMBER, why});
    }

    // Why the document could not be written; empty when it was.
    std::string writeDocument(TransRecord &t, const std::vector<ARNomTrnRecord> &rows)
    {
        // The document's lines are numbered in one draw.
        const std::int32_t first = rows.empty() ? 0 : postingServices().sysIds("GLTran", std::int32_t(rows.size()));
        if (!rows.empty() && first == 0)
            return "no ids could be drawn for its ledger lines";
        for (std::size_t i = 0; i < rows.size(); ++i) {
            NOMTRANRecord line;
            std::memcpy(static_cast<void *>(&line), &rows[i], sizeof line);
            line.SYSID = first + std::int32_t(i);
            line.POSTDATE = postDate_;
            line.POSTINGNUMBER = out_.run;
            const std::string account = std::to_string(line.ACCOUNTNUMBER);
            *NTN = line;
            if (files_.file(FileId::NOMTRAN).Insert() != Level::Benign)
                return "its ledger line of account " + account + " could not be written";
            if (std::string why; !moveAccountBalance(files_.file(FileId::NOMCOA), line, Direction::Post, why))
                return why;
        }
        t.POSTINGNUMBER = out_.run;
        t.DATEPOSTED = postDate_;
        t.POSTEDBY = CurrentUserId.view();
        if (files_.file(FileId::Trans).Update() != Level::Benign)
            return "it could not be stamped with the run";
        if (!writeCount(out_.posted + pending_ + int(rows.size())))
            return "the run's count could not be written";
        return {};
    }

    // The run's PostRun text with the number of lines posted.
    bool writeCount(int posted)
    {
        FileManager &pst = files_.file(FileId::PostRun);
        pst.ClearBuffer();
        PST->POSTRUN = out_.run;
        pst.Hold(kRunHoldSeconds);
        if (pst.Fetch(PostRunRecord::PostRunKey.index) != Level::Benign) {
            pst.ReleaseHold();
            return false;
        }
        setCut(PST->DETAILS, withCount(details_, posted));
        return pst.Update() == Level::Benign;
    }

    void frameEnded(bool committed)
    {
        if (committed)
            out_.posted += pending_;
        else
            out_.notPosted += pending_;
        pending_ = 0;
    }

    // The final count, also for a run that posted nothing.
    void recordCounts()
    {
        BatchFrames frame(dataSetInUse(), 1, kPostingFrameSeconds);
        if (frame.begin() && writeCount(out_.posted))
            frame.finish();
    }

    // A run's text: what it was given, then, once it has committed a
    // document or ended, what it posted (the count may be cut at 70).
    static constexpr std::string_view kToBeProcessed = " Payables Records to be processed";
    static constexpr std::string_view kProcessed = " Records sucessfully processed";

    std::optional<InterfaceRunClaim> claim_;
    PostingFiles &files_;
    LedgerPostingRun out_;
    Date postDate_ = 0;
    std::string details_;   // the run's text as reserved
    bool opened_ = false;
    int pending_ = 0;       // lines posted in the open frame
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> rowsOf_;   // TRN:SYSID -> ARN:SYSIDs
    std::unordered_set<std::int32_t> handled_;                             // TRN:SYSID of documents taken
    BatchFrames frames_{dataSetInUse(), kInterfaceBatch, kPostingFrameSeconds};
};

LedgerPoster::LedgerPoster() : run_(std::make_unique<Run>()) {}
LedgerPoster::~LedgerPoster() { run_->end(); }
bool LedgerPoster::begin() { return run_->begin(); }
bool LedgerPoster::post(const ARNomTrnRecord &row) { return run_->post(row); }
void LedgerPoster::commit() { run_->commit(); }
void LedgerPoster::end() { run_->end(); }
const LedgerPostingRun &LedgerPoster::result() const { return run_->result(); }

LedgerPostingRun PostAPGLInterfaceRows()
{
    LedgerPoster p;
    if (!p.begin())
        return p.result();
    FileManager &arn = postingFiles().file(FileId::ARNomTrn);
    if (arn.Set(ARNomTrnRecord::AccountDateKey.index) == Level::Benign)
        while (arn.Next() == Level::Benign && p.post(ARNomTrnRecord(*ARN))) {
        }
    p.end();
    return p.result();
}

} // namespace tevo
