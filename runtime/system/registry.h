// The registry stand-in: per-root trees of keys and typed values kept in
// files, for settings that the system keeps "in the registry".
//
// The current user's root lives in <config>/tevo/registry (<config> is
// $XDG_CONFIG_HOME or ~/.config); the machine root in /etc/tevo/registry,
// which ordinary users may only read. Every change re-reads the file under
// an exclusive lock and replaces it whole (filerewrite.h), so two writers
// keep both their changes, a reader never sees half a file, and a failed
// write answers false and leaves the file as it was. A file that is not a
// registry file is neither read nor written over.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/system/registry_file.h"

namespace tevo {

enum class RegistryRoot { LocalMachine, CurrentUser };

// Value types (the numbers stored with each value).
constexpr std::uint32_t regNone = 0;
constexpr std::uint32_t regText = 1;            // text and a zero byte
constexpr std::uint32_t regExpandText = 2;      // the same, with variables to expand
constexpr std::uint32_t regBinary = 3;          // bytes
constexpr std::uint32_t regLong = 4;            // 4 bytes, least significant first
constexpr std::uint32_t regLongBigEndian = 5;   // 4 bytes, most significant first
constexpr std::uint32_t regMultiText = 7;       // zero-terminated texts, then a zero

// The file of a root; setRegistryFile replaces it (tests, an installation
// that keeps the machine file elsewhere); "" puts the default back.
std::string registryFile(RegistryRoot root);
void setRegistryFile(RegistryRoot root, std::string_view path);

// False for an invalid path or a write that fails.
bool registryCreateKey(RegistryRoot root, std::string_view key);
bool registryKeyExists(RegistryRoot root, std::string_view key);
// Creates the key when needed; false for an invalid key or name (a name
// longer than 255 characters) or a failed write.
bool registrySetValue(RegistryRoot root, std::string_view key, std::string_view name,
                      const RegistryValue &value);
// Nothing when the file, the key or the value is not there.
std::optional<RegistryValue> registryGetValue(RegistryRoot root, std::string_view key,
                                              std::string_view name);

} // namespace tevo
