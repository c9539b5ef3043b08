// Signature Version 4 (see sigv4.h): canonical request, string to sign,
// the derived key of date, region and service, and the HMAC-SHA256 of it,
// all through OpenSSL.
#include "extension/sigv4.h"

#include "extension/ascii_case.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>

namespace dazevaviv {

namespace {

// Each byte becomes two lowercase digits, high half first, so 0xAF gives "af". The signature and
// payload hashes are compared as text, so the case matters.
std::string hex(const unsigned char *bytes, size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (size_t i = 0; i < n; ++i) {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 15];
    }
    return out;
}

// Returns the raw 32 bytes of the MAC, not hex, because signature() feeds each result in as the
// next key. The bytes may include zeros, hence the explicit length when the string is built.
std::string hmac(std::string_view key, std::string_view data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char *>(data.data()),
         data.size(), out, &n);
    return std::string(reinterpret_cast<char *>(out), n);
}

std::string trimmed(std::string_view value)
{
    // Outer blanks go and inner runs of blanks become one, as the store does.
    std::string out;
    // Remembers a blank not yet written. It is written only when another character follows, which
    // drops trailing blanks, and it is never set while out is empty, which drops leading ones: "
    // a \t b " gives "a b".
    bool blank = false;
    for (char c : value) {
        if (c == ' ' || c == '\t') {
            blank = !out.empty();
            continue;
        }
        if (blank)
            out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

std::string canonicalQuery(const TextPairs &query)
{
    // Encoding comes before sorting because the signed order is that of the encoded text: a name
    // starting with byte 0xC3 becomes "%C3" and sorts before "a", though its raw byte sorts after.
    // Equal names are ordered by value, and an empty value still gives "name=".
    std::vector<std::pair<std::string, std::string>> encoded;
    for (const auto &[name, value] : query)
        encoded.emplace_back(uriEncode(name, false), uriEncode(value, false));
    std::sort(encoded.begin(), encoded.end());
    std::string out;
    for (const auto &[name, value] : encoded) {
        if (!out.empty())
            out += '&';
        out += name + '=' + value;
    }
    return out;
}

// The first eight characters of amzDate's text are the day. The key in signature() starts from the
// same eight, so the two must agree.
std::string scope(const Credentials &credentials, std::string_view date)
{
    return std::string(date.substr(0, 8)) + '/' + credentials.region + '/' + credentials.service + "/aws4_request";
}

std::string signature(const Credentials &credentials, std::string_view date, const std::string &canonical)
{
    const std::string toSign =
        "AWS4-HMAC-SHA256\n" + std::string(date) + '\n' + scope(credentials, date) + '\n' + sha256Hex(canonical);
    // Each step's MAC is the key of the next, so the order of day, region, service and terminator
    // is fixed; it must match the order in scope().
    std::string key = hmac("AWS4" + credentials.secretKey, date.substr(0, 8));
    key = hmac(key, credentials.region);
    key = hmac(key, credentials.service);
    key = hmac(key, "aws4_request");
    const std::string mac = hmac(key, toSign);
    return hex(reinterpret_cast<const unsigned char *>(mac.data()), mac.size());
}

} // namespace

std::string sha256Hex(std::string_view data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(data.data(), data.size(), out, &n, EVP_sha256(), nullptr);
    return hex(out, n);
}

// Paths keep their slashes and query text does not: "a/b c" becomes "a/b%20c" or "a%2Fb%20c".
std::string uriEncode(std::string_view text, bool keepSlash)
{
    return percentEncoded(text, keepSlash ? "-_.~/" : "-_.~");
}

std::string percentEncoded(std::string_view text, std::string_view kept)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that bytes above 127 give a table index of 8 to 15 from the shift rather than a
    // negative one.
    for (unsigned char c : text) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (letterOrDigit || kept.find(static_cast<char>(c)) != std::string_view::npos) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::string amzDate(std::time_t when)
{
    std::tm utc{};
    gmtime_r(&when, &utc);
    // The text takes 16 characters and a terminator for a four-digit year.
    char text[20];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

std::string authorization(const RequestToSign &request, const Credentials &credentials, std::string_view date)
{
    TextPairs headers;
    // Names are lowercased before the sort, since the order must hold for the names as signed.
    for (const auto &[name, value] : request.headers)
        headers.emplace_back(lowerAscii(name), trimmed(value));
    std::sort(headers.begin(), headers.end());
    std::string canonicalHeaders, signedHeaders;
    for (const auto &[name, value] : headers) {
        canonicalHeaders += name + ':' + value + '\n';
        signedHeaders += (signedHeaders.empty() ? "" : ";") + name;
    }
    // The path is encoded here, so callers pass it unencoded. Each header line already ends in a
    // newline; the one added after them makes the required empty line.
    const std::string canonical = request.method + '\n' + uriEncode(request.path, true) + '\n' +
                                  canonicalQuery(request.query) + '\n' + canonicalHeaders + '\n' + signedHeaders +
                                  '\n' + request.payloadHash;
    return "AWS4-HMAC-SHA256 Credential=" + credentials.accessKey + '/' + scope(credentials, date) +
           ",SignedHeaders=" + signedHeaders + ",Signature=" + signature(credentials, date, canonical);
}

std::string presignedQuery(const std::string &method, const std::string &path, const std::string &host,
                           const Credentials &credentials, std::string_view date, long expires)
{
    const TextPairs query = {
        {"X-Amz-Algorithm", "AWS4-HMAC-SHA256"},
        {"X-Amz-Credential", credentials.accessKey + '/' + scope(credentials, date)},
        {"X-Amz-Date", std::string(date)},
        {"X-Amz-Expires", std::to_string(expires)},
        {"X-Amz-SignedHeaders", "host"},
    };
    const std::string canonicalQueryText = canonicalQuery(query);
    const std::string canonical = method + '\n' + uriEncode(path, true) + '\n' + canonicalQueryText + '\n' + "host:" +
                                  host + "\n\nhost\n" + std::string(kUnsignedPayload);
    // The signature goes on last, since it cannot be part of the query it signs.
    return canonicalQueryText + "&X-Amz-Signature=" + signature(credentials, date, canonical);
}

} // namespace dazevaviv
