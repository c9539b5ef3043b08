// Object-store calls that s3rver does not answer, against the recording
// HTTP server: the ACL requests and their answers, a refused signature,
// and transfers that hang until they are cancelled from another thread.
#include "extension/support/progress_log.h"
#include "extension/support/test_servers.h"

#include <gtest/gtest.h>

#include <memory>

using namespace extension_tests;

namespace {

const char *const kListAnswer =
    "<ListAllMyBucketsResult><Owner><DisplayName>me</DisplayName></Owner><Buckets/></ListAllMyBucketsResult>";

std::string aclAnswer(bool everyone)
{
    std::string grants = "<Grant><Grantee><ID>owner</ID></Grantee><Permission>FULL_CONTROL</Permission></Grant>";
    if (everyone)
        grants += "<Grant><Grantee><URI>http://acs.amazonaws.com/groups/global/AllUsers</URI></Grantee>"
                  "<Permission>READ</Permission></Grant>";
    return "<AccessControlPolicy><AccessControlList>" + grants + "</AccessControlList></AccessControlPolicy>";
}

std::string jsonText(const std::string &text)
{
    std::string out = "\"";
    for (char c : text)
        out += c == '"' ? std::string("\\\"") : std::string(1, c);
    return out + "\"";
}

} // namespace

class RecordedStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        server = std::make_unique<ServerRun>("http-test-server.py", std::vector<std::string>{});
        ASSERT_TRUE(server->started()) << server->failure();
        script({});
        StoreErrors errors;
        handle = DazEvaVivConnectToS3(
            "RECORDED", ("recorded-secret;region=eu-west-1;endpoint=http://127.0.0.1:" + server->value("PORT")).c_str(),
            &errors);
        ASSERT_GT(handle, 0) << errors.text;
    }
    void TearDown() override
    {
        if (handle > 0)
            DazEvaVivDisconnectFromS3(handle);
    }

    // The server's rules, after the one that lets the connection be made.
    void script(const std::string &rules)
    {
        writeWholeFile(server->folder() + "/script.json",
                       "[" + rules + (rules.empty() ? "" : ",") +
                           "{\"method\":\"GET\",\"path\":\"/\",\"body\":" + jsonText(kListAnswer) + "}]");
    }
    std::string lastRequest()
    {
        const auto files = filesIn(server->value("REQUEST_DIR"));
        size_t last = 0;
        for (const std::string &name : files)
            last = std::max(last, static_cast<size_t>(std::stoul(name)));
        return readWholeFile(server->value("REQUEST_DIR") + "/" + std::to_string(last) + ".json");
    }

    std::unique_ptr<ServerRun> server;
    int handle = 0;
};

TEST_F(RecordedStore, AllowPublicAccessPutsTheCannedAcl)
{
    for (int publicRead : {1, 0}) {
        StoreErrors errors;
        ASSERT_EQ(DazEvaVivAllowPublicAccess(handle, "box", "a b.txt", publicRead, &errors), DAZEVAVIV_DONE)
            << errors.text;
        const std::string request = lastRequest();
        EXPECT_NE(request.find("\"method\": \"PUT\""), std::string::npos) << request;
        EXPECT_NE(request.find("\"path\": \"/box/a b.txt\""), std::string::npos) << request;
        EXPECT_NE(request.find("\"query\": \"acl="), std::string::npos) << request;
        EXPECT_NE(request.find(publicRead ? "\"x-amz-acl\": \"public-read\"" : "\"x-amz-acl\": \"private\""),
                  std::string::npos)
            << request;
        EXPECT_NE(request.find("AWS4-HMAC-SHA256 Credential=RECORDED/"), std::string::npos);
        EXPECT_NE(request.find("/eu-west-1/s3/aws4_request"), std::string::npos);
        EXPECT_EQ(request.find("recorded-secret"), std::string::npos);
    }
}

