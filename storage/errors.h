// Error codes and texts of the record-file layer, and the last error of each
// logical thread.
//
// One table holds every code with its text; the numbers are stable (callers
// and stored logs compare them). Every operation of a driver records its
// result in the current logical thread's last error: a success sets code 0
// with empty texts, a failure sets the code, the full text (the table's text,
// then any detail after ": ") and the file's name. A failing operation
// returns the same Status it recorded, so nothing fails silently.
#pragma once

#include <string>
#include <string_view>

namespace tevo {

enum class ErrorCode : int {
    None = 0,
    FileNotFound = 2,        // the file (or the table) does not exist
    PathNotFound = 3,        // a folder of the path does not exist
    TooManyFiles = 4,        // the process cannot open another file
    EndOfFile = 5,           // NEXT or PREVIOUS ran past the last record
    AccessDenied = 6,        // denied by the system or by another process's exclusive open
    NoRecord = 33,           // no current record, or the file holds no record
    NotFound = 35,           // no record with this key or position
    NoNameOrNoData = 36,     // an empty file name, or an empty file on read
    DuplicateKey = 40,       // a unique key already has a record with these values
    RecordHeld = 43,         // another holder keeps the record past the time-out
    BadName = 45,            // an invalid file name or path
    LayoutMismatch = 47,     // the stored file does not match its declaration
    NotDataFile = 48,        // the file at the path is no data file of ours
    FileNotOpen = 50,        // the operation needs an open file
    AlreadyOpen = 51,        // the file is open already
    BadOption = 52,          // an unknown or malformed driver option
    BadDeclaration = 53,     // the declaration itself is inconsistent
    ValueTooLarge = 54,      // a field's value does not fit its column
    DiskFull = 55,           // no space left on the device
    IoError = 56,            // a read or write of the device failed
    Busy = 57,               // the data set stayed busy past the time-out
    TransactionActive = 58,  // a frame is already open on this thread
    NoTransaction = 59,      // COMMIT or ROLLBACK without a frame
    BadLine = 60,            // a line of a text file is malformed or short
    RefusedByCallback = 61,  // a file callback refused the operation
    NeedsExclusive = 62,     // the operation needs the file opened exclusively
    BadRequest = 63,         // a call the driver cannot carry out as asked
    InvalidJson = 64,        // a JSON document is malformed
    InternalError = 90,      // the database engine reported something unforeseen
};

// The table's text for a code ("Unknown Error" for a number not in it).
std::string_view errorText(ErrorCode code);
std::string_view errorText(int code);
// Every code of the table, in number order (for lists and tests).
const ErrorCode *allErrorCodes(int *count);

// The code that stands for a C errno value (ENOENT → FileNotFound, EACCES →
// AccessDenied, ENOSPC → DiskFull, ...; anything else → IoError).
ErrorCode errorFromErrno(int err);

// The outcome of one operation.
struct Status {
    ErrorCode code = ErrorCode::None;
    std::string text;   // empty when ok

    bool ok() const { return code == ErrorCode::None; }
    int number() const { return int(code); }
};

// The last error of the current logical thread. Beside the file layer's code
// and text it keeps the system's own cause, where the failure had one: the
// errno value and strerror's text, or SQLite's extended result code and
// message; 0 and empty after a success or a failure of our own finding.
struct LastError {
    ErrorCode code = ErrorCode::None;
    std::string text;
    std::string file;
    int systemCode = 0;
    std::string systemText{};   // a default, so {code, text, file} still says all a caller means
};
const LastError &lastError();

// Records a success (code 0) as the thread's last error; returns it.
Status succeed();
// Records a failure on `file`; the text is the table's text, followed by
// ": detail" when a detail is given. Returns the recorded status.
Status fail(ErrorCode code, std::string_view file, std::string_view detail = {});
// The same for a C errno value; the detail defaults to strerror's text.
Status failErrno(int err, std::string_view file, std::string_view detail = {});
// The same, with the system's own code and text behind the failure.
Status failSystem(ErrorCode code, std::string_view file, std::string_view detail, int systemCode,
                  std::string_view systemText);
// Records a status that was formed elsewhere (a callback's refusal).
Status record(Status s, std::string_view file);

} // namespace tevo
