// One text of the message box's translation file, read with its default.
//
// Invariant: the value is read as written (blanks kept); a missing file,
// section or entry gives the default.
#pragma once

#include <string>
#include <string_view>

namespace tevo {

std::string translatedText(std::string_view file, std::string_view section, std::string_view entry,
                           std::string_view fallback);

} // namespace tevo
