// How a test meets a private service it starts for itself (a PostgreSQL
// cluster, a CUPS queue, an X server, a session bus). ./test.sh installs
// every program these need, so a service that does not start is a broken
// set-up: the test fails with the reason. Only what ./test.sh cannot give
// here is a skip, and its words say what the user can do about it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tevo::test {

struct ServiceStart {
    std::string failed;   // why it did not start where it should have
    std::string cannot;   // why it cannot run here, and what the user can do
    bool running() const { return failed.empty() && cannot.empty(); }
};

inline ServiceStart startFailed(std::string why) { return {std::move(why), {}}; }

// Fails the running test (fatally) or skips it unless the service runs;
// true when it runs. Called from SetUp, the test's body is then not run;
// called from a body, the caller returns on false.
inline bool needService(const ServiceStart &s)
{
    if (!s.failed.empty())
        [&] { FAIL() << s.failed; }();
    else if (!s.cannot.empty())
        [&] { GTEST_SKIP() << s.cannot; }();
    return s.running();
}

} // namespace tevo::test
