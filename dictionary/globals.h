// The globals every library shares: the request a caller hands the window
// procedure it calls and the answer it gets back, the navigation request of
// forms and lists (all three per logical thread, 0 on a new thread), and the
// process-wide user id, chart-of-accounts import file name and preview
// switch.
//
// A caller sets GlobalRequest just before a direct call; the called window
// procedure takes it and clears both in its Init, and leaves its answer in
// GlobalResponse on return. Nothing in this system assigns the three
// process-wide values; they start blank or 0.
#pragma once

#include <cstdint>

#include "runtime/fixedstring.h"
#include "runtime/threads_local.h"

namespace tevo {

// Requests held in GlobalRequest and in a window's own request.
namespace Request {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t Insert = 1;
inline constexpr std::uint8_t Change = 2;
inline constexpr std::uint8_t Delete = 3;
inline constexpr std::uint8_t Select = 4;
inline constexpr std::uint8_t View = 6;
inline constexpr std::uint8_t SaveAndContinue = 7;
} // namespace Request

// Answers held in GlobalResponse and in a window's response.
namespace Response {
inline constexpr std::uint8_t None = 0;
inline constexpr std::uint8_t Completed = 1;
inline constexpr std::uint8_t Cancelled = 2;
} // namespace Response

// A value of which every logical thread has its own, 0 until set there.
template <class T>
class ThreadValue {
public:
    T &get() const { return slot_.get(); }
    operator T() const { return get(); }                        // NOLINT
    ThreadValue &operator=(T v)
    {
        get() = v;
        return *this;
    }

private:
    mutable ThreadLocal<T> slot_;
};

extern ThreadValue<std::uint8_t> GlobalRequest;
extern ThreadValue<std::uint8_t> GlobalResponse;
extern ThreadValue<std::int32_t> VCRRequest;

extern String<12> CurrentUserId;
extern String<255> GLImportFilename;
extern std::int32_t PreviewReports;

} // namespace tevo
