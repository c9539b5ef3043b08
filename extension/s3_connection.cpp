// Connections to the object store and the signed request they all make
// (see s3_connection.h).
#include "extension/s3_connection.h"

#include "extension/ascii_case.h"
#include "extension/buffers.h"
#include "extension/network.h"
#include "extension/xml_tree.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace dazevaviv {

namespace {

// Performs one signed HTTP exchange with the store and keeps the process-wide table that turns
// integer handles into shared connections. perform checks the names, builds the URL and the signed
// headers from the same values, then lets libcurl drive the callbacks, which share one Exchange
// living on perform's stack. readHeader records the status before a body arrives, and writeBody
// relies on that to choose between the caller's sink and memory. A status outside 2xx ends in
// describeRefusal, which turns the answer into an error. The table and its counter are touched
// under tableLock, while the connections handed out are used outside it.
constexpr long kStreamBufferBytes = 512 * 1024;

std::mutex tableLock;
std::map<int, std::shared_ptr<Connection>> table;
int lastHandle = 0;

// Shared by the four callbacks of one transfer. It owns neither the request nor the answer, so
// both must outlive curl_easy_perform.
struct Exchange {
    const StoreRequest *request;
    StoreAnswer *answer;
    size_t bodySent = 0;
    bool statusKnown = false;
};

// Feeds libcurl the request body, from the file if there is one, else from memory. bodySent
// carries the position between calls, and a return of 0 tells libcurl that the body has ended.
size_t readBody(char *buffer, size_t size, size_t count, void *data)
{
    auto *x = static_cast<Exchange *>(data);
    const size_t room = size * count;
    if (x->request->upload) {
        // Never past the announced size: a part of an upload in parts ends
        // inside the file.
        const auto left = x->request->uploadSize - x->bodySent;
        // With 1000 bytes left and room for 65536, only 1000 are asked for, even if the file goes
        // on. Once nothing is left, fread is asked for 0 bytes and the 0 it returns ends the body.
        const size_t n = std::fread(buffer, 1, left < room ? static_cast<size_t>(left) : room, x->request->upload);
        // A read of 0 bytes also means end of file, so ferror tells a disk error apart and aborts
        // the transfer.
        if (n == 0 && std::ferror(x->request->upload))
            return CURL_READFUNC_ABORT;
        x->bodySent += n;
        return n;
    }
    const size_t n = std::min(room, x->request->body.size() - x->bodySent);
    std::copy_n(x->request->body.data() + x->bodySent, n, buffer);
    x->bodySent += n;
    return n;
}

// Error bodies are kept in memory even when a sink is set, so that describeRefusal can parse them
// and the sink gets nothing but content of a 2xx answer.
size_t writeBody(char *data, size_t size, size_t count, void *user)
{
    auto *x = static_cast<Exchange *>(user);
    const size_t n = size * count;
    const long status = x->answer->status;
    // libcurl takes any count other than n as a write error, so returning 0 stops the transfer
    // when the sink refuses. An empty chunk has n equal to 0 and cannot signal this.
    if (x->request->sink && status >= 200 && status < 300)
        return x->request->sink(data, n) ? n : 0;
    x->answer->body.append(data, n);
    return n;
}

// libcurl calls this once for each header line, with the line end included and no terminating
// zero. Names are stored in lower case, which StoreAnswer::header depends on.
size_t readHeader(char *data, size_t size, size_t count, void *user)
{
    auto *x = static_cast<Exchange *>(user);
    const size_t n = size * count;
    std::string_view line(data, n);
    if (line.starts_with("HTTP/")) {
        // A new answer (after a 100 Continue, say): forget the last one's.
        x->answer->headers.clear();
        // In "HTTP/1.1 200 OK" the blank is at 8, so the three characters from 9 give 200.
        const size_t blank = line.find(' ');
        if (blank != std::string_view::npos)
            x->answer->status = std::atol(std::string(line.substr(blank + 1, 3)).c_str());
        return n;
    }
    // The empty line that closes the headers has no colon and is passed over. Returning n still
    // matters, since a shorter count would fail the transfer.
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos)
        return n;
    std::string value(line.substr(colon + 1));
    // The cast is needed because isspace is undefined for negative char values, which bytes above
    // 127 can be.
    while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
        value.pop_back();
    size_t first = 0;
    while (first < value.size() && value[first] == ' ')
        ++first;
    x->answer->headers.emplace_back(lowerAscii(line.substr(0, colon)), value.substr(first));
    return n;
}

// A non-zero return makes libcurl abort. The cancelled flag is set first so that perform can tell
// this abort from a network failure.
int onProgress(void *user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow)
{
    auto *x = static_cast<Exchange *>(user);
    if (!x->request->progress)
        return 0;
    // Only a streamed file counts as an upload here. A request with its body in memory reports the
    // bytes of the answer.
    const bool up = x->request->upload != nullptr;
    const auto done = static_cast<unsigned long long>(up ? upNow : downNow);
    const auto total = static_cast<unsigned long long>(up ? upTotal : downTotal);
    if (x->request->progress(done, total))
        return 0;
    x->answer->cancelled = true;
    return 1;
}

