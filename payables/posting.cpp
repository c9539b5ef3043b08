// The posting and the reversal of one payables document on the thread's
// files: the vendor step, the job step and the ledger step, as one part of
// one frame (the caller's, or one of its own).
#include "payables/posting.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/records_documents.h"
#include "dictionary/records_jobs_tax.h"
#include "dictionary/records_ledger.h"
#include "dictionary/records_settings.h"
#include "framework/filemanager_driver.h"
#include "payables/posting_files.h"
#include "payables/posting_ledger.h"
#include "payables/posting_record.h"
#include "payables/posting_rules.h"
#include "runtime/dialogs/message.h"
#include "runtime/threads/local.h"
#include "runtime/values/strfuncs.h"
#include "storage/transaction.h"

namespace tevo {

namespace {

// Trans records are held this long when a reversed document is stored again.
constexpr long kTransHoldSeconds = 5;

std::string number(long long n) { return std::to_string(n); }

// How many FrameUndoneOnFailure stand on this thread.
int &framesUndoneOnFailure()
{
    static ThreadLocal<int> depth;
    return depth.get();
}

class Posting {
public:
    explicit Posting(Direction d) : d_(d), doc_(*PostingRecord), files_(postingFiles()) {}

    PostingOutcome run()
    {
        if (files_.open(kPostingFiles) != Level::Benign)
            return PostingOutcome::NotPosted;
        const DataSet &ds = dataSetInUse();
        const bool ownFrame = !inFrame(ds);
        if (ownFrame) {
            if (Status s = logout(ds, kPostingFrameSeconds); !s.ok()) {
                files_.file(FileId::Trans).ErrorManager().ThrowFile(ErrorId::TransactionFailed, "Trans", {}, s);
                files_.close(kPostingFiles);
                return PostingOutcome::NotPosted;
            }
        }
        writeAsOnePart(ds, ownFrame || framesUndoneOnFailure() > 0);
        if (ownFrame) {
            if (!failed_.empty()) {
                rollback(ds);
            } else if (Status s = commit(ds); !s.ok()) {
                rollback(ds);
                files_.file(FileId::Trans).ErrorManager().ThrowFile(ErrorId::CommitFailed, "Trans", {}, s);
                files_.close(kPostingFiles);
                return PostingOutcome::NotPosted;
            }
        }
        files_.close(kPostingFiles);
        if (failed_.empty())
            return complete_ ? PostingOutcome::Complete : PostingOutcome::StepsSkipped;
        // Told once nothing of the document is left and, in a frame of our
        // own, the database is free again.
        if (!askToEnd_ || STOP("Error adding Invoice Detail General Ledger Record") == StopChoice::CarryOn)
            MESSAGE("Document " + number(doc_.INVOICENUMBER) + " was not "
                    + (d_ == Direction::Post ? "posted" : "reversed") + ": " + failed_
                    + ". The vendor, the job and the ledger are as they were.");
        return PostingOutcome::NotPosted;
    }

private:
    // The steps as one part of the frame: a document goes into the ledger,
    // with the balance moves of its lines, whole or not at all. A savepoint
    // takes them back unless the frame's whole rollback does on a failure.
    void writeAsOnePart(const DataSet &ds, bool frameUndone)
    {
        std::optional<Savepoint> part;
        if (!frameUndone) {
            part.emplace(ds);
            if (!part->status().ok()) {
                failed_ = "its changes could not be begun (" + part->status().text + ")";
                return;
            }
        }
        try {
            steps();
        } catch (const std::exception &e) {
            failed_ = e.what();
        }
        if (!part)
            return;
        if (failed_.empty() && !part->keep().ok())
            failed_ = "its changes could not be kept";
        if (!failed_.empty())
            part->undo();
    }

    bool failed() const { return !failed_.empty(); }
    void fail(std::string why)
    {
        if (failed_.empty())
            failed_ = std::move(why);
    }

    void steps()
    {
        const DocumentKind kind = documentKind(doc_);
        if (kind != DocumentKind::Other)
            vendorStep();
        const bool jobs = (kind == DocumentKind::Invoice || kind == DocumentKind::CreditNote) && SDT->JOBCOSTING != 0;
        const bool ledger =
            SDT->GENERALLEDGER != 0 && (d_ == Direction::Reverse || SDT->GLLEDGERIMMEDIATE != 0);
        if (failed() || ((jobs || (ledger && d_ == Direction::Post)) && !readDetails()))
            return;
        if (jobs)
            jobStep();
        if (failed() || !ledger)
            return;
        if (d_ == Direction::Post)
            ledgerStep();
        else
            ledgerReversal();
    }

