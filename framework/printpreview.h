// PrintPreviewClass: the framework's face of the runtime's print preview
// (runtime/qt/qt_preview.h), as report procedures set it up: the INI
// manager its windows keep their places in (and its zoom, when the user may
// zoom), whether the user may zoom, and the error manager a failed print is
// reported through (error 29, "Print Error", naming the document).
//
// Invariants: closing the preview prints nothing; without an INI manager
// nothing is kept; Display answers whether anything was printed.
#pragma once

#include <string>

#include "framework/errorclass.h"
#include "framework/iniclass.h"
#include "runtime/qt/qt_preview.h"
#include "runtime/reports/page.h"

namespace tevo {

class PrintPreviewClass {
public:
    void SetINIManager(INIClass &ini) { ini_ = &ini; }
    bool AllowUserZoom = false;
    ErrorClass *Errors = nullptr;       // nullptr: a manager of its own
    std::string DocumentName = "Report";

    // Shows the pages until the user closes the preview; answers whether
    // any were printed.
    bool Display(const PageModel &pages);
    // After Display: what was printed and written.
    const PreviewOutcome &Outcome() const { return outcome_; }

private:
    INIClass *ini_ = nullptr;
    PreviewOutcome outcome_;
};

} // namespace tevo
