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
#include <string>
#include <string_view>

#include "payables/interface_build.h"
#include "payables/interface_posting.h"
#include "payables/report_frame.h"

namespace tevo {

// A process of the frame whose records go to a stepped run: each record
// taken is one Step (false stops the run), the open frame is committed
// after every tick, and Finish ends the run (complete: every record was
// read) before the files close. Its progress window says "Processing
// Records" and the process's own line.
class PayablesProcess : public PayablesReport {
public:
    PayablesProcess(std::string procedure, std::string_view line);

    int TakeRecord() override;
    int TakeWindowEvent() override;
    int Kill() override;

protected:
    int OpenFiles() override { return Level::Benign; }
    void CloseFiles() override {}
    void ShowProgressTexts(Window &progress) override;

    virtual bool Step() = 0;
    virtual void Commit() = 0;
    virtual void Finish(bool complete) = 0;

private:
    std::string line_;
};

class CreateAPGLInterfaceFileProcedure : public PayablesProcess {
public:
    CreateAPGLInterfaceFileProcedure();
    ~CreateAPGLInterfaceFileProcedure() override;
    // What the run did (after Run).
    InterfaceBuild Result;

protected:
    int AskRange() override;
    int PrepareRun() override;
    void SetUpProcess(Window &progress) override;
    int RecordTest() override;
    bool Step() override;
    void Commit() override;
    void Finish(bool complete) override;

private:
    std::unique_ptr<InterfaceBuilder> builder_;
};

class PostAPGLInterfaceFileProcedure : public PayablesProcess {
public:
    PostAPGLInterfaceFileProcedure();
    ~PostAPGLInterfaceFileProcedure() override;
    LedgerPostingRun Result;

protected:
    int AskRange() override;
    int PrepareRun() override;
    void SetUpProcess(Window &progress) override;
    bool Step() override;
    void Commit() override;
    void Finish(bool complete) override;

private:
    std::unique_ptr<LedgerPoster> poster_;
    StepLongClass step_;
};

void CreateAPGLInterfaceFile();
void PostAPGLInterfaceFile();

} // namespace tevo
