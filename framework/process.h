// ProcessClass: a view read from start to end for a process or a report,
// one record at a time, with how far it has got shown in a progress window.
//
// Invariants: the percentage is 0..100 and never goes back during a pass
// (clamped, never wrapped); with a step class it measures the step field
// between the first and the last value of the range, without one the rows
// read against the rows the view held at Reset; RecordsProcessed counts the
// records accepted (ValidateRecord 0) since Reset. With ReadSnapshot, a pass
// reads one state of the data set, joined files included: a read snapshot
// of the thread's connection begun at Reset and ended when the pass ends,
// fails or is cancelled (EndSnapshot), or the process is killed; a frame
// or snapshot already open on the connection is joined, never nested.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/viewmanager.h"
#include "runtime/windows/window.h"

namespace tevo {

// Labels of the framework's progress window (framework/progress_window.cpp).
inline constexpr std::string_view kProgressModule = "tevobase$framework";
inline constexpr std::string_view kProgressWindowLabel = "ProgressWindow";
inline constexpr std::string_view kProgressUserString = "?Progress:UserString";
inline constexpr std::string_view kProgressThermometer = "?Progress:Thermometer";
inline constexpr std::string_view kProgressPctText = "?Progress:PctText";
inline constexpr std::string_view kProgressCancel = "?Progress:Cancel";

class ProcessClass : public ViewManager {
public:
    // The view, the primary file's relation manager, the percentage text
    // control (0: none), the variable that gets the percentage (nullptr:
    // none), the step class and the field it measures (none: rows count).
    void Init(const ViewDef &view, RelationManager *relate, int progressText, std::int32_t *progress,
              StepClass *step = nullptr, std::string_view stepField = {});

    // The framework's part of taking a record: nothing.
    virtual int TakeRecord() { return Level::Benign; }
    int ValidateRecord() override { return ViewManager::ValidateRecord(); }

    int Reset() override;
    int Next() override;
    void Kill() override;
    ~ProcessClass() override;

    // For passes that write nothing; ReportManager sets it for a run that
    // prints a report.
    bool ReadSnapshot = false;
    // Ends the pass's snapshot now (a pass cancelled); nothing when none.
    void EndSnapshot();

    int Percent();
    // The window whose progress controls show the percentage (the thread's
    // target window when none is given).
    void SetProgressWindow(Window *w) { window_ = w; }
    // The percentage into the variable, the progress bar and the text.
    void ShowProgress();

    std::string PercentText = "% Complete";
    std::int64_t RecordsProcessed = 0;
    std::int64_t RecordsToProcess = 0;   // rows in the view at Reset (without a step)

private:
    const DataSet *snapshotSet_ = nullptr;
    std::uint64_t snapshot_ = 0;   // the token of the snapshot this process began
    int progressText_ = 0;
    std::int32_t *progress_ = nullptr;
    Window *window_ = nullptr;
    int shown_ = 0;
};

} // namespace tevo
