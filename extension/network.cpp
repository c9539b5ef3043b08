// The options every network call of the library shares (see network.h).
#include "extension/network.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <strings.h>

#include <cstdlib>
#include <mutex>

namespace dazevaviv {

namespace {

constexpr long kConnectSeconds = 20;
// A transfer slower than one byte a second for this long has stalled.
constexpr long kLowSpeedBytes = 1;
// There is no limit on the total time, so a long transfer goes on as long as bytes keep coming.
constexpr long kLowSpeedSeconds = 60;

} // namespace

Curl newCurl(char *errorBuffer)
{
    // curl_global_init must run once before any handle is made; call_once also makes other threads
    // wait until it has finished.
    static std::once_flag ready;
    std::call_once(ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Curl curl(curl_easy_init());
    if (!curl)
        return curl;
    CURL *c = curl.get();
    // Emptied so that describeFailure can tell whether libcurl wrote a detail.
    errorBuffer[0] = '\0';
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    // Keeps libcurl from using signals for its time-outs, which would disturb a process with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    // An empty variable counts as unset.
    if (const char *ca = std::getenv("TEVO_EXTENSION_CA_FILE"); ca && *ca)
        curl_easy_setopt(c, CURLOPT_CAINFO, ca);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, kLowSpeedBytes);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kLowSpeedSeconds);
    return curl;
}

void appendHeader(CurlList &list, const std::string &line)
{
    curl_slist *grown = curl_slist_append(list.get(), line.c_str());
    // For a list that already has entries, curl_slist_append returns the same head, so it must be
    // released before reset, or reset would free the list it is to keep. On failure the old list
    // stays owned and unchanged.
    if (grown) {
        (void)list.release();
        list.reset(grown);
    }
}

std::string describeFailure(CURLcode code, const char *errorBuffer)
{
    std::string text = curl_easy_strerror(code);
    if (errorBuffer && *errorBuffer)
        text += std::string(": ") + errorBuffer;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Judges the text alone and looks no name up: any host name but "localhost" counts as remote.
bool loopbackHost(std::string_view host)
{
    if (const char *none = std::getenv("TEVO_EXTENSION_NO_LOOPBACK"); none && std::string_view(none) == "1")
        return false;
    // An IPv6 address stands in brackets in a URL, but inet_pton wants it bare.
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    const std::string text(host);
    if (strcasecmp(text.c_str(), "localhost") == 0)
        return true;
    in_addr v4{};
    if (inet_pton(AF_INET, text.c_str(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.c_str(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    return false;
}

} // namespace dazevaviv
