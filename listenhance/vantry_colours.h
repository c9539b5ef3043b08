// Colour names of the list enhancement and the text its colour entries
// show; the texts themselves ("#RRGGBB" and "None") are the runtime's
// (HtmlToColor, ColorToHtml in runtime/values/textedits.h). A value is -1
// for no colour of its own, otherwise blue * 65536 + green * 256 + red; a
// name is one of the family's sixteen (with its spelling "Fuschia") or
// "None".
//
// Invariants: both functions are total; an unknown name gives no value, so
// the caller's stays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tevo {

// The value of a colour name (case counted, trailing blanks ignored); none
// for a name the family does not know.
std::optional<std::int32_t> colourByName(std::string_view name);
// What an entry of "Column Colors" shows: "None" for -1, else the text.
std::string colourEntryText(std::int32_t colour);

} // namespace tevo
