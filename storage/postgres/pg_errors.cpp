// The SQLSTATE table and the sorting of failed connections.
#include "storage/postgres/pg_errors.h"

namespace tevo::pg {

namespace {

struct StateEntry {
    const char *state;   // a whole code, or a class of two characters
    ErrorCode code;
};

// Whole codes first; a class entry stands for every code of the class the
// whole codes do not name.
constexpr StateEntry kStates[] = {
    {"23505", ErrorCode::DuplicateKey},     // unique_violation
    {"22001", ErrorCode::ValueTooLarge},    // string_data_right_truncation
    {"22003", ErrorCode::ValueTooLarge},    // numeric_value_out_of_range
    {"22P05", ErrorCode::ValueTooLarge},    // untranslatable_character
    {"40001", ErrorCode::Busy},             // serialization_failure
    {"40P01", ErrorCode::Busy},             // deadlock_detected
    {"55P03", ErrorCode::Busy},             // lock_not_available
    {"57014", ErrorCode::Busy},             // query_canceled (a statement time-out)
    {"57P01", ErrorCode::IoError},          // admin_shutdown: the session was ended
    {"57P02", ErrorCode::IoError},          // crash_shutdown
    {"57P03", ErrorCode::Busy},             // cannot_connect_now
    {"42P01", ErrorCode::FileNotFound},     // undefined_table
    {"3D000", ErrorCode::FileNotFound},     // invalid_catalog_name
    {"42501", ErrorCode::AccessDenied},     // insufficient_privilege
    {"53100", ErrorCode::DiskFull},         // disk_full
    {"53", ErrorCode::TooManyFiles},        // insufficient_resources
    {"58", ErrorCode::IoError},             // system_error
    {"08", ErrorCode::IoError},             // connection_exception
    {"28", ErrorCode::AccessDenied},        // the login was refused
    {"22", ErrorCode::BadRequest},          // data_exception
};

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

} // namespace

ErrorCode errorForSqlState(std::string_view sqlstate) {
    for (const StateEntry &e : kStates)
        if (std::string_view(e.state).size() == 5 && sqlstate == e.state)
            return e.code;
    for (const StateEntry &e : kStates)
        if (std::string_view(e.state).size() == 2 && startsWith(sqlstate, e.state))
            return e.code;
    return ErrorCode::InternalError;
}

bool isRetryable(std::string_view sqlstate) {
    return sqlstate == "40001" || sqlstate == "40P01" || sqlstate == "55P03";
}

std::string plainMessage(std::string_view m) {
    // "connection to server on socket \"...\" failed: FATAL:  role ..." →
    // "role ...". libpq may give several attempts' messages, one a line,
    // each followed by lines of explanation indented by a tab: the last
    // attempt tells the outcome, its first line what happened.
    std::string_view last;
    for (std::size_t at = 0; at < m.size();) {
        std::size_t end = m.find('\n', at);
        if (end == std::string_view::npos)
            end = m.size();
        const std::string_view line = m.substr(at, end - at);
        if (!line.empty() && line.front() != '\t' && line.front() != ' ')
            last = line;
        at = end + 1;
    }
    m = last;
    if (auto at = m.find(" failed: "); startsWith(m, "connection to server") && at != std::string_view::npos)
        m.remove_prefix(at + 9);
    for (std::string_view mark : {"FATAL:", "ERROR:"})
        if (startsWith(m, mark))
            m.remove_prefix(mark.size());
    while (!m.empty() && m.front() == ' ')
        m.remove_prefix(1);
    return std::string(m);
}

ConnectFailure classifyConnectFailure(std::string_view message, std::string_view dbname, bool answered,
                                      bool rejected) {
    if (!answered)
        return ConnectFailure::Unreachable;
    if (rejected)
        return ConnectFailure::NotReady;
    // The server's words, in its own language only when it was set up in
    // another: matched on the database's quoted name, which stays as given.
    if (!dbname.empty() && message.find("\"" + std::string(dbname) + "\"") != std::string_view::npos &&
        message.find("database") != std::string_view::npos)
        return ConnectFailure::NoDatabase;
    return ConnectFailure::LoginRefused;
}

Status connectFailure(ConnectFailure why, std::string_view file, std::string_view where, std::string_view dbname,
                      std::string_view user, std::string_view message) {
    const std::string said = plainMessage(message);
    switch (why) {
    case ConnectFailure::Unreachable:
        return fail(ErrorCode::PathNotFound, file,
                    "the database server " + std::string(where) + " cannot be reached (" + said + ")");
    case ConnectFailure::NoDatabase:
        return fail(ErrorCode::FileNotFound, file,
                    "the database server " + std::string(where) + " has no database \"" + std::string(dbname) +
                        "\"");
    case ConnectFailure::NotReady:
        return fail(ErrorCode::Busy, file,
                    "the database server " + std::string(where) + " does not take connections now (" + said + ")");
    case ConnectFailure::LoginRefused:
        break;
    }
    return fail(ErrorCode::AccessDenied, file,
                "the database server " + std::string(where) + " refused the login" +
                    (user.empty() ? std::string() : " of \"" + std::string(user) + "\"") + " (" + said + ")");
}

} // namespace tevo::pg
