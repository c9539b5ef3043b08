// One libcurl transfer per fetch, on a detached OS thread that holds the
// fetch's state (html_fetch.h).
#include "windowaddons/htmleditor/component/html_fetch.h"

#include <curl/curl.h>

#include <cctype>
#include <thread>

#include "runtime/threads/threads.h"

namespace tevo::html {

namespace {

// Runs one HTTP(S) download per Fetch on a detached thread and leaves the outcome for the caller
// to pick up. start() hands the thread a shared pointer; run() has libcurl pass arriving bytes to
// collect() and poll the cancel flag through progress(). The body grows in a Collected local to
// run(), the outcome is stored in the Fetch under its mutex, and done_ is set last.
struct Collected {
    std::string body;
    std::size_t limit;
    bool tooLarge = false;
};

size_t collect(char *data, size_t size, size_t count, void *out)
{
    auto *collected = static_cast<Collected *>(out);
    // The body never grows past the limit, so the subtraction cannot wrap. With a limit of 10 and
    // 8 bytes held, a chunk of 3 exceeds the remaining 2 and is refused whole.
    if (size * count > collected->limit - collected->body.size()) {
        collected->tooLarge = true;
        return 0;   // ends the transfer
    }
    collected->body.append(data, size * count);
    return size * count;
}

int progress(void *flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<std::atomic<bool> *>(flag)->load() ? 1 : 0;
}

// The text is lowered but the prefix is not, so the prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

} // namespace

bool isRemote(std::string_view address)
{
    return startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://");
}

std::shared_ptr<Fetch> Fetch::start(std::string url, std::size_t limitBytes)
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    auto fetch = std::make_shared<Fetch>();
    // The captured pointer keeps the Fetch alive until run() returns, even if the caller drops its
    // own at once.
    std::thread([fetch, url = std::move(url), limitBytes] { fetch->run(url, limitBytes); }).detach();
    return fetch;
}

void Fetch::run(const std::string &url, std::size_t limitBytes)
{
    Collected collected{{}, limitBytes};
    char reason[CURL_ERROR_SIZE] = {};
    CURL *curl = curl_easy_init();
    CURLcode rc = CURLE_FAILED_INIT;
    long status = 0;
    if (curl) {
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &collected);
        // Stops a transfer whose announced length is over the limit; collect() catches answers
        // that announce none.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limitBytes));
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancelled_);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, reason);
        rc = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_easy_cleanup(curl);
    }
    {
        std::lock_guard lock(mutex_);
        // A cancel that arrives after the last byte still counts, and the body is then dropped.
        if (rc == CURLE_ABORTED_BY_CALLBACK || cancelled_.load()) {
            error_ = "Cancelled";
        } else if (collected.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
            error_ = "The answer is larger than " + std::to_string(limitBytes) + " bytes.";
        } else if (rc != CURLE_OK) {
            error_ = reason[0] ? reason : curl_easy_strerror(rc);
        } else if (status >= 400) {
            // An HTTP error status is still CURLE_OK to libcurl with these options, so it is
            // tested apart.
            error_ = "The server answered " + std::to_string(status) + ".";
        } else {
            ok_ = true;
            body_ = std::move(collected.body);
        }
    }
    // Set after the outcome is stored, so a caller that sees done() finds it complete.
    done_.store(true);
}

bool Fetch::ok() const
{
    std::lock_guard lock(mutex_);
    return ok_;
}

std::string Fetch::body() const
{
    std::lock_guard lock(mutex_);
    return body_;
}

std::string Fetch::error() const
{
    std::lock_guard lock(mutex_);
    return error_;
}

void Fetch::wait()
{
    waitUntil([this] { return done(); });
}

} // namespace tevo::html
