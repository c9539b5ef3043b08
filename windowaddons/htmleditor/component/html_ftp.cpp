// The HTML editor control's FTP through libcurl (html_ftp.h): one easy
// handle per operation, set up by FtpSession with the options every
// operation shares.
#include "windowaddons/htmleditor/component/html_ftp.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "runtime/system/file_read.h"
#include "runtime/system/filerewrite.h"
#include "runtime/values/strfuncs.h"

namespace tevo::html {

namespace {

// Uploads, downloads, deletes and lists files on an FTP server, one blocking libcurl transfer at a
// time. Each operation joins the remote name to the initial folder, turns it into an address with
// ftpUrl(), builds an FtpSession on it, adds its own options and calls perform(), which turns
// libcurl's outcome into an FtpResult. The caller's FtpProgress is shared with the transfer: the
// session's callback writes the counters and reads the cancel flag. Listings try MLSD first and
// fall back to LIST when the server does not accept the command; both routes fill the same
// FtpEntry vector.
constexpr long kConnectSeconds = 30;
constexpr long kIdleSeconds = 60;
constexpr const char *kCancelled = "Cancelled";

// `prefix` in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && LOWER(text.substr(0, prefix.size())) == prefix;
}

// One libcurl easy handle with what every operation sets: the address, the
// account, the mode, the proxy, the limits, the cancel flag and the
// server's replies.
class FtpSession {
public:
    FtpSession(const FtpSettings &s, const std::string &url, FtpProgress &progress)
        : progress_(progress), curl_(curl_easy_init())
    {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        if (!curl_)
            return;
        curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "ftp");
        // The password goes along only with a user name; with neither set, libcurl logs in
        // anonymously.
        if (!s.user.empty()) {
            curl_easy_setopt(curl_, CURLOPT_USERNAME, s.user.c_str());
            curl_easy_setopt(curl_, CURLOPT_PASSWORD, s.password.c_str());
        }
        if (s.ascii)
            curl_easy_setopt(curl_, CURLOPT_TRANSFERTEXT, 1L);
        // Setting FTPPORT switches libcurl to active mode, where the server connects back; "-"
        // lets it offer the machine's default address.
        if (!s.passive)
            curl_easy_setopt(curl_, CURLOPT_FTPPORT, "-");
        if (!s.proxy.empty()) {
            curl_easy_setopt(curl_, CURLOPT_PROXY, s.proxy.c_str());
            // Through an HTTP proxy the FTP commands and data go tunnelled,
            // as they are: a proxy's own FTP can neither list nor upload.
            curl_easy_setopt(curl_, CURLOPT_HTTPPROXYTUNNEL, 1L);
            noProxy_ = s.proxyBypass;
            // libcurl separates these names with commas, while the settings also allow semicolons:
            // "a;b" becomes "a,b".
            std::replace(noProxy_.begin(), noProxy_.end(), ';', ',');
            curl_easy_setopt(curl_, CURLOPT_NOPROXY, noProxy_.c_str());
        }
        curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        // This bounds the wait for a reply on the control connection, while the low-speed pair
        // below bounds a data transfer that has stalled.
        curl_easy_setopt(curl_, CURLOPT_SERVER_RESPONSE_TIMEOUT, kIdleSeconds);
        curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl_, CURLOPT_LOW_SPEED_TIME, kIdleSeconds);
        curl_easy_setopt(curl_, CURLOPT_ERRORBUFFER, reason_);
        curl_easy_setopt(curl_, CURLOPT_HEADERFUNCTION, onReply);
        // libcurl now holds pointers to this object, its error buffer and the caller's progress.
        // The session must therefore stay at one address, which is why copying is deleted, and the
        // FtpProgress must outlive it.
        curl_easy_setopt(curl_, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, &progress_);
    }
    ~FtpSession()
    {
        if (curl_)
            curl_easy_cleanup(curl_);
    }
    FtpSession(const FtpSession &) = delete;
    FtpSession &operator=(const FtpSession &) = delete;

    CURL *handle() const { return curl_; }

    // Performs the transfer; the result says why it failed.
    FtpResult perform()
    {
        // Callers may reach this with a null handle, so a failed setup is reported here as an
        // ordinary failure.
        if (!curl_)
            return {false, "The FTP transfer could not be set up."};
        rc_ = curl_easy_perform(curl_);
        // Success is decided before the cancel flag is looked at, so a cancel that comes too late
        // to stop the transfer leaves it successful.
        if (rc_ == CURLE_OK)
            return {true, {}};
        return {false, why()};
    }

    // Meaningful after perform(); before that, or when there was no handle, it is still CURLE_OK.
    CURLcode code() const { return rc_; }
    // The code of the server's last reply, 0 when it gave none.
    int replyCode() const { return lastReply_.size() >= 3 ? std::atoi(lastReply_.substr(0, 3).c_str()) : 0; }

