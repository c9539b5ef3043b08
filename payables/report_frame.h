// The frame every payables report and process is built on: a report
// manager that names itself, asks its range window, opens its files, takes
// the run's stamp and titles, opens the progress window, sets its process
// up over one view and ends in the print preview (or, for a process
// without a report, in nothing printed). The procedures fill in what
// differs through the hooks; the order of the steps is kept here once.
//
// Invariants:
//   - a range window answering anything but 1 ends the procedure at once:
//     no progress window, no preview, no message;
//   - a file that cannot be opened ends it after the file layer's message;
//     whatever the frame opened is closed again by Kill, once;
//   - PrintTimeDate is taken once when the run starts, so every page shows
//     the same stamp; a run ends in the preview (PreviewReports is not
//     consulted) and the user may zoom; only PrintDirect, which a
//     procedure calls itself, prints without a preview;
//   - the range values are process-wide and kept from run to run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "dictionary/library.h"
#include "framework/printpreview.h"
#include "framework/process.h"
#include "framework/reportmanager.h"
#include "framework/step.h"
#include "runtime/reports/engine.h"
#include "runtime/values/datetime.h"
#include "runtime/values/fixedstring.h"

namespace tevo {

// --- the range values, shared by every report of the process
extern String<10> FromCustomerCode;
extern String<10> ToCustomerCode;
extern std::int32_t FromDate;
extern std::int32_t ToDate;
extern std::int32_t DepositDate;
extern std::uint8_t DepositBankCode;
extern std::int32_t StatementDate;
// Constants the reports bind by name.
inline constexpr std::uint8_t FalseValue = 0;
inline constexpr std::string_view Payables = "P";
inline constexpr std::uint8_t TrueValue = 1;
inline constexpr std::string_view ClassVendor = "V";

// The range values of one run, copied from the process-wide ones when its
// range window answers 1. The run's filters, record tests, titles and
// printed values read this copy only, so a range window completed on another
// thread meanwhile never changes a run halfway.
struct PayablesRange {
    String<10> FromCustomerCode;
    String<10> ToCustomerCode;
    std::int32_t FromDate = 0;
    std::int32_t ToDate = 0;
    std::int32_t DepositDate = 0;
    std::uint8_t DepositBankCode = 0;
    std::int32_t StatementDate = 0;

    // The process-wide values as they stand now.
    static PayablesRange current();
    // Whether a vendor code lies outside the From and To codes (a blank one
    // is no limit). Codes compare as the code key does: ignoring case and
    // trailing blanks.
    bool excludesVendor(std::string_view code) const;
};

// The break variable of every report's outer group; never assigned, so
// that group encloses the whole report.
extern std::uint8_t ReportOuterBreak;

// The library module whose error and INI managers the payables procedures
// use (its ErrorsInUse and IniInUse when they start). Until the library's
// start-up names its own, tevobase's.
const LibraryModule &payablesModule();
void setPayablesModule(const LibraryModule *module);

// The measurer of report text: the real fonts when a graphical
// application runs, fixed metrics otherwise (headless).
const ReportMeasurer &reportMeasurer();

class PayablesReport : public ReportManager {
public:
    explicit PayablesReport(std::string procedure);
    ~PayablesReport() override;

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
    // The run's range values, taken when the range window answered 1.
    PayablesRange Range;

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
        explicit FrameProcess(PayablesReport &owner) : owner_(owner) {}
        int ValidateRecord() override;

    private:
        PayablesReport &owner_;
    };

    void bindFrameNames(Report &r);

    FrameProcess process_{*this};
    PrintPreviewClass preview_;
    std::unique_ptr<Report> report_;
    bool filesOpen_ = false;
};

} // namespace tevo
