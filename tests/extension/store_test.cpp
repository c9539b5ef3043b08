// The object-store calls against a private s3rver: connecting, containers,
// folders and listings, keys with a blank and an accented letter, URLs,
// metadata and the region table.
#include "extension/support/store_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace extension_tests;

namespace {

constexpr const char *kAccentedKey = "docs/a b caf\xC3\xA9.txt";

struct ListedFile {
    int isFolder;
    unsigned long long size;
    int year;
};

std::map<std::string, ListedFile> listFolder(int handle, const char *folder, std::string *error)
{
    std::map<std::string, ListedFile> out;
    StoreErrors errors;
    char name[1024];
    int isFolder = -1;
    DazEvaVivLocalTime changed{};
    unsigned long long size = 0;
    while (DazEvaVivGetNextFile(handle, kTestContainer, folder, name, sizeof name, &isFolder, &changed, &size,
                                &errors) == 1)
        out[name] = {isFolder, size, changed.year};
    *error = errors.text;
    return out;
}

std::vector<std::string> containerNames(int handle)
{
    std::vector<std::string> out;
    StoreErrors errors;
    char name[261], created[41], owner[41];
    while (DazEvaVivGetContainer(handle, name, sizeof name, created, sizeof created, owner, sizeof owner, &errors)) {
        EXPECT_NE(created[0], '\0') << name;
        out.push_back(name);
    }
    EXPECT_STREQ(errors.text, "");
    return out;
}

} // namespace

