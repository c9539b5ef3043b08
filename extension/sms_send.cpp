// Sending an SMS: one HTTP(S) POST of form fields (from, to, text,
// reference, then the caller's further fields as given) to the gateway,
// with basic authentication when a user is named. Any 2xx answer is
// success; anything else fails with the status in the error text.
#include "extension/buffers.h"
#include "extension/network.h"
#include "extension/sigv4.h"

using namespace dazevaviv;

namespace {

size_t discard(char *, size_t size, size_t count, void *)
{
    return size * count;
}

} // namespace

extern "C" int DazEvaVivSendSMS(int port, int ssl, int, char *err, size_t errSize, const char *host,
                                const char *user, const char *password, const char *from, const char *to,
                                const char *message, const char *reference, const char *moreFields)
{
    ErrorSink errors(err, errSize);
    const std::string gateway = textOf(host);
    if (gateway.find_first_not_of(' ') == std::string::npos)
        return errors.badArguments("No SMS gateway is named");
    if (textOf(to).find_first_not_of(" ,") == std::string::npos)
        return errors.badArguments("The SMS has no recipient");
    std::string url = gateway;
    if (gateway.find("://") == std::string::npos) {
        url = ssl == 1 ? "https://" : "http://";
        url += gateway;
        if (port != 0)
            url += ":" + std::to_string(port);
        url += "/";
    }

    // Each field's text is encoded; the further fields come as given.
    const std::pair<const char *, const char *> fields[] = {
        {"from", from}, {"to", to}, {"text", message}, {"reference", reference}};
    std::string form;
    for (const auto &[name, value] : fields)
        form.append(form.empty() ? "" : "&").append(name).append("=").append(uriEncode(textOf(value), false));
    if (!textOf(moreFields).empty())
        form.append("&").append(textOf(moreFields));

    char errorBuffer[CURL_ERROR_SIZE];
    Curl curl = newCurl(errorBuffer);
    if (!curl)
        return errors.fail("The network library could not be started");
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, form.c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form.size()));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, discard);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 120L);
    if (textOf(user).find_first_not_of(' ') != std::string::npos) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(c, CURLOPT_USERNAME, user);
        curl_easy_setopt(c, CURLOPT_PASSWORD, password ? password : "");
    }
    const CURLcode code = curl_easy_perform(c);
    if (code != CURLE_OK)
        return errors.fail("The SMS gateway could not be reached: " + describeFailure(code, errorBuffer));
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status >= 300)
        return errors.fail("The SMS gateway refused the message (HTTP status " + std::to_string(status) + ")");
    return DAZEVAVIV_DONE;
}
