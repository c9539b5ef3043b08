// WFXCVRPGType (automation_thread.h) over the runtime's automation host.
#include "windowaddons/automation_thread.h"

#include "runtime/dialogs/message.h"
#include "runtime/hosted/automation_path.h"
#include "runtime/qt/qt_automation_host.h"
#include "runtime/system/trace.h"
#include "runtime/threads/scheduler.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// GetProp compares the failure answers on 20 characters, GetObj on 19.
constexpr std::size_t kPropAnswerWidth = 20;
constexpr std::size_t kObjAnswerWidth = 19;

// Only shortens: a 2500-character property cut to kPropSize comes back as its first 2000
// characters, a shorter one as it is.
std::string cut(std::string text, std::size_t size)
{
    if (text.size() > size)
        text.resize(size);
    return text;
}

} // namespace

WFXCVRPGType::WFXCVRPGType() = default;

WFXCVRPGType::~WFXCVRPGType()
{
    // Kill comes before the list is read, because a host that outlasts its limit is put into
    // ending_ by that very call.
    if (serving())
        Kill();
    std::vector<std::shared_ptr<AutomationHost>> ending;
    {
        // The list is swapped out under the lock and waited on without it, since these waits have
        // no limit.
        std::lock_guard lock(mutex_);
        ending.swap(ending_);
    }
    for (auto &h : ending)
        h->waitEnded(kWaitForever);
}

std::shared_ptr<AutomationHost> WFXCVRPGType::serving() const
{
    // The answer is a copy of the pointer, taken under the lock. A call already under way
    // therefore keeps its host alive even when Kill empties host_ on another thread meanwhile.
    std::lock_guard lock(mutex_);
    return host_;
}

long WFXCVRPGType::objectAt(long index) const
{
    // Callers count from 1: index 1 reads OleFeq[0] and index 5 reads OleFeq[4]. 0 stands for no
    // object, so callers test the answer before they use it.
    return index >= 1 && index <= long(kObjects) ? OleFeq[std::size_t(index - 1)].load() : 0;
}

void WFXCVRPGType::say(const std::string &text, std::string_view caption) const
{
    if (DebugMode)
        MESSAGE(text, caption);
}

void WFXCVRPGType::end(std::shared_ptr<AutomationHost> host)
{
    // The stop request goes first and the wait runs without the mutex, so other threads can still
    // ask serving() during those 10 seconds.
    host->stop();
    if (host->waitEnded(kKillLimit))
        return;
    traceLine("WFXCVRPGType: the automation host thread has not ended after 10 seconds; the object waits for it "
              "when it goes");
    std::lock_guard lock(mutex_);
    ending_.push_back(std::move(host));
}

std::uint8_t WFXCVRPGType::Init(std::string_view progId, std::uint8_t debugMode, std::string_view progId2,
                                std::string_view progId3, std::string_view progId4, std::string_view progId5)
{
    if (serving())
        Kill();
    const std::array<std::string_view, kObjects> given{progId, progId2, progId3, progId4, progId5};
    std::vector<std::string> ids;
    bool blank = false;
    for (std::size_t i = 0; i < kObjects; ++i) {
        ProgId[i] = given[i];
        OleFeq[i] = 0;
        // Once set, blank stays set. Given "A", "", "C", all three are stored in ProgId but only
        // "A" goes to the host.
        blank = blank || CLIP(ProgId[i].view()).empty();
        if (!blank)
            ids.push_back(ProgId[i].str());
    }
    DebugMode = debugMode;
    OleThread = 0;
    CreateAbort = 0;

    // The new host stays in this local until it is ready. Until then serving() answers nullptr and
    // calls from other threads are turned away.
    auto host = std::make_shared<AutomationHost>(std::move(ids), debugMode != 0);
    const bool answered = host->waitReady(kInitLimit);
    // Two failures meet here: no answer within kInitLimit, and an answer that says not ready. They
    // differ in whether the thread can be waited for now.
    if (!answered || !host->ready()) {
        CreateAbort = 1;
        if (answered) {
            // It ends by itself once every object was tried.
            host->waitEnded(kWaitForever);
        } else {
            // Its limit is spent: the thread is asked to end and left for
            // the destructor to wait on, sharing nothing with this object.
            traceLine("WFXCVRPGType: the automation host thread did not answer within 30 seconds; the object "
                      "waits for its end when it goes");
            host->stop();
            std::lock_guard lock(mutex_);
            ending_.push_back(std::move(host));
        }
        return 3;
    }
    // The ids and the thread number are stored before host_ is set, so a thread that gets this
    // host from serving() also finds its ids.
    for (std::size_t i = 0; i < kObjects; ++i)
        OleFeq[i] = host->object(i);
    OleThread = host->thread();
    std::lock_guard lock(mutex_);
    host_ = std::move(host);
    return 0;
}

