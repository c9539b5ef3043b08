// The tables and texts of pelmor_control_texts.h.
#include "windowaddons/activexhost/pelmor_control_texts.h"

#include <array>
#include <utility>

#include "runtime/values/strfuncs.h"
#include "runtime/windows/pointer.h"

namespace tevo::pelmor {

int appTypeTenths(const Decimal &appType)
{
    // The scaling is done in Decimal, before the cast, so one decimal place turns into an exact
    // whole number: 3.1 becomes 31. A binary floating-point 3.1 could land just beside it and miss
    // the exact comparisons made on tenths.
    return int((appType * Decimal(10)).toInt64());
}

// Finds the first row whose tenths match. A kind without a row gets the default request,
// RedrawKind::None with an empty command, so a caller has to check the kind before using the text.
RedrawRequest redrawRequest(int tenths)
{
    struct Row {
        int tenths;
        RedrawRequest request;
    };
    // The commands are string literals in a static table, so the pointer in the returned copy
    // stays valid after the call.
    static constexpr std::array rows{
        Row{30, {RedrawKind::Command, "RedrawControl"}},
        Row{31, {RedrawKind::Command, "RedrawControl"}},
        Row{110, {RedrawKind::Command, "RedrawControl"}},
        Row{130, {RedrawKind::Command, "RedrawControl"}},
        Row{20, {RedrawKind::Command, "RecalcLayoutRedrawPanes"}},
        Row{60, {RedrawKind::Command, "RedrawPanes"}},
        Row{70, {RedrawKind::Command, "Redraw"}},
        Row{210, {RedrawKind::Command, "Redraw"}},
        Row{220, {RedrawKind::Command, "Redraw"}},
        Row{50, {RedrawKind::Command, "Reposition"}},
        Row{180, {RedrawKind::ToggleVisible, ""}},
        Row{200, {RedrawKind::RedisplayContainer, ""}},
        Row{10, {RedrawKind::ApplyTheme, ""}},
        Row{40, {RedrawKind::ApplyTheme, ""}},
        Row{300, {RedrawKind::ApplyTheme, ""}},
    };
    for (const Row &r : rows)
        if (r.tenths == tenths)
            return r.request;
    return {};
}

long reducedTheme(long theme)
{
    // The test is strictly above 1000, which is why exact thousands stop at 1000 and not 0: 2000
    // goes to 1000 and stays. Zero and negative numbers pass through unchanged.
    while (theme > 1000)
        theme -= 1000;
    return theme;
}

namespace {
std::string_view firstTwo(std::string_view version)
{
    // A shorter text is kept whole. The result is a view into the caller's text and must not
    // outlive it.
    return version.substr(0, version.size() < 2 ? version.size() : 2);
}
} // namespace

bool versionBelow(std::string_view version, std::string_view two)
{
    // Only `version` is cut, so `two` has to be two characters: against "16.1", even "16.4" would
    // count as below, since "16" sorts before it.
    return firstTwo(version) < two;
}

bool versionAbove(std::string_view version, std::string_view two)
{
    // Equal leading characters are neither above nor below: "16.4" against "16" is false in both
    // functions.
    return firstTwo(version) > two;
}

std::string styleLibraryName(std::string_view library)
{
    // Without a backslash the whole text is the name; with one at the very end the name comes out
    // empty.
    const auto slash = library.rfind('\\');
    return UPPER(CLIP(slash == std::string_view::npos ? library : library.substr(slash + 1)));
}

StyleLibraryLook styleLibraryLook(std::string_view library, std::string_view ini)
{
    const std::string name = styleLibraryName(library);
    const std::string iniName = UPPER(CLIP(ini));
    using enum ThemeSource;
    struct Row {
        const char *library;
        const char *ini;   // nullptr: any
        StyleLibraryLook look;
    };
    // First match wins, so a library's row for any ini must follow its specific ones.
    // OFFICE2010.DLL with an unlisted ini passes the black and blue rows and gets 0xE5D7D7. Names
    // here must be upper case, as both inputs are upper-cased before comparing.
    static constexpr std::array rows{
        Row{"OFFICE2007.DLL", "OFFICE2007AQUA.INI", {0xD2D2D2, Resource, false}},
        Row{"OFFICE2007.DLL", "OFFICE2007BLACK.INI", {0x535353, Resource, false}},
        Row{"OFFICE2007.DLL", "OFFICE2007BLUE.INI", {0xFFDBBF, Resource, false}},
        Row{"OFFICE2007.DLL", nullptr, {0xE5D7D7, Resource, false}},
        Row{"OFFICE2010.DLL", "OFFICE2010BLACK.INI", {0x535353, Resource, false}},
        Row{"OFFICE2010.DLL", "OFFICE2010BLUE.INI", {0xE6CEBB, Resource, false}},
        Row{"OFFICE2010.DLL", nullptr, {0xE5D7D7, Resource, false}},
        Row{"OFFICE2013.DLL", nullptr, {0xFFFFFF, Office2013, true}},
        Row{"VISUALSTUDIO2012.DLL", "VISUALSTUDIO2012DARK.INI", {0x535353, VisualStudio2012Dark, true}},
        Row{"VISUALSTUDIO2012.DLL", "VISUALSTUDIO2012LIGHT.INI", {0xE6CEBB, VisualStudio2012Light, true}},
        Row{"VISUALSTUDIO2012.DLL", nullptr, {0xE5D7D7, VisualStudio2012, true}},
        Row{"WINDOWS7.DLL", nullptr, {0xF5E9DF, Resource, false}},
    };
    // Has to come before the search, or a blank library would fall through to the default look
    // below and lose the remembered theme.
    if (name.empty())
        return {-1, Remembered, false};
    for (const Row &r : rows)
        if (name == r.library && (!r.ini || iniName == r.ini))
            return r.look;
    // An unlisted library gets the look of the OFFICE2007BLUE.INI row: blue FF, green DB, red BF.
    return {0xFFDBBF, Resource, false};
}

long office2007BgColour(std::string_view imagesFile)
{
    static constexpr std::array<std::pair<const char *, long>, 6> rows{{
        {"OFFICE2007AQUA.DLL", 0xD2D2D2},
        {"OFFICE2007BLACK.DLL", 0x535353},
        {"OFFICE2007BLUE.DLL", 0xFFDBBF},
        {"OFFICE2007SCENIC.DLL", 0xF5E9DF},
        {"OFFICE2007SILVER.DLL", 0xE5D7D7},
        {"OFFICE2007WHITE.DLL", 0xE5D7D7},
    }};
    // Unlike styleLibraryName, no folder is cut off here, so a name with a path matches no row and
    // gets the default colour.
    const std::string name = UPPER(CLIP(imagesFile));
    for (const auto &[file, colour] : rows)
        if (name == file)
            return colour;
    return 0xFFDBBF;
}

std::string resourceImagesLoad(std::string_view library, std::string_view ini)
{
    // A blank ini still goes out as an empty second argument, `""`.
    return "ResourceImages.LoadFromFile(\"" + std::string(CLIP(library)) + "\",\"" + std::string(CLIP(ini)) + "\")";
}

std::string iconLoadText(int tenths, std::string_view command, std::string_view arguments, long number)
{
    const std::string cmd(CLIP(command)), args(CLIP(arguments)), n = std::to_string(number);
    if (cmd.empty())
        return {};
    // The arguments go in unquoted, so they must already be written as the control's syntax needs:
    // "AddIcon" with `"a.ico"` and 7 gives Theme.CustomIcons.AddIcon("a.ico", 7, 0).
    if (tenths == 30)
        return "Theme.CustomIcons." + cmd + "(" + args + ", " + n + ", 0)";
    // This kind takes the arguments as one quoted text, and the number is left out.
    if (tenths == 130)
        return "Images.AddImage." + cmd + "(\"" + args + "\")";
    return "Icons." + cmd + "(" + args + ", " + n + ", 0)";
}

std::optional<ClickInput> clickInput(int code)
{
    // A double click's code is the single one plus 4: 2 is right once, 6 right twice. Code 4
    // itself has no meaning and gives nothing, like 0.
    switch (code) {
    case 1: return ClickInput{mousebutton::Left, false};
    case 5: return ClickInput{mousebutton::Left, true};
    case 2: return ClickInput{mousebutton::Right, false};
    case 6: return ClickInput{mousebutton::Right, true};
    case 3: return ClickInput{mousebutton::Middle, false};
    case 7: return ClickInput{mousebutton::Middle, true};
    default: return std::nullopt;
    }
}

} // namespace tevo::pelmor
