// The error manager's catalogue: every message the framework's managers
// report, by number, with its severity, caption and text.
//
// Texts may name %File, %Key (the key's description), %ErrorText (the
// driver's text of the failure) and %Procedure; '|' breaks a line. A
// number's entry never changes once given: callers and logs compare them.
// The severity decides what showing the message does (errorclass.h).
#pragma once

#include <span>
#include <string_view>

namespace tevo {

// The results of the framework's operations and the severities of its
// messages.
namespace Level {
inline constexpr int Benign = 0;   // done; nothing to say
inline constexpr int User = 1;     // a question: Benign when the user agrees, Cancel when not
inline constexpr int Fatal = 3;    // the program ends after the message
inline constexpr int Cancel = 4;   // the user declined
inline constexpr int Notify = 5;   // the user is told; the caller carries on without the result
} // namespace Level

enum class ErrorId : int {
    OpenFailed = 1,
    CreateFailed = 2,
    CloseFailed = 3,
    FetchFailed = 4,
    ReadFailed = 5,
    InsertFailed = 6,
    DuplicateKey = 7,
    UpdateFailed = 8,
    DeleteFailed = 9,
    RecordHeld = 10,
    NotSetUp = 11,
    RestrictDelete = 12,
    RestrictUpdate = 13,
    AutoIncrement = 14,
    TransactionFailed = 15,
    CommitFailed = 16,
    OptionRefused = 17,
    EmptyFailed = 18,
    NoRecords = 28,
    PrintFailed = 29,
};

struct ErrorEntry {
    ErrorId id;
    int level;
    std::string_view title;
    std::string_view text;
};

std::span<const ErrorEntry> errorCatalogue();
// The entry of a number; every ErrorId has one.
const ErrorEntry &errorEntry(ErrorId id);

} // namespace tevo
