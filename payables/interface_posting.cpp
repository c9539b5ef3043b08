// The ledger posting run over ARNomTrn, Trans, NOMTRAN, NOMCOA and PostRun.
#include "payables/interface_posting.h"

#include <climits>
#include <cstring>
#include <string>
#include <unordered_set>

#include "dictionary/globals.h"
#include "dictionary/records_documents.h"
#include "dictionary/records_ledger.h"
#include "framework/filemanager_driver.h"
#include "payables/interface_build.h"
#include "payables/posting.h"
#include "payables/posting_files.h"
#include "payables/posting_ledger.h"
#include "runtime/datetime.h"
#include "runtime/message.h"
#include "runtime/packed.h"
#include "runtime/strfuncs.h"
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
    Run() : files_(postingFiles()) {}

    bool begin()
    {
        if (files_.open(kRunFiles) != Level::Benign)
            return false;
        opened_ = true;
        out_.rows = int(files_.file(FileId::ARNomTrn).Records());
        if (out_.rows < 0 || !reserveRun()) {
            end(true);
            return false;
        }
        return true;
    }

    bool post(const ARNomTrnRecord &row)
    {
        return out_.run != 0 && frames_.within([&] { postRow(row); });
    }

    void commit() { frames_.finish(); }

    void end(bool readAll)
    {
        if (!opened_)
            return;
        commit();
        if (!readAll)
            completeDocuments();
        commit();
        if (out_.run != 0)
            recordCounts();
        files_.close(kRunFiles);
        opened_ = false;
    }

    const LedgerPostingRun &result() const { return out_; }

private:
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
            setCut(PST->DETAILS, std::to_string(out_.rows) + " Payables Records to be processed");
            if (pst.TryInsert() == Level::Benign && frame.finish()) {
                out_.run = last + 1;
                postDate_ = PST->POSTDATE;
                return true;
            }
        }
        MESSAGE("No posting run number could be had: the general ledger was not updated.");
        return false;
    }

    // A run that stopped before its last row posts the rest of the rows of
    // every document it has stamped: a document is never left with part of
    // its lines in the ledger and the rest unreachable (its number keeps it
    // from the next build, and a later run leaves out its rows).
    void completeDocuments()
    {
        if (stampedDocuments_.empty())
            return;
        FileManager &arn = files_.file(FileId::ARNomTrn);
        if (arn.Set(ARNomTrnRecord::SysidKey.index) != Level::Benign)
            return;
        while (arn.Next() == Level::Benign) {
            const ARNomTrnRecord row = *ARN;
            if (stampedDocuments_.contains(byValue(row.TRANSACTIONSYSID)) && !postedRows_.contains(byValue(row.SYSID))
                && !frames_.within([&] { postRow(row); }))
                return;
        }
    }

    void postRow(const ARNomTrnRecord &row)
    {
        FileManager &trn = files_.file(FileId::Trans);
        TransRecord &t = files_.trans();
        t = TransRecord{};
        t.SYSID = row.TRANSACTIONSYSID;
        trn.Hold(kRunHoldSeconds);
        if (trn.TryFetch(TransRecord::SysIdKey.index) != Level::Benign) {
            trn.ReleaseHold();
            ++out_.missing;
            return;
        }
        if (std::memcmp(&t.LASTCHANGED, &row.LASTCHANGED, sizeof row.LASTCHANGED) != 0) {
            trn.ReleaseHold();
            ++out_.changed;   // it keeps number 0: the next build takes it again
            return;
        }
        if (t.POSTINGNUMBER != 0 && t.POSTINGNUMBER != out_.run) {
            trn.ReleaseHold();
            ++out_.alreadyPosted;
            return;
        }
        NOMTRANRecord line;
        std::memcpy(static_cast<void *>(&line), &row, sizeof line);
        line.SYSID = postingServices().sysId("GLTran");
        line.POSTDATE = postDate_;
        line.POSTINGNUMBER = out_.run;
        if (line.SYSID == 0) {
            trn.ReleaseHold();
            MESSAGE("No id could be drawn for the ledger line of account " + std::to_string(line.ACCOUNTNUMBER)
                    + " for document " + std::to_string(line.INVOICENUMBER) + ": the line was not written.");
            return;
        }
        *NTN = line;
        if (files_.file(FileId::NOMTRAN).Insert() != Level::Benign) {
            trn.ReleaseHold();
            return;
        }
        ++out_.posted;
        postedRows_.insert(byValue(row.SYSID));
        stampedDocuments_.insert(byValue(row.TRANSACTIONSYSID));
        moveAccountBalance(files_.file(FileId::NOMCOA), line, Direction::Post);
        t.POSTINGNUMBER = out_.run;
        t.DATEPOSTED = postDate_;
        t.POSTEDBY = CurrentUserId.view();
        trn.Update();
    }

    void recordCounts()
    {
        FileManager &pst = files_.file(FileId::PostRun);
        pst.ClearBuffer();
        PST->POSTRUN = out_.run;
        pst.Hold(kRunHoldSeconds);
        if (pst.Fetch(PostRunRecord::PostRunKey.index) != Level::Benign) {
            pst.ReleaseHold();
            return;
        }
        setCut(PST->DETAILS, std::string(CLIP(PST->DETAILS.view())) + "  " + std::to_string(out_.posted)
                                 + " Records sucessfully processed");
        pst.Update();
    }

    PostingFiles &files_;
    LedgerPostingRun out_;
    Date postDate_ = 0;
    bool opened_ = false;
    std::unordered_set<std::int32_t> postedRows_;         // ARN:SYSID of the rows posted
    std::unordered_set<std::int32_t> stampedDocuments_;   // TRN:SYSID of the documents stamped
    BatchFrames frames_{dataSetInUse(), kInterfaceBatch, kPostingFrameSeconds};
};

LedgerPoster::LedgerPoster() : run_(std::make_unique<Run>()) {}
LedgerPoster::~LedgerPoster() { run_->end(true); }
bool LedgerPoster::begin() { return run_->begin(); }
bool LedgerPoster::post(const ARNomTrnRecord &row) { return run_->post(row); }
void LedgerPoster::commit() { run_->commit(); }
void LedgerPoster::end(bool readAll) { run_->end(readAll); }
const LedgerPostingRun &LedgerPoster::result() const { return run_->result(); }

LedgerPostingRun PostAPGLInterfaceRows()
{
    LedgerPoster p;
    if (!p.begin())
        return p.result();
    FileManager &arn = postingFiles().file(FileId::ARNomTrn);
    bool readAll = true;
    if (arn.Set(ARNomTrnRecord::AccountDateKey.index) == Level::Benign)
        while (readAll && arn.Next() == Level::Benign)
            readAll = p.post(ARNomTrnRecord(*ARN));
    p.end(readAll);
    return p.result();
}

} // namespace tevo
