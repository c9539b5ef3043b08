// The object-store signer against the published Signature Version 4
// examples for S3 (access key AKIAIOSFODNN7EXAMPLE, 24 May 2013,
// us-east-1): three header-signed requests, a listing and a presigned URL,
// byte for byte.
#include "extension/sigv4.h"

#include <gtest/gtest.h>

using namespace dazevaviv;

namespace {

const Credentials kExampleKeys{"AKIAIOSFODNN7EXAMPLE", "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY", "us-east-1"};
constexpr const char *kExampleDate = "20130524T000000Z";
constexpr const char *kExampleHost = "examplebucket.s3.amazonaws.com";
constexpr const char *kEmptyHash = "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855";

struct SignerCase {
    const char *what;
    RequestToSign request;
    const char *signedHeaders;
    const char *signature;
};

} // namespace

TEST(Signer, MatchesThePublishedHeaderExamples)
{
    const std::string putHash = sha256Hex("Welcome to Amazon S3.");
    EXPECT_EQ(putHash, "44ce7dd67c959e0d3524ffac1771dfbba87d2b6b4b4e99e42034a8b803f8b072");
    const SignerCase cases[] = {
        {"GET object with a range",
         {"GET", "/test.txt", {},
          {{"Host", kExampleHost}, {"Range", "bytes=0-9"}, {"x-amz-content-sha256", kEmptyHash},
           {"x-amz-date", kExampleDate}},
          kEmptyHash},
         "host;range;x-amz-content-sha256;x-amz-date",
         "f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41"},
        {"PUT object with a '$' in its key",
         {"PUT", "/test$file.text", {},
          {{"Date", "Fri, 24 May 2013 00:00:00 GMT"}, {"Host", kExampleHost}, {"x-amz-date", kExampleDate},
           {"x-amz-storage-class", "REDUCED_REDUNDANCY"}, {"x-amz-content-sha256", putHash}},
          putHash},
         "date;host;x-amz-content-sha256;x-amz-date;x-amz-storage-class",
         "98ad721746da40c64f1a55b78f14c238d841ea1380cd77a1b5971af0ece108bd"},
        {"GET a container's lifecycle (a query name without value)",
         {"GET", "/", {{"lifecycle", ""}},
          {{"Host", kExampleHost}, {"x-amz-content-sha256", kEmptyHash}, {"x-amz-date", kExampleDate}},
          kEmptyHash},
         "host;x-amz-content-sha256;x-amz-date",
         "fea454ca298b7da1c68078a5d1bdbfbbe0d65c699e0f91ac7a200a0136783543"},
        {"GET a listing (query sorted by name)",
         {"GET", "/", {{"prefix", "J"}, {"max-keys", "2"}},
          {{"Host", kExampleHost}, {"x-amz-content-sha256", kEmptyHash}, {"x-amz-date", kExampleDate}},
          kEmptyHash},
         "host;x-amz-content-sha256;x-amz-date",
         "34b48302e7b5fa45bde8084f4b7868a86f0a534bc59db6670ed5711ef69dc6f7"},
    };
    for (const SignerCase &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(authorization(c.request, kExampleKeys, kExampleDate),
                  std::string("AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/20130524/us-east-1/s3/aws4_request,"
                              "SignedHeaders=") + c.signedHeaders + ",Signature=" + c.signature);
    }
}

TEST(Signer, MatchesThePublishedPresignedUrl)
{
    EXPECT_EQ(presignedQuery("GET", "/test.txt", kExampleHost, kExampleKeys, kExampleDate, 86400),
              "X-Amz-Algorithm=AWS4-HMAC-SHA256"
              "&X-Amz-Credential=AKIAIOSFODNN7EXAMPLE%2F20130524%2Fus-east-1%2Fs3%2Faws4_request"
              "&X-Amz-Date=20130524T000000Z&X-Amz-Expires=86400&X-Amz-SignedHeaders=host"
              "&X-Amz-Signature=aeeed9bbccd4d02ee5c0109b86d86835f995330da4c265957d157751f604d404");
}

TEST(Signer, EncodesKeysOnceWithTheirSlashesKept)
{
    EXPECT_EQ(uriEncode("/a folder/caf\xC3\xA9+x~y.z", true), "/a%20folder/caf%C3%A9%2Bx~y.z");
    EXPECT_EQ(uriEncode("a/b=c", false), "a%2Fb%3Dc");
}
