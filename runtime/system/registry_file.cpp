// The registry tree in memory and its escaped line-per-value file text.
//
// Invariant: formatRegistry(t) parses back to a tree with the same keys and
// values in the same order; a tree only ever holds valid paths and names.
#include "runtime/system/registry_file.h"

#include <charconv>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// Keeps registry keys in a flat list of full paths and converts that list to and from text.
// parseRegistry checks each line, undoes the escapes and rebuilds the tree through create and set;
// formatRegistry walks the keys in stored order and escapes what would confuse the parser. Path
// and name comparisons go through sameName, so case does not matter in lookups.
constexpr std::string_view header = "TEVO REGISTRY 1";

bool needsEscape(unsigned char c)
{
    // Line breaks, brackets and '=' shape the file, so they must not appear raw in a path, name or
    // data. A ':' may, because the parser takes the first one after '='.
    return c < 32 || c > 126 || c == '%' || c == '[' || c == ']' || c == '=';
}

std::string escaped(std::string_view s)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (needsEscape(c)) {
            out += '%';
            // High half first: '=' is 0x3D and becomes "%3D".
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> unescaped(std::string_view s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            // A raw byte that escaped() would never write marks the text as damaged.
            if (needsEscape(static_cast<unsigned char>(s[i])))
                return std::nullopt;
            out += s[i];
            continue;
        }
        // The bounds are tested before reading, so a cut-off "%4" at the end is refused.
        const int hi = i + 1 < s.size() ? hexValue(s[i + 1]) : -1;
        const int lo = i + 2 < s.size() ? hexValue(s[i + 2]) : -1;
        if (hi < 0 || lo < 0)
            return std::nullopt;
        // "%41" gives 4 * 16 + 1 = 65, the letter 'A'; the loop then skips both digits.
        out += char(hi * 16 + lo);
        i += 2;
    }
    return out;
}

bool validName(std::string_view name)
{
    return name.size() <= registryNameLimit;
}

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && equalsNoCase(a, b);
}

// Index of the key at `path` in `keys`, or keys.size() when none.
std::size_t indexOf(const std::vector<RegistryKey> &keys, std::string_view path)
{
    std::size_t i = 0;
    while (i < keys.size() && !sameName(keys[i].path, path))
        ++i;
    return i;
}

} // namespace

bool validRegistryPath(std::string_view path)
{
    if (path.empty())
        return true;
    for (std::size_t from = 0;;) {
        const std::size_t sep = path.find('\\', from);
        const std::size_t len = (sep == std::string_view::npos ? path.size() : sep) - from;
        // An empty part is refused, so "\A", "A\" and "A\\B" all fail; for "A\" the last part has
        // length 2 - 2 = 0.
        if (len == 0 || len > registryNameLimit)
            return false;
        if (sep == std::string_view::npos)
            return true;
        from = sep + 1;
    }
}

const RegistryKey *RegistryTree::find(std::string_view path) const
{
    const std::size_t i = indexOf(keys_, path);
    // The pointer leads into keys_, so it holds only until a key is added.
    return i < keys_.size() ? &keys_[i] : nullptr;
}

RegistryKey &RegistryTree::create(std::string_view path)
{
    // An existing key is returned as it is, with its first spelling.
    if (const std::size_t i = indexOf(keys_, path); i < keys_.size())
        return keys_[i];
    if (!path.empty()) {
        const std::size_t sep = path.rfind('\\');
        // Parents come first, down to the empty root path, which ends the recursion: "A\B" in an
        // empty tree adds "", "A" and "A\B" in that order. The path is not checked here, so
        // callers validate it before.
        create(sep == std::string_view::npos ? std::string_view() : path.substr(0, sep));
    }
    keys_.push_back({std::string(path), {}});
    return keys_.back();
}

void RegistryTree::set(std::string_view path, std::string_view name, RegistryValue value)
{
    RegistryKey &key = create(path);
    for (auto &[n, v] : key.values) {
        if (sameName(n, name)) {
            // Replaced in place, so the value keeps its position and the spelling of its name.
            v = std::move(value);
            return;
        }
    }
    key.values.emplace_back(std::string(name), std::move(value));
}

std::optional<RegistryValue> RegistryTree::get(std::string_view path, std::string_view name) const
{
    const RegistryKey *key = find(path);
    if (!key)
        return std::nullopt;
    for (const auto &[n, v] : key->values) {
        if (sameName(n, name))
            return v;
    }
    return std::nullopt;
}

std::optional<RegistryTree> parseRegistry(std::string_view text)
{
    RegistryTree tree;
    // An empty text is a registry without keys, which lets the first change fill a new file.
    if (text.empty())
        return tree;
    std::optional<std::string> key;
    bool first = true;
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find('\n', from);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(from, end - from);
        from = end + 1;
        // Loses no data, since a carriage return inside a value is written as "%0D".
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (first) {
            if (line != header)
                return std::nullopt;
            first = false;
            continue;
        }
        if (line.empty())
            continue;
        if (line.front() == '[') {
            // Also refuses a lone "[", so the substr below has both brackets to cut.
            if (line.back() != ']')
                return std::nullopt;
            key = unescaped(line.substr(1, line.size() - 2));
            if (!key || !validRegistryPath(*key))
                return std::nullopt;
            tree.create(*key);
            continue;
        }
        const std::size_t eq = line.find('=');
        // Splits at the first '=' and the first ':' after it: "a:b=1:c:d" gives name "a:b", type 1
        // and data "c:d".
        const std::size_t colon = eq == std::string_view::npos ? eq : line.find(':', eq);
        // A value line before any key line has no owner and fails the whole parse.
        if (!key || colon == std::string_view::npos)
            return std::nullopt;
        RegistryValue v;
        const std::string_view type = line.substr(eq + 1, colon - eq - 1);
        const auto r = std::from_chars(type.data(), type.data() + type.size(), v.type);
        std::optional<std::string> name = unescaped(line.substr(0, eq));
        std::optional<std::string> data = unescaped(line.substr(colon + 1));
        // The number must fill the whole field and fit the type: "1x" or too many digits fail.
        if (r.ec != std::errc() || r.ptr != type.data() + type.size() || type.empty() || !name
            || !validName(*name) || !data)
            return std::nullopt;
        v.data = std::move(*data);
        // A name repeated under a key keeps the last value read.
        tree.set(*key, *name, std::move(v));
    }
    return tree;
}

std::string formatRegistry(const RegistryTree &tree)
{
    std::string out(header);
    out += '\n';
    // Parents are stored before their children, so parsing creates the keys in this same order.
    // The root key is written as "[]".
    for (const RegistryKey &k : tree.keys()) {
        out += '[' + escaped(k.path) + "]\n";
        for (const auto &[name, v] : k.values)
            out += escaped(name) + '=' + std::to_string(v.type) + ':' + escaped(v.data) + '\n';
    }
    return out;
}

} // namespace tevo
