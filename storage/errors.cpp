// The error table and the per-logical-thread last error.
#include "storage/errors.h"

#include <cerrno>
#include <cstring>
#include <array>
#include <iterator>

#include "runtime/threads/local.h"

namespace tevo {

namespace {

struct Entry {
    ErrorCode code;
    const char *text;
};

// Kept in number order.
constexpr Entry kTable[] = {
    {ErrorCode::None, ""},
    {ErrorCode::FileNotFound, "File Not Found"},
    {ErrorCode::PathNotFound, "Path Not Found"},
    {ErrorCode::TooManyFiles, "Too Many Open Files"},
    {ErrorCode::EndOfFile, "End Of File"},
    {ErrorCode::AccessDenied, "Access Denied"},
    {ErrorCode::NoRecord, "Record Not Available"},
    {ErrorCode::NotFound, "Record Not Found"},
    {ErrorCode::NoNameOrNoData, "No File Name Or Empty File"},
    {ErrorCode::DuplicateKey, "Creates Duplicate Key"},
    {ErrorCode::RecordHeld, "Record Is Already Held"},
    {ErrorCode::BadName, "Invalid File Name"},
    {ErrorCode::LayoutMismatch, "File Does Not Match Its Declaration"},
    {ErrorCode::NotDataFile, "Not A Data File"},
    {ErrorCode::FileNotOpen, "File Not Open"},
    {ErrorCode::AlreadyOpen, "File Already Open"},
    {ErrorCode::BadOption, "Invalid Driver Option"},
    {ErrorCode::BadDeclaration, "Invalid File Declaration"},
    {ErrorCode::ValueTooLarge, "Value Too Large For Its Field"},
    {ErrorCode::DiskFull, "Disk Full"},
    {ErrorCode::IoError, "Read Or Write Error"},
    {ErrorCode::Busy, "Data Set Busy"},
    {ErrorCode::TransactionActive, "Transaction Already Active"},
    {ErrorCode::NoTransaction, "No Active Transaction"},
    {ErrorCode::BadLine, "Invalid Line In File"},
    {ErrorCode::RefusedByCallback, "Operation Refused"},
    {ErrorCode::NeedsExclusive, "File Must Be Opened Exclusively"},
    {ErrorCode::BadRequest, "Invalid Request"},
    {ErrorCode::InvalidJson, "Invalid JSON"},
    {ErrorCode::InternalError, "Internal Database Error"},
};

struct ErrnoMap {
    int err;
    ErrorCode code;
};

// Holds only the errno values with a code of their own; errorFromErrno turns the rest into
// IoError.
constexpr ErrnoMap kErrno[] = {
    {ENOENT, ErrorCode::FileNotFound},  {ENOTDIR, ErrorCode::PathNotFound},
    {EACCES, ErrorCode::AccessDenied},  {EPERM, ErrorCode::AccessDenied},
    {EROFS, ErrorCode::AccessDenied},   {ETXTBSY, ErrorCode::AccessDenied},
    {EMFILE, ErrorCode::TooManyFiles},  {ENFILE, ErrorCode::TooManyFiles},
    {ENOSPC, ErrorCode::DiskFull},      {EDQUOT, ErrorCode::DiskFull},
    {EFBIG, ErrorCode::DiskFull},       {EISDIR, ErrorCode::BadName},
    {ENAMETOOLONG, ErrorCode::BadName}, {EINVAL, ErrorCode::BadName},
    {ELOOP, ErrorCode::BadName},        {EAGAIN, ErrorCode::AccessDenied},
};

// Built on first use, so a call made during static initialisation finds it ready. The slot object
// is shared; get() on it reaches the current logical thread's own entry.
ThreadLocal<LastError> &lastSlot() {
    static ThreadLocal<LastError> slot;
    return slot;
}

} // namespace

std::string_view errorText(ErrorCode code) { return errorText(int(code)); }

// Takes a plain number so that one outside the enum can be asked about too. Code 0 gives an empty
// text, not "Unknown Error". The view points at a string literal, so it stays valid.
std::string_view errorText(int code) {
    for (const Entry &e : kTable)
        if (int(e.code) == code)
            return e.text;
    return "Unknown Error";
}

// The array is filled once from kTable and takes its size from it, so a new row there shows up
// here without further change. The pointer stays good for later calls; count must not be null.
const ErrorCode *allErrorCodes(int *count) {
    static const auto codes = [] {
        std::array<ErrorCode, std::size(kTable)> a{};
        for (std::size_t i = 0; i < a.size(); ++i)
            a[i] = kTable[i].code;
        return a;
    }();
    *count = int(codes.size());
    return codes.data();
}

ErrorCode errorFromErrno(int err) {
    for (const ErrnoMap &m : kErrno)
        if (m.err == err)
            return m.code;
    return ErrorCode::IoError;
}

// Refers to the live entry, which the thread's next recorded result overwrites; copy it to keep an
// error across other operations.
const LastError &lastError() { return lastSlot().get(); }

Status succeed() {
    LastError &l = lastSlot().get();
    // An entry that is already clear is only read, not written. The system fields are tested too,
    // since failSystem may have set them.
    if (l.code != ErrorCode::None || !l.text.empty() || !l.file.empty() || l.systemCode != 0
        || !l.systemText.empty()) {
        l.code = ErrorCode::None;
        l.text.clear();
        l.file.clear();
        l.systemCode = 0;
        l.systemText.clear();
    }
    return {};
}

// With NotFound, file "TransDtl" and detail "key 7", the text becomes "Record Not Found: key 7".
// The file's name goes only into the last error, not into the returned Status.
Status fail(ErrorCode code, std::string_view file, std::string_view detail) {
    Status s;
    s.code = code;
    s.text = errorText(code);
    if (!detail.empty()) {
        s.text += ": ";
        s.text += detail;
    }
    return record(std::move(s), file);
}

Status failErrno(int err, std::string_view file, std::string_view detail) {
    // A view into strerror's own buffer, which a later strerror call may overwrite; it is copied
    // into strings before this function returns.
    const std::string_view why = std::strerror(err);
    // ENOSPC without a detail gives DiskFull with strerror's text after "Disk Full: ". When the
    // caller gives a detail, strerror's text is still kept as systemText.
    return failSystem(errorFromErrno(err), file, detail.empty() ? why : detail, err, why);
}

Status failSystem(ErrorCode code, std::string_view file, std::string_view detail, int systemCode,
                  std::string_view systemText) {
    // Must come before the system fields are set, because fail() ends in record(), which clears
    // them. The returned Status does not carry the system cause.
    Status s = fail(code, file, detail);
    LastError &l = lastSlot().get();
    l.systemCode = systemCode;
    l.systemText = systemText;
    return s;
}

// Stores the status as given, without adding the table's text.
Status record(Status s, std::string_view file) {
    LastError &l = lastSlot().get();
    l.code = s.code;
    l.text = s.text;
    l.file = file;
    // Otherwise the errno or SQLite code of an earlier failure would appear to be the cause of
    // this one.
    l.systemCode = 0;
    l.systemText.clear();
    return s;
}

} // namespace tevo
