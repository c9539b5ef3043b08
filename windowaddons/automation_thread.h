// WFXCVRPGType: up to five automation objects, each named by its ProgID,
// run on a host thread of their own (the runtime's AutomationHost), whose
// methods, properties and sub-objects any thread of the process reaches by
// name. Sub-objects are handles ("`" and a number) the caller keeps in a
// CSTRING and releases.
//
// Invariants:
// - The host thread shares only the host's state block with this object:
//   nothing reaches the object after a failed Init or once it is gone.
//   Init answers 3 for a failure only once the host thread has ended (or,
//   when it never answers, after 30 seconds with the thread asked to end);
//   Kill waits up to 10 seconds for the end; the destructor waits on for
//   every host thread not yet ended.
// - An index outside 1 to 5, or one whose entry holds no object, calls
//   nothing: GetProp and CallObj answer blank, SetProp and GetObj 3 (the
//   object string cleared), CallMethod does nothing, ReleaseObj clears the
//   object string.
// - Each call waits at most CallTimeout hundredths (a logical thread by
//   yielding, so every thread's windows go on answering); one that runs out
//   answers as failed and its late result is dropped.
// - The fields the caller's threads and Init share are atomic; calls may
//   come from any thread at once and are served one at a time.
// - Failure messages appear only in debug mode, through MESSAGE, with their
//   texts and captions as the class has always shown them.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/fixedstring.h"

namespace tevo {

class AutomationHost;

class WFXCVRPGType {
public:
    static constexpr std::size_t kObjects = 5;
    static constexpr long kInitLimit = 3000;   // hundredths
    static constexpr long kKillLimit = 1000;
    static constexpr long kDefaultCallTimeout = 3000;
    static constexpr std::size_t kPropSize = 2000;
    static constexpr std::size_t kCallObjSize = 256;

    WFXCVRPGType();
    virtual ~WFXCVRPGType();
    WFXCVRPGType(const WFXCVRPGType &) = delete;
    WFXCVRPGType &operator=(const WFXCVRPGType &) = delete;

    // 0 = every object made, 3 = one could not be made (or no answer in
    // time). The ProgIDs after the first blank one are not used. A second
    // Init ends the first host before it starts another.
    virtual std::uint8_t Init(std::string_view progId, std::uint8_t debugMode, std::string_view progId2 = {},
                              std::string_view progId3 = {}, std::string_view progId4 = {},
                              std::string_view progId5 = {});
    virtual void Kill();

    void CallMethod(std::string_view method, long index);
    // At most kPropSize characters.
    std::string GetProp(std::string_view property, long index);
    // 0 = written; 3 = no host thread, no object, or the write was refused.
    std::uint8_t SetProp(std::string_view property, std::string_view value, long index);
    // 0 = object holds the handle of the object read; 3 = failed.
    std::uint8_t GetObj(std::string_view property, CStringRef object, long index);
    // At most kCallObjSize characters.
    std::string CallObj(CStringRef object, std::string_view member, long index);
    void ReleaseObj(CStringRef object, long count, long index);

    std::atomic<std::uint8_t> DebugMode{0};
    std::array<String<80>, kObjects> ProgId{};
    std::array<std::atomic<long>, kObjects> OleFeq{};
    std::atomic<long> OleThread{0};
    std::atomic<std::uint8_t> CreateAbort{0};
    // Hundredths each call waits for its answer; below 0 (kWaitForever),
    // without a limit.
    std::atomic<long> CallTimeout{kDefaultCallTimeout};

private:
    // The host while it serves calls; nullptr otherwise.
    std::shared_ptr<AutomationHost> serving() const;
    // The host's id of entry index; 0 for an index outside 1 to 5 or an
    // entry without an object.
    long objectAt(long index) const;
    // A failure message, in debug mode only.
    void say(const std::string &text, std::string_view caption = {}) const;
    // Asks a host to end and waits up to kKillLimit; one still running is
    // kept for the destructor to wait on.
    void end(std::shared_ptr<AutomationHost> host);

    mutable std::mutex mutex_;
    std::shared_ptr<AutomationHost> host_;
    std::vector<std::shared_ptr<AutomationHost>> ending_;
};

} // namespace tevo