private:
    // Builds the message from libcurl's detailed text, or its generic one when the buffer is
    // empty, and adds the server's reply unless the text already contains it. Trailing dots and
    // spaces are cut first so that the sentences join cleanly: "Access denied." with the reply
    // "530 No." gives "Access denied. The server said: 530 No."
    std::string why() const
    {
        if (rc_ == CURLE_ABORTED_BY_CALLBACK || progress_.cancelled.load())
            return kCancelled;
        std::string text = reason_[0] ? reason_ : curl_easy_strerror(rc_);
        if (!lastReply_.empty() && text.find(lastReply_) == std::string::npos) {
            while (!text.empty() && (text.back() == '.' || text.back() == ' '))
                text.pop_back();
            text += ". The server said: " + lastReply_;
        }
        return text;
    }

    // FTP replies reach the header call: the last line of each is kept.
    static size_t onReply(char *data, size_t size, size_t count, void *self)
    {
        std::string line(data, size * count);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
            line.pop_back();
        // Three digits and a space mark the closing line of a reply. In a multi-line one,
        // "230-Welcome" is passed over and "230 Logged in" is kept, so replyCode() can rely on the
        // first three characters.
        if (line.size() >= 4 && std::isdigit(static_cast<unsigned char>(line[0]))
            && std::isdigit(static_cast<unsigned char>(line[1])) && std::isdigit(static_cast<unsigned char>(line[2]))
            && line[3] == ' ')
            static_cast<FtpSession *>(self)->lastReply_ = line;
        // Any other count would make libcurl end the transfer as a write error.
        return size * count;
    }

    static int onProgress(void *data, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow)
    {
        auto &p = *static_cast<FtpProgress *>(data);
        // One direction is in use per transfer and the other reports zero, so the larger value is
        // the one that matters.
        const curl_off_t total = std::max(dlTotal, ulTotal);
        // libcurl reports 0 while the size is unknown; skipping it keeps a total that ftpPut() has
        // already stored.
        if (total > 0)
            p.total.store(total);
        p.done.store(std::max(dlNow, ulNow));
        // A nonzero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which why() reports
        // as a cancel.
        return p.cancelled.load() ? 1 : 0;
    }

    FtpProgress &progress_;
    CURL *curl_;
    CURLcode rc_ = CURLE_OK;
    char reason_[CURL_ERROR_SIZE] = {};
    std::string lastReply_;
    std::string noProxy_;
};

size_t appendTo(char *data, size_t size, size_t count, void *out)
{
    static_cast<std::string *>(out)->append(data, size * count);
    return size * count;
}

size_t readFrom(char *buffer, size_t size, size_t count, void *file)
{
    const size_t n = std::fread(buffer, size, count, static_cast<std::FILE *>(file));
    // fread gives a short count both at the end of the file and on an error. Without this test a
    // read error would look like the end of the data, so it aborts the upload instead.
    return std::ferror(static_cast<std::FILE *>(file)) ? CURL_READFUNC_ABORT : n;
}

// A name for a command line: nothing that could end the command early.
bool fitsCommand(std::string_view name)
{
    return name.find_first_of("\r\n") == std::string_view::npos;
}

std::string escaped(CURL *curl, std::string_view segment)
{
    char *out = curl_easy_escape(curl, segment.data(), int(segment.size()));
    std::string text = out ? out : "";
    // The escaped text belongs to libcurl and must go back through curl_free, which accepts null.
    curl_free(out);
    return text;
}

std::optional<std::time_t> utcTime(int year, int month, int day, int hour, int minute, int second)
{
    // The -1 that digits() returns for unreadable text falls outside each of these ranges, so
    // callers pass its results straight in and get nullopt. Second 60 is let through for leap
    // seconds.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0
        || minute > 59 || second < 0 || second > 60)
        return std::nullopt;
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // timegm reads the fields as UTC, so the result does not depend on the machine's time zone.
    return timegm(&tm);
}

