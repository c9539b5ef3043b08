// The outside-control host's printers, registry and frame menu.
//
// Printers come from the runtime's printer-queue service (the print
// spooler): every answer fresh, 0 for a printer it does not know or a job
// position outside the printer's list, and a spooler that cannot be reached
// says why in the trace. The registry is the current user's text values
// (runtime/system/registry_values.h). The frame menu is copied from, and
// hidden on, the caller's window.
//
// Invariants: PrinterQ and FrameMenuQ hold exactly what the last build
// found; HideFrameMenu records the menu bar's height before it goes, and
// arms SetWindowHeight to take it off once.
#include "windowaddons/activexhost/pelmor_common.h"

#include "runtime/dialogs/standard.h"
#include "runtime/system/printer_queues.h"
#include "runtime/system/registry_values.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/frame_menu.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

std::uint8_t printerSetup(std::string_view title, PrinterForm form)
{
    PrintSettings settings = programPrinter();
    if (!printerDialog(CLIP(title), form, settings))
        return 0;
    // A confirmed dialog chooses the program's printer, as the print set-up
    // of a menu does.
    programPrinter() = settings;
    return 1;
}

} // namespace

Window *PelmorCommonClass::callerWindow() const
{
    if (Window *w = ParentWindow.get())
        return w;
    return target();
}

std::uint8_t PelmorCommonClass::PrintSetup(std::string_view title) { return printerSetup(title, PrinterForm::PrintSetup); }

std::uint8_t PelmorCommonClass::PageSetup(std::string_view title) { return printerSetup(title, PrinterForm::PageSetup); }

void PelmorCommonClass::BuildPrinterQueue()
{
    PrinterQ.free();
    for (const PrinterDestination &d : printerQueues()->destinations()) {
        PrinterQ.buffer() = PelmorPrinter{};
        PrinterQ.buffer().Name = d.name;
        PrinterQ.buffer().RegistryName = deviceLine(d);
        PrinterQ.add();
    }
}

std::int32_t PelmorCommonClass::GetTotalPrintJobs(std::string_view printer)
{
    return printerQueues()->activeJobs(printer.substr(0, 300));
}

std::int32_t PelmorCommonClass::GetPrintJobStatus(std::string_view printer, std::int32_t position)
{
    return printerQueues()->jobStatus(printer.substr(0, 300), position);
}

void PelmorCommonClass::SetRegistryEntry(std::string_view key, std::string_view valueName, std::string_view value)
{
    setRegistryEntry(key, valueName, value);
}

std::string PelmorCommonClass::GetRegistryEntry(std::string_view key, std::string_view valueName)
{
    return getRegistryEntry(key, valueName);
}

void PelmorCommonClass::BuildFrameMenuQ()
{
    FrameMenuQ.free();
    FrameMenuQ.buffer() = PelmorFrameMenuItem{};
    const Window *w = callerWindow();
    if (Performance.MenuBarExists != 1 || !w)
        return;
    for (const FrameMenuEntry &e : readFrameMenu(*w)) {
        PelmorFrameMenuItem &b = FrameMenuQ.buffer();
        b = PelmorFrameMenuItem{};
        b.ControlFeq = e.feq;
        b.ParentCtrl = e.parent;
        b.Text = e.text;
        b.Icon = e.icon;
        b.Level = e.level;
        b.Disabled = e.disabled ? 1 : 0;
        b.Hidden = e.hidden ? 1 : 0;
        b.StdAction = std::int16_t(e.stdAction);
        b.FillColor = e.fillColor;
        b.SelectedColor = e.selectedColor;
        b.SelectedFillColor = e.selectedFillColor;
        b.FontSize = e.fontSize;
        b.FontColor = e.fontColor;
        b.FontStyle = e.fontStyle;
        b.FontCharset = e.fontCharset;
        b.ShortcutKeyAlt = e.altKey;
        b.ShortcutKeyCtrl = e.keyCode;
        FrameMenuQ.add();
    }
}

void PelmorCommonClass::HideFrameMenu()
{
    Window *w = callerWindow();
    if (!w)
        return;
    HideFrameMenuHeight = w->menuBarHeight();
    for (std::size_t i = 1; i <= FrameMenuQ.records(); ++i)
        w->hide(static_cast<const PelmorFrameMenuItem *>(FrameMenuQ.entry(i))->ControlFeq);
    w->setMenuBar(false);
    menuHeightTaken_ = false;
}

} // namespace tevo
