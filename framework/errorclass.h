// The error manager: shows the catalogue's messages with their subject
// substituted, names the procedure that met the failure, and keeps each
// logical thread's last error.
//
// One ErrorClass serves every logical thread; what belongs to a thread (the
// procedure's name, the subject and the last error) lives in that thread's
// ErrorStatusClass, found through a per-thread slot. Invariants:
//   - every message goes through MESSAGE, so tests and scripts answer it;
//   - the caption is the entry's title, followed by " - " and the
//     procedure's name while one is set;
//   - a Fatal message gets "  Press OK to end this application" appended and,
//     once answered, asks every logical thread to close in order; nothing
//     is cut off mid-write and the caller is told Fatal so it abandons its
//     work;
//   - a message shown is recorded as the thread's last error before it shows.
#pragma once

#include <string>
#include <string_view>

#include "framework/errorclass_catalogue.h"
#include "runtime/threads/local.h"
#include "storage/errors.h"

namespace tevo {

inline constexpr std::string_view kFatalSuffix = "  Press OK to end this application";

class ErrorStatusClass {
public:
    std::string procedure;       // the procedure that runs now; empty when none
    // The subject of the next message.
    std::string file, key, errorText;
    int errorCode = 0;
    // The last message shown on this thread (0 when none yet).
    ErrorId lastId{};
    std::string lastTitle, lastText;
};

class ErrorClass {
public:
    ErrorClass() = default;
    ErrorClass(const ErrorClass &) = delete;
    ErrorClass &operator=(const ErrorClass &) = delete;

    // Thread status from the slot given (the library's per-thread one), or
    // from the manager's own slot.
    void Init(ThreadLocal<ErrorStatusClass> &status);
    void Init();
    void Kill();

    void SetProcedureName(std::string_view name);
    void SetProcedureName();
    std::string GetProcedureName();

    // The calling thread's status.
    ErrorStatusClass &Status();

    // The subject of the next message: the file's name, the key's
    // description and the driver's failure (code and text).
    void SetFile(std::string_view file);
    void SetKey(std::string_view keyDescription);
    void SetFailure(const tevo::Status &failure);
    void SetFailure(int code, std::string_view text);

    // Shows the entry's message; answers its level (User: Benign when the
    // user answered Yes, Cancel otherwise).
    int Throw(ErrorId id);
    // The same on a subject given at once.
    int ThrowFile(ErrorId id, std::string_view file, std::string_view keyDescription,
                  const tevo::Status &failure);

    // The text with %File, %Key, %ErrorText and %Procedure replaced by this
    // thread's subject.
    std::string SubsString(std::string_view text);

private:
    ThreadLocal<ErrorStatusClass> own_;
    ThreadLocal<ErrorStatusClass> *status_ = &own_;
};

} // namespace tevo
