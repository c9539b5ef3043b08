// Reading and checking "tevodata.ini".
#include "storage/postgres/pg_connection_file.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <sys/stat.h>

#include "runtime/system/file_read.h"
#include "runtime/system/ini_text.h"
#include "runtime/values/strfuncs.h"

namespace tevo::pg {

namespace {

constexpr const char *kSection = "Database";
constexpr const char *kDriver = "PostgreSQL";

// The keys a connection file may hold, and where each value goes.
struct KeyRule {
    const char *name;
    std::string ConnectionKeys::*target;   // nullptr: the driver
};

// Rows are found by name and addressed by index, so a row added here also gets its own flag in
// parse's `seen` array. Driver has no target because its value is only checked, never handed on in
// ConnectionKeys.
constexpr KeyRule kKeys[] = {
    {"Driver", nullptr},
    {"host", &ConnectionKeys::host},
    {"port", &ConnectionKeys::port},
    {"dbname", &ConnectionKeys::dbname},
    {"user", &ConnectionKeys::user},
    {"sslmode", &ConnectionKeys::sslmode},
};

// The session limits a file may set, each a whole number in its unit.
struct LimitRule {
    const char *name;
    long SessionLimits::*target;
    const char *unit;
};

constexpr LimitRule kLimits[] = {
    {"idle_in_transaction_session_timeout", &SessionLimits::idleInTransactionMs, "milliseconds"},
    {"lock_timeout", &SessionLimits::lockTimeoutMs, "milliseconds"},
    {"keepalives_idle", &SessionLimits::keepalivesIdle, "seconds"},
    {"keepalives_interval", &SessionLimits::keepalivesInterval, "seconds"},
    {"keepalives_count", &SessionLimits::keepalivesCount, "probes"},
    {"tcp_user_timeout", &SessionLimits::tcpUserTimeoutMs, "milliseconds"},
};

// 0 would take the bound away; the top is the server's own limit.
constexpr long kLimitHighest = 2147483647;

// libpq's words for how far TLS is required.
constexpr std::string_view kSslModes[] = {"disable", "allow", "prefer", "require", "verify-ca", "verify-full"};

// Leading spaces and tabs are cut here, trailing blanks by CLIP. Text of nothing but blanks
// returns early, since substr from npos would throw.
std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t");
    return first == std::string_view::npos ? std::string() : std::string(CLIP(s.substr(first)));
}

// The digits-only test refuses signs, fractions and inner blanks. Ten characters at most keep
// std::stoll from overflowing: "2147483648" gets past the length test and is then refused by the
// range, while "0005" reads as 5. The range is checked before narrowing to long, which is 32 bits
// on some platforms. `n` is left alone on refusal.
bool wholeLimit(std::string_view v, long &n) {
    if (v.empty() || v.size() > 10 || v.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const long long read = std::stoll(std::string(v));
    if (read < 1 || read > kLimitHighest)
        return false;
    n = long(read);
    return true;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool passwordKey(std::string_view name) { return sameIniName(name, "Password") || sameIniName(name, "passfile"); }

// The first key line anywhere in the text (before the first section, in
// any section, in a second [Database]) that names a password, or empty:
// the file is refused wherever the password stands.
std::string passwordLine(std::string_view text) {
    // Walks the raw text line by line, so section boundaries play no part. A last line without a
    // newline ends at text.size(), which puts `at` one past the end and stops the loop.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // Only what stands before the first '=' is compared and returned; the value never leaves
        // this function, so no error message can repeat a password.
        const std::size_t eq = line.find('=');
        if (eq != std::string_view::npos && passwordKey(line.substr(0, eq)))
            return trimmed(line.substr(0, eq));
    }
    return {};
}

// At most five digits keep std::stoi within int; the range then refuses 0 and, for example, 65536.
bool validPort(std::string_view p) {
    if (p.empty() || p.size() > 5 || p.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    const int n = std::stoi(std::string(p));
    return n >= 1 && n <= 65535;
}

Status passwordRefused(std::string_view key, std::string_view file) {
    return fail(ErrorCode::BadOption, file,
                "the connection file holds a password key (" + std::string(key) +
                    "); passwords are never stored by this program: give them in libpq's password file "
                    "(~/.pgpass) or let the server authenticate the user");
}

} // namespace

namespace {

// Fills `keys` entry by entry as it reads, so a refusal halfway leaves it partly set;
// parseConnectionFile therefore passes a scratch object. Checks that need the whole section
// (driver, dbname, port, sslmode) wait until after the loop, because keys may come in any order.
Status parse(std::string_view text, ConnectionKeys &keys, std::string_view file) {
    // Editors that save "UTF-8 with BOM" put the mark before the first section.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    // Comes before the section is looked up, so a file holding a password is refused for that even
    // when it has no [Database] section.
    if (const std::string key = passwordLine(text); !key.empty())
        return passwordRefused(key, file);
    const IniText ini = IniText::parse(text);
    const auto entries = ini.section(kSection);
    if (entries.empty())
        return fail(ErrorCode::BadOption, file, "the connection file has no [Database] section with its keys");
    std::string driver;
    // One flag for each known key: the rows of kKeys first, then those of kLimits.
    bool seen[std::size(kKeys) + std::size(kLimits)] = {};
    for (const IniEntry &e : entries) {
        std::size_t rule = 0;
        // An index that reaches the table's size means the name is not in that table; the tests
        // below rely on this.
        while (rule < std::size(kKeys) && !sameIniName(e.key, kKeys[rule].name))
            ++rule;
        std::size_t limit = 0;
        while (limit < std::size(kLimits) && !sameIniName(e.key, kLimits[limit].name))
            ++limit;
        if (rule == std::size(kKeys) && limit == std::size(kLimits))
            return fail(ErrorCode::BadOption, file,
                        "the connection file's key \"" + e.key +
                            "\" is not known; [Database] takes Driver, host, port, dbname, user and sslmode, and the "
                            "session limits idle_in_transaction_session_timeout, lock_timeout, keepalives_idle, "
                            "keepalives_interval, keepalives_count and tcp_user_timeout");
        // With six rows in kKeys, port lands on flag 2 and lock_timeout, row 1 of kLimits, on 6 +
        // 1 = 7.
        const std::size_t seenAt = rule < std::size(kKeys) ? rule : std::size(kKeys) + limit;
        const char *name = rule < std::size(kKeys) ? kKeys[rule].name : kLimits[limit].name;
        if (seen[seenAt])
            return fail(ErrorCode::BadOption, file, "the connection file gives \"" + std::string(name) + "\" twice");
        // Set whatever the value is, so an empty "host=" followed by a filled one still counts as
        // given twice.
        seen[seenAt] = true;
        std::string value = trimmed(e.value);
        // A limit must have a value: an empty one fails wholeLimit, whereas an empty host, port,
        // user or sslmode is accepted and left to libpq.
        if (rule == std::size(kKeys)) {
            const LimitRule &l = kLimits[limit];
            long n = 0;
            if (!wholeLimit(value, n))
                return fail(ErrorCode::BadOption, file,
                            "the connection file's " + std::string(l.name) + " \"" + value +
                                "\" is not a whole number of " + l.unit + " from 1 to " +
                                std::to_string(kLimitHighest));
            keys.limits.*l.target = n;
            continue;
        }
        if (kKeys[rule].target)
            keys.*kKeys[rule].target = std::move(value);
        else
            driver = std::move(value);
    }
    if (driver.empty())
        return fail(ErrorCode::BadOption, file, "the connection file names no driver (Driver=PostgreSQL)");
    if (!sameIniName(driver, kDriver))
        return fail(ErrorCode::BadOption, file,
                    "the connection file names the driver \"" + driver + "\", which this program does not know; "
                    "the one known is PostgreSQL");
    if (keys.dbname.empty())
        return fail(ErrorCode::BadOption, file, "the connection file names no database (dbname=)");
    if (!keys.port.empty() && !validPort(keys.port))
        return fail(ErrorCode::BadOption, file,
                    "the connection file's port \"" + keys.port + "\" is not a port number (1 to 65535)");
    // Compared exactly, unlike the key names and the driver: "Require" is refused.
    if (!keys.sslmode.empty() && std::find(std::begin(kSslModes), std::end(kSslModes), keys.sslmode) == std::end(kSslModes))
        return fail(ErrorCode::BadOption, file,
                    "the connection file's sslmode \"" + keys.sslmode +
                        "\" is not one of disable, allow, prefer, require, verify-ca and verify-full");
    return succeed();
}

} // namespace

Status parseConnectionFile(std::string_view text, ConnectionKeys &keys, std::string_view file) {
    // Nothing of a refused file is taken.
    ConnectionKeys read;
    // `read` starts with the SessionLimits defaults, so limits the file does not name keep them.
    // On refusal the caller's earlier keys are replaced by defaults too.
    Status s = parse(text, read, file);
    keys = s.ok() ? std::move(read) : ConnectionKeys{};
    return s;
}

// Check the Status before `found`: a failing stat returns an error with `found` still false, while
// a file that is there but unreadable or refused returns an error with `found` true.
Status readConnectionFile(const std::string &folder, bool &found, ConnectionKeys &keys) {
    found = false;
    keys = {};
    const std::string path = (folder.empty() ? std::string(".") : folder) + "/" + kConnectionFileName;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // Only a missing file means the data set has no connection file. Any other failure, such
        // as a folder without search permission, must be an error, or the caller would turn to
        // SQLite for a data set kept on a server.
        if (errno == ENOENT)
            return succeed();
        return failErrno(errno, path);
    }
    found = true;
    std::string text;
    // A file removed since the stat above fails here as an error; it is not reported as absent.
    if (const int err = readRegularFile(path, text); err != 0) {
        const std::string detail = readFailureDetail(err);
        return failErrno(err, path,
                         "the connection file cannot be read" + (detail.empty() ? std::string() : ": " + detail));
    }
    return parseConnectionFile(text, keys, path);
}

} // namespace tevo::pg
