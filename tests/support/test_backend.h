// The back end the test run keeps its data sets on: the SQLite file, or,
// when the run sets TEVO_TEST_BACKEND=postgres, a fresh database of the
// program's private PostgreSQL cluster named by a "tevodata.ini" in the
// test's folder. Every fixture that makes a data set prepares its folder
// here first, so one suite runs on both back ends.
#pragma once

#include <string>

#include "storage/postgres/pg_connection.h"
#include "support/needed_service.h"

namespace tevo::test {

bool testsOnPostgres();

// Writes the folder's "tevodata.ini" naming the database of `keys`. A
// failure is the calling test's.
void writeConnectionFile(const std::string &folder, const pg::ConnectionKeys &keys);

// Readies a fresh folder for the run's back end; on PostgreSQL the answer
// says why, when the program's cluster did not start (needService fails
// the test with it).
ServiceStart prepareDataFolder(const std::string &folder);

} // namespace tevo::test
