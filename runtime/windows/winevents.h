// Event numbers of windows and controls, key codes, and their names.
//
// One table: every number an event of the window layer can carry, beside
// the thread layer's own (CloseDown, Notify, Timer, User from
// runtime/threads/event.h, repeated here so that a reader sees them all in one
// place). Numbers never change once given: procedures and saved settings
// compare them. Private events of procedures are event::User (0x400) and up.
//
// Key codes: a virtual-key code plus Shift 0x100, Ctrl 0x200, Alt 0x400
// (Ctrl+C = 579, Alt+F4 = 1139). Mouse buttons are keys 1 (left), 2 (right)
// and 4 (middle); a double-click adds key::Double (0x800), which no keyboard
// key uses.
#pragma once

#include <string>

#include "runtime/threads/event.h"

namespace tevo {

namespace event {
// Field events: for a control of the window.
constexpr int Accepted = 1;        // a control's value was accepted (typed, pressed, chosen)
constexpr int NewSelection = 2;    // a list row, a spin value, a tab, a drop-list entry changed
constexpr int ScrollUp = 3;        // list navigation, for a browse that pages itself
constexpr int ScrollDown = 4;
constexpr int PageUp = 5;
constexpr int PageDown = 6;
constexpr int ScrollTop = 7;
constexpr int ScrollBottom = 8;
constexpr int ScrollDrag = 9;      // the thumb was dragged; parameter = new position
constexpr int AlertKey = 15;       // an alerted key; Event::key holds its code
constexpr int PreAlertKey = 16;    // an alerted key, before the control's own handling
constexpr int Drop = 19;           // text dropped on a control; Event::text holds it
constexpr int Selected = 0x101;    // the focus entered a control
constexpr int Rejected = 0x102;    // typed text the control's picture cannot read
constexpr int Completed = 0x103;   // an accept-all pass ran through every control
// Window events: control 0.
constexpr int CloseWindow = 0x201;
// CloseDown = 0x202 (runtime/threads/event.h)
constexpr int OpenWindow = 0x203;
constexpr int LoseFocus = 0x205;
constexpr int GainFocus = 0x206;
// Notify = 0x20A, Timer = 0x20B (runtime/threads/event.h)
constexpr int Maximized = 0x223;
constexpr int Sized = 0x231;
constexpr int Iconized = 0x234;
constexpr int AfterOpen = 0x236;   // the window is on screen and has been painted once
// Answers the view sends back to a waiting runtime call (popup menus);
// never delivered to a window's loop (nor is dialogs.h's DialogAnswer, 0x2F0).
constexpr int PopupChosen = 0x3F0; // parameter = request id, key = the chosen entry (0 none)
constexpr int ListMouse = 0x3F1;   // a list's mouse message (listmodel.h ListMouse), taken by its model
constexpr int ColumnSized = 0x3F2; // the user dragged a list column's width: key = column, parameter = dialog units
constexpr int ColumnsScrolled = 0x3F3; // the user scrolled a list sideways: key = the first column shown
constexpr int ListMenuKey = 0x3F4; // the menu key on a list (window_view.h userListMenuKey), taken by its model
constexpr int DoResize = 0x3FF;
// User = 0x400 (runtime/threads/event.h)
} // namespace event

// "Accepted", "CloseWindow", "Event 0x412"...: for traces and the last
// event name a procedure may read.
std::string eventName(int code);
// A field event belongs to a control; the others to the window itself.
bool isFieldEvent(int code);
// An answer to a runtime call that waits for it (a popup menu, a message
// box or dialog: event::DialogAnswer of dialogs.h): never handed to a
// window's loop; one that reaches a loop has lost its caller and is dropped.
bool isAnswerEvent(int code);

namespace key {
constexpr int Shift = 0x100;
constexpr int Ctrl = 0x200;
constexpr int Alt = 0x400;
constexpr int Double = 0x800;   // a double-click of a mouse button
constexpr int MouseLeft = 0x01;
constexpr int MouseRight = 0x02;
constexpr int MouseCenter = 0x04;
constexpr int MouseLeft2 = Double | MouseLeft;
constexpr int MouseRight2 = Double | MouseRight;
constexpr int Backspace = 0x08;
constexpr int Tab = 0x09;
constexpr int Enter = 0x0D;
constexpr int Esc = 0x1B;
constexpr int Space = 0x20;
constexpr int PgUp = 0x21;
constexpr int PgDn = 0x22;
constexpr int End = 0x23;
constexpr int Home = 0x24;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int PrintScreen = 0x2C;
constexpr int Insert = 0x2D;
constexpr int Delete = 0x2E;
constexpr int F1 = 0x70;   // F1..F12 are F1 + 0..11
constexpr int F4 = 0x73;
constexpr int F10 = 0x79;
constexpr int MenuKey = 0x5D;   // the keyboard's menu key; on a list, Shift+F10 is the same key
// A letter or digit key: its upper-case character ('A' = 0x41, '1' = 0x31).
constexpr int of(char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c; }
constexpr int CtrlC = Ctrl | 'C';   // 579
constexpr int AltF4 = Alt | F4;     // 1139
} // namespace key

} // namespace tevo