    // The document's detail lines, which its expense lines and its jobs'
    // moves come from (a reversal reads them before the save writes the
    // changed ones).
    bool readDetails()
    {
        bool ok = true;
        if (invoiceSide(doc_) && doc_.DETAILEDPOSTING != 0)
            details_ = readDetailLines(files_.file(FileId::TransDtl), doc_.SYSID, ok);
        if (!ok)
            fail("its detail lines could not be read");
        return ok;
    }

    void tell(const std::string &text)
    {
        MESSAGE(text);
        complete_ = false;
    }

    void tellFigures(FigureProblem p, const std::string &whose)
    {
        switch (p) {
        case FigureProblem::None: return;
        case FigureProblem::PeriodOutOfRange:
            tell("Document " + number(doc_.INVOICENUMBER) + " names period " + number(doc_.PERIOD)
                 + ", outside 1 to 13: the period figures of " + whose + " were not moved.");
            return;
        case FigureProblem::CountFull:
            tell("The number of invoices of " + whose + " is at its limit: document "
                 + number(doc_.INVOICENUMBER) + " was not counted.");
            return;
        case FigureProblem::ValueTooLarge:
            tell("The figures of " + whose + " would not fit their fields: document "
                 + number(doc_.INVOICENUMBER) + " did not move them.");
            return;
        }
    }

    // --- vendor and job

    // The partner record whose code the buffer holds, fetched without its
    // memo and held for 1 second, moved by `apply` and written back. A miss
    // is told by the manager (unless `quietMiss`) and nothing is written;
    // figures that could not move are told and the record is let go. A
    // write that fails undoes the posting.
    template <class Apply>
    void changePartner(FileManager &m, int key, bool quietMiss, const std::string &whose, Apply apply)
    {
        m.Hold(kPartnerHoldSeconds);
        if ((quietMiss ? m.TryFetch(key) : m.Fetch(key)) != Level::Benign) {
            m.ReleaseHold();
            complete_ = complete_ && quietMiss;
            return;
        }
        const FigureProblem p = apply();
        tellFigures(p, whose);
        if (p == FigureProblem::ValueTooLarge) {
            m.ReleaseHold();
            return;
        }
        if (m.Update() != Level::Benign)
            fail("the figures of " + whose + " could not be written");
    }

    void vendorStep()
    {
        FileManager &cus = files_.file(FileId::CUSTOMER);
        cus.SetReadMemos(false);
        cus.ClearBuffer();
        CUS->CODE = doc_.CUSTOMER.view();
        changePartner(cus, CUSTOMERRecord::CodeKey.index, false, "vendor " + CUS->CODE.str(),
                      [&] { return applyVendorMoves(*CUS, vendorMoves(doc_, d_)); });
    }

    void jobStep()
    {
        FileManager &job = files_.file(FileId::Jobs);
        job.SetReadMemos(false);
        for (const JobMoves &m : jobMoves(doc_, details_, d_)) {
            job.ClearBuffer();
            JOB->JOBNUMBER = m.job;
            // A document without a job names none: nothing to tell when no
            // job has a blank number.
            changePartner(job, JobsRecord::CodeKey.index, m.job.empty(), "job " + JOB->JOBNUMBER.str(),
                          [&] { return applyJobMoves(*JOB, m); });
            if (failed())
                return;
        }
    }

    // --- ledger

    void ledgerStep()
    {
        BankRecord bank;
        const bool haveBank = cashSide(doc_) && readBank(files_.file(FileId::Bank), doc_.BANKACCOUNT, bank);
        complete_ = complete_ && (haveBank || !cashSide(doc_));
        const std::vector<PlannedLine> plan =
            ledgerLines(doc_, details_, haveBank ? &bank : nullptr, *SDT, TODAY(), LedgerTarget::Immediate);
        std::int32_t id = drawIds(plan.size());
        for (std::size_t i = 0; !failed() && i < plan.size(); ++i)
            if (!writeLine(plan[i].line, plan[i].role == LineRole::Expense, id++))
                return;
    }

