// The AP-to-GL runs under their progress windows.
#include "payables/apgl_processes.h"

#include "dictionary/globals.h"
#include "payables/apgl_summaries.h"
#include "payables/posting_files.h"
#include "payables/range_window.h"
#include "runtime/dialogs/message.h"
#include "runtime/windows/winevents.h"

namespace tevo {

namespace {
namespace Resp = tevo::Response;
} // namespace

// --- the stepped process

PayablesProcess::PayablesProcess(std::string procedure, std::string_view line)
    : PayablesReport(std::move(procedure)), line_(line)
{
}

// The frame's own handling runs first, then the record goes to Step. When Step returns false, the
// response becomes Cancelled only if none is set yet, so an answer given earlier stands. Kill
// reads that response to decide whether the run was complete.
int PayablesProcess::TakeRecord()
{
    PayablesReport::TakeRecord();
    if (!Step() && Response == Resp::None)
        SetResponse(Resp::Cancelled);
    return Level::Benign;
}

// The commit follows the frame's handling of the event, so whatever records that event took are
// already written. The Commit overrides test their pointer first, which makes an event harmless
// before the run exists or after it has ended.
int PayablesProcess::TakeWindowEvent()
{
    const int r = PayablesReport::TakeWindowEvent();
    Commit();
    return r;
}

int PayablesProcess::Kill()
{
    // Only Completed counts as every record read. Finish must come before the frame's Kill, while
    // the files are still open. It does nothing if PrepareRun has already ended the run or never
    // made one.
    Finish(Response == Resp::Completed);
    return PayablesReport::Kill();
}

void PayablesProcess::ShowProgressTexts(Window &w)
{
    w.setProp(0, Prop::Text, std::string("Processing Records"));
    w.setProp(w.feq(kProgressUserString), Prop::Text, line_);
    w.setProp(w.feq(kProgressPctText), Prop::Text, std::string("0% Completed"));
}

// --- CreateAPGLInterfaceFile

CreateAPGLInterfaceFileProcedure::CreateAPGLInterfaceFileProcedure()
    : PayablesProcess("CreateAPGLInterfaceFile", "Creating AP-GL Interface File")
{
}

CreateAPGLInterfaceFileProcedure::~CreateAPGLInterfaceFileProcedure() = default;

int CreateAPGLInterfaceFileProcedure::AskRange()
{
    // The range window leaves its answer in GlobalResponse, so the answer is read directly after
    // the window returns.
    APGLPostingRange();
    return GlobalResponse;
}

int CreateAPGLInterfaceFileProcedure::PrepareRun()
{
    builder_ = std::make_unique<InterfaceBuilder>();
    if (builder_->begin())
        return Level::Benign;
    // Ending the builder here leaves builder_ empty, so the later call from Kill neither ends it
    // twice nor tells the user again.
    Finish(false);
    return Level::Notify;
}

void CreateAPGLInterfaceFileProcedure::SetUpProcess(Window &progress)
{
    PostingFiles &files = postingFiles();
    files.trans() = TransRecord{};   // posting number 0: the documents not yet posted
    process().Init(ViewDef{&files.file(FileId::Trans), {}}, nullptr, progress.feq(kProgressPctText), &Thermometer);
    process().AddSortOrder(TransRecord::PostingKey.index);
    process().AddRange("TRN:SOURCE", Value("P"));
}

int CreateAPGLInterfaceFileProcedure::RecordTest()
{
    // The key range narrows the read to source "P"; the builder's own rule then decides on each
    // document, so this process and the builder share one choice.
    return InterfaceBuilder::chosen(postingFiles().trans()) ? Level::Benign : Level::Cancel;
}

// The builder gets a copy of the document, so later reads into the shared Trans buffer cannot
// change it during the step.
bool CreateAPGLInterfaceFileProcedure::Step() { return builder_->take(TransRecord(postingFiles().trans())); }

void CreateAPGLInterfaceFileProcedure::Commit()
{
    if (builder_)
        builder_->commit();
}

void CreateAPGLInterfaceFileProcedure::Finish(bool complete)
{
    if (!builder_)
        return;
    // The result is fetched after end() and before the builder is destroyed. Result is a member so
    // that it outlives the builder and can be read after Run.
    builder_->end();
    Result = builder_->result();
    builder_.reset();
    // A build that could not begin has said why.
    if (Result.built)
        MESSAGE(interfaceBuildSummary(Result, complete), "Create GL Interface File");
}

void CreateAPGLInterfaceFile()
{
    CreateAPGLInterfaceFileProcedure p;
    p.Run();
}

// --- PostAPGLInterfaceFile

PostAPGLInterfaceFileProcedure::PostAPGLInterfaceFileProcedure()
    : PayablesProcess("PostAPGLInterfaceFile", "Updating General Ledger")
{
}

PostAPGLInterfaceFileProcedure::~PostAPGLInterfaceFileProcedure() = default;

// Only Yes becomes Completed; every other answer cancels before PrepareRun makes a poster.
int PostAPGLInterfaceFileProcedure::AskRange()
{
    return MESSAGE("Update General Ledger?", "AP Posting", MessageIcon::Question, button::Yes | button::No,
                   button::Yes)
                   == button::Yes
               ? Resp::Completed
               : Resp::Cancelled;
}

int PostAPGLInterfaceFileProcedure::PrepareRun()
{
    poster_ = std::make_unique<LedgerPoster>();
    if (poster_->begin())
        return Level::Benign;
    // With true, a run that got its number but could not begin is not told as cancelled. Finish
    // stays silent when the run number is 0.
    Finish(true);
    return Level::Notify;
}

void PostAPGLInterfaceFileProcedure::SetUpProcess(Window &progress)
{
    // The step is initialised before the process receives it. It measures progress along the
    // account number, so it has to go with the sort order below, which reads the rows by
    // AccountDateKey.
    step_.Init();
    process().Init(ViewDef{&postingFiles().file(FileId::ARNomTrn), {}}, nullptr, progress.feq(kProgressPctText),
                   &Thermometer, &step_, "ARN:ACCOUNTNUMBER");
    process().AddSortOrder(ARNomTrnRecord::AccountDateKey.index);
}

bool PostAPGLInterfaceFileProcedure::Step() { return poster_->post(ARNomTrnRecord(*ARN)); }

void PostAPGLInterfaceFileProcedure::Commit()
{
    if (poster_)
        poster_->commit();
}

// Works as the build's Finish does: the first call ends the poster and keeps its counts, and a
// later call finds no poster and returns.
void PostAPGLInterfaceFileProcedure::Finish(bool complete)
{
    if (!poster_)
        return;
    poster_->end();
    Result = poster_->result();
    poster_.reset();
    // A run that could not begin has said why.
    if (Result.run != 0)
        MESSAGE(ledgerRunSummary(Result, complete), "AP Posting");
}

void PostAPGLInterfaceFile()
{
    PostAPGLInterfaceFileProcedure p;
    p.Run();
}

} // namespace tevo
