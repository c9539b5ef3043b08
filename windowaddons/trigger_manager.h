// TriggerManager: the base of file triggers. An object registers itself as
// a file callback of one file manager's indexed file, for the logical
// thread that calls Setup, and sorts every operation on that file into
// inserts, updates, deletes, fetches and creates, calling one virtual hook
// before and one after each. A derived class overrides the hooks it needs
// (to validate, stamp or audit records) and calls Setup(file, buffer) from
// its own constructor.
//
// Invariants:
// - Registered exactly once, by the first Setup(file, buffer); later calls
//   change nothing. The destructor removes that registration, so a
//   destroyed trigger is never called. A trigger must not outlive its file
//   manager; after the manager's Kill its file is another and the trigger
//   is no longer called.
// - A hook answering 0 before an operation refuses it, after an operation
//   turns its success into a failure; the code and text a hook writes
//   become the operation's (the code as the number of the file layer's
//   error table, in text), and the file manager reports them.
// - Between a view operation's call and its completion no hook runs.
// - PreviousBuffer is a copy of the whole record, taken after each fetch
//   that succeeded while SavePreviousBuffer is 1.
// - A comma-separated file has no callbacks: Setup refuses it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "storage/callbacks.h"

namespace tevo {

class FileManager;
class RecordFile;

class TriggerManager : public FileCallback {
public:
    TriggerManager() = default;
    ~TriggerManager() override;
    TriggerManager(const TriggerManager &) = delete;
    TriggerManager &operator=(const TriggerManager &) = delete;

    // --- the file layer's side
    bool called(CallbackCall &call) override;
    bool done(CallbackCall &call) override;

    // --- set-up
    virtual void Setup() {}
    // Registers the trigger for the file's operations on the calling
    // thread; false when it was set up already, or the file has no
    // callbacks (not an indexed file, or the manager cannot be set up).
    bool Setup(FileManager &file, void *recordBuffer, std::size_t size);
    template <class R>
    bool Setup(FileManager &file, R &recordBuffer)
    {
        return Setup(file, &recordBuffer, sizeof(R));
    }

    // --- dispatch: 1 lets the operation go on (before) or stand (after)
    virtual std::uint8_t FunctionCalled(long opCode, CallbackParams &block, std::string &errorCode,
                                        std::string &errorText);
    virtual std::uint8_t FunctionDone(long opCode, CallbackParams &block, std::string &errorCode,
                                      std::string &errorText);

    // --- hooks
    virtual std::uint8_t PreDelete(std::string &, std::string &) { return 1; }
    virtual std::uint8_t PostDelete(std::string &, std::string &) { return 1; }
    virtual std::uint8_t PreInsert(long, std::int64_t, std::string &, std::string &) { return 1; }
    virtual std::uint8_t PostInsert(std::string &, std::string &) { return 1; }
    virtual std::uint8_t PreUpdate(std::int64_t, std::int64_t, std::string &, std::string &) { return 1; }
    virtual std::uint8_t PostUpdate(std::string &, std::string &) { return 1; }
    virtual std::uint8_t PreFetch(long, std::string_view, std::string_view, std::int64_t, std::int64_t,
                                  std::string &, std::string &)
    {
        return 1;
    }
    virtual std::uint8_t PostFetch(long, std::string_view, std::string_view, std::int64_t, std::int64_t,
                                   std::string &, std::string &)
    {
        return 1;
    }
    virtual std::uint8_t PreCreate(std::string &, std::string &) { return 1; }
    virtual std::uint8_t PostCreate(std::string &, std::string &) { return 1; }

    std::uint8_t *Buffer = nullptr;
    std::size_t BufferSize = 0;
    FileManager *File = nullptr;
    std::vector<std::uint8_t> PreviousBuffer;   // empty until a fetch is kept
    std::uint8_t SavePreviousBuffer = 0;
    std::uint8_t InView = 0;
    std::uint8_t StopOperation = 0;

    // The kind of operation an operation number stands for.
    enum class Kind : std::uint8_t { Other, Insert, Update, Delete, Fetch, Create };
    static Kind kindOf(long opCode);

private:
    // The layer's call with the code as its number in text, and back.
    bool relay(CallbackCall &call, bool before);

    RecordFile *registeredOn_ = nullptr;
    int thread_ = 0;
};

} // namespace tevo
