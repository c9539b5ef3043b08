// The window definitions of tevobase: the list enhancement's own windows,
// registered under the module kVantryWindows (listenhance/vantry_windows.h):
// the reformat window, the attribute dialogs, "Column Colors", the user
// filter's "Filter" dialog, the progress window of the long reads and the
// graph's "Vantry Preferences".
//
// Every control a procedure reaches is named by its label; the reformat
// window's column controls are bound to the column queue's current row
// ("SQ:HEADER"), its list controls to the working copy of the list's
// layout ("PARS:XPos"); the "Filter" dialog's and the progress window's by
// the labels of listenhance/vantry_filter_window.h and vantry_rows.h. The
// list report that PrintBrowse lays its columns into is here too.
#include <string>
#include <vector>

#include "listenhance/vantry_filter_window.h"
#include "listenhance/vantry_graph_window.h"
#include "listenhance/vantry_print.h"
#include "listenhance/vantry_query_window.h"
#include "listenhance/vantry_rows.h"
#include "listenhance/vantry_windows.h"
#include "runtime/windows/windef.h"
#include "runtime/windows/winevents.h"

namespace tevo {

namespace {

using T = ControlType;

// --- "Format Listbox...", the reformat window

// The four justification radios of an option, labelled "?HJ:L" ...
std::vector<ControlDef> justifyRadios(const std::string &option, int x, int y)
{
    const char *texts[] = {"Left", "Center", "Right", "Decimal"};
    const char *values[] = {"L", "C", "R", "D"};
    std::vector<ControlDef> out;
    for (int i = 0; i < 4; ++i)
        out.push_back({.type = T::Radio, .feq = option + ":" + values[i], .text = texts[i],
                       .at = {x + 46 * i, y, 42, 10}, .value = values[i]});
    return out;
}

ControlDef spin(std::string feq, std::string use, int x, int y, int width, std::string picture, std::string tip,
                int high = 0)
{
    return {.type = T::Spin, .feq = std::move(feq), .at = {x, y, width, 10}, .picture = std::move(picture),
            .use = std::move(use), .tip = std::move(tip), .high = high};
}

ControlDef prompt(std::string text, int x, int y, int width = 34)
{
    return {.type = T::Prompt, .text = std::move(text), .at = {x, y, width, 10}};
}

ControlDef check(std::string feq, std::string text, std::string use, int x, int y, std::string tip)
{
    return {.type = T::Check, .feq = std::move(feq), .text = std::move(text), .at = {x, y, 78, 10},
            .use = std::move(use), .tip = std::move(tip), .value = "1", .offValue = "0"};
}

ControlDef button(std::string feq, std::string text, int x, int y, std::string tip, std::uint32_t flags = 0)
{
    return {.type = T::Button, .feq = std::move(feq), .text = std::move(text), .at = {x, y, 60, 14},
            .flags = flags, .tip = std::move(tip)};
}

const WindowDefRegistration formatListbox(kVantryWindows, {
    .label = "FormatListbox",
    .caption = "Format Listbox...",
    .at = {0, 0, 341, 236},
    .icon = "TEVOACC.ICO",
    .help = "~ProcReformat",
    .flags = wflag::System | wflag::Gray | wflag::Center | wflag::Resizable,
    .alerts = {key::Alt | key::Up, key::Alt | key::Down, key::Alt | key::Right, key::Alt | key::Left,
               key::Alt | key::of('1'), key::Alt | key::of('2')},
    .controls = {
        {.type = T::List, .feq = "?L:F", .at = {4, 4, 124, 120}, .tip = "'Right Click to display field'",
         .format = "120L(1)I#2#@s30@", .from = "FQ"},
        {.type = T::Button, .feq = "?B:UP", .at = {132, 20, 16, 14}, .tip = "Move Column Left",
         .icon = "MOVEUP.ICO"},
        {.type = T::Button, .feq = "?B:DOWN", .at = {132, 38, 16, 14}, .tip = "Move Column Right",
         .icon = "MOVEDOWN.ICO"},
        {.type = T::Button, .feq = "?B:ADD", .text = ">", .at = {132, 62, 16, 14},
         .tip = "Add Column to display list"},
        {.type = T::Button, .feq = "?B:DELETE", .text = "<", .at = {132, 80, 16, 14},
         .tip = "Hide column from display list"},
        {.type = T::List, .feq = "?L:S", .at = {152, 4, 124, 120}, .tip = "'Right Click to erase field'",
         .format = "120L(1)#2#@s30@", .from = "SQ"},
        {.type = T::Entry, .feq = "?HDR", .at = {4, 128, 124, 10}, .picture = "@s20", .use = "SQ:HEADER",
         .tip = "Change Column Header Text"},
        {.type = T::Option, .feq = "?HJ", .text = "&Header", .at = {4, 140, 196, 22}, .use = "SQ:HJUST",
         .children = justifyRadios("?HJ", 8, 149)},
        prompt("Off&set:", 204, 149, 28),
        spin("?HOFFSET", "SQ:HOFFSET", 234, 149, 40, "@n3", "Change Header Offset", 255),
        {.type = T::Option, .feq = "?FJ", .text = "&Field", .at = {4, 164, 196, 22}, .use = "SQ:FJUST",
         .children = justifyRadios("?FJ", 8, 173)},
        prompt("Offse&t:", 204, 173, 28),
        spin("?FOFFSET", "SQ:FOFFSET", 234, 173, 40, "@n3", "Change Data Field Offset", 255),
        {.type = T::Entry, .feq = "?SELF:SQ:PICTURE", .at = {132, 128, 68, 10}, .picture = "@s15",
         .use = "SQ:PICTURE", .flags = attr::ReadOnly | attr::Skip},
        {.type = T::Group, .text = "Column", .at = {4, 188, 132, 44},
         .children = {
             check("?FXD", "F&ixed", "SQ:FIXED", 8, 197, "Fix all columns to the left when horizontal Scrolling"),
             check("?RSZ", "&Resize", "SQ:RESIZE", 70, 197, "Allow Column Resize with Mouse"),
             check("?ULI", "&Underline", "SQ:ULINE", 8, 208, "Underline the current column"),
             check("?BDR", "&Border", "SQ:BORDER", 70, 208, "Right hand border line"),
             prompt("&Width:", 8, 219, 28),
             spin("?WID", "SQ:WIDTHDLU", 38, 219, 40, "@n3", "Change Column Width", 255),
         }},
        {.type = T::Group, .text = "Listbox", .at = {140, 188, 197, 44},
         .children = {
             prompt("&X Pos:", 144, 197, 24),
             spin("?XPOS", "PARS:XPos", 170, 197, 28, "@n3", "Move Listbox Horizontally"),
             prompt("&Y Pos:", 202, 197, 24),
             spin("?YPOS", "PARS:YPos", 228, 197, 28, "@n3", "Move Listbox Vertically"),
             prompt("Wid&th:", 144, 208, 24),
             spin("?WIDTH", "PARS:Width", 170, 208, 28, "@n3", "Adjust Width of Listbox"),
             prompt("H&eight:", 202, 208, 24),
             spin("?HEIGHT", "PARS:Height", 228, 208, 28, "@n3", "Adjust Height of LIstbox"),
             prompt("&LineHeight:", 144, 219, 40),
             spin("?LINEHEIGHT", "PARS:LineHeight", 186, 219, 22, "@n2", "Adjust Line Height", 99),
             check("?HSCROLL", "Hori&zontal Scrollbar", "PARS:HScroll", 258, 197, "Display Horizontal Scroll bar"),
             check("?VSCROLL", "&Vertical Scrollbar", "PARS:VScroll", 258, 208, "Display Vertical Scroll bar"),
         }},
        button("?B:COLORS", "C&olors", 280, 128, "Assign New Colors to Column"),
        button("?B:FONT", "F&ont", 280, 146, "Assign New Font to Listbox"),
        button("?B:DEFAULT", "&Default", 280, 164, "Reset listbox back to default"),
        button("?B:CLOSE", "&Close", 280, 4, "", attr::Default),
    },
});

// --- "Attribute": one value of a column or of the list

const WindowDefRegistration spinAttribute(kVantryWindows, {
    .label = "SpinAttribute",
    .caption = "Attribute",
    .at = {0, 0, 127, 24},
    .help = "~SpinColAttribute",
    .controls = {
        {.type = T::Prompt, .feq = "?P", .at = {4, 7, 46, 10}},
        {.type = T::Spin, .feq = "?SPINVALUE", .at = {52, 7, 36, 10}, .picture = "@n3", .use = "SPINVALUE",
         .low = 0, .high = 999, .step = 1},
        {.type = T::Button, .feq = "?B:OK", .text = "OK", .at = {92, 5, 30, 14}, .flags = attr::Default},
    },
});

const WindowDefRegistration entryAttribute(kVantryWindows, {
    .label = "EntryAttribute",
    .caption = "Attribute",
    .at = {0, 0, 167, 24},
    .help = "~EntryColAttribute",
    .controls = {
        {.type = T::Prompt, .feq = "?P", .at = {4, 7, 46, 10}},
        {.type = T::Entry, .feq = "?ENTRYVALUE", .at = {52, 7, 76, 10}, .picture = "@s25", .use = "ENTRYVALUE"},
        {.type = T::Button, .feq = "?B:OK", .text = "OK", .at = {132, 5, 30, 14}, .flags = attr::Default},
    },
});

// --- "Column Colors": the four colours of one column

std::vector<ControlDef> columnColours()
{
    struct Row {
        const char *label;
        const char *normal, *normalButton, *selected, *selectedButton;
    };
    const Row rows[] = {
        {"Background:", "?HNORMALBACKGROUND", "?NORMALBGBUTTON", "?HSELECTEDBACKGROUND", "?SELECTEDBGBUTTON"},
        {"Text:", "?HNORMALTEXTCOLOR", "?NORMALTEXTBUTTON", "?HSELECTEDTEXTCOLOR", "?SELECTEDTEXTBUTTON"},
    };
    std::vector<ControlDef> out{
        {.type = T::String, .text = "Normal", .at = {48, 4, 60, 10}},
        {.type = T::String, .text = "Selected", .at = {118, 4, 60, 10}},
    };
    int y = 16;
    for (const Row &r : rows) {
        out.push_back({.type = T::String, .text = r.label, .at = {4, y, 42, 10}});
        int x = 48;
        for (auto [entry, button] : {std::pair{r.normal, r.normalButton}, std::pair{r.selected, r.selectedButton}}) {
            out.push_back({.type = T::Entry, .feq = entry, .at = {x, y, 56, 10}, .picture = "@s20",
                           .use = std::string(entry).substr(1)});
            out.push_back({.type = T::Button, .feq = button, .text = "...", .at = {x + 58, y, 10, 10}});
            x += 70;
        }
        y += 14;
    }
    out.push_back({.type = T::Button, .feq = "?CANCELBUTTON", .text = "Cancel", .at = {4, 47, 40, 14}});
    out.push_back({.type = T::Button, .feq = "?B:OK", .text = "&OK", .at = {104, 47, 40, 14}, .flags = attr::Default});
    out.push_back({.type = T::Button, .feq = "?B:RESET", .text = "&Reset", .at = {148, 47, 40, 14}});
    return out;
}

const WindowDefRegistration columnColors(kVantryWindows, {
    .label = "ColumnColors",
    .caption = "Column Colors",
    .at = {0, 0, 192, 65},
    .help = "~ColorColAttribute",
    .controls = columnColours(),
});

namespace fw = vantry_filter_window;

// The comparisons in one row: caption, stored value, x and width.
struct Comparison {
    const char *text;
    const char *value;
    int x, width;
};
constexpr Comparison kComparisons[] = {
    {"=", "EQ", 8, 18},  {"<", "LT", 28, 18},  {">", "GT", 48, 18},         {"<=", "LE", 68, 22},
    {">=", "GE", 92, 22}, {"<>", "NE", 116, 22}, {"Contains", "CT", 140, 42},
};

ControlDef comparisons()
{
    ControlDef group{.type = T::Option, .feq = "?" + std::string(fw::kSymbolUse), .at = {4, 2, 180, 14},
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

const WindowDefRegistration filterDef(kVantryWindows, filterWindow());

// "Progress...": a thermometer, two empty lines and a "Cancel" that nothing
// reads while the rows are read.
const WindowDefRegistration vantryProgress(kVantryWindows, {
    .label = std::string(kVantryProgressLabel),
    .caption = "Progress...",
    .at = {0, 0, 142, 59},
    .flags = wflag::Center | wflag::Gray,
    .controls = {
        {.type = T::Progress, .feq = std::string(kVantryProgressBar), .at = {15, 15, 111, 12}, .high = 100},
        {.type = T::String, .feq = "?VantryProgress:UserString", .at = {0, 3, 141, 10}},
        {.type = T::String, .feq = "?VantryProgress:PctText", .at = {0, 30, 141, 10}},
        {.type = T::Button, .feq = std::string(kVantryProgressCancel), .text = "Cancel", .at = {45, 42, 50, 15}},
    },
});

// "Vantry Preferences": the graph's colours in order and the font of its
// texts, on two tabs. The colour list's second column is drawn in each
// row's own colours (the '*' of its format: NFG, NBG, SFG and SBG). The
// move buttons say what they do beside their arrows, so a working folder
// without the arrows' icon files shows no blank button.
const WindowDefRegistration vantryPreferences(kVantryWindows, {
    .label = "VantryPreferences",
    .caption = "Vantry Preferences",
    .at = {0, 0, 274, 166},
    .help = "~Preferences",
    .flags = wflag::System | wflag::Gray | wflag::Center,
    .controls = {
        {.type = T::Sheet, .feq = "?SHEET", .at = {4, 4, 266, 138},
         .children = {
             {.type = T::Tab, .feq = "?TAB1", .text = "&Colors",
              .children = {
                  {.type = T::List, .feq = "?LIST", .at = {12, 22, 150, 100},
                   .format = "53L(2)~Graph Colors~@s20@80L(2)*@s20@", .from = "VantryColours"},
                  {.type = T::Button, .feq = "?B:UP", .text = "Move &Up", .at = {168, 22, 60, 14},
                   .icon = "MOVEUP.ICO"},
                  {.type = T::Button, .feq = "?B:DOWN", .text = "Move &Down", .at = {168, 40, 60, 14},
                   .icon = "MOVEDOWN.ICO"},
                  {.type = T::Button, .feq = "?B:RESET", .text = "&Reset", .at = {168, 62, 50, 14}},
                  {.type = T::String, .text = "Note: Only the top 8 colors will be used for graphing",
                   .at = {12, 126, 250, 10}},
              }},
             {.type = T::Tab, .feq = "?TAB2", .text = "Font",
              .children = {
                  {.type = T::String, .feq = "?S:VFONT", .text = "Arial 8pt Bold", .at = {16, 24, 23, 93},
                   .font = {.face = "Arial", .size = 8, .style = 700}, .angle = 900},
                  {.type = T::String, .text = "Specify the font here to be used in the Graphs",
                   .at = {52, 40, 200, 10}},
                  {.type = T::Button, .feq = "?B:FONT", .text = "Change &Font", .at = {52, 58, 60, 14}},
              }},
         }},
        {.type = T::Button, .feq = "?OK", .text = "OK", .at = {216, 148, 50, 14}, .flags = attr::Default},
    },
});

// --- the column bar graph: opened maximized, its bars drawn at run time

const WindowDefRegistration vantryGraph(kVantryWindows, {
    .label = std::string(kVantryGraphLabel),
    .at = {0, 0, 320, 220},
    .flags = wflag::System | wflag::Resizable | wflag::MaxBox | wflag::Gray,
    .controls = {
        {.type = T::String, .feq = std::string(kVantryGraphTitle), .at = {4, 2, 300, 10},
         .font = {.style = 700}},
        {.type = T::String, .feq = std::string(kVantryGraphFilter), .at = {4, 12, 300, 10},
         .font = {.style = 700}},
        {.type = T::Button, .feq = std::string(kVantryGraphOutput), .text = "&Output", .at = {4, 26, 45, 14},
         .tip = "Copies an Window Image to the ClipBoard"},
        {.type = T::Button, .feq = std::string(kVantryGraphPreferences), .text = "Pre&ferences",
         .at = {4, 42, 45, 14}, .tip = "Change Colors and/or Font"},
        {.type = T::Button, .feq = std::string(kVantryGraphOk), .text = "OK", .at = {4, 58, 45, 14},
         .flags = attr::Default},
    },
});

} // namespace

// The list report: the owner's title, date and time over a shaded box in
// the page header, the font, row count, order and filter in the footer;
// columns, titles, totals and rules are made at run time.
ReportDef vantryListReport()
{
    namespace r = vantry_report;
    const auto text = [](int feq, int x, int y, std::string caption = {}) {
        ReportControl c;
        c.feq = feq;
        c.at = {x, y, 0, 0};
        c.text = std::move(caption);
        return c;
    };
    const auto band = [](std::string_view name, BandKind kind, ReportRect at, std::vector<ReportControl> controls) {
        ReportBand b;
        b.name = std::string(name);
        b.kind = kind;
        b.at = at;
        b.controls = std::move(controls);
        return b;
    };
    ReportControl shade;
    shade.feq = r::HeaderShade;
    shade.kind = ReportControlKind::Box;
    shade.at = {10, 50, 9800, 880};
    shade.fill = 0xEEEEEE;
    // Inside the shade under it (the design's 42 set the title's top above
    // the shade's edge, which ran through its first line).
    ReportControl title = text(r::ReportString, 52, 72);
    title.font.style = ReportFont::Bold;

    ReportDef d;
    d.name = "VantryListReport";
    d.landscape = true;
    d.font = {"Arial", 10, ReportFont::Normal, kReportNoColor};
    d.body = {600, 1510, 9802, 5500};
    d.bands.push_back(band(kVantryHeaderBand, BandKind::PageHeader, {600, 600, 9802, 906},
                           {shade, title, text(r::PDate, 52, 302, "Date:"), text(r::ReportRunDate, 542, 302),
                            text(r::PTime, 2021, 302, "Time:"), text(r::ReportRunTime, 2521, 302)}));
    d.bands.push_back(band(kVantryDetailBand, BandKind::Detail, {0, 0, 9802, 208}, {}));
    d.bands.push_back(band(kVantryTotalsBand, BandKind::Detail, {0, 0, 9802, 208}, {}));
    d.bands.push_back(band(kVantryFooterBand, BandKind::PageFooter, {600, 7000, 9802, 208},
                           {text(r::PFont, 10, 52, "Font:"), text(r::FontDisplay, 550, 52),
                            text(r::RecsDisplay, 5000, 52), text(r::POrder, 10, 250, "Order:"),
                            text(r::Order, 1000, 250), text(r::PFilter, 10, 450, "Filter:"),
                            text(r::Filter, 1000, 450)}));
    return d;
}

} // namespace tevo

// --- The stored queries' windows: "Query Name" asks the name a query is
// saved under, "Query List" loads or deletes a stored query.
#include "listenhance/filter_windows.h"

namespace tevo {
namespace {

namespace qw = filter_windows;

const WindowDefRegistration queryName(kVantryWindows, {
    .label = std::string(qw::kNameLabel),
    .caption = "Query Name",
    .at = {0, 0, 345, 62},
    .font = {.face = "Microsoft Sans Serif", .size = 8},
    .flags = wflag::System | wflag::Gray | wflag::Center,
    .controls = {
        {.type = ControlType::Prompt, .text = "&Query Name:", .at = {8, 12, 50, 10}},
        {.type = ControlType::Entry, .feq = std::string(qw::kNameEntry), .at = {62, 11, 274, 11},
         .picture = "@s" + std::to_string(qw::kNameLength), .use = std::string(qw::kNameUse)},
        {.type = ControlType::Button, .feq = std::string(qw::kNameOk), .text = "Ok", .at = {232, 38, 50, 14},
         .flags = attr::Default},
        {.type = ControlType::Button, .feq = std::string(qw::kNameCancel), .text = "Cancel", .at = {286, 38, 50, 14}},
    },
});

const WindowDefRegistration queryList(kVantryWindows, {
    .label = std::string(qw::kListLabel),
    .caption = "Query List",
    .at = {0, 0, 283, 135},
    .flags = wflag::System | wflag::Gray | wflag::Center,
    .controls = {
        {.type = ControlType::List, .feq = std::string(qw::kList), .at = {8, 8, 266, 95},
         .format = "50L(2)|M~Query Name~@s50@", .from = std::string(qw::kListFrom)},
        {.type = ControlType::Button, .feq = std::string(qw::kSelect), .text = "Select", .at = {116, 112, 50, 14},
         .flags = attr::Default},
        {.type = ControlType::Button, .feq = std::string(qw::kDelete), .text = "Delete", .at = {170, 112, 50, 14}},
        {.type = ControlType::Button, .feq = std::string(qw::kCancel), .text = "Cancel", .at = {224, 112, 50, 14}},
    },
});

} // namespace
} // namespace tevo

// --- the "Query" window of a bound list: the query editor's rows in four
// columns, edited in place (double-click, Insert and Delete alerted, column
// texts dropped on it), and the buttons that apply, store and load queries.

namespace tevo {
namespace {

const WindowDefRegistration vantryQueryWindow(kVantryWindows, [] {
    namespace q = vantry_query_window;
    const auto button = [](std::string_view label, const char *text, int x) {
        return ControlDef{.type = ControlType::Button, .feq = std::string(label), .text = text, .at = {x, 150, 50, 14}};
    };
    return WindowDef{
        .label = std::string(q::kLabel),
        .caption = "Query",
        .at = {0, 0, 364, 170},
        .help = "~Query",
        .flags = wflag::System | wflag::Gray | wflag::Center | wflag::Resizable,
        .controls = {
            {.type = ControlType::List, .feq = std::string(q::kList), .at = {4, 4, 356, 140},
             .format = "90L(2)|M~Column~@s25@90L(2)|M~Operator~@s25@120L(2)|M~Value~@s128@60L(2)|M~Connection~@s25@",
             .from = std::string(q::kRowsFrom),
             .alerts = {key::MouseLeft2, key::Insert, key::Delete, key::F1 + 1, key::Enter}},
            button(q::kApply, "&Apply", 4),
            button(q::kSave, "&Save", 64),
            button(q::kSaveAs, "Save &As", 124),
            button(q::kLoad, "&Load", 184),
            button(q::kClear, "&Clear", 244),
            button(q::kClose, "&Close", 310),
        },
    };
}());

} // namespace
} // namespace tevo

// --- the host window of an outside control hosted on a thread of its own
// (windowaddons/activexhost/pelmor_window.h): no controls, no caption,
// 0 x 0, "MS Sans Serif" 8; the host sizes and places it.
#include "windowaddons/activexhost/pelmor_window.h"

namespace tevo {
namespace {

const WindowDefRegistration pelmorWindow(kPelmorModule, {
    .label = std::string(kPelmorWindowLabel),
    .at = {0, 0, 0, 0},
    .font = {.face = "MS Sans Serif", .size = 8},
    .flags = 0,
});

} // namespace
} // namespace tevo

// --- the HTML editor's window (windowaddons/htmleditor/html_editor_window.h):
// the editor's container fills the client area; the "&File" menu holds the
// document's commands. 600 dialog units wide, so the editor's first toolbar
// row shows every button's words (some 880 pixels in the window's font) on
// a screen 1024 pixels wide.
#include "windowaddons/htmleditor/html_editor_window.h"

namespace tevo {
namespace {

namespace hw = html_editor_window;

ControlDef htmlEditorItem(std::string_view feq, std::string text, int key = 0)
{
    return {.type = ControlType::Item, .feq = std::string(feq), .text = std::move(text), .key = key};
}

const WindowDefRegistration htmlEditorWindow(kHtmlEditorModule, {
    .label = std::string(kHtmlEditorLabel),
    .caption = std::string(kHtmlEditorCaption),
    .at = {0, 0, 600, 280},
    .flags = wflag::System | wflag::Resizable | wflag::MaxBox | wflag::MinBox,
    .menu = {
        {.type = ControlType::Menu, .feq = "?HtmlFileMenu", .text = "&File",
         .children = {
             htmlEditorItem(hw::kOpen, "&Open...", key::Ctrl | 'O'),
             htmlEditorItem(hw::kSave, "&Save", key::Ctrl | 'S'),
             htmlEditorItem(hw::kSaveAs, "Save &As..."),
             {.type = ControlType::Item, .flags = attr::Separator},
             htmlEditorItem(hw::kPrint, "&Print...", key::Ctrl | 'P'),
             htmlEditorItem(hw::kPdf, "P&DF..."),
             {.type = ControlType::Item, .flags = attr::Separator},
             htmlEditorItem(hw::kClose, "&Close"),
         }},
    },
    .controls = {
        {.type = ControlType::Ole, .feq = std::string(hw::kEditor), .at = {0, 0, 600, 280}},
    },
});

} // namespace
} // namespace tevo
