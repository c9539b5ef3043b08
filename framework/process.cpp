// ProcessClass: counting, the percentage and its display.
#include "framework/process.h"

#include <algorithm>

namespace tevo {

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

int ProcessClass::Reset()
{
    RecordsProcessed = 0;
    RecordsToProcess = 0;
    shown_ = 0;
    if (int r = ViewManager::Reset(); r != Level::Benign)
        return r;
    if (StepPosition() < 0) {
        // Without a step the rows are counted once; the count reads the
        // index, or every row when a filter decides.
        const std::int64_t n = RecordCount();
        if (n < 0)
            return Level::Fatal;
        RecordsToProcess = n;
    }
    return Level::Benign;
}

int ProcessClass::Next()
{
    const int r = ViewManager::Next();
    if (r == Level::Benign) {
        ++RecordsProcessed;
    }
    return r;
}

int ProcessClass::Percent()
{
    int p = StepPosition();
    if (p < 0)
        p = RecordsToProcess > 0 ? int(std::min<std::int64_t>(100, RowsRead() * 100 / RecordsToProcess)) : 0;
    shown_ = std::clamp(std::max(p, shown_), 0, 100);
    return shown_;
}

void ProcessClass::ShowProgress()
{
    const int p = Percent();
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
