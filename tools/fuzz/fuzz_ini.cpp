// Fuzz target of the INI text editor. An input is the text of an INI file,
// then, after a NUL byte, edits separated by NUL bytes: a letter and the
// edit's words separated by '|':
//   s<section>|<key>|<value>         set
//   k<section>|<key>                 remove the key
//   x<section>                       remove the section
//   r<section>|<key>|<value>|...     replace the section's keys
// The first edit is also made on a file through IniFile.
//
// Promises checked:
//   - the text round-trips: serialize(parse(t)) == t;
//   - an edit answers whether the text changed; a refused name or value
//     changes nothing;
//   - what an edit wrote reads back, from the text in memory and from the
//     text parsed again (a set value, a removed key or section, a replaced
//     section's entries), and the text parsed again reads as the edited one;
//   - no value the edit did not address changes;
//   - IniFile writes the text the editor makes, and reads back what it wrote.
#include "fuzz_support.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "runtime/system/ini.h"
#include "runtime/system/ini_text.h"

namespace tevo::fuzz {
namespace {

struct Edit {
    char kind = 0;
    std::string section;
    std::string key;
    std::string value;
    std::vector<IniEntry> entries;
};

std::vector<std::string> split(std::string_view s, char at)
{
    std::vector<std::string> out;
    for (std::size_t start = 0;;) {
        const std::size_t end = s.find(at, start);
        out.emplace_back(s.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return out;
        start = end + 1;
    }
}

std::optional<Edit> editOf(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    std::vector<std::string> words = split(text.substr(1), '|');
    Edit e{text[0], words[0], {}, {}, {}};
    for (std::size_t i = 1; i + 1 < words.size(); i += 2)
        e.entries.push_back({words[i], words[i + 1]});
    words.resize(std::max<std::size_t>(words.size(), 3));
    e.key = words[1];
    e.value = words[2];
    if (e.kind == 's' || e.kind == 'k' || e.kind == 'x' || e.kind == 'r')
        return e;
    return std::nullopt;
}

// Whether the editor takes the edit: it refuses to write a name or value
// that would not read back, and removes whatever the text holds.
bool takenByText(const Edit &e)
{
    switch (e.kind) {
    case 's': return validSectionName(e.section) && validEntry(e.key, e.value);
    case 'r':
        for (const IniEntry &entry : e.entries)
            if (!validEntry(entry.key, entry.value))
                return false;
        return validSectionName(e.section);
    default: return true;
    }
}

// Whether IniFile takes the edit: it refuses names it could not write too.
bool takenByFile(const Edit &e)
{
    return takenByText(e) && validSectionName(e.section)
           && (e.kind != 'k' || validKeyName(e.key));
}

bool apply(IniText &t, const Edit &e)
{
    switch (e.kind) {
    case 's': return t.set(e.section, e.key, e.value);
    case 'k': return t.removeKey(e.section, e.key);
    case 'x': return t.removeSection(e.section);
    default: return t.replaceSection(e.section, e.entries);
    }
}

bool apply(IniFile &f, const Edit &e)
{
    switch (e.kind) {
    case 's': return f.write(e.section, e.key, e.value);
    case 'k': return f.removeKey(e.section, e.key);
    case 'x': return f.removeSection(e.section);
    default: return f.replaceSection(e.section, e.entries);
    }
}

// Whether the edit addresses this key of this section.
bool addressed(const Edit &e, const std::string &section, const std::string &key)
{
    if (!sameIniName(section, e.section))
        return false;
    return e.kind == 'x' || e.kind == 'r' || sameIniName(key, e.key);
}

struct Read {
    std::string section, key;
    std::optional<std::string> value;
};

// Every value the text reads, by section and key.
std::vector<Read> readsOf(const IniText &t)
{
    std::vector<Read> out;
    for (const std::string &section : t.sectionNames())
        for (const IniEntry &entry : t.section(section))
            out.push_back({section, entry.key, t.find(section, entry.key)});
    return out;
}

bool sameReads(const IniText &a, const IniText &b)
{
    if (a.sectionNames() != b.sectionNames())
        return false;
    for (const std::string &section : a.sectionNames())
        if (a.section(section) != b.section(section))
            return false;
    return true;
}

std::string trimmedKey(std::string_view key)
{
    const std::size_t first = key.find_first_not_of(" \t");
    const std::size_t last = key.find_last_not_of(" \t");
    return first == std::string_view::npos ? "" : std::string(key.substr(first, last - first + 1));
}

// What the edit wrote, as read from the text.
void checkWritten(const IniText &t, const Edit &e)
{
    switch (e.kind) {
    case 's':
        require(t.find(e.section, e.key) == e.value, "a set value reads back");
        break;
    case 'k':
        require(!t.find(e.section, e.key), "a removed key is gone");
        break;
    case 'x':
        require(t.section(e.section).empty(), "a removed section is gone");
        for (const std::string &name : t.sectionNames())
            require(!sameIniName(name, e.section), "a removed section's name is gone");
        break;
    default: {
        std::vector<IniEntry> expected;
        for (const IniEntry &entry : e.entries)
            expected.push_back({trimmedKey(entry.key), entry.value});
        require(t.section(e.section) == expected, "a replaced section reads its entries");
        break;
    }
    }
}

void checkEdit(IniText &t, const Edit &e)
{
    const std::string before = t.serialize();
    const std::vector<Read> reads = readsOf(t);
    const bool changed = apply(t, e);
    const std::string after = t.serialize();
    require(changed == (after != before), "an edit answers whether the text changed");
    if (!takenByText(e)) {
        require(!changed, "a refused edit changes nothing");
        return;
    }
    const IniText again = IniText::parse(after);
    require(again.serialize() == after, "the edited text round-trips");
    require(sameReads(t, again), "the edited text reads the same once parsed again");
    checkWritten(t, e);
    checkWritten(again, e);
    for (const Read &r : reads)
        if (!addressed(e, r.section, r.key))
            require(again.find(r.section, r.key) == r.value, "an edit changes no other value");
}

void checkFile(std::string_view text, const Edit &e)
{
    const std::string path = scratchFile("settings.ini", text);
    IniText expected = IniText::parse(text);
    if (takenByFile(e))
        apply(expected, e);
    {
        IniFile file(path);
        (void)file.find("", "");          // the file cached before the edit
        apply(file, e);
    }
    const FileSnapshot written = readSnapshot(path);
    require(written.bytes == expected.serialize(), "IniFile writes what the editor makes");
    IniFile fresh(path);
    const IniText read = IniText::parse(written.bytes);
    for (const std::string &section : read.sectionNames())
        require(fresh.readSection(section) == read.section(section), "IniFile reads what it wrote");
}

} // namespace
} // namespace tevo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace tevo;
    const std::string_view input = fuzz::textOf(data, size);
    const std::vector<std::string> parts = fuzz::split(input, '\0');
    IniText t = IniText::parse(parts[0]);
    fuzz::require(t.serialize() == parts[0], "the text round-trips");
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::optional<fuzz::Edit> e = fuzz::editOf(parts[i]);
        if (!e)
            continue;
        if (i == 1)
            fuzz::checkFile(parts[0], *e);
        fuzz::checkEdit(t, *e);
    }
    return 0;
}