// The store's refusal in words: its message and code when it sent them.
void describeRefusal(const StoreAnswer &answer, ErrorSink &errors)
{
    if (auto xml = parseXml(answer.body); xml && xml->name == "Error") {
        const std::string code = xml->childText("Code");
        std::string message = xml->childText("Message");
        // An Error element without a message still gives the user its code to read.
        if (message.empty())
            message = code;
        errors.fail("The store refused the request: " + message + " (HTTP " + std::to_string(answer.status) + ")",
                    code);
        return;
    }
    // A HEAD answer has no body: name the usual causes by their status.
    static const std::map<long, std::pair<const char *, const char *>> byStatus = {
        {301, {"PermanentRedirect", "the container lies in another region"}},
        {403, {"AccessDenied", "access denied"}},
        {404, {"NotFound", "not found"}},
    };
    // Without an Error document a 404 becomes "not found (HTTP 404)" with the code NotFound. A
    // status missing from the map, such as 500, is reported by its number with an empty code.
    const auto known = byStatus.find(answer.status);
    const std::string what = known != byStatus.end() ? known->second.second : "HTTP status";
    errors.fail("The store refused the request: " + what + " (HTTP " + std::to_string(answer.status) + ")",
                known != byStatus.end() ? known->second.first : "");
}

} // namespace

Connection::~Connection()
{
    // The flag goes up before the join, so a transfer that watches it can stop early instead of
    // running to its end.
    cancelRequested = true;
    if (!transferThread.joinable())
        return;
    // The transfer thread may hold the last reference itself.
    if (std::this_thread::get_id() == transferThread.get_id())
        transferThread.detach();
    else
        transferThread.join();
}

// The comparison is exact, so name must be given in lower case. The first of several equal headers
// wins, and a missing one gives "".
std::string StoreAnswer::header(std::string_view name) const
{
    for (const auto &[n, v] : headers)
        if (n == name)
            return v;
    return {};
}

// Returns a shared copy, so a call in progress keeps its connection alive even if another thread
// removes the handle meanwhile.
std::shared_ptr<Connection> findConnection(int handle)
{
    std::lock_guard guard(tableLock);
    const auto found = table.find(handle);
    return found == table.end() ? nullptr : found->second;
}

// The counter is raised before use, so the first handle is 1 and 0 stays free to mean failure in
// DazEvaVivConnectToS3.
int addConnection(std::shared_ptr<Connection> connection)
{
    std::lock_guard guard(tableLock);
    table.emplace(++lastHandle, std::move(connection));
    return lastHandle;
}

// The reference is handed to the caller rather than dropped here. ~Connection may wait for a
// transfer, and doing that under tableLock would block all other handle lookups.
std::shared_ptr<Connection> removeConnection(int handle)
{
    std::lock_guard guard(tableLock);
    const auto found = table.find(handle);
    if (found == table.end())
        return nullptr;
    auto connection = std::move(found->second);
    table.erase(found);
    return connection;
}

// The result is not yet encoded: "photos" and "a/b.txt" give "/photos/a/b.txt". With both empty it
// is "/", the path that lists the containers.
std::string objectPath(const std::string &container, const std::string &key)
{
    std::string path = "/" + container;
    if (!key.empty())
        path += "/" + key;
    return path;
}

namespace {

bool bucketName(std::string_view name)
{
    const auto alnum = [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); };
    if (name.size() < 3 || name.size() > 63 || !alnum(name.front()) || !alnum(name.back()) ||
        name.find("..") != std::string_view::npos)
        return false;
    if (!std::all_of(name.begin(), name.end(), [&](char c) { return alnum(c) || c == '.' || c == '-'; }))
        return false;
    // Four numbers between dots would be read as an IP address.
    int numbers = 0;
    // The bound is <= so that the part after the last dot is looked at too. When no dot is left,
    // dot becomes name.size() and the next step ends the loop.
    for (size_t at = 0; at <= name.size();) {
        const size_t dot = std::min(name.find('.', at), name.size());
        const std::string_view part = name.substr(at, dot - at);
        numbers += !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
        at = dot + 1;
    }
    return numbers != 4 || std::count(name.begin(), name.end(), '.') != 3;
}

// Compares whole segments only: "a/../b" is caught, while "a..b" and ".hidden" pass. An empty key
// has one empty segment and passes.
bool hasDotSegment(std::string_view key)
{
    for (size_t at = 0; at <= key.size();) {
        const size_t slash = std::min(key.find('/', at), key.size());
        const std::string_view segment = key.substr(at, slash - at);
        if (segment == "." || segment == "..")
            return true;
        at = slash + 1;
    }
    return false;
}

} // namespace

