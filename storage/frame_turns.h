// How frames take turns for a data set's write lock, on every back end:
// a frame that has waited long asks for its turn, and a frame about to
// begin lets such a waiter go first, for a bounded time. A program writing
// frame after frame otherwise takes the lock again at each commit, and a
// waiter polling for the gap times out.
#pragma once

#include <cstdint>

namespace tevo {

// A frame's begin that has waited this long for the database asks for its
// turn; a shorter wait is left to chance, which keeps the database with
// whoever is writing (handing it over costs each time: doing it at every
// wait halved the throughput of frames drawn back to back).
inline constexpr std::int64_t kFrameTurnAskedAfterMs = 1000;
// How long a frame about to begin lets a waiter that asked go first: enough
// for the waiter's next look, and a bound should the waiter not be running.
inline constexpr std::int64_t kFrameTurnGivenMs = 20;

} // namespace tevo
