// The AP-to-GL runs under their progress windows.
#include "payables/apgl_processes.h"

#include "dictionary/globals.h"
#include "payables/posting_files.h"
#include "payables/range_window.h"
#include "runtime/message.h"
#include "runtime/winevents.h"

namespace tevo {

namespace {

namespace Resp = tevo::Response;

// A process's own texts in the framework's progress window.
void processTexts(Window &w, std::string_view line)
{
    w.setProp(0, Prop::Text, std::string("Processing Records"));
    w.setProp(w.feq(kProgressUserString), Prop::Text, std::string(line));
    w.setProp(w.feq(kProgressPctText), Prop::Text, std::string("0% Completed"));
}

} // namespace

// --- CreateAPGLInterfaceFile

CreateAPGLInterfaceFileProcedure::CreateAPGLInterfaceFileProcedure() : PayablesReport("CreateAPGLInterfaceFile") {}

CreateAPGLInterfaceFileProcedure::~CreateAPGLInterfaceFileProcedure() = default;

int CreateAPGLInterfaceFileProcedure::AskRange()
{
    APGLPostingRange();
    return GlobalResponse;
}

int CreateAPGLInterfaceFileProcedure::PrepareRun()
{
    builder_ = std::make_unique<InterfaceBuilder>();
    if (!builder_->begin()) {
        Result = builder_->result();
        builder_.reset();
        return Level::Notify;
    }
    return Level::Benign;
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
    return InterfaceBuilder::chosen(postingFiles().trans()) ? Level::Benign : Level::Cancel;
}

int CreateAPGLInterfaceFileProcedure::TakeRecord()
{
    PayablesReport::TakeRecord();
    if (!builder_->take(TransRecord(postingFiles().trans())) && Response == Resp::None)
        SetResponse(Resp::Cancelled);
    return Level::Benign;
}

int CreateAPGLInterfaceFileProcedure::TakeWindowEvent()
{
    const int r = PayablesReport::TakeWindowEvent();
    if (builder_)
        builder_->commit();
    return r;
}

void CreateAPGLInterfaceFileProcedure::ShowProgressTexts(Window &progress)
{
    processTexts(progress, "Creating AP-GL Interface File");
}

int CreateAPGLInterfaceFileProcedure::Kill()
{
    if (builder_) {
        builder_->end();
        Result = builder_->result();
        builder_.reset();
    }
    return PayablesReport::Kill();
}

void CreateAPGLInterfaceFile()
{
    CreateAPGLInterfaceFileProcedure p;
    p.Run();
}

// --- PostAPGLInterfaceFile

PostAPGLInterfaceFileProcedure::PostAPGLInterfaceFileProcedure() : PayablesReport("PostAPGLInterfaceFile") {}

PostAPGLInterfaceFileProcedure::~PostAPGLInterfaceFileProcedure() = default;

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
    if (!poster_->begin()) {
        Result = poster_->result();
        poster_.reset();
        return Level::Notify;
    }
    return Level::Benign;
}

void PostAPGLInterfaceFileProcedure::SetUpProcess(Window &progress)
{
    step_.Init();
    process().Init(ViewDef{&postingFiles().file(FileId::ARNomTrn), {}}, nullptr, progress.feq(kProgressPctText),
                   &Thermometer, &step_, "ARN:ACCOUNTNUMBER");
    process().AddSortOrder(ARNomTrnRecord::AccountDateKey.index);
}

int PostAPGLInterfaceFileProcedure::TakeRecord()
{
    PayablesReport::TakeRecord();
    if (!poster_->post(ARNomTrnRecord(*ARN)) && Response == Resp::None)
        SetResponse(Resp::Cancelled);
    return Level::Benign;
}

int PostAPGLInterfaceFileProcedure::TakeWindowEvent()
{
    const int r = PayablesReport::TakeWindowEvent();
    if (poster_)
        poster_->commit();
    return r;
}

void PostAPGLInterfaceFileProcedure::ShowProgressTexts(Window &progress)
{
    processTexts(progress, "Updating General Ledger");
}

int PostAPGLInterfaceFileProcedure::Kill()
{
    if (poster_) {
        poster_->end(Response == Resp::Completed);
        Result = poster_->result();
        poster_.reset();
    }
    return PayablesReport::Kill();
}

void PostAPGLInterfaceFile()
{
    PostAPGLInterfaceFileProcedure p;
    p.Run();
}

} // namespace tevo
