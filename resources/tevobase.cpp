// The window definitions of tevobase's list enhancement: the user filter's
// "Filter" dialog. Every control the enhancement reaches is named by the
// labels of listenhance/vantry_filter_window.h.
#include <string>

#include "listenhance/vantry_filter_window.h"
#include "runtime/windows/windef.h"
#include "runtime/windows/winevents.h"

namespace tevo {

namespace {

using T = ControlType;
namespace fw = vantry_filter_window;

// The comparisons in one row: caption, stored value, x and width.
struct Comparison {
    const char *text;
    const char *value;
    int x, width;
};
constexpr Comparison kComparisons[] = {
    {"=", "EQ", 8, 18},  {"<", "LT", 28, 18},  {">", "GT", 48, 18},         {"<=", "LE", 68, 20},
    {">=", "GE", 90, 20}, {"<>", "NE", 112, 20}, {"Contains", "CT", 134, 40},
};

ControlDef comparisons()
{
    ControlDef group{.type = T::Option, .feq = "?" + std::string(fw::kSymbolUse), .at = {4, 2, 172, 14},
                     .use = std::string(fw::kSymbolUse)};
    for (const Comparison &c : kComparisons)
        group.children.push_back({.type = T::Radio, .feq = "?" + std::string(fw::kSymbolUse) + ":" + c.value,
                                  .text = c.text, .at = {c.x, 4, c.width, 10}, .value = c.value});
    return group;
}

WindowDef filterWindow()
{
    return {.label = std::string(fw::kLabel),
            .caption = "Filter",
            .at = {0, 0, 205, 40},
            .flags = wflag::System | wflag::Gray | wflag::Center,
            // Esc is told apart from the close box, which searches.
            .alerts = {key::Esc},
            .controls = {
                comparisons(),
                {.type = T::Prompt, .text = "Value", .at = {8, 23, 22, 10}},
                {.type = T::Entry, .feq = "?" + std::string(fw::kValueUse), .at = {32, 22, 112, 11},
                 .picture = "@s" + std::to_string(fw::kValueLength), .use = std::string(fw::kValueUse)},
                {.type = T::Button, .feq = std::string(fw::kSearch), .text = "Search", .at = {150, 21, 50, 14},
                 .flags = attr::Default},
            }};
}

const WindowDefRegistration filterDef(fw::kModule, filterWindow());

} // namespace

} // namespace tevo
