// The job reports' range windows: JobRange ("Job Range") and JobCardRange
// ("Job Card Range", with the job card's three options), on the shared
// range-window base. Their fields are the process-wide limits of
// jobcosting/job_limits.h themselves.
//
// Invariants:
//   - at opening, each code limit that is not blank is looked up by its
//     code key: found, its name is shown (a job limit takes the job number
//     as stored); not found, the file's buffer is cleared and the name
//     blanked, and a job limit is blanked itself while a customer,
//     salesperson or type limit keeps its code;
//   - the entries are read-only: every limit is set by its lookup button,
//     whose pick list is called on the window's thread; a cancelled
//     lookup blanks the limit and its name;
//   - a change stays in the limits even when the window is then cancelled.
#pragma once

#include "dictionary/range_window.h"
#include "dictionary/window_files.h"

namespace tevo::tevojobs {

class JobRangeWindow : public RangeWindow {
public:
    enum class Kind { Jobs, JobCard };
    explicit JobRangeWindow(Kind kind);

protected:
    void BindVariables(Window &w) override;
    int OpenFiles() override;
    void CloseFiles() override;
    void Prepared() override;
    bool TakeCommon(int control) override;

private:
    Kind kind_;
    WindowFiles files_;
};

} // namespace tevo::tevojobs
