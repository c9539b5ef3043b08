// The range windows' common behaviour and the AP-to-GL period range.
#include "payables/range_window.h"

#include "dictionary/records_settings.h"
#include "payables/interface_build.h"
#include "payables/report_frame.h"
#include "payables/report_layouts.h"
#include "runtime/windows/windef.h"

namespace tevo {

namespace {
namespace Resp = tevo::Response;
} // namespace

PayablesRangeWindow::PayablesRangeWindow(std::string procedure, std::string_view module)
    : WindowProcedure(procedure, payablesModule()), window_(windowDef(module, kPlainWindowLabel), procedure)
{
}

int PayablesRangeWindow::Init()
{
    if (const int r = WindowProcedure::Init(); r != Level::Benign)
        return r;
    if (OpenFiles() != Level::Benign)
        return Level::Notify;
    filesOpen_ = true;
    FilesOpened = true;
    BindVariables(window_);
    Open(window_);
    AddItem(window_.feq("?Cancel"), Resp::Cancelled);
    Opened();
    SetAlerts();
    return Level::Benign;
}

int PayablesRangeWindow::TakeAccepted()
{
    const int f = GetWindow()->field();
    if (f != 0 && f == window_.feq("?Continue")) {
        Update();
        SetResponse(Resp::Completed);
        return Level::Benign;
    }
    if (f != 0)
        Accepted(f);
    return WindowProcedure::TakeAccepted();
}

int PayablesRangeWindow::Kill()
{
    const int r = WindowProcedure::Kill();
    if (filesOpen_)
        CloseFiles();
    filesOpen_ = false;
    return r;
}

APGLPostingRangeWindow::APGLPostingRangeWindow() : PayablesRangeWindow("APGLPostingRange", kPostingRangeModule) {}

void APGLPostingRangeWindow::BindVariables(Window &w)
{
    GLPostingPeriod = SDT->CURRENTAPPERIOD;
    w.bindVariable("AllPeriods", AllPeriods);
    w.bindVariable("GLPostingPeriod", GLPostingPeriod);
}

// The period is there to choose when the window opens, whatever the box
// holds; the box's own changes enable and disable it.
void APGLPostingRangeWindow::Opened() { window_.setProp(window_.feq("?GLPostingPeriod"), Prop::Disable, 0); }

void APGLPostingRangeWindow::Accepted(int control)
{
    if (control == window_.feq("?AllPeriods"))
        window_.setProp(window_.feq("?GLPostingPeriod"), Prop::Disable, AllPeriods != 0 ? 1 : 0);
}

void APGLPostingRange()
{
    APGLPostingRangeWindow w;
    w.Run();
}

} // namespace tevo
