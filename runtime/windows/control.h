// A control of a window model: its type, attributes and state as data.
//
// A control is addressed by its number (its field equate) within its window:
// body controls from 1 up, menus and menu items from -1 down, 0 is the
// window itself (whose own record is a Control of type WindowSelf). The
// model keeps what a view renders; nothing here knows a widget.
//
// `text` is what the control shows: the caption of a prompt, button, tab or
// menu item, the contents of an entry (formatted by its picture), the
// chosen value of an option, the selected entry of a drop list. DISPLAY
// writes it from the USE variable, UPDATE reads it back (windowdata.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/values/fields.h"

namespace tevo {

class ListModel;
struct OleSlot;

// Numbers are those procedures read back through the type property.
enum class ControlType : int {
    WindowSelf = 0,   // the window's own record, control 0
    Image = 1,
    Line = 2,
    String = 3,       // stationary text
    Region = 4,
    Panel = 5,
    Box = 6,
    Entry = 8,
    Button = 9,
    Prompt = 10,
    Check = 11,
    Option = 12,      // holds radios; its value is the chosen radio's value
    Group = 13,
    Text = 14,        // multi-line entry (memos)
    Progress = 15,
    Radio = 16,
    Spin = 17,
    List = 18,
    Menu = 19,
    Item = 20,        // a menu item; separators are items with Attr Separator
    Ole = 32,         // a hosted outside control
    Sheet = 37,       // holds tabs
    Tab = 38,         // holds the controls of one page of a sheet
    Combo = 40,       // entry with a drop-down list
    DropList = 41,    // choice from a drop-down list only
};
const char *controlTypeName(ControlType t);
// Types that hold a value the user edits or chooses (take part in the
// accept-all pass and in UPDATE).
bool isDataControl(ControlType t);
// Types the focus can rest on: the data controls, lists, buttons and
// outside controls.
bool takesFocus(ControlType t);
// Types whose definition holds other controls (sheet, tab, group, option,
// menu, region never).
bool isContainer(ControlType t);

// Attribute bits of a control (and of the window for the few that apply).
namespace attr {
constexpr std::uint32_t Default = 1u << 0;     // the button Enter presses
constexpr std::uint32_t Required = 1u << 1;    // the accept-all pass refuses it blank
constexpr std::uint32_t ReadOnly = 1u << 2;
constexpr std::uint32_t Skip = 1u << 3;        // not in the Tab order
constexpr std::uint32_t Hidden = 1u << 4;
constexpr std::uint32_t Disabled = 1u << 5;
constexpr std::uint32_t Immediate = 1u << 6;   // every change is a NewSelection
constexpr std::uint32_t Separator = 1u << 7;   // a menu separator
constexpr std::uint32_t Transparent = 1u << 8;
constexpr std::uint32_t Touched = 1u << 9;     // leaving it unchanged still accepts it (once)
constexpr std::uint32_t Checked = 1u << 10;    // a check box or a menu item is ticked
constexpr std::uint32_t Upper = 1u << 11;      // entry text upper-cased as typed
constexpr std::uint32_t Scroll = 1u << 12;     // image at its own size, scroll bars when larger than the control
constexpr std::uint32_t Centered = 1u << 13;   // a string's or prompt's text centred across its box
// The message window's look.
constexpr std::uint32_t Flat = 1u << 20;       // a button drawn flat
constexpr std::uint32_t IconRight = 1u << 21;  // a button's icon right of its caption (else left)
} // namespace attr

// Standard actions of buttons and menu items, carried out by the
// framework when the control is accepted (the view for those it owns).
namespace stdaction {
constexpr int None = 0;
constexpr int Exit = 1;
constexpr int Tile = 2;
constexpr int Cascade = 3;
constexpr int ArrangeIcons = 4;
constexpr int Cut = 10;
constexpr int Copy = 11;
constexpr int Paste = 12;
constexpr int CloseParent = 15;    // CloseWindow to the thread that started this one
constexpr int PrintSetup = 16;
constexpr int HelpContents = 20;
constexpr int HelpSearch = 21;
constexpr int HelpOnHelp = 22;
constexpr int PageSetup = 216;
} // namespace stdaction

// Colours are blue * 65536 + green * 256 + red; -1 = none (the default).
constexpr int kNoColor = -1;

struct Font {
    std::string face{};    // "" = the window's
    int size = 0;          // points; 0 = the window's
    int color = kNoColor;
    int style = 0;         // weight 400/700 + 4096 italic + 8192 underline; 0 = the window's
    friend bool operator==(const Font &, const Font &) = default;
};
// The window default: "MS Sans Serif" 8, normal weight.
Font defaultWindowFont();
// `f` with the blanks of `base` filled in.
Font resolveFont(const Font &f, const Font &base);

// Whether a window can show the icon of that name: a message icon by its
// name ("stop", "question" ...; iconName of runtime/dialogs/message_box.h,
// "none" aside) or an image file (runtime/system/image_files.h).
bool iconCanBeShown(std::string_view name);

// Dialog units, relative to the window's client area.
struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect &, const Rect &) = default;
};

struct Control {
    int feq = 0;
    std::string label{};           // "?COL:CODE"; "" for an unlabelled one
    ControlType type = ControlType::String;
    int parent = 0;                // enclosing sheet, tab, group, option or menu; 0 = the window
    std::uint32_t flags = 0;       // attr:: bits
    std::string text{};
    Rect at{};
    std::string picture{};         // "@n3", "" = the text as it is
    std::string use{};             // name of the bound variable, "" for none
    FieldRef field{};              // the bound variable, when resolved
    std::string tip{}, msg{}, icon{}, help{};
    Font font{};
    int color = kNoColor;          // background
    std::string value{};           // radio: the value it stores; check: the ticked value
    std::string offValue{};        // check: the unticked value
    int low = 0, high = 0, step = 1;   // spin range, progress range
    int progress = 0;              // progress bar value
    int choice = 0;                // sheet: the selected tab's number; option: the chosen radio's
    int stdAction = 0;             // a standard action of a button or menu item
    int dropWidth = 0;             // drop list or combo: its dropped list's width; 0 = the control's
    int bevel = 0;                 // region: its edge's width in pixels, raised (> 0) or sunken (< 0); 0 none
    int angle = 0;                 // string: its text turned anticlockwise, in tenths of a degree
    std::string format{}, from{};  // list: format string, the queue it shows
    std::vector<int> alerts{};     // keys alerted on this control
    std::shared_ptr<ListModel> list{};   // list, combo, drop list
    // OLE container: its hosted control and sinks (ole_container.h).
    std::shared_ptr<OleSlot> ole{};
    bool fill = false;             // laid over its window's whole client area
    // --- menus copied for outside controls, drag and drop, edit commands
    int key = 0;                   // a menu item's key code (key::); 0 none
    int charset = 0;               // a menu item's character set
    int fillColor = kNoColor, selectedColor = kNoColor, selectedFillColor = kNoColor;   // a menu item's
    std::vector<std::string> dragIds{}, dropIds{};   // ids a region drags and accepts, from 1
    // The selection of an entry or text: characters selStart to selEnd
    // (from 1); selEnd < selStart selects nothing, the caret before selStart.
    int selStart = 1, selEnd = 0;

    bool has(std::uint32_t bit) const { return (flags & bit) != 0; }
    void set(std::uint32_t bit, bool on) { flags = on ? (flags | bit) : (flags & ~bit); }
};

} // namespace tevo
