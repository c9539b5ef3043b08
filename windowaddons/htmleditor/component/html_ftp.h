// FTP transfers of the HTML editor control through libcurl: upload,
// download, delete and a folder's listing, each one blocking call meant for
// an OS thread of its own (the control runs it through runBlocking).
//
// Invariants:
// - Names are bytes as given: remote names are taken relative to the
//   settings' initial folder unless they begin with "/"; every segment is
//   escaped in the address, so no name can alter the command sent.
// - A failure says why: libcurl's text, then the server's last reply when
//   there was one. A cancelled transfer fails with exactly "Cancelled".
// - A download replaces the local file only once it has arrived whole
//   (replaceWholeFile), so a failed one leaves an older file as it was.
// - Connecting gives up after 30 seconds; a transfer or a server that moves
//   nothing for 60 seconds fails.
// - A listing is read by MLSD, or, when the server refuses that command, by
//   LIST through libcurl's own parser; "." and ".." are never entries.
#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevo::html {

struct FtpSettings {
    std::string host;        // a name or address, "ftp://" allowed before it
    std::string user;        // empty: anonymous
    std::string password;
    std::string initDir;
    long port = 21;
    bool ascii = false;
    bool passive = true;
    std::string proxy;
    std::string proxyBypass; // names separated by ";" or ","
};

// Shared between the transfer's thread and whoever watches or stops it.
struct FtpProgress {
    std::atomic<bool> cancelled{false};
    std::atomic<std::int64_t> done{0};
    std::atomic<std::int64_t> total{0};   // 0 while unknown
};

struct FtpResult {
    bool ok = false;
    std::string error;   // "" on success
};

struct FtpEntry {
    std::string name;
    std::int64_t size = 0;
    bool directory = false;
    bool readOnly = false;
    std::optional<std::time_t> modified;   // UTC seconds, when the server said
};

FtpResult ftpPut(const FtpSettings &s, const std::string &localFile, const std::string &remote,
                 FtpProgress &progress);
FtpResult ftpGet(const FtpSettings &s, const std::string &localFile, const std::string &remote,
                 FtpProgress &progress);
FtpResult ftpDelete(const FtpSettings &s, const std::string &remote, FtpProgress &progress);
// The entries of the folder whose names match `mask` (all when empty).
FtpResult ftpList(const FtpSettings &s, const std::string &folder, const std::string &mask,
                  std::vector<FtpEntry> &entries, FtpProgress &progress);

// --- the rules underneath, for testing

// The remote name joined to the initial folder ("/" first: as it stands).
std::string ftpRemotePath(std::string_view initDir, std::string_view remote);
// The address of a remote path on the settings' host; a folder's ends in "/".
std::string ftpUrl(const FtpSettings &s, std::string_view path, bool folder);
// One line of an MLSD answer ("type=file;size=12;modify=20240102030405; a.htm");
// nullopt for the folder itself, its parent, and lines it cannot read.
std::optional<FtpEntry> parseMlsdLine(std::string_view line);
// A LIST line's time ("Jan  2 03:04" in the year that puts it at most a day
// ahead of `now`, or "Jan  2  2023"), taken as UTC; nullopt when unreadable.
std::optional<std::time_t> parseListTime(std::string_view text, std::time_t now);
// A name mask ("*.htm", "report?.*", "[ab]*"), letters of either case alike.
bool ftpNameMatches(std::string_view mask, std::string_view name);

} // namespace tevo::html
