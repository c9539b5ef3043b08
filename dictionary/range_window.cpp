// The range windows' common behaviour.
#include "dictionary/range_window.h"

#include "runtime/windows/windef.h"

namespace tevo {

namespace {
namespace Resp = tevo::Response;
} // namespace

// Runs a dialog over bound variables: Init opens the files, binds the variables and only then
// opens the window. Continue updates them and answers Completed; other accepted controls go to the
// derived window's hooks and then the base.
RangeWindow::RangeWindow(std::string procedure, const LibraryModule &library, std::string_view module,
                         std::string_view label)
    : WindowProcedure(procedure, library), window_(windowDef(module, label), procedure)
{
}

int RangeWindow::Init()
{
    if (const int r = WindowProcedure::Init(); r != Level::Benign)
        return r;
    if (OpenFiles() != Level::Benign)
        return Level::Notify;
    // Set only after OpenFiles succeeded, so Kill does not call CloseFiles after a failed open.
    filesOpen_ = true;
    FilesOpened = true;
    BindVariables(window_);
    Prepared();
    Open(window_);
    AddItem(window_.feq("?Cancel"), Resp::Cancelled);
    Opened();
    SetAlerts();
    return Level::Benign;
}

int RangeWindow::TakeAccepted()
{
    const int f = GetWindow()->field();
    if (f != 0 && f == window_.feq("?Continue")) {
        Update();
        SetResponse(Resp::Completed);
        return Level::Benign;
    }
    // Accepted gets only the controls that TakeCommon did not claim.
    if (f != 0 && !TakeCommon(f))
        Accepted(f);
    return WindowProcedure::TakeAccepted();
}

int RangeWindow::Kill()
{
    const int r = WindowProcedure::Kill();
    if (filesOpen_)
        CloseFiles();
    filesOpen_ = false;
    return r;
}

} // namespace tevo
