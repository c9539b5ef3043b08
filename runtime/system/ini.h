// IniFile: one settings file of sections and keys, read and written the way
// the system's settings, window positions, list layouts and stored queries
// expect.
//
// The file name is taken relative to the working directory at the time of
// each call; a leading ".\" or "./" is dropped, so ".\name.INI" is
// "name.INI" in the working directory.
//
// Reading (rules of the layout in ini_text.h): sections and keys are found
// without regard to case, the first match wins, a value is every character
// after the '=' as written ("Key= on " reads " on "), and a missing file,
// section or key gives the caller's default. Reads use a copy of the file
// kept in memory and read again whenever the file at the path changes
// (another inode, size or time stamp).
//
// Writing changes one line in place, or adds the key after the last key of
// its section, or adds the section at the end of the file; every other line
// keeps its bytes, comments and blank lines included. Line endings: a new
// file gets LF; an existing file keeps the ending of its first line for
// every line added (a CR LF file stays CR LF). Every write re-reads the file
// under an exclusive lock and replaces it atomically (filerewrite.h), so
// writers in other processes or other IniFile objects keep their changes.
//
// A write answers false and leaves the file as it was when a name or value
// could not be read back as written (validSectionName, validKeyName,
// validValue in ini_text.h) or when the file cannot be written.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/system/filerewrite.h"
#include "runtime/system/ini_text.h"

namespace tevo {

class IniFile {
public:
    explicit IniFile(std::string_view fileName);
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    // The path used, relative to the working directory unless absolute.
    const std::string &path() const { return path_; }

    std::optional<std::string> find(std::string_view section, std::string_view key) const;
    std::string read(std::string_view section, std::string_view key,
                     std::string_view fallback = {}) const;
    // The value read as a whole number the tolerant way: blanks, an optional
    // sign and the digits up to the first other character ("12abc" is 12,
    // "abc" and "" are 0; out of range is clamped). A missing key gives
    // the fallback.
    std::int64_t readNumber(std::string_view section, std::string_view key,
                            std::int64_t fallback) const;
    // Every key of the section in file order; empty when missing.
    std::vector<IniEntry> readSection(std::string_view section) const;
    std::vector<std::string> sections() const;

    bool write(std::string_view section, std::string_view key, std::string_view value);
    // Removing what is not there succeeds and writes nothing.
    bool removeKey(std::string_view section, std::string_view key);
    bool removeSection(std::string_view section);
    // The section's keys become exactly the entries, in order.
    bool replaceSection(std::string_view section, const std::vector<IniEntry> &entries);

private:
    // The current text of the file, read again when it has changed. Shared,
    // so a read copies nothing and a later write does not change it.
    std::shared_ptr<const IniText> current() const;
    // Runs the edit on the text read under the file's lock and stores the
    // result when the edit reports a change.
    bool change(const std::function<bool(IniText &)> &edit);

    std::string path_;
    mutable std::mutex mutex_;
    mutable std::shared_ptr<const IniText> cached_;
    mutable FileStamp stamp_;
};

} // namespace tevo
