// The range windows of the payables reports: dialogs whose fields are the
// process-wide range values themselves, so a window shows the values of the
// previous run, with "C&ontinue" (take every field, answer 1) and "&Cancel"
// (answer 2; closing the window any other way answers 2 as well).
//
// APGLPostingRange, the choice of documents for the AP-to-GL interface
// build: AllPeriods and GLPostingPeriod, the period set to the current
// payables period each time the window opens; ticking "all" disables the
// period.
#pragma once

#include <string>
#include <string_view>

#include "dictionary/window_procedure.h"
#include "runtime/windows/window.h"

namespace tevo {

class PayablesRangeWindow : public WindowProcedure {
public:
    PayablesRangeWindow(std::string procedure, std::string_view module);

    int Init() override;
    int Kill() override;
    int TakeAccepted() override;

protected:
    // The variables of the window's fields (before it opens).
    virtual void BindVariables(Window &w) = 0;
    // Files the window reads; anything but Level::Benign ends it.
    virtual int OpenFiles() { return Level::Benign; }
    virtual void CloseFiles() {}
    // After the window opened.
    virtual void Opened() {}
    // An accepted control of the window's own.
    virtual void Accepted(int) {}

    Window window_;

private:
    bool filesOpen_ = false;
};

class APGLPostingRangeWindow : public PayablesRangeWindow {
public:
    APGLPostingRangeWindow();

protected:
    void BindVariables(Window &w) override;
    void Opened() override;
    void Accepted(int control) override;
};

// Asks the choice; GlobalResponse 1 (Continue) or 2.
void APGLPostingRange();

} // namespace tevo