TEST_F(RecordedStore, HasPublicAccessReadsTheGrants)
{
    for (bool everyone : {true, false}) {
        script("{\"method\":\"GET\",\"path\":\"/box/k\",\"query\":\"acl\",\"body\":" + jsonText(aclAnswer(everyone)) +
               "}");
        StoreErrors errors;
        EXPECT_EQ(DazEvaVivHasPublicAccess(handle, "box", "k", &errors), everyone ? 1 : 0);
        EXPECT_STREQ(errors.text, "");
    }
}

TEST_F(RecordedStore, ARefusedSignatureIsAnErrorText)
{
    script("{\"method\":\"PUT\",\"query\":\"acl\",\"status\":403,\"body\":" +
           jsonText("<Error><Code>SignatureDoesNotMatch</Code><Message>The request signature we calculated does not "
                    "match the signature you provided.</Message></Error>") +
           "}");
    StoreErrors errors;
    EXPECT_EQ(DazEvaVivAllowPublicAccess(handle, "box", "k", 1, &errors), DAZEVAVIV_FAILED);
    EXPECT_STREQ(errors.code, "SignatureDoesNotMatch");
    EXPECT_NE(std::string(errors.text).find("does not match the signature"), std::string::npos) << errors.text;
    EXPECT_NE(std::string(errors.text).find("403"), std::string::npos);
    EXPECT_EQ(DazEvaVivHasPublicAccess(handle, "box", "k", &errors), 0);
    EXPECT_NE(errors.text[0], '\0');
}

TEST_F(RecordedStore, AHangingTransferIsCancelledFromAnotherThread)
{
    script("{\"method\":\"GET\",\"path\":\"/box/big\",\"stall\":10000000},"
           "{\"method\":\"PUT\",\"path\":\"/box/big\",\"stall\":0}");
    const std::string local = newTemporaryFolder();
    const std::string source = local + "/source.bin", target = local + "/target.bin";
    writeWholeFile(source, std::string(32 * 1024 * 1024, 'u'));
    writeWholeFile(target, "the older file");
    StoreErrors errors;
    for (int round = 0; round < 3; ++round) {
        ProgressLog down;
        ASSERT_EQ(DazEvaVivDownloadFile(handle, "box", "big", target.c_str(), 0, ProgressLog::report, &down, &errors),
                  DAZEVAVIV_DONE);
        ASSERT_TRUE(down.waitForUnderWay());
        EXPECT_EQ(DazEvaVivCancelTransfer(handle), DAZEVAVIV_DONE);
        // The end is reported before the cancel returns.
        EXPECT_EQ(down.finalStatus(), DAZEVAVIV_PROGRESS_CANCELLED);
        EXPECT_EQ(readWholeFile(target), "the older file");
        EXPECT_EQ(runCommand("ls -a '" + local + "' | grep -c part-"), "0\n");

        ProgressLog up;
        ASSERT_EQ(DazEvaVivUploadFile(handle, source.c_str(), "box", "big", 0, 0, ProgressLog::report, &up, &errors),
                  DAZEVAVIV_DONE);
        ASSERT_TRUE(up.waitForUnderWay());
        EXPECT_EQ(DazEvaVivCancelTransfer(handle), DAZEVAVIV_DONE);
        EXPECT_EQ(up.finalStatus(), DAZEVAVIV_PROGRESS_CANCELLED);
    }
    // Disconnecting cancels a running transfer and waits for its thread.
    ProgressLog last;
    ASSERT_EQ(DazEvaVivDownloadFile(handle, "box", "big", target.c_str(), 0, ProgressLog::report, &last, &errors),
              DAZEVAVIV_DONE);
    ASSERT_TRUE(last.waitForUnderWay());
    EXPECT_EQ(DazEvaVivDisconnectFromS3(handle), DAZEVAVIV_DONE);
    handle = 0;
    EXPECT_EQ(last.finalStatus(), DAZEVAVIV_PROGRESS_CANCELLED);
    EXPECT_EQ(readWholeFile(target), "the older file");
    runCommand("rm -rf '" + local + "'");
}
