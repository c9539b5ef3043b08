// The graph's preferences in the list's INI file, the font sample's style
// names and text, and the swatch colours of the colour list: plain rules,
// shared by the "Vantry Preferences" window and the bar graph.
//
// Invariants: the twenty keys are written in one replacement of the section,
// so a reader never sees half of them and any other key of the section is
// kept; a number that does not read as one gives its key's default.
#include "listenhance/vantry_preferences.h"

#include <algorithm>
#include <charconv>

#include "listenhance/vantry_colours.h"
#include "runtime/system/ini.h"
#include "runtime/values/reflect.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kWhite = 0xFFFFFF;

// The sample's style names by style value: the weight (400 regular, 700
// bold) plus 4096 for italic and 8192 for underline. 4096 and 12288 (no
// weight) name regular italic as older settings wrote it.
const struct {
    long style;
    const char *name;
} kStyleNames[] = {
    {400, "Regular"},
    {700, "Bold"},
    {4096, "Italic"},
    {4496, "Italic"},
    {4796, "Bold Italic"},
    {8592, "Regular Underline"},
    {8892, "Bold Underline"},
    {12288, "Italic Underline"},
    {12688, "Italic Underline"},
    {12988, "Bold Italic Underline"},
};

// The numbers of the section, each with its key and default.
const struct {
    const char *key;
    long GraphPreferences::*value;
    long fallback;
    bool positive;   // a size: 0 or less is no size at all
} kNumbers[] = {
    {"FontSize", &GraphPreferences::fontSize, 12, true},
    {"FontColor", &GraphPreferences::fontColour, 0, false},
    {"FontStyle", &GraphPreferences::fontStyle, 700, false},
};

constexpr const char *kFontNameKey = "FontName";
constexpr const char *kFontNameDefault = "Arial";

// A whole number written as one, blanks around allowed; none otherwise.
std::optional<long> wholeNumber(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    text = CLIP(text);
    long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

} // namespace

const std::array<std::string_view, kGraphColourCount> &defaultGraphColours()
{
    static constexpr std::array<std::string_view, kGraphColourCount> names{
        "Maroon", "Olive", "Navy", "Silver", "Purple", "Green", "Teal", "Gray",
        "Red", "Yellow", "Blue", "Lime", "Fuschia", "Aqua", "White", "Black",
    };
    return names;
}

std::string graphColourKey(std::size_t position)
{
    std::string key = "Col";
    if (position < 10)
        key += '0';
    return key + std::to_string(position);
}

GraphPreferences readGraphPreferences(std::string_view iniFile)
{
    const IniFile ini(iniFile);
    GraphPreferences out;
    for (std::size_t i = 0; i < kGraphColourCount; ++i)
        out.colours[i] = CLIP(ini.read(kPreferencesSection, graphColourKey(i + 1), defaultGraphColours()[i]));
    out.fontName = CLIP(ini.read(kPreferencesSection, kFontNameKey, kFontNameDefault));
    for (const auto &n : kNumbers) {
        const std::optional<long> v = wholeNumber(ini.read(kPreferencesSection, n.key));
        out.*n.value = v && (!n.positive || *v > 0) ? *v : n.fallback;
    }
    return out;
}

void writeGraphPreferences(std::string_view iniFile, const GraphPreferences &prefs)
{
    std::vector<IniEntry> ours;
    for (std::size_t i = 0; i < kGraphColourCount; ++i)
        ours.push_back({graphColourKey(i + 1), std::string(CLIP(prefs.colours[i]))});
    ours.push_back({kFontNameKey, std::string(CLIP(prefs.fontName))});
    for (const auto &n : kNumbers)
        ours.push_back({n.key, std::to_string(prefs.*n.value)});

    IniFile ini(iniFile);
    // Keys of the section that are not ours stay, after ours.
    std::vector<IniEntry> section = ours;
    for (IniEntry &e : ini.readSection(kPreferencesSection))
        if (std::none_of(ours.begin(), ours.end(), [&](const IniEntry &o) { return UPPER(o.key) == UPPER(e.key); }))
            section.push_back(std::move(e));
    // Writing the settings is not checked: the graph then reads its defaults.
    ini.replaceSection(kPreferencesSection, section);
}

std::optional<std::string_view> fontStyleName(long style)
{
    for (const auto &s : kStyleNames)
        if (s.style == style)
            return s.name;
    return std::nullopt;
}

std::string fontSampleText(std::string_view fontName, long fontSize, std::string_view styleName)
{
    return std::string(CLIP(fontName)) + std::to_string(fontSize) + " pt " + std::string(CLIP(styleName));
}

ColumnColours graphColourSwatch(std::string_view name)
{
    const std::optional<std::int32_t> colour = colourByName(name);
    if (!colour || *colour < 0)
        return {};
    name = CLIP(name);
    return {.text = name == "Black" ? kWhite : kBlack,
            .background = *colour,
            .selectedText = name == "White" ? kBlack : kWhite,
            .selectedBackground = *colour};
}

const RecordLayout &vantryColourEntryLayout()
{
    using E = VantryColourEntry;
    static const RecordLayout layout = layoutOf<E>("VantryColourEntry", "", {
        field("COLOR", &E::COLOR),
        field("DUMMY", &E::DUMMY),
        field("NFG", &E::NFG),
        field("NBG", &E::NBG),
        field("SFG", &E::SFG),
        field("SBG", &E::SBG),
        field("SEQ", &E::SEQ),
    });
    return layout;
}

VantryColourEntry colourEntry(std::string_view name, int seq)
{
    VantryColourEntry e;
    e.COLOR = CLIP(name);
    e.DUMMY = " ";
    const ColumnColours swatch = graphColourSwatch(name);
    e.NFG = swatch.text;
    e.NBG = swatch.background;
    e.SFG = swatch.selectedText;
    e.SBG = swatch.selectedBackground;
    e.SEQ = seq;
    return e;
}

} // namespace tevo