int digits(std::string_view text, std::size_t at, std::size_t n)
{
    int value = 0;
    // The number must fill all n characters: "20240102" at 4 for 2 gives 1, while "1x" gives -1.
    // The length test comes first so that the end pointers stay inside the text.
    if (at + n > text.size() || std::from_chars(text.data() + at, text.data() + at + n, value).ptr != text.data() + at + n)
        return -1;
    return value;
}

// Each entry of the listing: collected from libcurl's parse of LIST and
// never downloaded.
struct ListCollector {
    std::vector<FtpEntry> *entries;
    std::time_t now;
};

long onListedEntry(const void *info, void *data, int)
{
    // libcurl passes an untyped pointer, which is a curl_fileinfo for this callback. Fields it
    // could not parse are marked by missing flags or a null string, and the entry then keeps its
    // defaults.
    const auto *f = static_cast<const curl_fileinfo *>(info);
    auto *c = static_cast<ListCollector *>(data);
    const std::string name = f->filename ? f->filename : "";
    if (!name.empty() && name != "." && name != "..") {
        FtpEntry e;
        e.name = name;
        e.directory = f->filetype == CURLFILETYPE_DIRECTORY;
        if (f->flags & CURLFINFOFLAG_KNOWN_SIZE)
            e.size = f->size;
        // 0200 is the owner's write bit: mode 0444 makes the entry read-only, 0644 does not.
        if (f->flags & CURLFINFOFLAG_KNOWN_PERM)
            e.readOnly = (f->perm & 0200) == 0;
        if (f->strings.time)
            e.modified = parseListTime(f->strings.time, c->now);
        c->entries->push_back(std::move(e));
    }
    // Skipping each entry is what turns the wildcard download into a mere listing.
    return CURL_CHUNK_BGN_FUNC_SKIP;
}