std::string unusableName(std::string_view container, std::string_view key)
{
    // An empty container is let through because the request that lists containers has none.
    if (!container.empty() && !bucketName(container))
        return "The container name " + std::string(container) +
               " is not a valid bucket name: 3 to 63 lower-case letters, digits, dots and hyphens, beginning and "
               "ending with a letter or a digit, without two dots together, and not an IP address";
    if (hasDotSegment(key))
        return "The file name " + std::string(key) +
               " has a \".\" or \"..\" between slashes, which would name another place in the store";
    return {};
}

bool refusedName(std::string_view container, std::string_view key, ErrorSink &errors)
{
    const std::string why = unusableName(container, key);
    if (!why.empty())
        errors.badArguments(why);
    return !why.empty();
}

bool perform(const Connection &connection, const StoreRequest &request, StoreAnswer &answer, ErrorSink &errors)
{
    // The calls refuse such names first; none reaches a request's path.
    if (refusedName(request.container, request.key, errors))
        return false;
    // Declared before the handle so that it is destroyed after it, since libcurl may write to the
    // buffer as long as the handle exists.
    char errorBuffer[CURL_ERROR_SIZE];
    Curl curl = newCurl(errorBuffer);
    if (!curl)
        return errors.fail("The network library could not be started"), false;
    CURL *c = curl.get();

    const std::string path = objectPath(request.container, request.key);
    std::string url = connection.endpoint + uriEncode(path, true);
    for (size_t i = 0; i < request.query.size(); ++i)
        url.append(i == 0 ? "?" : "&").append(uriEncode(request.query[i].first, false)).append("=").append(
            uriEncode(request.query[i].second, false));

    // Taken once and used for both the x-amz-date header and the signature, which would disagree
    // if the clock ticked between two readings.
    const std::string date = amzDate(std::time(nullptr));
    const bool streamed = request.upload != nullptr;
    // A streamed file is not hashed, which would mean reading it twice. The payload hash in the
    // signature and the one in the header come from the same field and so agree.
    RequestToSign toSign{request.method, path, request.query, request.headers,
                         streamed ? std::string(kUnsignedPayload) : sha256Hex(request.body)};
    toSign.headers.emplace_back("host", connection.host);
    toSign.headers.emplace_back("x-amz-date", date);
    toSign.headers.emplace_back("x-amz-content-sha256", toSign.payloadHash);

    CurlList headers;
    for (const auto &[name, value] : toSign.headers)
        if (name != "host")
            appendHeader(headers, name + ": " + value);
    // Comes after the signed headers are complete: a header added to toSign later would not be
    // covered by the signature.
    appendHeader(headers, "Authorization: " + authorization(toSign, connection.credentials, date));
    // No "Expect: 100-continue" round trip before a body.
    appendHeader(headers, "Expect:");

    Exchange exchange{&request, &answer};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    // The path goes out as it was signed: libcurl would fold dot segments.
    curl_easy_setopt(c, CURLOPT_PATH_AS_IS, 1L);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, readHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &exchange);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &exchange);
    // libcurl leaves the progress callback uncalled unless NOPROGRESS is switched off.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    if (request.sink)
        curl_easy_setopt(c, CURLOPT_BUFFERSIZE, kStreamBufferBytes);
    if (request.method == "HEAD") {
        // Without this libcurl would wait for the body that Content-Length announces, which a HEAD
        // answer never carries.
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else if (request.method == "PUT" || (request.method == "POST" && !streamed)) {
        if (request.method == "PUT")
            curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        else
            curl_easy_setopt(c, CURLOPT_POST, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, readBody);
        curl_easy_setopt(c, CURLOPT_READDATA, &exchange);
        const auto size = static_cast<curl_off_t>(streamed ? request.uploadSize : request.body.size());
        // Larger reads of a streamed file: fewer calls per megabyte.
        if (streamed)
            curl_easy_setopt(c, CURLOPT_UPLOAD_BUFFERSIZE, kStreamBufferBytes);
        // The size lets libcurl announce a Content-Length instead of sending a chunked body. An
        // empty body, as for a folder marker, is announced as 0.
        curl_easy_setopt(c, request.method == "PUT" ? CURLOPT_INFILESIZE_LARGE : CURLOPT_POSTFIELDSIZE_LARGE, size);
    } else if (request.method != "GET") {
        curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }

    const CURLcode code = curl_easy_perform(c);
    // Tested before the curl code, because a cancelled transfer also comes back as an error and
    // would be reported as an unreachable store.
    if (answer.cancelled)
        return errors.fail("The transfer was cancelled"), false;
    if (code != CURLE_OK)
        return errors.fail("The store could not be reached: " + describeFailure(code, errorBuffer)), false;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &answer.status);
    if (answer.status >= 200 && answer.status < 300)
        return true;
    describeRefusal(answer, errors);
    return false;
}

} // namespace dazevaviv
