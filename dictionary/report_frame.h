// The frame every report and report-driven process of every library is
// built on: a report manager that names itself, opens its files, asks its
// range window, takes its own copy of the limits, takes the run's stamp and
// titles, opens the progress window, sets its process up over one view and
// ends in the print preview (or, for a process without a report, in nothing
// printed). The procedures fill in what differs through the hooks; the
// order of the steps is kept here once. The library whose error and INI
// managers a report uses is given when it is made.
//
// Invariants:
//   - a range window answering anything but 1 ends the procedure at once:
//     no progress window, no preview, no message;
//   - the limits are copied (TakeLimits) once, right after the range window
//     answered 1, and the run reads only that copy;
//   - a file that cannot be opened ends it after the file layer's message;
//     whatever the frame opened is closed again by Kill, once;
//   - PrintTimeDate is taken once when the run starts, so every page shows
//     the same stamp; a run ends in the preview (PreviewReports is not
//     consulted) and the user may zoom; only PrintDirect, which a
//     procedure calls itself, prints without a preview.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dictionary/library.h"
#include "framework/printpreview.h"
#include "framework/process.h"
#include "framework/reportmanager.h"
#include "framework/step.h"
#include "runtime/reports/engine.h"
#include "runtime/values/datetime.h"
#include "runtime/values/fixedstring.h"

namespace tevo {

// The break variable of every report's outer group; never assigned, so
// that group encloses the whole report.
extern std::uint8_t ReportOuterBreak;

// The measurer of report text: the real fonts when a graphical
// application runs, fixed metrics otherwise (headless).
const ReportMeasurer &reportMeasurer();

// Sends pages straight to the program's printer (the one the print set-up
// chose, with its copies) under the document's name; a refusal is the
// print error naming the document, through `errors` (a manager of its own
// when null). True when the pages went out.
bool printOnProgramPrinter(const PageModel &pages, std::string_view document, ErrorClass *errors);

class ReportFrame : public ReportManager {
public:
    ReportFrame(std::string procedure, const LibraryModule &library);
    ~ReportFrame() override;

    int Init() override;
    int Kill() override;
    // The frame's Run: GlobalResponse gets the answer too.
    int Run() override;
    using ReportManager::Run;

    // --- the run's values (one set per run)
    String<60> ReportTitle;
    String<60> ReportSubTitle;
    String<40> PrintTimeDate;
    Date RunDate = 0;
    Time RunTime = 0;
    std::int32_t Thermometer = 0;

    // The report of the run (nullptr for a process), after Init.
    Report *report() const { return report_.get(); }
    ProcessClass &process() { return process_; }
    PrintPreviewClass &previewer() { return preview_; }

    // Sends pages straight to the program's printer (the one the print
    // set-up chose, with its copies), without a preview; a refusal is the
    // print error naming the procedure. True when the pages went out.
    bool PrintDirect(const PageModel &pages);

protected:
    // --- what each procedure fills in, called in the frame's order
    // Opens the files; anything but Level::Benign ends the procedure.
    virtual int OpenFiles() = 0;
    virtual void CloseFiles() = 0;
    // The range window: 1 carries on, anything else leaves.
    virtual int AskRange() { return Response::Completed; }
    // Copies the process-wide limits the run reads into the run's own.
    virtual void TakeLimits() {}
    // The fixed key values of the range into the primary buffer, and any
    // other preparation before the progress window opens; anything but
    // Level::Benign leaves.
    virtual int PrepareRun() { return Level::Benign; }
    virtual void SetTitles() {}
    // The report's layout; an empty name means a process without a report.
    virtual ReportDef Layout() { return {}; }
    // Names the layout uses besides the frame's own.
    virtual void BindNames(Report &) {}
    // The process's view, order, range and filter (process().Init first).
    virtual void SetUpProcess(Window &progress) = 0;
    // The procedure's own record tests: 0 takes, 1 ends, others skip.
    virtual int RecordTest() { return Level::Benign; }
    // The progress window's texts, once it is open (a process's own).
    virtual void ShowProgressTexts(Window &) {}

private:
    class FrameProcess : public ProcessClass {
    public:
        explicit FrameProcess(ReportFrame &owner) : owner_(owner) {}
        int ValidateRecord() override;

    private:
        ReportFrame &owner_;
    };

    void bindFrameNames(Report &r);

    const LibraryModule &library_;
    FrameProcess process_{*this};
    PrintPreviewClass preview_;
    std::unique_ptr<Report> report_;
    bool filesOpen_ = false;
};

} // namespace tevo
