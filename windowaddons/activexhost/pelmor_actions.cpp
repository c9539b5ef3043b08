// The outside-control host's standard actions: the frame menu's codes
// (window arrangement, the clipboard on the focused control, closing the
// caller, print and page set-up), the file dialog, the control's about box
// and the splash decision.
//
// Invariants: Cut, Copy and Paste act on the focused control of the active
// window through the model's edit commands (a container's go to its
// control); SplashShown changes only inside ModuleLock; a code the table
// does not name does nothing.
#include "windowaddons/activexhost/pelmor_common.h"

#include "framework/criticalsection.h"
#include "runtime/dialogs/standard.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

// The window whose focused control a user's edit command is for: the
// active window, else the caller's target.
void editFocused(EditCommand command)
{
    Window *w = findWindow(activeWindowId());
    if (!w)
        w = target();
    if (w)
        w->edit(command);
}

} // namespace

void PelmorCommonClass::PerformStdAction(std::int16_t action)
{
    switch (action) {
    case 2:
        WindowsTile();
        break;
    case 3:
        WindowsCascade();
        break;
    case 4:
        WindowsArrange();
        break;
    case 10:
        Cut();
        break;
    case 11:
        Copy();
        break;
    case 12:
        Paste();
        break;
    case 15:   // close the caller's window, not the host's
        if (ParentThread != 0)
            POST(event::CloseWindow, 0, ParentThread);
        break;
    case 16:
        PrintSetup();
        break;
    case 216:
        PageSetup();
        break;
    default:
        break;
    }
}

void PelmorCommonClass::Cut() { editFocused(EditCommand::Cut); }

void PelmorCommonClass::Copy() { editFocused(EditCommand::Copy); }

void PelmorCommonClass::Paste() { editFocused(EditCommand::Paste); }

std::string PelmorCommonClass::SelectFile(std::string_view fileName, std::string_view mask)
{
    constexpr std::size_t kFieldWidth = 200;
    constexpr int kFlags = 18;
    std::string field(CLIP(fileName).substr(0, kFieldWidth));
    const std::string_view masks = CLIP(mask).empty() ? std::string_view("All Files|*.*") : CLIP(mask);
    fileDialog("Choose File to Open", field, masks, kFlags, kFieldWidth);
    return std::string(CLIP(field));
}

void PelmorCommonClass::About()
{
    if (DisableAtRuntime != 0)
        return;
    // The kinds of control that have an about box, in tenths of AppType.
    static constexpr long long kWithAboutBox[] = {10, 20, 30, 31, 40, 50, 60, 70, 72, 110, 130};
    const Decimal tenths = appType() * Decimal(10);
    for (long long kind : kWithAboutBox)
        if (tenths == Decimal(kind)) {
            OcxDirectCommand("AboutBox");
            return;
        }
}

std::uint8_t PelmorCommonClass::DisplaySplash()
{
    if (DisableAtRuntime == 1)
        return 1;
    CriticalProcedure hold(pelmorModule().ModuleLock);
    PelmorModule &m = pelmorModule();
    if (m.SplashShown == 0 && m.CompletedCount == m.PreparedCount) {
        m.SplashShown = 1;
        return 1;
    }
    return 0;
}

} // namespace tevo
