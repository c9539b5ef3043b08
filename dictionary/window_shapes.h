// The standard shapes of the system's list and form windows, built from
// data for any library's window definitions (resources/<library>.cpp):
//   - the maintenance list: one tab naming its key, the list ("?Browse:1",
//     its rows from "Queue:Browse"), Select, Add, Edit and Delete under it
//     ("?Select:2", "?Insert:3", "?Change:3" the default, "?Delete:3"),
//     Close and Help at the bottom; an MDI child that can be resized (a
//     list that updates nothing has Select alone under it);
//   - the one-tab record form: a "General" tab of prompts with their
//     entries, one a line, and OK (the default), Cancel and Help;
// both in the product's look (its icon, centred, a close box), which the
// windows of other shapes start from (productWindow, okCancelHelp). Every
// control a procedure reaches is named by its USE label ("?COA:DESCRIPTION").
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/windows/windef.h"

namespace tevo {

// The controls windows are made of, at (x, y) in dialog units: a prompt
// (its text one unit below y, so it sits level with the entry's text), an
// entry bound to `use` and labelled "?" + use, a check box likewise
// (ticked value `on`, unticked `off`; "1" and "0" when empty), each with
// its status text also its tip, and a button of the standard size.
inline constexpr int kButtonWidth = 45, kButtonHeight = 14;
ControlDef prompt(std::string text, int x, int y, int width);
ControlDef entry(std::string use, std::string picture, int x, int y, int width, std::string msg = {},
                 std::uint32_t flags = 0);
ControlDef check(std::string text, std::string use, int x, int y, int width, std::string msg = {},
                 std::string on = {}, std::string off = {});
ControlDef button(std::string feq, std::string text, int x, int y, std::uint32_t flags = 0, std::string icon = {},
                  std::string tip = {});

// A window in the product's look: its icon, centred, with a close box.
WindowDef productWindow(std::string_view label, std::string_view caption, int width, int height,
                        std::string_view help, std::uint32_t flags = 0);

// OK (the default, "?OK", its text `ok`), Cancel and Help at the bottom right
// of the window, their top at `y`.
void okCancelHelp(WindowDef &window, int y, std::string_view ok = "&OK");

struct ColumnShape {
    std::string_view heading;
    int width;                  // dialog units
    char justify;               // 'L', 'C', 'R'
    std::string_view picture;   // "s30", without the '@'
};

// A list control's format for the columns, each with its heading.
std::string listFormat(std::span<const ColumnShape> columns);

// A radio of an option: its text and the value it stands for.
struct RadioShape {
    std::string_view text;      // "&I"
    std::string_view value;     // "I"
};

// A tab of a list of several orders with its locator: an entry (its
// prompt, control "?" + use, picture and width), an option (its prompt,
// control "?" + use and radios) or none (a step locator).
struct ListTabShape {
    std::string_view text;      // "&By Job Number"
    std::string_view prompt = {};
    std::string_view use = {};  // "JOB:JOBNUMBER": the control "?JOB:JOBNUMBER"
    std::string_view picture = {};
    int width = 0;
    std::span<const RadioShape> radios = {};
};

struct ListShape {
    std::string_view caption;
    int width, height;
    std::string_view help;   // "~BrowseDepartments"
    std::string_view tab = {};   // the one tab's caption, "By Code"
    std::span<const ColumnShape> columns;
    bool updates = true;     // Add, Edit and Delete; a list that only shows or picks has Select alone
    // Several orders: the list under the sheet's tabs, each tab holding
    // its locator over the list (`tab` is then unused).
    std::span<const ListTabShape> tabs = {};
};
WindowDef maintenanceListWindow(const ListShape &shape);

// The buttons of a list window of its own shape: Add, Edit (the default)
// and Delete at the right with their top at `y`, Close and Help at the
// bottom right.
void listUpdateButtons(WindowDef &window, int y);

struct FormLine {
    std::string_view prompt;    // "&Name:"
    std::string_view use;       // "DEP:NAME"; the entry is "?DEP:NAME"
    std::string_view picture;   // "@s30"
    int width;                  // of the entry, dialog units
    std::string_view msg;       // status-bar text and tool tip
    std::uint32_t flags = 0;    // attr:: (Required for a code that must be given)
    std::vector<int> alerts = {};
};

struct FormShape {
    std::string_view caption;
    int width;                  // the height follows from the lines
    std::string_view help;      // "~UpdateDepartment"
    std::span<const FormLine> lines;
    int promptWidth = 90;
};
WindowDef recordFormWindow(const FormShape &shape);

} // namespace tevo
