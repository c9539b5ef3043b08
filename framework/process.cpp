// ProcessClass: counting, the percentage and its display.
#include "framework/process.h"

#include <algorithm>

#include "storage/transaction.h"

namespace tevo {

// Reads a view in one pass, counting accepted records and turning the position into a percentage.
// After Init, Reset opens the pass and Next moves through it until it answers something other than
// Benign; ShowProgress can be called between records. snapshotSet_ is non-null exactly while this
// process holds a snapshot, which makes EndSnapshot harmless to repeat.
void ProcessClass::Init(const ViewDef &view, RelationManager *relate, int progressText, std::int32_t *progress,
                        StepClass *step, std::string_view stepField)
{
    ViewManager::Init(view, relate);
    defaultStep_ = step;
    defaultStepField_ = std::string(stepField);
    progressText_ = progressText;
    progress_ = progress;
    RecordsProcessed = 0;
    RecordsToProcess = 0;
    shown_ = 0;
}

ProcessClass::~ProcessClass() { EndSnapshot(); }

void ProcessClass::Kill()
{
    EndSnapshot();
    ViewManager::Kill();
}

void ProcessClass::EndSnapshot()
{
    if (snapshotSet_)
        endSnapshot(*snapshotSet_, snapshot_);
    snapshotSet_ = nullptr;
    snapshot_ = 0;
}

int ProcessClass::Reset()
{
    RecordsProcessed = 0;
    RecordsToProcess = 0;
    shown_ = 0;
    // A snapshot left from an earlier pass must end before its token is overwritten.
    EndSnapshot();
    // Begun before the base Reset, so the row count below reads the same state as the pass.
    if (ReadSnapshot && Primary() && Primary()->Driver() && Primary()->Driver()->indexed()) {
        const DataSet &ds = Primary()->Driver()->indexed()->dataSet();
        if (Status s = beginSnapshot(ds, snapshot_); !s.ok())
            return reportFailure(s);
        // Set only after success, so a failed begin leaves nothing to end.
        snapshotSet_ = &ds;
    }
    int r = ViewManager::Reset();
    if (r == Level::Benign && StepPosition() < 0) {
        // Without a step the rows are counted once; the count reads the
        // index, or every row when a filter decides.
        const std::int64_t n = RecordCount();
        r = n < 0 ? Level::Fatal : Level::Benign;
        RecordsToProcess = std::max<std::int64_t>(n, 0);
    }
    if (r != Level::Benign)
        EndSnapshot();
    return r;
}

int ProcessClass::Next()
{
    const int r = ViewManager::Next();
    if (r == Level::Benign)
        ++RecordsProcessed;
    else
        EndSnapshot();   // the pass ended, or failed
    return r;
}

int ProcessClass::Percent()
{
    int p = StepPosition();
    // With 50 of 200 rows read this gives 25; more rows than counted stay at 100, and a zero count
    // gives 0 without dividing.
    if (p < 0)
        p = RecordsToProcess > 0 ? int(std::min<std::int64_t>(100, RowsRead() * 100 / RecordsToProcess)) : 0;
    // shown_ holds the highest value so far: 35 after 40 still shows 40.
    shown_ = std::clamp(std::max(p, shown_), 0, 100);
    return shown_;
}

void ProcessClass::ShowProgress()
{
    const int p = Percent();
    // Stored before the window check, so the variable is kept current without a window.
    if (progress_)
        *progress_ = p;
    Window *w = window_ ? window_ : target();
    if (!w)
        return;
    if (const int bar = w->feq(kProgressThermometer))
        w->setProp(bar, Prop::Progress, p);
    if (progressText_)
        w->setProp(progressText_, Prop::Text, std::to_string(p) + PercentText);
}

} // namespace tevo
