// PrintPreviewClass: the preview window's loop.
#include "framework/printpreview.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "framework/process.h"
#include "framework/report_printer.h"
#include "framework/window_place.h"
#include "runtime/dialogs_standard.h"
#include "runtime/strfuncs.h"
#include "runtime/window.h"

namespace tevo {

namespace {

constexpr std::string_view kZoomKey = "Zoom";

ErrorClass &fallbackErrors()
{
    static ErrorClass errors;
    return errors;
}

// A folder of its own for one preview's page images, gone with it.
struct ImageFolder {
    std::string path;
    ImageFolder()
    {
        std::string t = (std::filesystem::temp_directory_path() / "tevo-preview-XXXXXX").string();
        if (mkdtemp(t.data()))
            path = t;
    }
    ~ImageFolder()
    {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
};

} // namespace

void PrintPreviewClass::show(Window &w, const PageModel &pages)
{
    const int zoom = state_.zoomMode() == ZoomMode::Percent ? state_.zoomPercent() : 100;
    w.setProp(w.feq("?Preview:PageOf"), Prop::Text,
              "Page " + std::to_string(state_.current()) + " of " + std::to_string(state_.pageCount()));
    w.setProp(w.feq("?Preview:Page"), Prop::Text, previewPageImage(pages, state_.current() - 1, zoom, imageFolder_));
    w.enable(w.feq("?Preview:Previous"), state_.current() > 1);
    w.enable(w.feq("?Preview:Next"), state_.current() < state_.pageCount());
}

bool PrintPreviewClass::print(const PageModel &pages, const std::vector<int> &numbers)
{
    if (!printerDialog({}, PrinterForm::PrintSetup, printer_))
        return false;
    std::string error;
    if (printReport(pages, PrintJob{printer_.printer, numbers, DocumentName, std::max(1, printer_.copies)}, &error))
        return true;
    ErrorClass &e = Errors ? *Errors : fallbackErrors();
    e.ThrowFile(ErrorId::PrintFailed, DocumentName, {}, {ErrorCode::BadRequest, error});
    return false;
}

bool PrintPreviewClass::Display(const PageModel &pages)
{
    state_ = PreviewState(pages.count());
    printer_ = {};
    if (ini_) {
        const std::string zoom = ini_->TryFetch(kPreviewIniSection, kZoomKey);
        if (AllowUserZoom && !zoom.empty() && NUMERIC(zoom) && !state_.setZoom(int(Value(zoom).number().toInt64())))
            state_.fitPage();
    }
    ImageFolder folder;
    imageFolder_ = folder.path;
    Window w(windowDef(kProgressModule, kPreviewWindowLabel), "PrintPreview");
    w.open();
    restorePlace(ini_, kPreviewIniSection, w);
    for (const char *zoomButton : {"?Preview:ZoomIn", "?Preview:ZoomOut"})
        w.hide(w.feq(zoomButton), !AllowUserZoom);
    show(w, pages);
    bool printed = false;
    while (w.accept()) {
        if (w.event().code != event::Accepted)
            continue;
        const int f = w.field();
        const double shown = state_.zoomMode() == ZoomMode::Percent ? state_.zoomPercent() : 100.0;
        if (f == w.feq("?Preview:Previous"))
            state_.previous();
        else if (f == w.feq("?Preview:Next"))
            state_.next();
        else if (f == w.feq("?Preview:ZoomIn"))
            state_.zoomIn(shown);
        else if (f == w.feq("?Preview:ZoomOut"))
            state_.zoomOut(shown);
        else if (f == w.feq("?Preview:Print") || f == w.feq("?Preview:PrintPage")) {
            const bool all = f == w.feq("?Preview:Print");
            if (!print(pages, all ? std::vector<int>{} : std::vector<int>{state_.current()}))
                continue;
            printed = true;
            w.post(event::CloseWindow);
        } else if (f == w.feq("?Preview:Close"))
            w.post(event::CloseWindow);
        show(w, pages);
    }
    savePlace(ini_, kPreviewIniSection, w);
    if (ini_ && AllowUserZoom)
        ini_->Update(kPreviewIniSection, kZoomKey,
                     std::to_string(state_.zoomMode() == ZoomMode::Percent ? state_.zoomPercent() : 0));
    w.close();
    imageFolder_.clear();
    return printed;
}

} // namespace tevo
