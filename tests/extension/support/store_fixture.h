// A connection to a private s3rver for one test, with one container made
// ("tevo-test") and a folder for local files; disconnected and stopped
// when the test ends.
#pragma once

#include "extension/support/test_servers.h"

#include <gtest/gtest.h>

#include <memory>

namespace extension_tests {

constexpr const char *kTestContainer = "tevo-test";

class StoreFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Uploads bytes under key (waiting for the end); asserts success.
    void putObject(const std::string &key, const std::string &bytes);
    std::string connectionText() const { return "S3RVER;endpoint=" + endpoint; }

    std::unique_ptr<ServerRun> server;
    std::string endpoint;
    std::string local;    // a folder for the test's local files
    int handle = 0;
};

// A text of n bytes that differs from offset to offset.
std::string patternBytes(size_t n);

} // namespace extension_tests
