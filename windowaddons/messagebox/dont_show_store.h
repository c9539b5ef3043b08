// Where the don't-show-again answers are kept: the names a message key
// takes in the registry and in the INI file, and the registry places.
//
// Invariants:
// - A registry value name is never longer than 255 characters; a longer
//   key ends in "#" and the 64-bit FNV-1a hash of the whole key, so two
//   keys that agree in their first 255 characters keep separate answers.
// - An INI key holds no character an INI file cannot keep in a key ('[',
//   ']', '=', control characters): each becomes "_", when writing and
//   reading alike, so a ticked box is never refused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tevo {

constexpr std::size_t kRegistryNameWidth = 255;
constexpr std::string_view kDontShowDefaultIni = "BrillMesBox.ini";

std::uint64_t fnv1a64(std::string_view text);
std::string dontShowRegistryName(std::string_view key);
std::string dontShowIniKey(std::string_view key);

// "SOFTWARE\" folder "\DontShowAgain", cut to 255 characters.
std::string dontShowSubkey(std::string_view folder);
// The place of earlier releases: "SOFTWARE\" and the folder padded with
// blanks to 246 characters.
std::string dontShowEarlierSubkey(std::string_view folder);

// A stored answer as a number: its digits, 1 for "ON", else 0.
std::int32_t dontShowAnswer(std::string_view stored);

} // namespace tevo
