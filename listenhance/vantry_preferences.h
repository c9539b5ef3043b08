// The bar graph's preferences as the section "VantryPreferences" of a list's
// INI file holds them (sixteen colour names in order, the font of the
// graph's texts), the rules of the "Vantry Preferences" window that edits
// them (the sample's style names, the swatch colours of a colour name), and
// the record of that window's colour list.
//
// Invariants: reading gives every one of the twenty keys a value (a key
// missing, or a number that does not read, takes its default; "FontSize"
// defaults to 12 for the window and the graph alike); writing writes all
// twenty, the names without trailing blanks and the numbers as decimal
// text; a typeface name is kept whole, never cut.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/fields.h"
#include "runtime/values/fixedstring.h"
#include "runtime/values/queue.h"
#include "runtime/windows/listformat.h"

namespace tevo {

inline constexpr std::string_view kPreferencesSection = "VantryPreferences";
inline constexpr std::size_t kGraphColourCount = 16;

// The colour names in their default order: "Maroon" ... "Black".
const std::array<std::string_view, kGraphColourCount> &defaultGraphColours();

struct GraphPreferences {
    std::array<std::string, kGraphColourCount> colours;  // position 1 first
    std::string fontName = "Arial";
    long fontSize = 12;                                   // points
    long fontColour = 0;                                  // 0x00BBGGRR
    long fontStyle = 700;                                 // weight + 4096 italic + 8192 underline
};

// The key of colour position 1..16: "Col01" ... "Col16".
std::string graphColourKey(std::size_t position);

GraphPreferences readGraphPreferences(std::string_view iniFile);
void writeGraphPreferences(std::string_view iniFile, const GraphPreferences &prefs);

// The style name the font sample shows for a style value; none for a value
// the table does not name (the sample then keeps the name it showed).
std::optional<std::string_view> fontStyleName(long style);
// The font sample's text: the name, the size straight after it, " pt " and
// the style name ("Arial12 pt Bold").
std::string fontSampleText(std::string_view fontName, long fontSize, std::string_view styleName);

// The colours a colour name's swatch is drawn in (text, background,
// selected text, selected background): the colour itself behind black text
// and white selected text, white text on "Black", black selected text on
// "White"; all -1 (the list's own) for a name that is no colour.
ColumnColours graphColourSwatch(std::string_view name);

// One row of the window's colour list, kept in SEQ order: the name, a blank
// column drawn as the swatch in the four colours after it, the position.
struct VantryColourEntry {
    String<20> COLOR;
    String<1> DUMMY;
    std::int32_t NFG = 0;
    std::int32_t NBG = 0;
    std::int32_t SFG = 0;
    std::int32_t SBG = 0;
    std::int32_t SEQ = 0;
};
const RecordLayout &vantryColourEntryLayout();
using VantryColourQueue = TypedQueue<VantryColourEntry>;
// The row of `name` at position `seq`, its swatch from the name.
VantryColourEntry colourEntry(std::string_view name, int seq);

} // namespace tevo