TEST(StoreConnect, AnswersAHandleOnlyForGoodCredentialsAndAReachableStore)
{
    ServerRun server("s3-test-server.sh", {TEVO_BINARY_DIR "/s3rver"});
    ASSERT_TRUE(server.started()) << server.failure();
    const std::string endpoint = server.value("S3_ENDPOINT");
    struct Case {
        const char *what, *key;
        std::string second;
        bool connects;
        const char *code, *reason;
    } cases[] = {
        {"the server's key", "S3RVER", "S3RVER;endpoint=" + endpoint, true, "", ""},
        {"an unknown key", "NOSUCHKEY", "top-secret-value;endpoint=" + endpoint, false, "InvalidAccessKeyId",
         "does not exist"},
        {"a refused connection", "S3RVER", "top-secret-value;endpoint=http://127.0.0.1:1", false, "",
         "could not be reached"},
        {"an unusable connection text", "S3RVER", "top-secret-value;port=12", false, "", "not usable"},
        // Never masked inside words: a mask shows where the secret's text stood.
        {"a one-letter secret", "S3RVER", "e;endpoint=http://127.0.0.1:1", false, "", "store could not be reached"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StoreErrors errors;
        const int handle = DazEvaVivConnectToS3(c.key, c.second.c_str(), &errors);
        EXPECT_EQ(handle > 0, c.connects);
        EXPECT_STREQ(errors.code, c.code);
        EXPECT_NE(std::string(errors.text).find(c.reason), std::string::npos) << errors.text;
        EXPECT_EQ(std::string(errors.text).find("top-secret-value"), std::string::npos);
        if (handle > 0) {
            EXPECT_EQ(DazEvaVivDisconnectFromS3(handle), DAZEVAVIV_DONE);
        }
    }
}

using StoreContainers = StoreFixture;

TEST_F(StoreContainers, AreCreatedListedAndDeleted)
{
    StoreErrors errors;
    ASSERT_EQ(DazEvaVivCreateContainer(handle, "tevo-second", "", &errors), DAZEVAVIV_DONE) << errors.text;
    EXPECT_EQ(containerNames(handle), (std::vector<std::string>{"tevo-second", "tevo-test"}));

    putObject("kept.txt", "x");
    EXPECT_EQ(DazEvaVivDeleteContainer(handle, kTestContainer, &errors), DAZEVAVIV_FAILED);
    EXPECT_STREQ(errors.code, "BucketNotEmpty");
    EXPECT_EQ(DazEvaVivDeleteContainer(handle, "tevo-second", &errors), DAZEVAVIV_DONE) << errors.text;
    EXPECT_EQ(containerNames(handle), (std::vector<std::string>{"tevo-test"}));
    EXPECT_EQ(DazEvaVivCreateContainer(handle, "", "", &errors), DAZEVAVIV_BAD_ARGUMENTS);
}

using StoreFolders = StoreFixture;

TEST_F(StoreFolders, ListTheirChildrenAndGoWithEverythingUnderThem)
{
    StoreErrors errors;
    ASSERT_EQ(DazEvaVivCreateFolder(handle, kTestContainer, "docs", &errors), DAZEVAVIV_DONE) << errors.text;
    ASSERT_EQ(DazEvaVivCreateFolder(handle, kTestContainer, "empty", &errors), DAZEVAVIV_DONE) << errors.text;
    putObject(kAccentedKey, "twelve bytes");
    putObject("docs/sub/deep.txt", "deep");
    putObject("top.txt", "top");

    std::string error;
    const auto docs = listFolder(handle, "docs", &error);
    EXPECT_EQ(error, "");
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs.at("a b caf\xC3\xA9.txt").isFolder, 0);
    EXPECT_EQ(docs.at("a b caf\xC3\xA9.txt").size, 12u);
    EXPECT_GE(docs.at("a b caf\xC3\xA9.txt").year, 2024);
    EXPECT_EQ(docs.at("sub").isFolder, 1);

    const auto top = listFolder(handle, "", &error);
    EXPECT_EQ(top.size(), 3u);    // docs, empty, top.txt
    EXPECT_EQ(top.at("empty").isFolder, 1);
    EXPECT_TRUE(listFolder(handle, "empty", &error).empty());
    EXPECT_EQ(error, "");

    EXPECT_EQ(DazEvaVivFileExists(handle, kTestContainer, kAccentedKey, &errors), 1);
    EXPECT_EQ(DazEvaVivFileExists(handle, kTestContainer, "docs/none.txt", &errors), 0);
    EXPECT_STREQ(errors.text, "");

    ASSERT_EQ(DazEvaVivDeleteFolder(handle, kTestContainer, "docs", &errors), DAZEVAVIV_DONE) << errors.text;
    EXPECT_EQ(DazEvaVivFileExists(handle, kTestContainer, "docs/sub/deep.txt", &errors), 0);
    const auto after = listFolder(handle, "", &error);
    EXPECT_EQ(after.size(), 2u);
    EXPECT_EQ(after.count("docs"), 0u);

    ASSERT_EQ(DazEvaVivDeleteFile(handle, kTestContainer, "top.txt", &errors), DAZEVAVIV_DONE) << errors.text;
    EXPECT_EQ(DazEvaVivFileExists(handle, kTestContainer, "top.txt", &errors), 0);
}

TEST_F(StoreFolders, AFailedListingEndsWithItsReason)
{
    char name[100];
    StoreErrors errors;
    EXPECT_EQ(DazEvaVivGetNextFile(handle, "no-such-container", "", name, sizeof name, nullptr, nullptr, nullptr,
                                   &errors),
              0);
    EXPECT_STREQ(errors.code, "NoSuchBucket");
    EXPECT_EQ(DazEvaVivGetNextFile(handle + 1000, kTestContainer, "", name, sizeof name, nullptr, nullptr, nullptr,
                                   &errors),
              0);
    EXPECT_NE(errors.text[0], '\0');
}

using StoreUrls = StoreFixture;

