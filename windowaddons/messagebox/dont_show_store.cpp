// Names and places of the don't-show-again store.
#include "windowaddons/messagebox/dont_show_store.h"

#include <cstdio>

#include "runtime/values/strfuncs.h"
#include "windowaddons/messagebox/message_settings.h"

namespace tevo {

// Builds the names and places under which answers are stored, and turns stored text back into a
// number. Changing any result here would leave answers already saved under the old names unfound.
std::uint64_t fnv1a64(std::string_view text)
{
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string dontShowRegistryName(std::string_view key)
{
    // Trailing blanks are dropped first, so they neither count towards the width nor alter the
    // hash.
    const std::string_view name = CLIP(key);
    if (name.size() <= kRegistryNameWidth)
        return std::string(name);
    // Room for "#", 16 hex digits and the closing null. A 300-character key keeps its first 238
    // characters and gains these 17, giving 255.
    char hash[18];
    std::snprintf(hash, sizeof hash, "#%016llx", static_cast<unsigned long long>(fnv1a64(name)));
    return std::string(name.substr(0, kRegistryNameWidth - 17)) + hash;
}

std::string dontShowIniKey(std::string_view key)
{
    std::string k(key);
    for (char &c : k) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '[' || c == ']' || c == '=' || u < 32 || u == 127)
            c = '_';
    }
    return k;
}

std::string dontShowSubkey(std::string_view folder)
{
    // The fixed parts take 23 characters, so a folder longer than 232 loses the end of the suffix.
    return ("SOFTWARE\\" + std::string(CLIP(folder)) + "\\DontShowAgain").substr(0, kRegistryNameWidth);
}

std::string dontShowEarlierSubkey(std::string_view folder)
{
    std::string padded(folder.substr(0, 246));
    padded.resize(246, ' ');
    return "SOFTWARE\\" + padded;
}

std::int32_t dontShowAnswer(std::string_view stored)
{
    if (CLIP(stored) == "ON")
        return 1;
    return std::int32_t(settingNumber(stored));
}

} // namespace tevo
