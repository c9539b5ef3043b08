// IniText: the text of one INI file held as its lines, read and edited in
// memory without touching a file.
//
// The layout read, line by line (a line ends at LF; a CR just before the LF
// belongs to the line ending, not to the line):
//   - A line whose first non-blank character is '[' is a section header;
//     the name is the text up to the first ']' (or the end of the line),
//     without surrounding blanks.
//   - A line whose first non-blank character is ';' is a comment.
//   - A line holding '=' is a key line: the key is the text before the first
//     '=' without surrounding blanks, the value is every character after it,
//     exactly as written (blanks inside and at both ends are kept, so
//     "Key= on " reads " on ").
//   - Anything else (blank lines, lines before the first header, lines with
//     no '=' or an empty key) is kept as it stands and never read.
// Names are found without regard to case (ASCII and Latin-1 letters). Where
// a name occurs twice, the first one wins: reads and writes address the
// first section of a name and, inside it, the first key of a name.
//
// Invariants kept by every edit:
//   - Lines not edited keep their bytes and their order, their line ending
//     included; comments and blank lines are never removed, except inside a
//     section that is removed as a whole (a section owns every line from its
//     header to the next header).
//   - An updated key keeps its line, its spelling and everything up to and
//     including its '='; only the value changes.
//   - New lines take the file's line ending: the ending of its first line,
//     or LF for a file with no ending at all. A last line that had no
//     ending gets that one too, or CR LF when it ends in a CR (a LF alone
//     would make its CR part of the ending and change what it reads), so
//     a file of one such line becomes a CR LF file.
//   - The text round-trips: serialize(parse(t)) == t.
// The edits refuse (answer false, change nothing) a name or value that could
// not be read back as written or would break the file's lines: see
// validSectionName, validKeyName and validValue.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevo {

struct IniEntry {
    std::string key;
    std::string value;
    bool operator==(const IniEntry &) const = default;
};

// A section or key name that can be written and read back: not empty after
// trimming blanks, no '[', ']', '=' or control character (0-31, 127), and
// for a key no leading ';' (the line would read as a comment).
bool validSectionName(std::string_view name);
bool validKeyName(std::string_view name);
// A value that stays on its own line: no CR, LF or NUL.
bool validValue(std::string_view value);
bool validEntry(std::string_view key, std::string_view value);

// Equality of names as the file finds them: ignoring letter case and the
// blanks around the name.
bool sameIniName(std::string_view a, std::string_view b);

// Sets key in a section's entries (IniFile::readSection, then
// replaceSection): the first entry of that name takes the value, or the key
// is added at the end.
void setIniEntry(std::vector<IniEntry> &entries, std::string_view key, std::string_view value);

class IniText {
public:
    static IniText parse(std::string_view bytes);
    std::string serialize() const;

    std::optional<std::string> find(std::string_view section, std::string_view key) const;
    // Every key line of the section, in file order; empty when it is missing.
    std::vector<IniEntry> section(std::string_view name) const;
    // The section names in file order, each name once (its first spelling).
    std::vector<std::string> sectionNames() const;

    // The edits answer whether the text changed; invalid input changes nothing
    // and answers false (check the names first to tell the two apart).
    bool set(std::string_view section, std::string_view key, std::string_view value);
    // Removes every line of that key in the section, so that no later
    // duplicate comes to light.
    bool removeKey(std::string_view section, std::string_view key);
    // Removes every section of that name with all its lines.
    bool removeSection(std::string_view name);
    // The section's key lines become the entries, in their order, where its
    // first key line stood (after the header when it had none); its comments
    // and other lines stay. A missing section is added at the end.
    bool replaceSection(std::string_view name, const std::vector<IniEntry> &entries);

private:
    enum class Kind { Other, Header, Key };
    struct Line {
        std::string text;    // without its ending
        std::string ending;  // "\r\n", "\n", or "" for a last line with none
        Kind kind = Kind::Other;
        std::string name;    // section or key name, trimmed
        std::size_t valueAt = 0; // key lines: offset of the value in text
    };

    static Line classify(std::string text, std::string ending);
    // Index of the first header of that name, or npos.
    std::size_t headerOf(std::string_view name) const;
    // One past the last line of the section whose header is at `header`.
    std::size_t endOf(std::size_t header) const;
    std::string newline() const;
    void insertLines(std::size_t at, const std::vector<std::string> &texts);
    std::size_t appendSection(std::string_view name);

    std::vector<Line> lines_;
};

} // namespace tevo