TEST_F(StoreUrls, TemporaryOnesWorkUntilTheyExpire)
{
    putObject(kAccentedKey, "shared text");
    StoreErrors errors;
    char url[2048];
    ASSERT_EQ(DazEvaVivGetTemporaryURL(handle, kTestContainer, kAccentedKey, 60, 0, 0, url, sizeof url, &errors),
              DAZEVAVIV_DONE);
    EXPECT_EQ(runCommand("curl -sf '" + std::string(url) + "'"), "shared text");

    ASSERT_EQ(DazEvaVivGetTemporaryURL(handle, kTestContainer, "put.txt", 60, 1, 0, url, sizeof url, &errors),
              DAZEVAVIV_DONE);
    writeWholeFile(local + "/put.txt", "sent by url");
    int status = 0;
    runCommand("curl -sf -T '" + local + "/put.txt' '" + url + "'", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(DazEvaVivFileExists(handle, kTestContainer, "put.txt", &errors), 1);

    // A URL of one second: fetched until the store refuses it.
    ASSERT_EQ(DazEvaVivGetTemporaryURL(handle, kTestContainer, kAccentedKey, 1, 0, 0, url, sizeof url, &errors),
              DAZEVAVIV_DONE);
    std::string code;
    for (int i = 0; i < 100 && code != "403"; ++i)
        code = runCommand("curl -s -o /dev/null -w '%{http_code}' '" + std::string(url) + "'");
    EXPECT_EQ(code, "403");

    for (int seconds : {0, 604801})
        EXPECT_EQ(DazEvaVivGetTemporaryURL(handle, kTestContainer, kAccentedKey, seconds, 0, 0, url, sizeof url,
                                           &errors),
                  DAZEVAVIV_BAD_ARGUMENTS);
    EXPECT_STREQ(url, "");
}

TEST_F(StoreUrls, PermanentOnesNameTheObjectEncoded)
{
    StoreErrors errors;
    char url[512];
    ASSERT_EQ(DazEvaVivGetPermanentURL(handle, kTestContainer, kAccentedKey, url, sizeof url, &errors),
              DAZEVAVIV_DONE);
    EXPECT_EQ(std::string(url), endpoint + "/tevo-test/docs/a%20b%20caf%C3%A9.txt");
}

TEST_F(StoreUrls, AreRefusedRatherThanCutWhenTheBufferIsShort)
{
    StoreErrors errors;
    const std::string whole = endpoint + "/tevo-test/docs/a%20b%20caf%C3%A9.txt";
    std::vector<char> url(whole.size(), 'x');   // one short of the NUL
    EXPECT_EQ(DazEvaVivGetPermanentURL(handle, kTestContainer, kAccentedKey, url.data(), url.size(), &errors),
              DAZEVAVIV_BAD_ARGUMENTS);
    EXPECT_STREQ(url.data(), "");
    EXPECT_NE(errors.text[0], '\0');
    EXPECT_EQ(DazEvaVivGetTemporaryURL(handle, kTestContainer, kAccentedKey, 60, 0, 0, url.data(), url.size(),
                                       &errors),
              DAZEVAVIV_BAD_ARGUMENTS);
    EXPECT_STREQ(url.data(), "");
}

using StoreMetadata = StoreFixture;

TEST_F(StoreMetadata, IsSetReadReplacedAndRemovedWithTheContentKept)
{
    putObject("meta.txt", "content stays");
    StoreErrors errors;
    const char *zoe = "Zo\xC3\xAB";
    ASSERT_EQ(DazEvaVivSetMetaData(handle, kTestContainer, "meta.txt", "owner", zoe, &errors), DAZEVAVIV_DONE)
        << errors.text;
    ASSERT_EQ(DazEvaVivSetMetaData(handle, kTestContainer, "meta.txt", "dept", "sales", &errors), DAZEVAVIV_DONE);
    char value[1001];
    ASSERT_EQ(DazEvaVivGetMetaData(handle, kTestContainer, "meta.txt", "owner", value, sizeof value, &errors),
              DAZEVAVIV_DONE);
    EXPECT_STREQ(value, zoe);

    const auto all = [&] {
        std::map<std::string, std::string> out;
        char name[501];
        while (DazEvaVivGetNextMetaData(handle, kTestContainer, "meta.txt", name, sizeof name, value, sizeof value,
                                        &errors))
            out[name] = value;
        return out;
    };
    EXPECT_EQ(all(), (std::map<std::string, std::string>{{"dept", "sales"}, {"owner", zoe}}));

    ASSERT_EQ(DazEvaVivSetAllMetaData(handle, kTestContainer, "meta.txt", "a\2one\2b\2two", &errors),
              DAZEVAVIV_DONE);
    EXPECT_EQ(all(), (std::map<std::string, std::string>{{"a", "one"}, {"b", "two"}}));
    ASSERT_EQ(DazEvaVivRemoveMetaData(handle, kTestContainer, "meta.txt", "a", &errors), DAZEVAVIV_DONE);
    EXPECT_EQ(all(), (std::map<std::string, std::string>{{"b", "two"}}));
    EXPECT_EQ(DazEvaVivSetAllMetaData(handle, kTestContainer, "meta.txt", "a\2one\2b", &errors),
              DAZEVAVIV_BAD_ARGUMENTS);
    EXPECT_EQ(DazEvaVivSetMetaData(handle, kTestContainer, "meta.txt", "bad name", "x", &errors),
              DAZEVAVIV_BAD_ARGUMENTS);
    EXPECT_EQ(DazEvaVivSetMetaData(handle, kTestContainer, "none.txt", "a", "x", &errors), DAZEVAVIV_FAILED);

    char url[2048];
    DazEvaVivGetTemporaryURL(handle, kTestContainer, "meta.txt", 60, 0, 0, url, sizeof url, &errors);
    EXPECT_EQ(runCommand("curl -sf '" + std::string(url) + "'"), "content stays");
}

TEST(StoreRegions, AreAFixedTableWalkedAgainAfterItsEnd)
{
    char code[41], name[41];
    std::vector<std::string> codes;
    while (DazEvaVivGetAWSRegion(code, sizeof code, name, sizeof name, nullptr) == 1) {
        EXPECT_NE(name[0], '\0');
        codes.push_back(code);
    }
    ASSERT_GT(codes.size(), 10u);
    EXPECT_EQ(codes.front(), "us-east-1");
    ASSERT_EQ(DazEvaVivGetAWSRegion(code, sizeof code, name, sizeof name, nullptr), 1);
    EXPECT_STREQ(code, "us-east-1");
}

using StoreNames = StoreFixture;

// A key with dot segments would reach another container on a store that
// folds them (the test store does), and a link carrying one would in any
// browser: every call refuses such a key as it refuses a container that is
// no bucket name, and the other container is left as it was.
TEST_F(StoreNames, NeverReachAnotherContainerThroughDotSegments)
{
    StoreErrors errors;
    ASSERT_EQ(DazEvaVivCreateContainer(handle, "tevo-payroll", "", &errors), DAZEVAVIV_DONE) << errors.text;
    const std::string secret = local + "/salaries.txt";
    writeWholeFile(secret, "salaries");
    ASSERT_EQ(DazEvaVivUploadFile(handle, secret.c_str(), "tevo-payroll", "salaries.txt", 0, 1, nullptr, nullptr,
                                  &errors),
              DAZEVAVIV_DONE)
        << errors.text;
    const std::string target = local + "/fetched.txt";
    char url[2048];
    for (const char *key : {"../tevo-payroll/salaries.txt", "./../tevo-payroll/salaries.txt",
                            "a/../../tevo-payroll/salaries.txt", "a/./b.txt", "a/.."}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(DazEvaVivFileExists(handle, kTestContainer, key, &errors), 0);
        EXPECT_NE(std::string(errors.text).find("another place"), std::string::npos) << errors.text;
        EXPECT_EQ(DazEvaVivDownloadFile(handle, kTestContainer, key, target.c_str(), 1, nullptr, nullptr, &errors),
                  DAZEVAVIV_BAD_ARGUMENTS);
        EXPECT_EQ(DazEvaVivDeleteFile(handle, kTestContainer, key, &errors), DAZEVAVIV_BAD_ARGUMENTS);
        EXPECT_EQ(DazEvaVivUploadFile(handle, secret.c_str(), kTestContainer, key, 0, 1, nullptr, nullptr, &errors),
                  DAZEVAVIV_BAD_ARGUMENTS);
        EXPECT_EQ(DazEvaVivSetMetaData(handle, kTestContainer, key, "owner", "x", &errors), DAZEVAVIV_BAD_ARGUMENTS);
        EXPECT_EQ(DazEvaVivGetPermanentURL(handle, kTestContainer, key, url, sizeof url, &errors),
                  DAZEVAVIV_BAD_ARGUMENTS);
        EXPECT_STREQ(url, "");
        EXPECT_EQ(DazEvaVivGetTemporaryURL(handle, kTestContainer, key, 60, 0, 0, url, sizeof url, &errors),
                  DAZEVAVIV_BAD_ARGUMENTS);
        EXPECT_STREQ(url, "");
    }
    EXPECT_EQ(DazEvaVivCreateFolder(handle, kTestContainer, "..", &errors), DAZEVAVIV_BAD_ARGUMENTS);
    EXPECT_FALSE(fileExists(target));
    EXPECT_EQ(DazEvaVivFileExists(handle, "tevo-payroll", "salaries.txt", &errors), 1) << errors.text;
    EXPECT_EQ(DazEvaVivFileExists(handle, kTestContainer, "b.txt", &errors), 0);

    // Dots inside a segment are plain characters of the name.
    for (const char *key : {"..notes.txt", "v1.0/...", "a/.b/c..txt"}) {
        putObject(key, "dots");
        EXPECT_EQ(DazEvaVivFileExists(handle, kTestContainer, key, &errors), 1) << key << errors.text;
    }
}

TEST_F(StoreNames, RefuseAContainerThatIsNoBucketNameWithTheReason)
{
    const std::string log = server->folder() + "/requests.log";
    const std::string before = readWholeFile(log);
    char url[512];
    for (const std::string &name : std::vector<std::string>{"../etc", "..", "Books", "ab", "a..b", "-books", "books-",
                                                             "192.168.1.10", "books/x", "books_2", std::string(64, 'a')}) {
        SCOPED_TRACE(name);
        const char *container = name.c_str();
        StoreErrors errors;
        EXPECT_EQ(DazEvaVivCreateContainer(handle, container, "", &errors), DAZEVAVIV_BAD_ARGUMENTS);
        EXPECT_NE(std::string(errors.text).find("not a valid bucket name"), std::string::npos) << errors.text;
        EXPECT_EQ(DazEvaVivDeleteContainer(handle, container, &errors), DAZEVAVIV_BAD_ARGUMENTS);
        EXPECT_EQ(DazEvaVivFileExists(handle, container, "x", &errors), 0);
        EXPECT_NE(std::string(errors.text).find("not a valid bucket name"), std::string::npos) << errors.text;
        EXPECT_EQ(DazEvaVivDeleteFile(handle, container, "x", &errors), DAZEVAVIV_BAD_ARGUMENTS);
        EXPECT_EQ(DazEvaVivGetPermanentURL(handle, container, "x", url, sizeof url, &errors),
                  DAZEVAVIV_BAD_ARGUMENTS);
    }
    // None of them reached the store.
    EXPECT_EQ(readWholeFile(log), before);
    StoreErrors errors;
    for (const std::string &name : std::vector<std::string>{"abc", "a.b-c", "1books", std::string(63, 'a')}) {
        EXPECT_EQ(DazEvaVivCreateContainer(handle, name.c_str(), "", &errors), DAZEVAVIV_DONE) << name << errors.text;
        EXPECT_EQ(DazEvaVivDeleteContainer(handle, name.c_str(), &errors), DAZEVAVIV_DONE) << name << errors.text;
    }
}
