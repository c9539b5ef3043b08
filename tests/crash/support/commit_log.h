// The log in which a crash driver says what it has committed, and what the
// harness holds the data set to from it.
//
// A driver appends a line only after the frame it speaks of has committed
// (or, for "deleting", before it begins), each line with one write(2) on
// a file opened for appending, so a kill leaves whole lines and at most
// the last one missing; a reader passes over a line without its end.
//
//   stored <id>          document <id> is stored (and posted, as its path posts)
//   changed <id>         its change is stored and posted again
//   deleting <id>        its deletion begins: it may be gone or not
//   deleted <id>         it is deleted and its posting reversed
//   run <n> <posted>     posting run <n> ended, <posted> ledger lines written
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tests/crash/support/crash_paths.h"

namespace tevo::testing {

class CommitLogWriter {
public:
    explicit CommitLogWriter(const std::string &path);
    ~CommitLogWriter();
    CommitLogWriter(const CommitLogWriter &) = delete;
    CommitLogWriter &operator=(const CommitLogWriter &) = delete;

    bool ok() const { return fd_ >= 0; }
    // One line, written whole in one call; false when it was not.
    bool append(std::string_view line);

private:
    int fd_ = -1;
};

struct CommitLog {
    enum class Word : std::uint8_t { Stored, Deleting, Deleted };
    struct Document {
        Word last = Word::Stored;
        long line = 0;   // of its "stored"
    };
    struct Run {
        std::int32_t number = 0;
        long posted = 0;
        long line = 0;
    };
    std::map<std::int32_t, Document> documents;
    std::vector<Run> runs;
    long stored = 0, changed = 0, deleted = 0;
};

// A line that cannot be read is a violation.
CommitLog readCommitLog(const std::string &path, Violations &out);

// Every document logged stored is in the file and every one logged deleted
// is not; every run logged has its row and as many ledger lines carrying
// its number as it wrote; by runs, every document logged before the last
// run logged carries a run.
void checkCommitLog(const CommitLog &log, const Books &b, CrashPath path, Violations &out);

} // namespace tevo::testing
