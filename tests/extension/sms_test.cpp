// SMS through the recording HTTP server: the POST's form fields and basic
// authentication, over HTTP and HTTPS; a refusal with its status; a
// refused connection.
#include "extension/support/test_servers.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace extension_tests;

namespace {

int sendSms(int port, int ssl, const std::string &host, const char *user, char *error, size_t size)
{
    return DazEvaVivSendSMS(port, ssl, 0, error, size, host.c_str(), user, "sms-secret", "Tevo", "+15551234,+15555678",
                            "Caf\xC3\xA9 & co", "INV-7", "priority=high");
}

bool contains(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(SmsSend, PostsTheFormFieldsWithBasicAuthentication)
{
    for (bool https : {false, true}) {
        SCOPED_TRACE(https ? "https" : "http");
        ServerRun server("http-test-server.py", https ? std::vector<std::string>{"--tls"} : std::vector<std::string>{});
        ASSERT_TRUE(server.started()) << server.failure();
        if (https)
            setenv("TEVO_EXTENSION_CA_FILE", server.value("CA_FILE").c_str(), 1);
        const int port = std::atoi(server.value("PORT").c_str());
        char error[1001];
        ASSERT_EQ(sendSms(port, https ? 1 : 0, "127.0.0.1", "gateway-user", error, sizeof error), DAZEVAVIV_DONE)
            << error;
        unsetenv("TEVO_EXTENSION_CA_FILE");
        const std::string request = readWholeFile(server.value("REQUEST_DIR") + "/1.json");
        EXPECT_TRUE(contains(request, "\"method\": \"POST\"")) << request;
        EXPECT_TRUE(contains(request, "\"body\": \"from=Tevo&to=%2B15551234%2C%2B15555678&text=Caf%C3%A9%20%26%20co"
                                      "&reference=INV-7&priority=high\""))
            << request;
        // "gateway-user:sms-secret" in base64.
        EXPECT_TRUE(contains(request, "\"authorization\": \"Basic Z2F0ZXdheS11c2VyOnNtcy1zZWNyZXQ=\"")) << request;
    }
}

TEST(SmsSend, FailsWithTheGatewaysStatusOrTheConnectionsReason)
{
    ServerRun server("http-test-server.py", {});
    ASSERT_TRUE(server.started()) << server.failure();
    writeWholeFile(server.folder() + "/script.json", "[{\"method\":\"POST\",\"status\":500,\"body\":\"down\"}]");
    const std::string url = "http://127.0.0.1:" + server.value("PORT") + "/send";
    char error[1001];
    EXPECT_EQ(sendSms(0, 0, url, "", error, sizeof error), DAZEVAVIV_FAILED);
    EXPECT_TRUE(contains(error, "500")) << error;
    const std::string request = readWholeFile(server.value("REQUEST_DIR") + "/1.json");
    EXPECT_TRUE(contains(request, "\"path\": \"/send\""));
    EXPECT_FALSE(contains(request, "authorization"));

    EXPECT_EQ(sendSms(1, 0, "127.0.0.1", "gateway-user", error, sizeof error), DAZEVAVIV_FAILED);
    EXPECT_TRUE(contains(error, "connect")) << error;
    EXPECT_FALSE(contains(error, "sms-secret"));
    EXPECT_EQ(sendSms(0, 0, " ", "", error, sizeof error), DAZEVAVIV_BAD_ARGUMENTS);
}
