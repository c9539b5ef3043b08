// PrintPreviewClass: the runtime preview set up from the framework's
// managers.
#include "framework/printpreview.h"

namespace tevo {

// Turns the members into PreviewOptions, runs previewReport and keeps its outcome for Outcome,
// answering true only when something was printed.
bool PrintPreviewClass::Display(const PageModel &pages)
{
    // Static, so all calls made without Errors share one manager.
    static ErrorClass fallback;
    ErrorClass &errors = Errors ? *Errors : fallback;
    PreviewOptions options;
    options.documentName = DocumentName;
    options.iniFile = ini_ ? ini_->FileName() : std::string();
    options.allowZoom = AllowUserZoom;
    options.failed = [&](const std::string &why) {
        errors.ThrowFile(ErrorId::PrintFailed, DocumentName, {}, {ErrorCode::BadRequest, why});
    };
    outcome_ = previewReport(pages, options);
    return !outcome_.printed.empty();
}

} // namespace tevo
