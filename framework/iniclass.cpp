// INIClass: window places, single settings and row lists on a settings file.
#include "framework/iniclass.h"

#include "runtime/values/strfuncs.h"

namespace tevo {

bool INIClass::Init(std::string_view fileName, int kind, int)
{
    file_.reset();
    if (kind != kSettingsFile || fileName.empty())
        return false;
    file_ = std::make_unique<IniFile>(fileName);
    return true;
}

void INIClass::Kill() { file_.reset(); }

bool INIClass::Fetch(std::string_view procedure, WindowPlace &place) const
{
    return file_ && readPlace(*file_, procedure, place);
}

bool INIClass::Update(std::string_view procedure, const WindowPlace &place)
{
    return file_ && writePlace(*file_, procedure, place);
}

std::string INIClass::Fetch(std::string_view section, std::string_view key, std::string_view fallback) const
{
    return file_ ? file_->read(section, key, fallback) : std::string(fallback);
}

std::string INIClass::TryFetch(std::string_view section, std::string_view key) const
{
    return Fetch(section, key, {});
}

bool INIClass::Update(std::string_view section, std::string_view key, std::string_view value)
{
    return file_ && file_->write(section, key, value);
}

bool INIClass::storableField(std::string_view field)
{
    const std::string_view f = CLIP(field);
    return !(f.find(',') != std::string_view::npos && f.find(']') != std::string_view::npos);
}

std::string INIClass::joinRow(const std::vector<std::string> &fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string_view f = CLIP(fields[i]);
        if (i)
            line += ',';
        // A field that begins with "[" is bracketed too, or it would be read
        // as a bracketed one.
        if (f.find(',') != std::string_view::npos || f.starts_with('['))
            line += '[' + std::string(f) + ']';
        else
            line += f;
    }
    return line;
}

std::vector<std::string> INIClass::splitRow(std::string_view line)
{
    std::vector<std::string> fields;
    std::size_t i = 0;
    for (;;) {
        std::size_t end = std::string_view::npos;
        // A bracketed field ends at the first "]" that ends the line or
        // stands before a ",", so a "]" inside it (as in "[[1]]") is kept.
        std::size_t close = std::string_view::npos;
        if (i < line.size() && line[i] == '[')
            for (close = line.find(']', i); close != std::string_view::npos && close + 1 < line.size() &&
                                            line[close + 1] != ',';
                 close = line.find(']', close + 1)) {
            }
        if (close != std::string_view::npos) {
            fields.emplace_back(line.substr(i + 1, close - i - 1));
            end = close + 1 < line.size() ? close + 1 : std::string_view::npos;
        } else {
            end = line.find(',', i);
            fields.emplace_back(line.substr(i, end == std::string_view::npos ? end : end - i));
        }
        if (end == std::string_view::npos)
            return fields;
        i = end + 1;
    }
}

std::vector<std::vector<std::string>> INIClass::FetchQ(std::string_view section) const
{
    std::vector<std::vector<std::string>> rows;
    if (!file_)
        return rows;
    const std::int64_t n = file_->readNumber(section, "Entries", 0);
    for (std::int64_t i = 1; i <= n; ++i) {
        std::string line = file_->read(section, "ENTRY_" + std::to_string(i));
        if (!line.empty())
            rows.push_back(splitRow(line));
    }
    return rows;
}

bool INIClass::UpdateQ(std::string_view section, const std::vector<std::vector<std::string>> &rows)
{
    if (!file_)
        return false;
    std::vector<IniEntry> entries = file_->readSection(section);
    const std::int64_t before = file_->readNumber(section, "Entries", 0);
    setIniEntry(entries, "Entries", std::to_string(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        setIniEntry(entries, "ENTRY_" + std::to_string(i + 1), joinRow(rows[i]));
    // Rows beyond the new count are emptied in the same write, so a shorter
    // list never leaves an older row behind it.
    for (std::int64_t i = std::int64_t(rows.size()) + 1; i <= before; ++i)
        setIniEntry(entries, "ENTRY_" + std::to_string(i), "");
    return file_->replaceSection(section, entries);
}

} // namespace tevo
