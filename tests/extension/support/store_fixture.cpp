// The s3rver fixture of the store tests (see store_fixture.h).
#include "extension/support/store_fixture.h"

namespace extension_tests {

// Gives a test its own running server, a local folder, a connected handle and the container, built
// in that order because the later steps use the earlier ones. TearDown releases them in reverse
// and copes with a SetUp that stopped halfway.
void StoreFixture::SetUp()
{
    server = std::make_unique<ServerRun>("s3-test-server.sh", std::vector<std::string>{TEVO_BINARY_DIR "/s3rver"});
    ASSERT_TRUE(server->started()) << server->failure();
    endpoint = server->value("S3_ENDPOINT");
    local = newTemporaryFolder();
    StoreErrors errors;
    handle = DazEvaVivConnectToS3("S3RVER", connectionText().c_str(), &errors);
    ASSERT_GT(handle, 0) << errors.text;
    ASSERT_EQ(DazEvaVivCreateContainer(handle, kTestContainer, "", &errors), DAZEVAVIV_DONE) << errors.text;
}

void StoreFixture::TearDown()
{
    // TearDown runs even after a failed assertion in SetUp, when handle may still be 0.
    if (handle > 0)
        DazEvaVivDisconnectFromS3(handle);
    if (!local.empty())
        runCommand("rm -rf '" + local + "'");
    server.reset();
}

void StoreFixture::putObject(const std::string &key, const std::string &bytes)
{
    const std::string file = local + "/upload.tmp";
    writeWholeFile(file, bytes);
    StoreErrors errors;
    ASSERT_EQ(DazEvaVivUploadFile(handle, file.c_str(), kTestContainer, key.c_str(), 0, 1, nullptr, nullptr, &errors),
              DAZEVAVIV_DONE)
        << errors.text;
}

std::string patternBytes(size_t n)
{
    std::string out(n, '\0');
    // i * 7 alone repeats after 256 bytes; i / 4093 shifts the pattern by one from offset 4093 on.
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<char>((i * 7 + i / 4093) & 0xFF);
    return out;
}

} // namespace extension_tests
