// The back end the test run keeps its data sets on: the SQLite file, or,
// when the run sets TEVO_TEST_BACKEND=postgres, a fresh database of the
// program's private PostgreSQL cluster named by a "tevodata.ini" in the
// test's folder. Every fixture that makes a data set prepares its folder
// here first, so one suite runs on both back ends.
#pragma once

#include <string>

namespace tevo::test {

bool testsOnPostgres();

// Readies a fresh folder for the run's back end; the answer is empty, or
// why the test must be skipped (no cluster can start here).
std::string prepareDataFolder(const std::string &folder);

} // namespace tevo::test
