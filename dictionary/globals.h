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

#include "framework/requests.h"
#include "runtime/threads/local.h"
#include "runtime/values/fixedstring.h"

namespace tevo {

// The Request and Response codes are the framework's (framework/requests.h).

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
    mutable ThreadLocal<T> slot_{ThreadReach::SchedulerOnly};
};

extern ThreadValue<std::uint8_t> GlobalRequest;
extern ThreadValue<std::uint8_t> GlobalResponse;
extern ThreadValue<std::int32_t> VCRRequest;

extern String<12> CurrentUserId;
extern String<255> GLImportFilename;
extern std::int32_t PreviewReports;

} // namespace tevo