void WFXCVRPGType::Kill()
{
    std::shared_ptr<AutomationHost> host;
    {
        std::lock_guard lock(mutex_);
        // Taking the host out under the lock turns new calls away before the wait starts. Of two
        // Kill calls at once, one gets the host and the other finds nullptr.
        host.swap(host_);
    }
    OleThread = 0;
    if (host)
        end(std::move(host));
    for (auto &f : OleFeq)
        f = 0;
}

void WFXCVRPGType::CallMethod(std::string_view method, long index)
{
    const std::string name(CLIP(method));
    const auto host = serving();
    if (!host) {
        say("No OLE for call method on " + name, "fatal error");
        return;
    }
    // An id of 0 ends the call without a message, even in debug mode; only a missing host is
    // reported.
    if (const long id = objectAt(index))
        host->call(id, name, CallTimeout);
}

std::string WFXCVRPGType::GetProp(std::string_view property, long index)
{
    const std::string name(CLIP(property));
    const auto host = serving();
    if (!host) {
        say("No OLE for Get Prop on " + name, "fatal error");
        return {};
    }
    const long id = objectAt(index);
    // An entry without an object is given the host's own no-object answer, so both cases take the
    // same path below. The cut to 2000 characters leaves the 20 that are compared untouched.
    const std::string value = cut(id ? host->get(id, name, CallTimeout) : std::string(automation::kNoObject), kPropSize);
    if (isAutomationAnswer(value, automation::kNoObject, kPropAnswerWidth)) {
        say("No OLE Automation Interface returned for getprop" + name, "Fatal Error");
        return {};
    }
    if (isAutomationAnswer(value, automation::kReadFailed, kPropAnswerWidth)) {
        say("Get Property Failed on " + name, "Fatal Error");
        return {};
    }
    return value;
}

std::uint8_t WFXCVRPGType::SetProp(std::string_view property, std::string_view value, long index)
{
    const auto host = serving();
    const long id = objectAt(index);
    // The tests run left to right, so set() is reached only with a host and an id. The host's true
    // becomes 0 here, and anything else 3.
    return host && id && host->set(id, CLIP(property), value, CallTimeout) ? 0 : 3;
}

std::uint8_t WFXCVRPGType::GetObj(std::string_view property, CStringRef object, long index)
{
    const std::string name(CLIP(property));
    const auto host = serving();
    if (!host) {
        object.clear();
        say("Ole Thread Not started - Get Obj Failed");
        return 3;
    }
    const long id = objectAt(index);
    const std::string value = id ? host->get(id, name, CallTimeout) : std::string(automation::kNoObject);
    // The handle test comes before the failure texts, as a handle is the only answer that counts
    // as success.
    if (looksLikeHandle(value)) {
        if (value.size() <= object.capacity()) {
            object.assign(value);
            return 0;
        }
        // The caller could never release a handle it cannot hold.
        host->release(value, 1, CallTimeout);
        object.clear();
        say("Get Object Failed on " + name, "Fatal Error");
        return 3;
    }
    if (isAutomationAnswer(value, automation::kNoObject, kObjAnswerWidth)) {
        object.clear();
        say("No OLE Automation Interface returned for " + name, "Fatal Error");
        return 3;
    }
    if (isAutomationAnswer(value, automation::kReadFailed, kObjAnswerWidth)) {
        object.clear();
        say("Get Property Failed on " + name, "Fatal Error");
        return 3;
    }
    // What is left is neither a handle nor a known failure. Outside debug mode the object string
    // then holds that answer, so callers must go by the 3 and not by the string being filled.
    if (DebugMode)
        object.clear();
    else
        object.assign(value);
    say("Get Object Failed on " + name, "Fatal Error");
    return 3;
}

std::string WFXCVRPGType::CallObj(CStringRef object, std::string_view member, long index)
{
    const auto host = serving();
    const long id = objectAt(index);
    if (!host || !id || !looksLikeHandle(object.view()))
        return {};
    // The member is reached as a path from the handle: handle "`12" and member "Name " ask for
    // "`12.Name".
    return cut(host->get(id, object.str() + "." + std::string(CLIP(member)), CallTimeout), kCallObjSize);
}

void WFXCVRPGType::ReleaseObj(CStringRef object, long count, long index)
{
    const auto host = serving();
    // One call for the whole count: a count larger than the references
    // held costs no more than the references there are.
    if (host && objectAt(index) && looksLikeHandle(object.view()) && count > 0)
        host->release(object.view(), count, CallTimeout);
    // The string is cleared even when no release was sent, so the caller cannot go on using the
    // handle.
    object.clear();
}

} // namespace tevo
