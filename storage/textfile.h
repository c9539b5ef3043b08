// TextFile: a file of text lines, one record a line, as exports and logs
// write them.
//
// Every line written ends with CR LF and has its trailing blanks removed; a
// line read is given without its line ending (LF or CR LF; a last line
// without one is a line too). A line longer than 16 MiB is not read: next()
// fails with IoError there, so no file makes a reader take memory without
// end. A line is written as given, so one holding a
// line break reads back as two: callers quote such text. Names follow the
// rule of binfile.h.
//
// Sharing between processes is advisory (flock on the file): a write open
// that denies nothing takes a shared lock, one that denies writing an
// exclusive lock; a read-only open that denies nothing takes none. An open
// whose lock is taken by another open is refused with AccessDenied, and so
// is create() of a file that another open holds, so a file in use is never
// emptied under its writer.
//
// Writes go to the end of the file. In a file that others may write too
// (DenyNone) each line is written at once in one system call, so lines of
// several writers never mix; otherwise lines are gathered and written in
// large blocks, at the latest by flush() and close(). A failed write is
// reported by the call that made it and again by close(), so a caller that
// checks only close() still learns of it; a failed block of a file nobody
// else writes is cut off again, so the file never ends in half a line.
//
// appendShared adds one line to a file that other processes append to as
// well (a log): it creates the file when missing, takes the exclusive lock
// for the one write (waiting a few seconds at most, with yields, for another
// writer to let go), writes the header first when the file is empty, and
// writes header and line in one system call. So the lines of several
// writers never mix and the header is written once.
//
// rewriteFirstLine replaces the first line. A line of the same length is
// written over the old one in place; any other length replaces the whole
// file through a fresh copy renamed over it (runtime/system/filerewrite.h), so a
// failure leaves the file as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "storage/errors.h"

namespace tevo {

enum class TextAccess : std::uint8_t { Read, ReadWrite };
enum class TextShare : std::uint8_t { DenyNone, DenyWrite };

class TextFile {
public:
    TextFile() = default;
    TextFile(const TextFile &) = delete;
    TextFile &operator=(const TextFile &) = delete;
    ~TextFile();

    // Makes the file exist and be empty (replacing what it held). It is not
    // left open. A symbolic link at the name is refused (BadName), never
    // followed, so no other file is emptied through it; appendShared
    // refuses one too.
    static Status create(std::string_view name);

    Status open(std::string_view name, TextAccess access, TextShare share);
    Status close();
    Status flush();
    bool isOpen() const { return fd_ >= 0; }
    const std::string &path() const { return path_; }

    // Reading: set() goes to the first line; next() gives the next one, or
    // NoRecord when the file holds no line at all and EndOfFile after the
    // last line.
    Status set();
    Status next(std::string &line);

    Status append(std::string_view line);
    static Status appendShared(std::string_view name, std::string_view line, std::string_view header = {});
    Status rewriteFirstLine(std::string_view line);

private:
    Status notOpen() const;
    Status notWritable() const;
    Status openPath(int extraFlags);
    Status writePending();
    Status remember(Status s);
    Status firstLineLength(std::size_t &length, bool &empty);

    std::string path_;
    int fd_ = -1;
    TextAccess access_ = TextAccess::Read;
    TextShare share_ = TextShare::DenyNone;
    std::string pending_;          // lines not yet written
    std::string readAhead_;        // bytes of the file from readAheadAt_
    std::int64_t readAheadAt_ = 0;
    std::int64_t readPos_ = 0;     // where the next line begins
    Status writeFault_;            // first failed write since the open
};

} // namespace tevo
