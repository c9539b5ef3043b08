// The base of every library's range windows: a dialog whose fields are the
// process-wide limits themselves, so a window shows the values of the
// previous run, with "C&ontinue" (take every field, answer 1) and
// "&Cancel" (answer 2; closing the window any other way answers 2 as well).
// The library whose managers it uses, the window's module and its label are
// given when it is made.
//
// Invariants: a change made in the window stays in the limits even when the
// user then cancels; the files the window opened are closed by Kill, once.
#pragma once

#include <string>
#include <string_view>

#include "dictionary/window_procedure.h"
#include "runtime/windows/window.h"

namespace tevo {

class RangeWindow : public WindowProcedure {
public:
    RangeWindow(std::string procedure, const LibraryModule &library, std::string_view module,
                std::string_view label);

    int Init() override;
    int Kill() override;
    int TakeAccepted() override;

protected:
    // The variables of the window's fields (before it opens).
    virtual void BindVariables(Window &w) = 0;
    // Files the window reads; anything but Level::Benign ends it.
    virtual int OpenFiles() { return Level::Benign; }
    virtual void CloseFiles() {}
    // After the variables are bound, before the window opens.
    virtual void Prepared() {}
    // After the window opened.
    virtual void Opened() {}
    // An accepted control the window handles for every window of its kind;
    // true when it was one.
    virtual bool TakeCommon(int) { return false; }
    // An accepted control of the window's own.
    virtual void Accepted(int) {}

    Window window_;

private:
    bool filesOpen_ = false;
};

} // namespace tevo
