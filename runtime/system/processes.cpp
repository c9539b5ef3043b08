// The own program and session, and the process scan over /proc.
#include "runtime/system/processes.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// Answers questions about processes by reading links and small files under /proc anew on each
// call. findSessionProcess ties the readers together: it walks the numbered folders, filters by
// executable name, life and session, and keeps the lowest id. An unreadable entry becomes an empty
// string, which rules the process out.
std::string firstLine(const std::string &path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// A pid of 0 means the own process: 0 and "exe" give "/proc/self/exe", 42 gives "/proc/42/exe".
std::string procEntry(long pid, const char *what)
{
    return "/proc/" + (pid ? std::to_string(pid) : std::string("self")) + "/" + what;
}

} // namespace

std::string programFilePath()
{
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

std::string programFileName() { return std::filesystem::path(programFilePath()).filename().string(); }

std::string loginSessionId()
{
    // A variable that is set but empty counts as not set.
    if (const char *s = std::getenv("XDG_SESSION_ID"); s && *s)
        return s;
    return firstLine("/proc/self/sessionid");
}

std::string processSessionId(long pid) { return firstLine(procEntry(pid, "sessionid")); }

std::string processExeName(long pid)
{
    std::error_code ec;
    std::filesystem::path p = std::filesystem::read_symlink(procEntry(pid, "exe"), ec);
    if (!ec)
        return p.filename().string();
    // Another user's process: its command line's first word.
    std::ifstream in(procEntry(pid, "cmdline"), std::ios::binary);
    std::string argv0;
    std::getline(in, argv0, '\0');
    return argv0.empty() ? std::string() : std::filesystem::path(argv0).filename().string();
}

bool processAlive(long pid)
{
    // Needed because procEntry would read 0 as the own process.
    if (pid <= 0)
        return false;
    const std::string stat = firstLine(procEntry(pid, "stat"));
    // "pid (comm) S ...": the state follows the last ')'.
    const auto close = stat.rfind(')');
    // The name may itself hold ')' and blanks: in "42 (a) b) S 1" the last ')' is the right one,
    // and the state stands two characters after it.
    if (close == std::string::npos || close + 2 >= stat.size())
        return false;
    const char state = stat[close + 2];
    return state != 'Z' && state != 'X';
}

long findSessionProcess(std::string_view upperName, bool skipSelf)
{
    const long self = long(::getpid());
    const std::string session = processSessionId(self);
    long found = 0;
    std::error_code ec;
    // The error_code forms keep the scan from throwing; an error ends it with the best match so
    // far.
    for (std::filesystem::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const long pid = std::strtol(name.c_str(), nullptr, 10);
        // Ids need not come in order, so the scan goes on after a match, but higher ids are
        // skipped before their files are read.
        if ((skipSelf && pid == self) || (found && pid > found))
            continue;
        const std::string exe = processExeName(pid);
        if (exe.empty() || UPPER(exe) != upperName || !processAlive(pid))
            continue;
        const std::string theirs = processSessionId(pid);
        // An unknown session matches nothing, even when the own one is unknown too.
        if (theirs.empty() || theirs != session)
            continue;
        found = pid;
    }
    return found;
}

} // namespace tevo
