// The rules by which the host base works out what it sends a hosted
// control: the redraw request of each kind of control, the theme numbers
// and background colours of the style libraries and images files, the
// resource-image load method, and the icon load commands.
//
// Invariants:
// - Every text comes out exactly as the control expects it; nothing here
//   talks to a control or a window, so each rule is testable on its own.
// - Kinds of control (`AppType`) are given in tenths (3.1 is 31), compared
//   exactly.
// - Version texts are compared by their first two characters as text, so
//   "9.1" counts above "16": the controls' own versions are two digits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/decimal.h"

namespace tevo::pelmor {

// A kind of control (DECIMAL(5,1)) in tenths.
int appTypeTenths(const Decimal &appType);

// --- redraw
enum class RedrawKind {
    None,
    Command,              // OcxDirectCommand(command)
    ToggleVisible,        // "Visible" 0, then 1
    RedisplayContainer,   // the container redisplayed on the host's window
    ApplyTheme,           // the remembered theme applied again
};
struct RedrawRequest {
    RedrawKind kind = RedrawKind::None;
    const char *command = "";
};
RedrawRequest redrawRequest(int appTypeTenths);

// --- themes
// 1001 is 1, 2005 is 5; 1000 stays 1000.
long reducedTheme(long theme);
// The first two characters of a version text compared as text.
bool versionBelow(std::string_view version, std::string_view two);
bool versionAbove(std::string_view version, std::string_view two);

// The member of the object's `Theme` group that a style library's theme
// number comes from; Remembered: the theme kept for the kind of control.
enum class ThemeSource { Resource, Office2013, VisualStudio2012, VisualStudio2012Light, VisualStudio2012Dark, Remembered };
struct StyleLibraryLook {
    long bgColour = -1;          // 0x00BBGGRR; -1 for no library name
    ThemeSource theme = ThemeSource::Resource;
    bool reloadAlways = false;   // its images are loaded again even when the choice stands
};
// The library's name: the part after the last "\", upper-cased.
std::string styleLibraryName(std::string_view library);
// `ini` is compared upper-cased as given, so one with a folder matches no row.
StyleLibraryLook styleLibraryLook(std::string_view library, std::string_view ini);
long office2007BgColour(std::string_view imagesFile);
// ResourceImages.LoadFromFile("<library>","<ini>"), both without trailing blanks.
std::string resourceImagesLoad(std::string_view library, std::string_view ini);

// --- icons
// The one command that loads an icon into the control's image list, n
// being the icon's number; empty when the command is blank (nothing to load).
std::string iconLoadText(int appTypeTenths, std::string_view command, std::string_view arguments, long number);

// --- the pointer: what a click code presses
struct ClickInput {
    int button = 1;     // runtime/windows/pointer.h's mousebutton
    bool twice = false;
};
// 1, 2, 3 once; 5, 6, 7 twice (left, right, middle); nothing for others.
std::optional<ClickInput> clickInput(int code);

} // namespace tevo::pelmor
