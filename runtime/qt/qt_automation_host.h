// The automation host: a real OS thread with its own Qt event loop that
// makes automation objects by ProgID and lets any thread of the process
// read and write their properties and call their methods by name.
//
// The objects are QObjects made by the component registry's automation
// factories (component_registry.h), reached through the meta-object system,
// or objects of another program on the session bus ("dbus:" ProgIDs,
// automation_path.h). Paths, handles and the failure answers are those of
// automation_path.h; results are Latin-1 text.
//
// Invariants:
// - The thread shares only a state block with this object and its callers;
//   it holds no pointer into anyone's object, so a caller gone first
//   leaves it nothing to reach. It is attached with ForeignThread and so
//   has a thread number while it runs.
// - The host owns the objects it makes and every object a call answers
//   without a parent; all of them go when the thread ends, on that thread.
//   An object result becomes a handle with a reference count; a release
//   drops one reference and a handle at 0 is forgotten (its object deleted
//   when the host owns it). The objects made by ProgID are never released.
// - A call is served on the host thread, one at a time, and answered to
//   the caller synchronously within its time limit: a logical thread waits
//   by yielding (the host nudges the scheduler when it answers), any other
//   OS thread blocks. A call that runs out of time answers as failed and
//   its late result is dropped. A call made on the host thread itself is
//   served at once.
// - A ProgID whose object cannot be made makes the thread end by itself
//   once it has tried every ProgID, destroying what it made.
// - The program needs a QCoreApplication (Qt's event loops do); without
//   one the host does not start and answers as ended.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QThread;

namespace tevo {

class AutomationHost {
public:
    // Hundredths of a second; kWaitForever (-1) waits without a limit.
    static constexpr long kDefaultCallLimit = 3000;

    // Starts the thread, which makes one object per ProgID in order (their
    // trailing blanks removed). With trace on, it traces each object it
    // makes and each call.
    AutomationHost(std::vector<std::string> progIds, bool trace);
    // Asks the thread to end and waits for its end without a limit.
    ~AutomationHost();
    AutomationHost(const AutomationHost &) = delete;
    AutomationHost &operator=(const AutomationHost &) = delete;

    // Safe from any thread.
    bool ready() const;     // every object tried and made; serving calls
    bool failed() const;    // an object could not be made
    bool ended() const;     // the thread has ended (or never started)
    int thread() const;     // the host's thread number while ready, else 0
    // The object id of ProgID i (0-based) as a handle number; 0 when it was
    // not made.
    long object(std::size_t i) const;

    // Asks the thread to end; returns at once.
    void stop();
    // Wait for the thread to be ready (or ended), or to end; false when the
    // limit ran out first.
    bool waitReady(long hundredths) const;
    bool waitEnded(long hundredths) const;

    // A read: the value, a handle for an object, automation::kNoObject when
    // the object (or the path's handle) is not there, kReadFailed when the
    // read failed or ran out of time.
    std::string get(long object, std::string_view path, long limit = kDefaultCallLimit);
    // A write of the path's last property; false when refused or late.
    bool set(long object, std::string_view path, std::string_view value, long limit = kDefaultCallLimit);
    // The path carried out, any result discarded; false when it failed.
    bool call(long object, std::string_view path, long limit = kDefaultCallLimit);
    // Drops up to count references of a handle in one call (count 0 or
    // below drops none); false when the host holds no such handle (or the
    // call ran out of time).
    bool release(std::string_view handle, long count = 1, long limit = kDefaultCallLimit);

    struct State;

private:
    std::shared_ptr<State> state_;
    std::unique_ptr<QThread> thread_;
};

} // namespace tevo
