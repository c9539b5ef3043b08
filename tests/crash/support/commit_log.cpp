// Writing the commit log line by line, reading it back, and holding the
// data set to it.
#include "tests/crash/support/commit_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <set>
#include <sstream>

#include "runtime/values/packed.h"

namespace tevo::testing {

// Appends a driver's lines to the log, parses them back into the latest word on each document plus
// a list of runs, and compares that with the books read from the data set. The log returned by
// readCommitLog is what checkCommitLog works from; both add findings to the caller's list and go
// on, so one bad line does not hide later ones. Line numbers serve as the order of events.
CommitLogWriter::CommitLogWriter(const std::string &path)
    : fd_(::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644))
{
}

CommitLogWriter::~CommitLogWriter()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool CommitLogWriter::append(std::string_view line)
{
    // The newline joins the text before the write, so a line and its end go out in one call.
    const std::string whole = std::string(line) + "\n";
    ssize_t n;
    // Only an interrupted call that wrote nothing is repeated; a short write is not continued but
    // makes the result false.
    do
        n = ::write(fd_, whole.data(), whole.size());
    while (n < 0 && errno == EINTR);
    return n == ssize_t(whole.size());
}

CommitLog readCommitLog(const std::string &path, Violations &out)
{
    CommitLog log;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return log;   // nothing committed yet
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    long number = 0;
    // Text after the last newline is never parsed: "stored 7\nstor" gives one line, and the cut
    // "stor" is no violation.
    for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        ++number;
        std::istringstream line(text.substr(at, end - at));
        std::string word;
        std::int64_t id = 0, posted = 0;
        line >> word >> id;
        const bool isRun = word == "run";
        if (isRun)
            line >> posted;
        // A run without its count, such as "run 4", fails here too, as does an id of zero or less.
        if (line.fail() || id <= 0) {
            out.push_back("line " + std::to_string(number) + " of the commit log cannot be read: "
                          + text.substr(at, end - at));
            continue;
        }
        const auto docId = std::int32_t(id);
        if (isRun) {
            log.runs.push_back({docId, long(posted), number});
        } else if (word == "stored") {
            log.documents[docId] = {CommitLog::Word::Stored, number};
            ++log.stored;
        } else if (word == "changed") {
            ++log.changed;
        } else if (word == "deleting") {
            // Deleting matches neither test in checkCommitLog, so a kill between "deleting" and
            // "deleted" passes whether or not the document is still there.
            log.documents[docId].last = CommitLog::Word::Deleting;
        } else if (word == "deleted") {
            log.documents[docId].last = CommitLog::Word::Deleted;
            ++log.deleted;
        } else {
            out.push_back("line " + std::to_string(number) + " of the commit log says " + word);
        }
    }
    return log;
}

void checkCommitLog(const CommitLog &log, const Books &b, CrashPath path, Violations &out)
{
    std::map<std::int32_t, const TransRecord *> stored;
    for (const TransRecord &t : b.documents)
        stored[byValue(t.SYSID)] = &t;
    const long lastRun = log.runs.empty() ? 0 : log.runs.back().line;
    for (const auto &[id, d] : log.documents) {
        const auto t = stored.find(id);
        const std::string name = "document " + std::to_string(id);
        if (d.last == CommitLog::Word::Stored && t == stored.end())
            out.push_back(name + " was logged as committed but is not in the file");
        else if (d.last == CommitLog::Word::Deleted && t != stored.end())
            out.push_back(name + " was logged as deleted but is still in the file");
        else if (path == CrashPath::Interface && d.last == CommitLog::Word::Stored && d.line < lastRun
                 && t->second->POSTINGNUMBER == 0)
            out.push_back(name + " was logged before run " + std::to_string(log.runs.back().number)
                          + " ended but carries no run");
    }
    std::map<std::int32_t, long> linesOfRun;
    for (const NOMTRANRecord &l : b.lines)
        ++linesOfRun[byValue(l.POSTINGNUMBER)];
    std::set<std::int32_t> rows;
    for (const PostRunRecord &r : b.runs)
        rows.insert(byValue(r.POSTRUN));
    for (const CommitLog::Run &r : log.runs) {
        const std::string name = "run " + std::to_string(r.number);
        if (!rows.contains(r.number))
            out.push_back(name + " was logged as ended but has no row");
        // A run without ledger lines counts as 0 here, which agrees with a logged count of 0.
        if (linesOfRun[r.number] != r.posted)
            out.push_back(name + " was logged with " + std::to_string(r.posted) + " ledger lines written, but "
                          + std::to_string(linesOfRun[r.number]) + " carry its number");
    }
}

} // namespace tevo::testing
