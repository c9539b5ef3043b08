// How a PostgreSQL server's refusals become the storage layer's Status.
//
// A failed statement carries a SQLSTATE; one table maps it (by its whole
// code, else by its class, the first two characters) to an ErrorCode, and
// anything the table does not know is InternalError with the server's own
// words. A failed connection carries no SQLSTATE, so it is told apart by
// what the server answered: no answer at all is a server that cannot be
// reached, a missing database is named as such, and any other refusal of a
// server that answers is a refused login. Every text names what failed in
// the user's terms and never holds a password (none is ever given).
#pragma once

#include <string>
#include <string_view>

#include "storage/errors.h"

namespace tevo::pg {

// What the server said about a failed statement.
struct ServerError {
    std::string sqlstate;     // five characters; empty when the connection failed
    std::string message;      // the primary message, without "ERROR:"
    std::string constraint;   // the constraint or index a violation names
    std::string table;        // the table it names
};

// The code for a SQLSTATE (InternalError when the table does not know it).
ErrorCode errorForSqlState(std::string_view sqlstate);

// Whether the SQLSTATE says the work may succeed when tried again from its
// start (a serialization failure, a deadlock, a lock not available).
bool isRetryable(std::string_view sqlstate);

// How a failed connection attempt is told.
enum class ConnectFailure {
    Unreachable,     // nothing answers at the host and port
    NoDatabase,      // the server answers; the database does not exist
    LoginRefused,    // the server answers and refuses the role or its login
    NotReady,        // the server answers that it is starting or stopping
};

// Sorts a failed attempt from libpq's message and whether the server answered
// a ping: `answered` false means no server was reached.
ConnectFailure classifyConnectFailure(std::string_view libpqMessage, std::string_view dbname, bool answered,
                                      bool rejected);

// The Status of a failed connection attempt, recorded on `file`.
Status connectFailure(ConnectFailure why, std::string_view file, std::string_view where, std::string_view dbname,
                      std::string_view user, std::string_view libpqMessage);

// libpq's message without its "connection to server ... failed:" prefix,
// "FATAL:" marks and trailing line ends: what a user can read.
std::string plainMessage(std::string_view libpqMessage);

} // namespace tevo::pg