// libcurl hands the mask over as it stands in the address, escaped.
std::string unescaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        int value = 0;
        // Decodes a "%" followed by two hex digits, so "%2A.htm" becomes "*.htm". A "%" too near
        // the end or followed by something else is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()
            && std::from_chars(text.data() + i + 1, text.data() + i + 3, value, 16).ptr == text.data() + i + 3) {
            out += char(value);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

int onMatch(void *, const char *pattern, const char *name)
{
    // Going through ftpNameMatches() gives LIST the same mask rules, case folding included, as the
    // MLSD route.
    return ftpNameMatches(unescaped(pattern), name) ? CURL_FNMATCHFUNC_MATCH : CURL_FNMATCHFUNC_NOMATCH;
}

// Fetches the whole MLSD answer into memory and parses it line by line, applying the mask here
// because the command carries none. `refused` is written only on failure, so the caller must start
// it at false.
FtpResult listByMlsd(const FtpSettings &s, const std::string &path, const std::string &mask,
                     std::vector<FtpEntry> &entries, FtpProgress &progress, bool &refused)
{
    FtpSession session(s, ftpUrl(s, path, true), progress);
    std::string body;
    // An address ending in "/" makes libcurl request a listing; this replaces the command it would
    // send for it.
    curl_easy_setopt(session.handle(), CURLOPT_CUSTOMREQUEST, "MLSD");
    curl_easy_setopt(session.handle(), CURLOPT_WRITEFUNCTION, appendTo);
    curl_easy_setopt(session.handle(), CURLOPT_WRITEDATA, &body);
    FtpResult r = session.perform();
    if (!r.ok) {
        const int reply = session.replyCode();
        // These replies mean that the command or its arguments were not accepted, so LIST is worth
        // trying. Others, such as 550 for a folder that cannot be opened, count as real failures.
        refused = reply == 500 || reply == 501 || reply == 502 || reply == 504;
        return r;
    }
    std::size_t at = 0;
    while (at < body.size()) {
        std::size_t end = body.find('\n', at);
        if (end == std::string::npos)
            end = body.size();
        std::string_view line(body.data() + at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Lines that parseMlsdLine() rejects are skipped without failing the listing.
        if (auto e = parseMlsdLine(line); e && (mask.empty() || ftpNameMatches(mask, e->name)))
            entries.push_back(std::move(*e));
        at = end + 1;
    }
    return r;
}

FtpResult listByList(const FtpSettings &s, const std::string &path, const std::string &mask,
                     std::vector<FtpEntry> &entries, FtpProgress &progress)
{
    FtpSession session(s, ftpUrl(s, path, true), progress);
    // Escaping the mask needs a handle, so the session starts with the plain folder address and
    // the address with the mask replaces it below. For the folder "docs" and the mask "*.htm" the
    // last part becomes "docs/%2A.htm".
    if (!session.handle())
        return session.perform();
    const std::string url = ftpUrl(s, path, true) + escaped(session.handle(), mask.empty() ? "*" : mask);
    ListCollector collector{&entries, std::time(nullptr)};
    curl_easy_setopt(session.handle(), CURLOPT_URL, url.c_str());
    // With this on, libcurl reads the last part of the address as a pattern, lists the folder and
    // calls onMatch() and then onListedEntry() for its entries.
    curl_easy_setopt(session.handle(), CURLOPT_WILDCARDMATCH, 1L);
    curl_easy_setopt(session.handle(), CURLOPT_CHUNK_BGN_FUNCTION, onListedEntry);
    curl_easy_setopt(session.handle(), CURLOPT_CHUNK_DATA, &collector);
    curl_easy_setopt(session.handle(), CURLOPT_FNMATCH_FUNCTION, onMatch);
    FtpResult r = session.perform();
    // Nothing matching the mask is an empty listing, not a failure.
    if (!r.ok && session.code() == CURLE_REMOTE_FILE_NOT_FOUND && entries.empty())
        return {true, {}};
    return r;
}

} // namespace

// --- the rules

std::string ftpRemotePath(std::string_view initDir, std::string_view remote)
{
    if (!remote.empty() && remote.front() == '/')
        return std::string(remote);
    // An empty initial folder leaves the name relative to the login folder. Otherwise "/www" and
    // "a.htm" give "/www/a.htm", with no second slash when the folder already ends in one.
    if (initDir.empty())
        return std::string(remote);
    std::string path(initDir);
    if (path.back() != '/')
        path += '/';
    return path + std::string(remote);
}

std::string ftpUrl(const FtpSettings &s, std::string_view path, bool folder)
{
    std::string_view host = s.host;
    if (startsWithNoCase(host, "ftp://"))
        host.remove_prefix(6);
    while (!host.empty() && host.back() == '/')
        host.remove_suffix(1);
    std::string url = "ftp://";
    // A colon in the host is taken as a sign of an IPv6 address, which needs brackets so that its
    // colons are not confused with the one before the port.
    if (host.find(':') != std::string_view::npos && host.front() != '[')
        url += "[" + std::string(host) + "]";
    else
        url += std::string(host);
    url += ":" + std::to_string(s.port) + "/";
    if (!path.empty() && path.front() == '/') {
        url += "%2F";   // from the server's root rather than the login folder
        path.remove_prefix(1);
        if (!path.empty())
            url += '/';
    }
    CURL *curl = curl_easy_init();
    bool first = true;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        // Segments are escaped one at a time and joined with plain slashes, so the separators
        // survive: "my docs/a#b.htm" becomes "my%20docs/a%23b.htm".
        if (!first)
            url += '/';
        url += escaped(curl, segment);
        first = false;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    if (curl)
        curl_easy_cleanup(curl);
    // The closing slash is what makes libcurl treat the address as a folder rather than a file.
    if (folder && url.back() != '/')
        url += '/';
    return url;
}

std::optional<FtpEntry> parseMlsdLine(std::string_view line)
{
    const std::size_t space = line.find(' ');
    // The first space ends the facts, and everything after it is the name, which may itself
    // contain spaces. A line without a space or without a name is rejected.
    if (space == std::string_view::npos || space + 1 >= line.size())
        return std::nullopt;
    FtpEntry e;
    e.name = std::string(line.substr(space + 1));
    if (e.name == "." || e.name == "..")
        return std::nullopt;
    std::string_view facts = line.substr(0, space);
    std::string type, perm;
    bool hasPerm = false, modeReadOnly = false;
    while (!facts.empty()) {
        const std::size_t semi = facts.find(';');
        const std::string_view fact = facts.substr(0, semi);
        // The last fact may lack its semicolon; the rest then becomes empty and the loop ends.
        facts = semi == std::string_view::npos ? std::string_view() : facts.substr(semi + 1);
        const std::size_t eq = fact.find('=');
        if (eq == std::string_view::npos)
            continue;
        const std::string name = LOWER(fact.substr(0, eq));
        const std::string_view value = fact.substr(eq + 1);
        if (name == "type") {
            type = LOWER(value);
        } else if (name == "size" || name == "sizd") {
            std::int64_t n = 0;
            // A value that is not a number, or is too large for 64 bits, leaves n at 0.
            std::from_chars(value.data(), value.data() + value.size(), n);
            // unused
            e.size = n;
        } else if (name == "modify" && value.size() >= 14) {
            // The value is YYYYMMDDhhmmss in UTC. "20240102030405" gives 2 January 2024, 03:04:05,
            // and a fraction after the 14 digits is ignored.
            e.modified = utcTime(digits(value, 0, 4), digits(value, 4, 2), digits(value, 6, 2), digits(value, 8, 2),
                                 digits(value, 10, 2), digits(value, 12, 2));
        } else if (name == "perm") {
            perm = LOWER(value);
            hasPerm = true;
        } else if (name == "unix.mode") {
            // Octal, "0644" or, from some servers, "0o644".
            std::string_view octal = value;
            if (octal.size() > 2 && octal[0] == '0' && (octal[1] == 'o' || octal[1] == 'O'))
                octal.remove_prefix(2);
            unsigned mode = 0;
            const auto read = std::from_chars(octal.data(), octal.data() + octal.size(), mode, 8);
            // The mode counts only when the entire value is octal; a malformed one leaves the
            // entry writable as far as this fact goes.
            if (read.ec == std::errc() && read.ptr == octal.data() + octal.size() && !octal.empty())
                modeReadOnly = (mode & 0200) == 0;
        }
    }
    // Facts may come in any order, so the type is judged only after all have been read.
    if (type == "cdir" || type == "pdir")
        return std::nullopt;
    e.directory = type == "dir";
    // A folder one cannot create in, a file one cannot write or append to,
    // or one whose owner may not write it.
    if (hasPerm)
        e.readOnly = e.directory ? perm.find('c') == std::string::npos
                                 : perm.find_first_of("wa") == std::string::npos;
    // Either sign is enough: a file with perm "rw" but mode 0444 is still read-only.
    e.readOnly = e.readOnly || modeReadOnly;
    return e;
}

std::optional<std::time_t> parseListTime(std::string_view text, std::time_t now)
{
    static constexpr std::string_view months[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                  "jul", "aug", "sep", "oct", "nov", "dec"};
    // Splitting on runs of spaces copes with the padding LIST uses, so "Jan  2 03:04" yields three
    // words.
    std::vector<std::string_view> words;
    while (!text.empty()) {
        const std::size_t start = text.find_first_not_of(' ');
        if (start == std::string_view::npos)
            break;
        text.remove_prefix(start);
        const std::size_t end = text.find(' ');
        words.push_back(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end);
    }
    if (words.size() != 3 || words[0].size() != 3)
        return std::nullopt;
    const auto m = std::find(std::begin(months), std::end(months), LOWER(words[0]));
    if (m == std::end(months))
        return std::nullopt;
    const int month = int(m - std::begin(months)) + 1;
    // A day that is not a number gives -1 and is turned down by utcTime() along with other values
    // out of range.
    const int day = digits(words[1], 0, words[1].size());
    const std::string_view last = words[2];
    // Four characters without a colon are a year, and the time of day is then taken as midnight.
    if (last.size() == 4 && last.find(':') == std::string_view::npos)
        return utcTime(digits(last, 0, 4), month, day, 0, 0, 0);
    if (last.size() != 5 || last[2] != ':')
        return std::nullopt;
    std::tm today{};
    gmtime_r(&now, &today);
    // The current year is tried first. With `now` at 10 January 2024, "Dec 30 23:00" lands in
    // December 2024, more than a day ahead, and becomes 2023. The day's slack keeps a recent file
    // from a server whose clock or zone runs ahead in the current year.
    auto t = utcTime(today.tm_year + 1900, month, day, digits(last, 0, 2), digits(last, 3, 2), 0);
    if (t && *t > now + 86400)   // a date without a year is within the last twelve months
        t = utcTime(today.tm_year + 1899, month, day, digits(last, 0, 2), digits(last, 3, 2), 0);
    return t;
}

bool ftpNameMatches(std::string_view mask, std::string_view name)
{
    // The copies supply the terminating null that fnmatch needs. FNM_PERIOD is not set, so "*"
    // also matches names that begin with a dot.
    return fnmatch(std::string(mask).c_str(), std::string(name).c_str(), FNM_CASEFOLD) == 0;
}

// --- the operations

FtpResult ftpPut(const FtpSettings &s, const std::string &localFile, const std::string &remote,
                 FtpProgress &progress)
{
    // A regular file only: a FIFO at the name would hold the window's thread,
    // a device would be sent without end.
    const int fd = ::open(localFile.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info {};
    // Checking the opened descriptor rather than the name ensures that the file examined is the
    // one sent. The first failing step decides the code.
    int err = fd < 0 ? errno : ::fstat(fd, &info) != 0 ? errno : !S_ISREG(info.st_mode) ? kNotRegularFile : 0;
    std::FILE *in = err == 0 ? ::fdopen(fd, "rb") : nullptr;
    if (!in) {
        // The code is saved before close(), which may overwrite errno.
        err = err != 0 ? err : errno;
        if (fd >= 0)
            ::close(fd);
        const std::string detail = readFailureDetail(err);
        return {false, "The file " + localFile + " cannot be read: " + (detail.empty() ? std::strerror(err) : detail) +
                           "."};
    }
    std::fseek(in, 0, SEEK_END);
    const long size = std::ftell(in);
    std::rewind(in);
    FtpSession session(s, ftpUrl(s, ftpRemotePath(s.initDir, remote), false), progress);
    if (session.handle()) {
        curl_easy_setopt(session.handle(), CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(session.handle(), CURLOPT_READFUNCTION, readFrom);
        curl_easy_setopt(session.handle(), CURLOPT_READDATA, in);
        // ftell gives -1 on failure; the size is then left unset and the total stays unknown.
        if (size >= 0) {
            curl_easy_setopt(session.handle(), CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
            progress.total.store(size);
        }
    }
    FtpResult r = session.perform();
    // Closed only after perform(), since libcurl reads from it during the transfer; this also
    // closes the descriptor that fdopen took over.
    std::fclose(in);
    return r;
}

FtpResult ftpGet(const FtpSettings &s, const std::string &localFile, const std::string &remote,
                 FtpProgress &progress)
{
    FtpSession session(s, ftpUrl(s, ftpRemotePath(s.initDir, remote), false), progress);
    // The whole file is held in memory until the transfer has succeeded, and only then does the
    // local file get touched.
    std::string bytes;
    curl_easy_setopt(session.handle(), CURLOPT_WRITEFUNCTION, appendTo);
    curl_easy_setopt(session.handle(), CURLOPT_WRITEDATA, &bytes);
    FtpResult r = session.perform();
    if (!r.ok)
        return r;
    std::string why;
    if (!replaceWholeFile(localFile, bytes, &why))
        return {false, "The file " + localFile + " could not be written: " + why + "."};
    return r;
}

FtpResult ftpDelete(const FtpSettings &s, const std::string &remote, FtpProgress &progress)
{
    const std::string path = ftpRemotePath(s.initDir, remote);
    // The path goes into the DELE command unescaped, unlike one in an address, so a line break in
    // it has to be turned down here.
    if (!fitsCommand(path))
        return {false, "The name " + remote + " cannot be sent to the server."};
    // The session addresses the login folder, so a relative path in the command is resolved from
    // there. NOBODY suppresses the listing that would otherwise follow.
    FtpSession session(s, ftpUrl(s, "", true), progress);
    curl_slist *commands = curl_slist_append(nullptr, ("DELE " + path).c_str());
    curl_easy_setopt(session.handle(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(session.handle(), CURLOPT_QUOTE, commands);
    FtpResult r = session.perform();
    // libcurl does not copy the list, so it must stay allocated until perform() has returned.
    curl_slist_free_all(commands);
    return r;
}

FtpResult ftpList(const FtpSettings &s, const std::string &folder, const std::string &mask,
                  std::vector<FtpEntry> &entries, FtpProgress &progress)
{
    const std::string path = ftpRemotePath(s.initDir, folder);
    bool refused = false;
    entries.clear();
    FtpResult r = listByMlsd(s, path, mask, entries, progress, refused);
    // Only a refused command leads to a second attempt; a cancel, a failed login or a missing
    // folder is returned as it is.
    if (r.ok || !refused)
        return r;
    entries.clear();
    return listByList(s, path, mask, entries, progress);
}

} // namespace tevo::html