    // The first of `count` new ledger line ids, drawn in one write of the
    // counters; 0 (the posting failed) when none could be drawn or none
    // were wanted.
    std::int32_t drawIds(std::size_t count)
    {
        if (count == 0)
            return 0;
        const std::int32_t first = postingServices().sysIds("GLTRAN", std::int32_t(count));
        if (first == 0)
            fail("no ids could be drawn for its ledger lines");
        return first;
    }

    // Writes the line under the id given, then moves its account. A line
    // that cannot be written undoes the posting; a failed expense line also
    // offers to end the program.
    bool writeLine(const NOMTRANRecord &line, bool expense, std::int32_t id)
    {
        FileManager &ntn = files_.file(FileId::NOMTRAN);
        *NTN = line;
        NTN->SYSID = id;
        if (ntn.Insert() != Level::Benign) {
            fail("its ledger line of account " + number(line.ACCOUNTNUMBER) + " could not be written");
            askToEnd_ = expense;
            return false;
        }
        return moveAccount(line, Direction::Post);
    }

    // A line whose account does not move takes its document back: the
    // ledger never holds a line that its account's figures leave out.
    bool moveAccount(const NOMTRANRecord &line, Direction d)
    {
        std::string why;
        if (moveAccountBalance(files_.file(FileId::NOMCOA), line, d, why))
            return true;
        fail(why);
        return false;
    }

    void ledgerReversal()
    {
        const bool retain = !CLIP(SDT->RETAINGLFORDELETIONS.view()).empty();
        std::vector<NOMTRANRecord> kept;
        int reversed = 0;
        FileManager &ntn = files_.file(FileId::NOMTRAN);
        ntn.ClearBuffer();
        NTN->TRANSYSID = doc_.SYSID;
        if (ntn.SetAt(NOMTRANRecord::TranSysIdKey.index) != Level::Benign)
            return fail("its ledger lines could not be read");
        for (;;) {
            const int r = ntn.Next();
            if (r != Level::Benign) {
                if (r != Level::Notify)
                    return fail("its ledger lines could not be read");
                break;
            }
            if (NTN->TRANSYSID != doc_.SYSID)
                break;
            const NOMTRANRecord line = *NTN;
            if (retain) {
                kept.push_back(line);
                continue;
            }
            if (ntn.Delete() != Level::Benign)
                return fail("its ledger line " + number(line.SYSID) + " could not be removed");
            ++reversed;
            if (!moveAccount(line, Direction::Reverse))
                return;
        }
        // The reversing line moves the account back as it is written.
        std::int32_t id = drawIds(kept.size());
        if (failed())
            return;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (!writeLine(reversingLine(kept[i]), false, id++))
                return;
            ++reversed;
        }
        if (reversed > 0)
            storeAsUntransferred();
    }

    // The document's ledger lines are gone or answered: when a posting run
    // had transferred it, it goes back to the documents the next run takes.
    void storeAsUntransferred()
    {
        FileManager &trn = files_.file(FileId::Trans);
        TransRecord &t = files_.trans();
        t = TransRecord{};
        t.SYSID = doc_.SYSID;
        // A deleted document is no longer there: nothing to store.
        if (trn.TryFetch(TransRecord::SysIdKey.index) != Level::Benign || t.POSTINGNUMBER == 0)
            return;
        trn.Hold(kTransHoldSeconds);
        if (trn.Fetch(TransRecord::SysIdKey.index) != Level::Benign) {
            trn.ReleaseHold();
            return fail("it could not be given back to the next ledger posting run");
        }
        t.POSTINGNUMBER = 0;
        if (trn.Update() != Level::Benign)
            fail("it could not be given back to the next ledger posting run");
    }

    Direction d_;
    const TransRecord doc_;
    std::vector<TransDtlRecord> details_;
    PostingFiles &files_;
    bool complete_ = true;
    std::string failed_;      // why the document was undone; empty while it goes on
    bool askToEnd_ = false;   // an expense line failed: the user may end the program
};

} // namespace

FrameUndoneOnFailure::FrameUndoneOnFailure() { ++framesUndoneOnFailure(); }
FrameUndoneOnFailure::~FrameUndoneOnFailure() { --framesUndoneOnFailure(); }

PostingOutcome InsertPurchaseInvoice() { return Posting(Direction::Post).run(); }

PostingOutcome DeletePurchaseInvoice() { return Posting(Direction::Reverse).run(); }

} // namespace tevo
