// Registry values as text: the rules by which settings code writes a text
// as a value of a given type and reads any value back as text, and the
// root numbers that settings store.
//
// Roots are given as numbers: 0 and 0x80000002 mean the machine root, 1 and
// 0x80000001 the current user's; any other number names no root here, so
// writes answer false and reads blank. Key paths and value names are used
// without trailing blanks and cut to 255 characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/system/registry.h"

namespace tevo {

constexpr std::int32_t registryMachineHandle = std::int32_t(0x80000002u);
constexpr std::int32_t registryUserHandle = std::int32_t(0x80000001u);

// The root a stored number stands for.
std::optional<RegistryRoot> registryRootOf(std::int32_t root);
// The handle value a root setting of 0 or 1 is replaced by; other numbers
// come back unchanged.
std::int32_t registryRootHandle(std::int32_t root);

// Writes `value` as a value of `type`, creating the key: types 1, 2 and 7
// the text without trailing blanks and a zero byte; 3 those characters
// alone; 4 and 5 the text read as a whole number (not a number reads as 0;
// a fraction is cut off) in four bytes, least significant first for 4 and
// most significant first for 5; any other type no bytes. The text counts
// up to 256 characters. False when the root is unknown, a number does not
// fit 32 bits, or the write fails (then nothing is written).
bool putReg(std::int32_t root, std::string_view subkey, std::string_view valueName,
            std::string_view value, std::uint32_t type);
// A value as text: types 1, 2 and 7 without their final zero byte; 3 the
// bytes; 4 and 5 the number in decimal digits (signed 32 bits); "" for any
// other type, a missing key or value, or a value of more than 255 bytes.
std::string getReg(std::int32_t root, std::string_view subkey, std::string_view valueName);

// A text value of the current user: the value without trailing blanks, at
// most 255 characters, stored without a terminating zero.
bool setRegistryEntry(std::string_view key, std::string_view name, std::string_view value);
// The current user's text value up to its first zero byte, without trailing
// blanks; "" when it is missing, not a text type, or longer than 255 bytes.
std::string getRegistryEntry(std::string_view key, std::string_view name);

} // namespace tevo
