// Which mail servers count as this computer, where a login may go in plain
// text: only a name that cannot lead anywhere else.
#include "extension/network.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(LoopbackHost, IsOnlyAnAddressOrNameThatStaysOnThisComputer)
{
    const struct {
        const char *host;
        bool loopback;
    } cases[] = {
        {"127.0.0.1", true},         {"127.45.6.7", true},          {"localhost", true},
        {"LocalHost", true},         {"::1", true},                 {"[::1]", true},
        {"::ffff:127.0.0.1", true},  {"127.0.0.1.example.com", false}, {"localhost.example.com", false},
        {"128.0.0.1", false},        {"10.0.0.1", false},           {"::2", false},
        {"::ffff:10.0.0.1", false},  {"mail.example.com", false},   {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(dazevaviv::loopbackHost(c.host), c.loopback) << c.host;
    setenv("TEVO_EXTENSION_NO_LOOPBACK", "1", 1);
    EXPECT_FALSE(dazevaviv::loopbackHost("127.0.0.1"));
    unsetenv("TEVO_EXTENSION_NO_LOOPBACK");
}
