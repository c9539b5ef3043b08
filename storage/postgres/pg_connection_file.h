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
// Rules: Driver (PostgreSQL) and dbname are required, host, port and user
// are optional (libpq's defaults then serve); names ignore case, values are
// taken without surrounding blanks. The program never stores a password:
// a Password key is refused with a message saying where passwords belong
// (libpq's password file, or the server's own authentication), and so is
// any key not listed above or a key given twice, so that a mistyped key is
// never silently ignored. Each keyword goes to libpq on its own, never as a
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
