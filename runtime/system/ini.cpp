// IniFile: a settings file on disk, its cached text and its locked writes.
// The rules are in ini.h and ini_text.h.
#include "runtime/system/ini.h"

#include <limits>

namespace tevo {

namespace {

// Serves reads from a parsed copy of the settings file and sends edits through one locked rewrite.
// Lookups go through current(), which parses again when the file's stamp differs from the cached
// one. Edits check their names and values, then hand a small function to change(), which applies
// it to freshly read text and caches the outcome. The mutex guards only the cached text and its
// stamp, which must change together.
std::string localName(std::string_view name)
{
    if (name.size() >= 2 && name[0] == '.' && (name[1] == '\\' || name[1] == '/'))
        name.remove_prefix(2);
    return std::string(name);
}

// Stops at the first character that is no digit, so " -12abc" gives -12 and text without leading
// digits gives 0.
std::int64_t leadingNumber(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    constexpr std::int64_t most = std::numeric_limits<std::int64_t>::max();
    std::int64_t n = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        int digit = s[i] - '0';
        // Tests before multiplying, since signed overflow is undefined. The lowest 64-bit number
        // also leaves here: its last digit trips the test, and the clamped result is exactly that
        // number.
        if (n > (most - digit) / 10) return negative ? std::numeric_limits<std::int64_t>::min() : most;
        n = n * 10 + digit;
    }
    return negative ? -n : n;
}

} // namespace

IniFile::IniFile(std::string_view fileName) : path_(localName(fileName)) {}

std::shared_ptr<const IniText> IniFile::current() const
{
    std::lock_guard<std::mutex> hold(mutex_);
    if (!cached_ || stampOf(path_) != stamp_) {
        FileSnapshot snap = readSnapshot(path_);
        cached_ = std::make_shared<const IniText>(IniText::parse(snap.bytes));
        // The stamp comes from the same snapshot as the bytes; one taken separately could belong
        // to a newer file and hide its change.
        stamp_ = snap.stamp;
    }
    return cached_;
}

std::optional<std::string> IniFile::find(std::string_view section, std::string_view key) const
{
    return current()->find(section, key);
}

std::string IniFile::read(std::string_view section, std::string_view key,
                          std::string_view fallback) const
{
    return find(section, key).value_or(std::string(fallback));
}

std::int64_t IniFile::readNumber(std::string_view section, std::string_view key,
                                 std::int64_t fallback) const
{
    std::optional<std::string> v = find(section, key);
    return v ? leadingNumber(*v) : fallback;
}

std::vector<IniEntry> IniFile::readSection(std::string_view section) const
{
    return current()->section(section);
}

std::vector<std::string> IniFile::sections() const
{
    return current()->sectionNames();
}

bool IniFile::change(const std::function<bool(IniText &)> &edit)
{
    // Declared outside the callback so that the edited text survives it and can become the cache
    // without another parse.
    IniText result;
    FileStamp stamp;
    bool ok = rewriteLocked(
        path_,
        [&](const std::string &text) -> std::optional<std::string> {
            result = IniText::parse(text);
            if (!edit(result)) return std::nullopt;
            return result.serialize();
        },
        &stamp);
    if (ok) {
        std::lock_guard<std::mutex> hold(mutex_);
        // Readers holding the old pointer keep their text. If another writer got in since the
        // rewrite, the stamps differ and the next read loads the file again.
        cached_ = std::make_shared<const IniText>(std::move(result));
        stamp_ = stamp;
    }
    return ok;
}

bool IniFile::write(std::string_view section, std::string_view key, std::string_view value)
{
    // Checked here because the edits in IniText answer false both for bad input and for no change,
    // and change() takes false to mean there is nothing to store.
    if (!validSectionName(section) || !validEntry(key, value)) return false;
    return change([&](IniText &t) { return t.set(section, key, value); });
}

bool IniFile::removeKey(std::string_view section, std::string_view key)
{
    if (!validSectionName(section) || !validKeyName(key)) return false;
    return change([&](IniText &t) { return t.removeKey(section, key); });
}

bool IniFile::removeSection(std::string_view section)
{
    if (!validSectionName(section)) return false;
    return change([&](IniText &t) { return t.removeSection(section); });
}

bool IniFile::replaceSection(std::string_view section, const std::vector<IniEntry> &entries)
{
    if (!validSectionName(section)) return false;
    for (const IniEntry &e : entries)
        if (!validEntry(e.key, e.value)) return false;
    return change([&](IniText &t) { return t.replaceSection(section, entries); });
}

} // namespace tevo
