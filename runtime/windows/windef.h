// Window definitions as data, and the registry that finds them by module and
// label.
//
// A procedure module's definitions are C++ aggregate tables in
// resources/<module>.cpp, registered at load time:
//
//   static const WindowDefRegistration updateColour("demo$demo007", {
//       .label = "P1$QUICKWINDOW",
//       .caption = "Colour Detail",
//       .at = {0, 0, 224, 166},
//       .help = "~UpdateColour",
//       .controls = {
//           {.type = ControlType::Prompt, .text = "Co&de:", .at = {8, 20, 40, 10}},
//           {.type = ControlType::Entry, .feq = "?COL:CODE", .at = {60, 20, 20, 10},
//            .picture = "@n3", .use = "COL:CODE", .tip = "Code", .msg = "Code"},
//           {.type = ControlType::Option, .feq = "?COL:SHADE", .use = "COL:SHADE",
//            .children = {
//                {.type = ControlType::Radio, .text = "&Light", .value = "L"},
//                {.type = ControlType::Radio, .text = "&Dark", .value = "D"}}},
//           {.type = ControlType::Button, .feq = "?OK", .text = "&OK", .flags = attr::Default},
//       },
//   });
//
// Designated initializers follow the members' order as declared below;
// every member has a default, so those not named may be left out.
// Controls nest through `children` (sheet > tab > controls, option > radios,
// group > controls, menu > items and submenus). Body controls are numbered
// 1, 2, ... depth-first in the order written; menus and items -1, -2, ...
// the same way. A prompt names the control after it as its partner (its
// label, if it has none, is the partner's label + ":PROMPT").
//
// Invariants kept by the registry: a module and label pair names at most one
// definition (a second registration replaces the first: a module reloaded);
// modules and labels are found without regard to case. Labels inside a
// definition are unique, checked when a window is built from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/windows/control.h"

namespace tevo {

enum class WindowType { Window, MdiChild, Frame };

// System flags of a window.
namespace wflag {
constexpr std::uint32_t System = 1u << 0;      // has the system menu (close box)
constexpr std::uint32_t Resizable = 1u << 1;
constexpr std::uint32_t MaxBox = 1u << 2;
constexpr std::uint32_t MinBox = 1u << 3;
constexpr std::uint32_t Center = 1u << 4;      // centred on its parent when x and y are 0
constexpr std::uint32_t Modal = 1u << 5;       // modal to every window of the program, not just its thread's
constexpr std::uint32_t Gray = 1u << 6;        // dialog background
} // namespace wflag

struct ControlDef {
    ControlType type = ControlType::String;
    std::string feq{};             // "?OK", "?COL:CODE"; "" = unlabelled
    std::string text{};
    Rect at{};
    std::string picture{};
    std::string use{};             // the bound variable's name ("COL:CODE", "LOC:Name")
    std::uint32_t flags = 0;       // attr::
    std::string tip{}, msg{};      // tool tip, status-bar text
    std::string icon{};            // "OK.ICO", "~Tagged.ico"
    std::string help{};            // help topic; "" = the window's
    Font font{};
    int color = kNoColor;
    std::string value{};           // radio: stored value; check: ticked value ("1" when "")
    std::string offValue{};        // check: unticked value ("0" when value is "")
    int low = 0, high = 0, step = 1;   // spin and progress ranges
    std::string format{};          // list, combo, drop list: the format string
    std::string from{};            // list, combo, drop list: name of the queue shown
    std::vector<int> alerts{};     // alerted key codes (a list's keys, a lookup entry's arrows)
    int stdAction = 0;             // standard action of a button or menu item
    int angle = 0;                 // string: its text turned anticlockwise, in tenths of a degree
    std::vector<ControlDef> children{};
    int key = 0;                   // a menu item's key code (key::), written after `children`
};

struct WindowDef {
    std::string label{};           // "P1$QUICKWINDOW"
    WindowType type = WindowType::Window;
    std::string caption{};
    Rect at{};                     // dialog units; x and y 0 = placed by the view
    Font font = defaultWindowFont();
    std::string icon{};            // "TEVOACC.ICO"
    std::string help{};            // "~BrowseColours"
    std::uint32_t flags = wflag::System | wflag::Gray;
    std::vector<int> statusZones{};  // widths of the status bar's zones; -1 = the rest; empty = none
    std::vector<int> alerts{};     // keys alerted on the whole window
    long timer = 0;                // hundredths; 0 = none
    std::vector<ControlDef> menu{};  // the menu bar: menus (ControlType::Menu) and items
    std::vector<ControlDef> controls{};
};

// Registers def under module; replaces an earlier one of the same label.
void registerWindowDef(std::string_view module, WindowDef def);
// nullptr when nothing is registered under that module and label. The
// definition stays valid until it is replaced.
const WindowDef *findWindowDef(std::string_view module, std::string_view label);
// Throws std::invalid_argument naming module and label when none is there.
const WindowDef &windowDef(std::string_view module, std::string_view label);

// Every definition registered so far, with the module it was registered
// under (as written there), in order of module and label ignoring case.
// The pointers stay valid until their module and label are registered
// again.
struct RegisteredWindowDef {
    std::string module;
    const WindowDef *def = nullptr;
};
std::vector<RegisteredWindowDef> registeredWindowDefs();

// A static object of this type in a resources file registers its
// definition when the library is loaded.
struct WindowDefRegistration {
    WindowDefRegistration(std::string_view module, WindowDef def);
};

} // namespace tevo
