// INIClass: window places, single settings and row lists on a settings file.
#include "framework/iniclass.h"

#include <optional>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

struct PlaceKey {
    const char *key;
    int WindowPlace::*number;
    bool WindowPlace::*flag;
};

const PlaceKey kPlaceKeys[] = {
    {"Maximize", nullptr, &WindowPlace::maximized}, {"Minimize", nullptr, &WindowPlace::minimized},
    {"XPos", &WindowPlace::x, nullptr},             {"YPos", &WindowPlace::y, nullptr},
    {"Width", &WindowPlace::width, nullptr},        {"Height", &WindowPlace::height, nullptr},
};

void setEntry(std::vector<IniEntry> &entries, const std::string &key, const std::string &value)
{
    for (IniEntry &e : entries)
        if (UPPER(e.key) == UPPER(key)) {
            e.value = value;
            return;
        }
    entries.push_back({key, value});
}

// A whole number written as one (blanks around, an optional sign); nullopt
// for anything else.
std::optional<int> wholeNumber(const std::optional<std::string> &text)
{
    if (!text)
        return std::nullopt;
    std::string_view t = trimBoth(*text);
    std::size_t digits = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    if (t.size() == digits || t.size() - digits > 9)
        return std::nullopt;
    for (std::size_t i = digits; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9')
            return std::nullopt;
    return std::stoi(std::string(t));
}

} // namespace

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
    if (!file_ || !file_->find(procedure, "XPos") || !file_->find(procedure, "YPos"))
        return false;
    for (const PlaceKey &k : kPlaceKeys) {
        std::optional<int> v = wholeNumber(file_->find(procedure, k.key));
        if (!v)
            continue;
        if (k.number)
            place.*k.number = *v;
        else
            place.*k.flag = *v != 0;
    }
    return true;
}

bool INIClass::Update(std::string_view procedure, const WindowPlace &place)
{
    if (!file_)
        return false;
    std::vector<IniEntry> entries = file_->readSection(procedure);
    for (const PlaceKey &k : kPlaceKeys)
        setEntry(entries, k.key, std::to_string(k.number ? place.*k.number : int(place.*k.flag)));
    return file_->replaceSection(procedure, entries);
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

std::string INIClass::joinRow(const std::vector<std::string> &fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string_view f = CLIP(fields[i]);
        if (i)
            line += ',';
        if (f.find(',') != std::string_view::npos)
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
        std::size_t end;
        if (i < line.size() && line[i] == '[' && line.find(']', i) != std::string_view::npos) {
            end = line.find(']', i);
            fields.emplace_back(line.substr(i + 1, end - i - 1));
            end = line.find(',', end);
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
    setEntry(entries, "Entries", std::to_string(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i)
        setEntry(entries, "ENTRY_" + std::to_string(i + 1), joinRow(rows[i]));
    return file_->replaceSection(section, entries);
}

} // namespace tevo
