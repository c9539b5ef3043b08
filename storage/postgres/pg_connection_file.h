// The connection file of a data set kept on a database server:
// "tevodata.ini" in the data set's folder, whose [Database] section names
// the driver and libpq's connection keywords:
//
//   [Database]
//   Driver=PostgreSQL
//   host=books.office.lan
//   port=5432
//   dbname=books
//   user=anna
//
// It may also set the limits of every session the program opens
// (SessionLimits, pg_connection.h), each a whole number from 1, shown here
// with their defaults:
//
//   idle_in_transaction_session_timeout=5000    (milliseconds)
//   lock_timeout=10000                          (milliseconds)
//   keepalives_idle=10                          (seconds)
//   keepalives_interval=5                       (seconds)
//   keepalives_count=3
//   tcp_user_timeout=25000                      (milliseconds)
//
// Rules: Driver (PostgreSQL) and dbname are required, host, port, user and
// sslmode (libpq's words: disable, allow, prefer, require, verify-ca,
// verify-full) are optional (libpq's defaults then serve); names ignore
// case, values are taken without surrounding blanks. A UTF-8 byte-order
// mark at the start is read past. The program never stores a password: a
// Password or passfile key anywhere in the file (before the first section,
// in any section, in a second [Database]) is refused with a message saying
// where passwords belong (libpq's password file, or the server's own
// authentication), and so is any key of [Database] not listed above or a
// key given twice, so that a mistyped key is never silently ignored. The
// file is read only when it is a regular file (a FIFO or a device at its
// name is refused at once, never waited on) of a bounded size. Each keyword goes to libpq on its own, never as a
// connection string, so no value can smuggle in another keyword. Other
// sections are left to their owners.
#pragma once

#include <string>
#include <string_view>

#include "storage/errors.h"
#include "storage/postgres/pg_connection.h"

namespace tevo::pg {

inline constexpr const char *kConnectionFileName = "tevodata.ini";

// Reads the connection keywords from the text of a connection file; a
// refusal is BadOption recorded on `file`, saying what is wrong.
Status parseConnectionFile(std::string_view text, ConnectionKeys &keys, std::string_view file);

// The connection file of a data set's folder: `found` false (and success)
// when the folder has none, so the data set is the SQLite file there.
Status readConnectionFile(const std::string &folder, bool &found, ConnectionKeys &keys);

} // namespace tevo::pg
