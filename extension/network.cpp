// The options every network call of the library shares (see network.h).
#include "extension/network.h"

#include <cstdlib>
#include <mutex>

namespace dazevaviv {

namespace {

constexpr long kConnectSeconds = 20;
// A transfer slower than one byte a second for this long has stalled.
constexpr long kLowSpeedBytes = 1;
constexpr long kLowSpeedSeconds = 60;

} // namespace

Curl newCurl(char *errorBuffer)
{
    static std::once_flag ready;
    std::call_once(ready, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    Curl curl(curl_easy_init());
    if (!curl)
        return curl;
    CURL *c = curl.get();
    errorBuffer[0] = '\0';
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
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

} // namespace dazevaviv
