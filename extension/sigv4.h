// Signature Version 4 for the object store, in the header form (an
// Authorization header) and the presigned-query form (a temporary URL).
// Paths, query names and values are given raw and encoded here once, as
// the store expects (RFC 3986 unreserved characters kept, '/' kept in the
// path only); header names are compared and signed in lower case.
#pragma once

#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dazevaviv {

using TextPairs = std::vector<std::pair<std::string, std::string>>;

std::string sha256Hex(std::string_view data);
std::string uriEncode(std::string_view text, bool keepSlash);
// Every byte but the ASCII letters, digits and those of `kept` as %XX.
std::string percentEncoded(std::string_view text, std::string_view kept);
// "20130524T000000Z" of a UTC time.
std::string amzDate(std::time_t when);

// The hash that stands for a body streamed without being read first.
inline constexpr std::string_view kUnsignedPayload = "UNSIGNED-PAYLOAD";

struct Credentials {
    std::string accessKey;
    std::string secretKey;
    std::string region;
    std::string service = "s3";
};

struct RequestToSign {
    std::string method;
    std::string path;    // raw, beginning with '/'
    TextPairs query;     // raw names and values
    TextPairs headers;   // every header to sign, host included
    std::string payloadHash;
};

// The value of the Authorization header.
std::string authorization(const RequestToSign &request, const Credentials &credentials, std::string_view date);

// The whole query string of a presigned URL (signature last) for a request
// that signs the host header only.
std::string presignedQuery(const std::string &method, const std::string &path, const std::string &host,
                           const Credentials &credentials, std::string_view date, long expires);

} // namespace dazevaviv
