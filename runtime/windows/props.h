// Run-time properties of windows and controls: names, numbers, and the one
// table that reads and writes them.
//
// Every property has a Prop, a name ("Text", "Hide", ...; compared without
// regard to case) and, where procedures address it by number, that number
// (Text 0x7C00, Hide 0x7C65 ...). By Prop, by name and by number all reach
// the same entry of the table in props.cpp, so a property cannot
// mean one thing by number and another by name. Numbers not listed there
// are unknown: reading one gives "", writing one is refused (false).
//
// Values are Values: numbers for counts, positions, colours and switches
// (1/0), text for texts. Some properties are indexed (alert key n, status
// zone n, tab n); index 0 means "not indexed" and is 1 where one is needed.
// Control 0 is the window itself.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tevo {

enum class Prop : int {
    Text,          // caption, prompt, entry contents, window caption
    Type,          // ControlType number
    Xpos, Ypos, Width, Height,   // dialog units (pixels while Pixels is on)
    Hide,
    Disable,
    ReadOnly,
    Required,
    Skip,
    Default,       // the default button
    Immediate,
    Touched,       // leaving the entry unchanged still accepts it, once
    Checked,       // check box or menu item ticked
    Use,           // name of the bound variable
    Picture,
    Tip,
    Msg,           // status-bar text
    Icon,
    Help,          // help topic
    FontName, FontSize, FontColor, FontStyle,
    Color,         // background colour
    Value,         // radio: stored value; check: the ticked value
    FalseValue,    // check: the unticked value
    RangeLow, RangeHigh, Step,   // spin, progress
    Progress,      // progress value
    Selected,      // list: selected row; sheet: selected tab number; option: chosen radio
    Items,         // list: rows of its queue
    Format,        // list format string
    From,          // list: the queue's name
    VScrollPos,    // list: first visible row
    LinesVisible,  // list: rows that fit
    MouseDownRow, MouseDownField, MouseDownZone,   // list: the last press
    NumTabs,       // sheet: tabs
    Child,         // sheet: the number of tab n (indexed)
    Parent,        // enclosing control (0 = the window)
    NextField,     // next control in window order after the index (0 starts, 0 ends)
    Alert,         // window: alerted key n (indexed, 1..255); 0 = free slot
    StatusText,    // window: text of status zone n (indexed)
    AcceptAll,     // window: the accept-all pass is running
    Timer,         // window: hundredths between timer events; 0 = off
    Maximize, Iconize,
    Active,        // window: it is the active window
    Pixels,        // window: positions in pixels rather than dialog units
    MinWidth, MinHeight,
    Key,           // window: the pending key code (read and clear)
    Thread,        // window: its logical thread
    Handle,        // window or control: an identity for outside code (never an OS handle)
    ClientHandle,  // window: the identity of its MDI client area
    Target,        // the thread's target window's identity
    StdAction,     // button or menu item: the standard action it runs
    DropWidth,     // drop list or combo: width of its dropped list in dialog units; 0 = the control's
    LineHeight,    // list: height of a row in dialog units; 0 = as its font gives
    HScroll,       // list: 1 when it has a horizontal scroll bar
    VScroll,       // list: 1 when it has a vertical scroll bar
    HScrollPos,    // list: the first column shown when scrolled sideways, from 1
    HighlightColumn,  // list: the column the selection bar covers; 0 = the whole row
    HeaderHeight,  // list: height of the header row (dialog units; pixels while Pixels is on)
    VScrollWidth,  // list: width of a vertical scroll bar in pixels
    // Per column of a list, indexed by its position from 1; the format follows.
    ColumnHeader, ColumnPicture,
    ColumnWidth,   // dialog units; pixels while Pixels is on
    ColumnFixed, ColumnRightBorder, ColumnResizable, ColumnUnderline,
    ColumnIcon, ColumnTransparentIcon,
    ColumnJustify, ColumnIndent,             // "L", "R", "C" or "D"; the indent
    ColumnHeaderJustify, ColumnHeaderIndent,
    ColumnTextColor, ColumnBackColor, ColumnSelTextColor, ColumnSelBackColor,
    Bevel,         // region: edge width in pixels, raised (> 0) or sunken (< 0); 0 = none
    Angle,         // string: its text turned anticlockwise, in tenths of a degree
    Center,        // string or prompt: its text centred across its box (else left-justified);
                   // window: centred on the screen when set (reads back 0)
    // OLE container (ole_container.h)
    OleCreate,     // the ProgID of the control to create (write); the one held (read)
    OleObject,     // the held control's identity; 0 when none
    OleProgId,     // the held control's ProgID; "" when none
    OleLastEvent,  // name of the control's event being handled
    Fill,          // the control fills its window's client area
    OleDeactivate, // carried out on write: the control's deactivate()
    OleUpdate,     // carried out on write: the control's update()
    // The message window's look
    Flat,          // button: drawn flat
    IconRight,     // button: its icon right of its caption (else left)
    Transparent,   // control: shows what lies beneath rather than a background of its own
    IconShown,     // image or button: 1 when its icon (an image's text, else its icon) can be shown
    // --- what hosted outside controls and copied menus need
    Feq,           // a control's own number, as the runtime reports it
    DockPosition,  // window: where a host window docks (16 = floating); kept
    Floating, Docked,   // window: the two flags a host sets from its dock position; kept
    FontCharset,   // menu item: its font's character set (0 = the default)
    ControlKey,    // menu item: the key code that chooses it; 0 = none
    FillColor, SelectedColor, SelectedFillColor,   // menu item colours; -1 = none
    DragId, DropId,   // region: the ids it drags and accepts, indexed from 1
    SelStart, SelEnd, // entry or text: the selection (see Control::selStart)
    MenuBar,       // window: 1 while it shows its menu bar; 0 removes it
    DropText,      // list: 1 when text dropped on it reaches its window as event::Drop
    // --- the window extender
    TopMost,       // window: kept in front of other programs' windows (a hint the desktop may ignore)
    // --- moving backwards with Shift+Tab
    PassedOver,    // 1 for a control Tab passes over (prompts, groups, skipped, hidden, disabled ...)
    PreviousFocus, // the nearest control before this one in window order the focus can rest on; 0 none
    Count_
};

struct PropInfo {
    Prop prop;
    const char *name;
    int number;     // 0 = no number
    bool indexed;
    bool readOnly;
};

const PropInfo &propInfo(Prop p);
std::optional<Prop> propByName(std::string_view name);
std::optional<Prop> propByNumber(int number);

} // namespace tevo
