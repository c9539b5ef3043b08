// The long read of an enhanced list's rows that export, "Print All" and the
// graph share, and the "Progress..." window it keeps drawn.
//
// A browse-bound list is read through the browse's view in its order, range
// and filter (ApplyOrder, ApplyRange, ApplyFilter, Reset, then Next: Benign
// a row, Notify the end, Fatal a failure, anything else passed over), each
// row put into the list queue's buffer by SetQueueRecord, all of them from
// one read snapshot of the data set (the rows as they stood when the read
// began, other users writing on meanwhile); any other list
// gives its queue's entries from the first to the last. The window's own
// events are never handled meanwhile: they stay queued (so the progress
// window's "Cancel" does nothing), while the read yields once kVantryYieldMs
// have passed on the scheduler's clock since it last did, so the program's
// other windows stay alive and the progress window is redrawn.
//
// Invariants: the percentage shown is rows × 100 ÷ expected, kept within 0
// to 100 (0 when nothing is expected); the taker sees every row with the
// list queue's buffer holding it; after the read, whatever its end, the
// list shows the rows it showed and the highlighted row's record is back in
// the buffers (the browse's UpdateBuffer); a key check, when given, only
// takes key events (AlertKey, PreAlertKey) from the thread's queue, never
// waiting and leaving every other event where it was.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "listenhance/vantry_windows.h"

namespace tevo {

class VantryClass;
class Window;

inline constexpr std::string_view kVantryProgressLabel = "VantryProgress";
inline constexpr std::string_view kVantryProgressBar = "?VantryProgress";
inline constexpr std::string_view kVantryProgressCancel = "?VantryProgress:Cancel";
inline constexpr int kVantryYieldMs = 50;

// The "Progress..." window of one long read, on the caller's thread.
class VantryProgress {
public:
    // `owner`: the list's window, whose pending key code close() clears.
    explicit VantryProgress(Window *owner);
    ~VantryProgress();
    VantryProgress(const VantryProgress &) = delete;
    VantryProgress &operator=(const VantryProgress &) = delete;

    // Opens the window and lets it be drawn once.
    void open();
    void setPercent(int percent);
    void setTitle(std::string_view title);
    // Closes the window and clears the owner's pending key code.
    void close();
    bool isOpen() const;

private:
    Window *owner_;
    std::unique_ptr<Window> window_;
    int bar_ = 0;
    int percent_ = -1;
};

enum class VantryReadEnd : std::uint8_t {
    Done,      // every row was read
    Stopped,   // the taker or the key check stopped it
    Failed,    // the browse's read failed (already reported by its file)
};

struct VantryReadResult {
    VantryReadEnd end = VantryReadEnd::Done;
    long rows = 0;     // rows handed to the taker
};

// The rows of the list `v` enhances.
class VantryRowReader {
public:
    // Called for every row, numbered from 1; false stops the read.
    using Taker = std::function<bool(long row)>;
    // Called with each key taken while reading; false stops the read.
    using KeyCheck = std::function<bool(int key)>;

    explicit VantryRowReader(VantryClass &v);

    // The rows expected: the view's record count, or GetRecordsInKey()
    // when that is below 1; the queue's entries for any other list.
    long expected() const { return expected_; }

    // Reads every row; `progress` (may be null) shows the percentage.
    VantryReadResult read(const Taker &take, VantryProgress *progress = nullptr, const KeyCheck &keys = {});

private:
    bool keysStop(const KeyCheck &keys);

    VantryClass &v_;
    long expected_ = 0;
};

// The list as it was before a long read or a print went through its rows:
// the highlighted row's entry back in the queue's buffer and, for a
// browse-bound list, its record in the file buffers (UpdateBuffer).
void vantryRestoreList(VantryClass &v);

// rows × 100 ÷ expected as a whole number within 0..100; 0 when nothing
// is expected.
int vantryPercent(long rows, long expected);

} // namespace tevo
