// The registry stand-in's tree of keys and values, and its file text.
//
// A key path is a list of names joined by '\'; "" is the root. Names are
// found without regard to case (Latin-1, as UPPER does) and keep the case
// they were created with. Each key holds typed values (type number and
// bytes) by name; "" names the key's default value.
//
// File text: a first line "TEVO REGISTRY 1"; then per key a line
// "[path]" followed by its values, one a line: name "=" type ":" data.
// Path, name and data are written with every byte below 32 or above 126
// and each of % [ ] = as "%" and two hexadecimal digits, so any bytes
// survive and every line is plain ASCII. A text that does not follow this
// form does not parse, and nothing is written over it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevo {

// Longest key or value name (per key-path component).
constexpr std::size_t registryNameLimit = 255;

struct RegistryValue {
    std::uint32_t type = 0;
    std::string data;
    friend bool operator==(const RegistryValue &, const RegistryValue &) = default;
};

struct RegistryKey {
    std::string path;
    std::vector<std::pair<std::string, RegistryValue>> values;   // in the order set
};

class RegistryTree {
public:
    // The key, or nullptr when it is not there.
    const RegistryKey *find(std::string_view path) const;
    // The key, created with every missing ancestor when needed.
    RegistryKey &create(std::string_view path);
    // Sets (or adds) a value of the key at `path`, creating the key.
    void set(std::string_view path, std::string_view name, RegistryValue value);
    std::optional<RegistryValue> get(std::string_view path, std::string_view name) const;

    const std::vector<RegistryKey> &keys() const { return keys_; }

private:
    std::vector<RegistryKey> keys_;   // each key after its ancestors
};

// True when the path is "" or names of 1..255 characters joined by '\'.
bool validRegistryPath(std::string_view path);

std::optional<RegistryTree> parseRegistry(std::string_view text);
std::string formatRegistry(const RegistryTree &tree);

} // namespace tevo
