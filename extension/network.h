// What every network call of the library shares: libcurl set up once for
// the process, certificates always verified (the system's CA store, or the
// file TEVO_EXTENSION_CA_FILE names), a connect time-out and a low-speed
// limit, and a failure described without any secret (libcurl's texts name
// hosts and causes, never credentials).
#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>
#include <string_view>

namespace dazevaviv {

struct CurlDeleter {
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
};
using Curl = std::unique_ptr<CURL, CurlDeleter>;

struct CurlListDeleter {
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;

// A handle with the shared options set; errorBuffer (CURL_ERROR_SIZE bytes)
// receives libcurl's detail of a failure. nullptr when libcurl is unusable.
Curl newCurl(char *errorBuffer);

void appendHeader(CurlList &list, const std::string &line);

std::string describeFailure(CURLcode code, const char *errorBuffer);

// Whether a host named in a URL is this computer's loopback address (an
// address of 127.0.0.0/8, ::1, or "localhost", which libcurl resolves to
// it without asking anyone), where a password sent in plain text stays on
// the computer. TEVO_EXTENSION_NO_LOOPBACK=1 makes every host count as
// remote, so the tests' loopback servers stand for remote ones.
bool loopbackHost(std::string_view host);

} // namespace dazevaviv
