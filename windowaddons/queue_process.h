// QProcessManagerClass and QueueProcessManagerClass: a progress window that
// works through a list of entries a few at a time on each tick of its
// timer, showing the percentage done, with pause and cancel buttons.
//
// The base class drives the run; a derived class says how many entries
// there are (GetRecordsToProcess), fetches the next (Next) and handles it
// (ValidateRecord, TakeRecord). QueueProcessManagerClass works through a
// runtime Queue by position.
//
// Invariants:
// - Everything runs on the window's thread, on the thread's target window
//   at the time of the call (the window the run's controls belong to).
// - Once ended (ProgressCancelled) no cycle runs and the buttons do
//   nothing; while paused no cycle runs.
// - The percentage is 0 with nothing to process and always within 0 to
//   100; a run ends as completed once the entries processed reach the
//   number counted, even when the list grew meanwhile.
// - A refresh that would show what the controls already show writes
//   nothing, so a long run does not flood the view.
// - A RecordsPerCycle or Timer of 0 or below counts as its default (1, 10).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tevo {

class Queue;
class Window;

class QProcessManagerClass {
public:
    static constexpr long kDefaultRecordsPerCycle = 1;
    static constexpr long kDefaultTimer = 10;   // hundredths

    QProcessManagerClass() = default;
    virtual ~QProcessManagerClass() = default;
    QProcessManagerClass(const QProcessManagerClass &) = delete;
    QProcessManagerClass &operator=(const QProcessManagerClass &) = delete;

    virtual void Init();
    // The progress range set; the window's timer started unless ended or paused.
    virtual void Open();
    virtual void Close() {}
    virtual void SetDefault();
    virtual std::uint8_t IsPaused() { return ProgressPaused; }
    virtual void SetPause();
    virtual void SetPause(std::uint8_t paused) { ProgressPaused = paused ? 1 : 0; }
    virtual void SetTimer(long timer) { Timer = timer; }
    virtual void SetControls(std::string_view completedText, long progress, long cancel, long text, long pause);
    virtual void SetControlProgress(long feq) { ControlProgress = feq; }
    virtual void SetControlCancel(long feq) { ControlCancel = feq; }
    virtual void SetControlText(long feq) { ControlPText = feq; }
    virtual void SetControlPause(long feq) { ControlPause = feq; }
    virtual void SetCompletedText(std::string_view text);
    // A new run over the same total: the ended flag and the count cleared.
    virtual void Reset();
    // The defaults, the entries counted, the display refreshed.
    virtual void Run();
    // One cycle: up to RecordsPerCycle entries, or the end of the run.
    virtual void Ask();
    virtual void Kill() {}
    // The current event of the target window; always 0.
    virtual std::uint8_t TakeEvent();
    virtual void TakeRecord() {}
    // 0 = process the entry just fetched; anything else skips it.
    virtual std::uint8_t ValidateRecord() { return 0; }
    virtual std::uint8_t GetPorcentile();
    virtual void TakeNoRecords();
    virtual void TakeCancelled();
    virtual void TakePaused() {}
    virtual void TakeCompleted();
    // 1 = entry RecordsProcessed + 1 is fetched.
    virtual std::uint8_t Next() { return 0; }
    virtual long GetRecordsToProcess() { return 0; }
    virtual std::uint8_t GetEOF();

    void SetCloseWindow(std::uint8_t close) { CloseWindowAtEnd = close; }
    void SetProgressLimits(long timer, long recordsPerCycle);

    long ControlPText = 0;
    long ControlCancel = 0;
    long ControlPause = 0;
    long ControlProgress = 0;
    std::string CompletedText;   // at most kCompletedTextSize characters
    long RecordsProcessed = 0;
    long RecordsToProcess = 0;
    long RecordsPerCycle = 0;
    std::int16_t Low = 0;
    std::int16_t High = 0;
    long Timer = 0;
    std::uint8_t CloseWindowAtEnd = 0;
    std::uint8_t ProgressCancelled = 0;
    std::uint8_t ProgressPaused = 0;

    static constexpr std::size_t kCompletedTextSize = 100;

protected:
    // The percentage and CompletedText into the text control, the
    // percentage into the progress bar, each only when it changes.
    void ShowProgress();
    // Close-window posted to the target window when CloseWindowAtEnd is 1.
    void closeAtEnd();
    bool running() const { return !ProgressCancelled && !ProgressPaused; }
    long timerInEffect() const { return Timer > 0 ? Timer : kDefaultTimer; }
    long cycleInEffect() const { return RecordsPerCycle > 0 ? RecordsPerCycle : kDefaultRecordsPerCycle; }

private:
    void takeDefaults();
    void showProgress(Window *w);

    // The progress text for the percentage and CompletedText it was built
    // from, rebuilt only when one of them changes.
    int shownPercent_ = -1;
    std::string shownCompleted_;
    std::string shownText_;
};

class QueueProcessManagerClass : public QProcessManagerClass {
public:
    using QProcessManagerClass::Init;
    std::uint8_t Next() override;
    long GetRecordsToProcess() override;
    // The queue to work through, then the base Init.
    virtual void Init(Queue &queue);

    Queue *Q = nullptr;
};

} // namespace tevo
