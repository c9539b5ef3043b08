// QProcessManagerClass and QueueProcessManagerClass: the run, its cycles,
// its buttons and its display.
#include "windowaddons/queue_process.h"

#include <algorithm>

#include "runtime/values/queue.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"

namespace tevo {

// Works through a counted list of entries in short cycles, so that the window stays responsive.
// Run sets the defaults, counts the entries and shows 0%; after that each timer event reaching
// TakeEvent calls Ask, which fetches, checks and handles a few entries and refreshes the display.
// RecordsProcessed is both the count shown and the position from which the next entry is fetched.
// ProgressCancelled and ProgressPaused together decide whether a tick does any work, and the end
// of a run is marked by setting ProgressCancelled.
void QProcessManagerClass::Init()
{
    ProgressPaused = 0;
    ProgressCancelled = 0;
}

void QProcessManagerClass::Open()
{
    Window *w = target();
    if (!w)
        return;
    if (ControlProgress && w->control(int(ControlProgress))) {
        w->setProp(int(ControlProgress), Prop::RangeLow, 1);
        w->setProp(int(ControlProgress), Prop::RangeHigh, 100);
    }
    // When the run is paused here the timer stays off; TakeEvent starts it at a later event, once
    // the run may go on.
    if (running())
        w->setTimer(timerInEffect());
}

// Only unset values are replaced, so limits given before Run survive it: a RecordsPerCycle of 5
// stays 5, while a Timer of 0 becomes 10.
void QProcessManagerClass::takeDefaults()
{
    if (RecordsPerCycle <= 0)
        RecordsPerCycle = kDefaultRecordsPerCycle;
    if (Low == 0)
        Low = 1;
    if (High == 0)
        High = 100;
    if (Timer <= 0)
        Timer = kDefaultTimer;
}

void QProcessManagerClass::SetDefault()
{
    takeDefaults();
    ProgressCancelled = 0;
    RecordsProcessed = 0;
    RecordsToProcess = 0;
    // Run comes through here, so a SetCloseWindow choice holds only when it is made after Run.
    CloseWindowAtEnd = 1;
}

void QProcessManagerClass::SetPause() { SetPause(ProgressPaused ? 0 : 1); }

void QProcessManagerClass::SetControls(std::string_view completedText, long progress, long cancel, long text,
                                       long pause)
{
    SetControlProgress(progress);
    SetControlCancel(cancel);
    SetControlText(text);
    SetControlPause(pause);
    SetCompletedText(completedText);
}

void QProcessManagerClass::SetCompletedText(std::string_view text)
{
    CompletedText = std::string(text.substr(0, kCompletedTextSize));
}

void QProcessManagerClass::SetProgressLimits(long timer, long recordsPerCycle)
{
    Timer = timer;
    RecordsPerCycle = recordsPerCycle;
    Low = 1;
    High = 100;
}

void QProcessManagerClass::Reset()
{
    takeDefaults();
    ProgressCancelled = 0;
    RecordsProcessed = 0;
    ShowProgress();
}

void QProcessManagerClass::Run()
{
    SetDefault();
    RecordsToProcess = GetRecordsToProcess();
    ShowProgress();
}

void QProcessManagerClass::Ask()
{
    if (!running())
        return;
    Window *w = target();
    // With 25 entries and 10 to a cycle, three ticks handle 10, 10 and 5, and the third also finds
    // the end. With 20 entries a third tick is still needed, because only a failing Next ends the
    // run.
    for (long n = cycleInEffect(); n > 0; --n) {
        if (!Next()) {
            // The source ran out: the run ends, completed only when it gave
            // as many entries as were counted.
            if (!GetEOF()) {
                ProgressCancelled = 1;
                TakeCancelled();
                Close();
                return;
            }
            // Nothing counted and nothing fetched also passes GetEOF (0 >= 0), so an empty list is
            // told apart here.
            if (RecordsProcessed > 0)
                TakeCompleted();
            else
                TakeNoRecords();
            Close();
            // Set last, so TakeCompleted, TakeNoRecords and Close still find the flag at 0; on the
            // short-run path above it is set before the hooks.
            ProgressCancelled = 1;
            return;
        }
        // Counted before validation: a skipped entry must move the position on too, or Next would
        // fetch it again.
        ++RecordsProcessed;
        if (ValidateRecord() == 0)
            TakeRecord();
        showProgress(w);
    }
}

std::uint8_t QProcessManagerClass::TakeEvent()
{
    Window *w = target();
    if (!w)
        return 0;
    const Event &e = w->event();
    // An unset button has number 0, so an event without a control must not be compared with the
    // buttons.
    if (e.code == event::Accepted && e.control != 0) {
        // Cancel works while paused as well; the pause button acts only on a running job and does
        // not resume it.
        if (e.control == ControlCancel && !ProgressCancelled) {
            ProgressCancelled = 1;
            TakeCancelled();
            Close();
        } else if (e.control == ControlPause && running()) {
            SetPause(1);
            TakePaused();
        }
    } else if (e.code == event::Timer && running()) {
        Ask();
    }
    if (w->timer() == 0 && running())
        w->setTimer(timerInEffect());
    return 0;
}

std::uint8_t QProcessManagerClass::GetPorcentile()
{
    if (RecordsToProcess <= 0)
        return 0;
    // Multiplied in 64 bits, and rounded down, so 199 of 200 gives 99. The clamp comes before the
    // narrowing: 12 of 10 gives 100, and a value such as 300 cannot wrap round in eight bits.
    const std::int64_t percent = std::int64_t(RecordsProcessed) * 100 / RecordsToProcess;
    return std::uint8_t(std::clamp<std::int64_t>(percent, 0, 100));
}

std::uint8_t QProcessManagerClass::GetEOF() { return RecordsProcessed >= RecordsToProcess ? 1 : 0; }

void QProcessManagerClass::closeAtEnd()
{
    if (CloseWindowAtEnd != 1)
        return;
    if (Window *w = target())
        w->post(event::CloseWindow);
}

void QProcessManagerClass::TakeNoRecords() { closeAtEnd(); }
void QProcessManagerClass::TakeCancelled() { closeAtEnd(); }
void QProcessManagerClass::TakeCompleted() { closeAtEnd(); }

// A property write reaches the view by itself; a DISPLAY after it would put
// a bound variable's value back over what was just shown.
void QProcessManagerClass::ShowProgress() { showProgress(target()); }

void QProcessManagerClass::showProgress(Window *w)
{
    if (!w)
        return;
    const int percent = GetPorcentile();
    // Most entries leave the percentage as it was: the text is built only
    // when it moves, and compared with what the control shows, so a text
    // that something else wrote there meanwhile is put right.
    if (percent != shownPercent_ || CompletedText != shownCompleted_) {
        // The starting value of -1 matches no percentage, so the first call builds the text; 45
        // with "done" gives "45% done".
        shownPercent_ = percent;
        shownCompleted_ = CompletedText;
        shownText_ = std::to_string(percent);
        shownText_ += "% ";
        shownText_ += CLIP(CompletedText);
    }
    if (const Control *c = ControlPText ? w->control(int(ControlPText)) : nullptr; c && c->text != shownText_)
        w->setProp(int(ControlPText), Prop::Text, shownText_);
    if (const Control *c = ControlProgress ? w->control(int(ControlProgress)) : nullptr; c && c->progress != percent)
        w->setProp(int(ControlProgress), Prop::Progress, percent);
}

std::uint8_t QueueProcessManagerClass::Next()
{
    if (!Q || RecordsProcessed < 0)
        return 0;
    // Queue positions count from 1: with nothing processed yet, entry 1 is fetched.
    return Q->get(std::size_t(RecordsProcessed) + 1) ? 1 : 0;
}

long QueueProcessManagerClass::GetRecordsToProcess() { return Q ? long(Q->records()) : 0; }

void QueueProcessManagerClass::Init(Queue &queue)
{
    // Only the address is kept, so the queue must outlive the run.
    Q = &queue;
    Init();
}

} // namespace tevo
