// The mail and SMS clients through the real extension library against the
// private SMTP and HTTP servers: Latin-1 texts arriving in the asked
// charset, an embedded file named relative to the data path, sends made on
// a logical thread while another keeps running, and a failure's reason in
// the caller's Latin-1 error text without the password.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "extension/support/test_servers.h"
#include "interchange/mail_clients.h"
#include "runtime/system/paths.h"
#include "runtime/threads/threads.h"

namespace tevo {
namespace {

using extension_tests::readWholeFile;
using extension_tests::ServerRun;

bool mentions(const std::string &text, const std::string &part)
{
    return text.find(part) != std::string::npos;
}

// Runs send on a logical thread while another counts its turns; the turns
// taken while the send was under way.
template <class Send>
int sendWhileOthersRun(Send &&send)
{
    Scheduler sched;
    bool done = false;
    int turns = 0;
    START([&] {
        send();
        done = true;
    });
    START([&] {
        while (!done) {
            ++turns;
            YIELD();
        }
    });
    EXPECT_TRUE(sched.run());
    return turns;
}

TEST(MailClientsOnServers, MailGoesOutInTheAskedCharsetFromALogicalThread)
{
    ServerRun server("smtp-test-server.py", {"--tls", "plain"});
    ASSERT_TRUE(server.started()) << server.failure();
    const std::string folder = extension_tests::newTemporaryFolder();
    extension_tests::writeWholeFile(folder + "/logo.png", "PNG-BYTES");
    setDataPath(folder);
    struct Case {
        const char *encoding, *subject, *body;
    } cases[] = {
        {"", "Subject: =?UTF-8?B?Q2Fmw6k=?=", "Caf=C3=A9"},
        {"iso-8859-1", "Subject: =?ISO-8859-1?B?Q2Fm6Q==?=", "Caf=E9"},
    };
    int sent = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.encoding);
        const std::int32_t h =
            MAKEMAILCLIENT("127.0.0.1", "", "", "kontor@tevo.test", 0, std::atoi(server.value("PORT").c_str()));
        SETENCODING(h, c.encoding);
        EmailAddressList copies;
        copies.buffer().NAME = "\xC5se Berg";
        copies.buffer().ADDRESS = "ase@tevo.test";
        copies.add();
        char error[200];
        std::int32_t result = -1;
        const int turns = sendWhileOthersRun([&] {
            result = SENDHTMLMAIL(h, "bo@tevo.test", "Caf\xE9", "<p>Caf\xE9 <img src=\"cid:logo.png\"></p>",
                                  "logo.png", "", &copies, nullptr, textField(error));
        });
        FREEMAILCLIENT(h);
        ASSERT_EQ(result, 0) << std::string(error, sizeof error);
        EXPECT_GT(turns, 0);
        const std::string dir = server.value("MAIL_DIR") + "/" + std::to_string(++sent);
        const std::string message = readWholeFile(dir + ".eml");
        EXPECT_TRUE(mentions(message, c.subject)) << message;
        EXPECT_TRUE(mentions(message, c.body)) << message;
        EXPECT_TRUE(mentions(message, "UE5HLUJZVEVT")) << message;   // the embedded file's bytes
        EXPECT_TRUE(mentions(readWholeFile(dir + ".json"), "ase@tevo.test"));
    }
    setDataPath("");
}

TEST(MailClientsOnServers, SmsFieldsArriveInUtf8AndAFailureSaysWhyInLatin1)
{
    ServerRun server("http-test-server.py", {});
    ASSERT_TRUE(server.started()) << server.failure();
    SMSClient sms;
    sms.Init("http://127.0.0.1:" + server.value("PORT") + "/send", "gateway-user", "sms-secret", "Tevo", 0);
    std::int32_t result = -1;
    char error[300];
    const int turns = sendWhileOthersRun(
        [&] { result = sms.SendSMS("+4511111111", "Caf\xE9 & co", "INV-7", "", textField(error)); });
    ASSERT_EQ(result, 0) << std::string(error, sizeof error);
    EXPECT_GT(turns, 0);
    const std::string request = readWholeFile(server.value("REQUEST_DIR") + "/1.json");
    EXPECT_TRUE(mentions(request, "text=Caf%C3%A9%20%26%20co")) << request;
    EXPECT_TRUE(mentions(request, "\"authorization\": \"Basic Z2F0ZXdheS11c2VyOnNtcy1zZWNyZXQ=\"")) << request;

    // Nothing listens on port 1.
    const std::int32_t h = MAKESMSCLIENT("127.0.0.1", "gateway-user", "sms-secret", "Tevo", 0, 1);
    EXPECT_EQ(SENDSMS(h, "+4511111111", "x", "", "", textField(error)), 2);
    FREESMSCLIENT(h);
    const std::string reason(error, sizeof error);
    EXPECT_TRUE(mentions(reason, "connect")) << reason;
    EXPECT_FALSE(mentions(reason, "sms-secret"));
}

} // namespace
} // namespace tevo
