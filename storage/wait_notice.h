// What a wait for another workstation tells the user: a frame waiting for
// the data set's write lock, or a hold waiting for a record, that has
// waited long says "another workstation is saving; waiting..." once, and
// then what happened. The program hands the words to a listener of its
// own (its status line); with none they go nowhere.
//
// Invariants:
//   - A wait tells its start at most once, only once it has waited
//     kWaitToldAfterMs, and its end only when it told its start, so the
//     short waits of an ordinary office are never told.
//   - The listener is called on the logical thread that waits; it must not
//     start another database wait.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tevo {

inline constexpr std::string_view kWaitingForAnother = "another workstation is saving; waiting...";
inline constexpr std::int64_t kWaitToldAfterMs = 1000;

using WaitListener = std::function<void(std::string_view words)>;
// Replaces the process's listener; an empty one tells nobody.
void setWaitListener(WaitListener listener);

// One wait for another workstation.
class AnotherWorkstationWait {
public:
    // The wait has lasted `ms` so far.
    void waited(std::int64_t ms);
    // The wait is over: `what` happened.
    void ended(std::string_view what);
    bool told() const { return told_; }

private:
    bool told_ = false;
};

} // namespace tevo
