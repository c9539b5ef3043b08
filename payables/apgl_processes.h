// The two AP-to-GL runs as processes of the report frame, read under their
// progress windows: CreateAPGLInterfaceFile (Trans by TRN:PostingKey,
// documents of source "P" not yet posted, "Creating AP-GL Interface File")
// and PostAPGLInterfaceFile (every ARNomTrn row by ARN:AccountDateKey,
// "Updating General Ledger"). Each record goes to the step of the plain
// build or posting (InterfaceBuilder, LedgerPoster), so the rules are
// kept once.
//
// Invariants:
//   - nothing is written before the range window is completed (the build)
//     or the question answered Yes (the posting); the build empties
//     ARNomTrn only after that, and stops with a message when it cannot;
//   - the open frame is committed at the end of every timer tick, so no
//     transaction is held while the window waits, and a cancel leaves
//     whole documents (the build) or whole rows (the posting) only; the
//     posting's PostRun row gets its counts however the run ended.
#pragma once

#include <memory>

#include "payables/interface_build.h"
#include "payables/interface_posting.h"
#include "payables/report_frame.h"

namespace tevo {

class CreateAPGLInterfaceFileProcedure : public PayablesReport {
public:
    CreateAPGLInterfaceFileProcedure();
    ~CreateAPGLInterfaceFileProcedure() override;

    int TakeRecord() override;
    int TakeWindowEvent() override;
    int Kill() override;
    // What the run did (after Run).
    InterfaceBuild Result;

protected:
    int OpenFiles() override { return Level::Benign; }
    void CloseFiles() override {}
    int AskRange() override;
    int PrepareRun() override;
    void SetUpProcess(Window &progress) override;
    int RecordTest() override;
    void ShowProgressTexts(Window &progress) override;

private:
    std::unique_ptr<InterfaceBuilder> builder_;
};

class PostAPGLInterfaceFileProcedure : public PayablesReport {
public:
    PostAPGLInterfaceFileProcedure();
    ~PostAPGLInterfaceFileProcedure() override;

    int TakeRecord() override;
    int TakeWindowEvent() override;
    int Kill() override;
    LedgerPostingRun Result;

protected:
    int OpenFiles() override { return Level::Benign; }
    void CloseFiles() override {}
    int AskRange() override;
    int PrepareRun() override;
    void SetUpProcess(Window &progress) override;
    void ShowProgressTexts(Window &progress) override;

private:
    std::unique_ptr<LedgerPoster> poster_;
    StepLongClass step_;
};

void CreateAPGLInterfaceFile();
void PostAPGLInterfaceFile();

} // namespace tevo
