// The interface between the window model and whatever shows it.
//
// The model calls the process's one view (set with setWindowView; a
// NullView until then) as windows open and close and as their controls and
// properties change, always on the scheduler's OS thread. The view never
// changes the model: it reports what the user did by posting events to the
// window's thread (postEvent is safe from any OS thread), built by the
// user*() functions below. Those events carry sender kFromUser, so the
// window's loop knows to take the text, choice or row they hold into the
// control before it hands the event on; an event posted by code (POST) has
// no such payload and is handed on as it is.
//
// Popup menus do not block: the model asks the view to show one and waits
// on its thread's queue for event::PopupChosen carrying its request id.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/system/clipboard.h"
#include "runtime/threads/event.h"
#include "runtime/windows/edit_commands.h"
#include "runtime/windows/mdi.h"
#include "runtime/windows/menu.h"
#include "runtime/windows/props.h"
#include "runtime/windows/units.h"

namespace tevo {

class Window;

// Event::sender of an event that a view built from a user's action.
constexpr int kFromUser = -1;

// Where on a list the mouse was last pressed.
struct ListPress {
    int row = 0;      // 0 = the header
    int column = 0;   // from 1; 0 = none
    int zone = 0;     // 0 = a cell, 1 = a column border, 6 = nowhere
    bool operator==(const ListPress &) const = default;
};

// A mouse message on a list: what happened, where in pixels relative to the
// list's top-left corner, and the row, column and zone under the mouse
// (row 0 the header, 255 below the last row; zone 1 a column's right
// border, 6 no part of the list).
struct ListMouse {
    enum Kind { LeftDown, LeftUp, RightDown, RightUp, Move };
    Kind kind = Move;
    int x = 0;
    int y = 0;
    ListPress at;
    bool operator==(const ListMouse &) const = default;
};
constexpr int kRowBelowLast = 255;

// The screen of a view that puts nothing on one, in pixels.
constexpr std::pair<int, int> kHeadlessScreen{1280, 1024};

class WindowView {
public:
    virtual ~WindowView() = default;

    virtual void opened(Window &) {}
    virtual void closed(Window &) {}
    virtual void created(Window &, int /*feq*/) {}
    virtual void destroyed(Window &, int /*feq*/) {}
    // A property of a control (0 = the window) changed; Prop::Text after
    // DISPLAY, CHANGE or a caption change, Prop::Hide, Prop::Disable ...
    virtual void changed(Window &, int /*feq*/, Prop) {}
    virtual void focused(Window &, int /*feq*/) {}
    // A window of the same thread opened over it (true) or closed (false):
    // the view refuses input to a blocked window.
    virtual void blocked(Window &, bool) {}
    // A list's rows, selection or scroll position changed.
    virtual void listChanged(Window &, int /*feq*/) {}
    // What is drawn on the window's client area changed (Window::drawings).
    virtual void drawn(Window &) {}
    // The window as it shows on screen, frame and all; none when the view
    // puts nothing on a screen.
    virtual std::optional<ClipboardImage> grab(const Window &) const { return std::nullopt; }
    // Shows a popup menu of entries (menu.h) at screen pixel (x, y), or
    // at the pointer when both are 0, then posts event::PopupChosen with
    // parameter = request and key = the entry chosen (counted as
    // choosableEntry counts; 0 = none) to the window's thread. The default
    // answers 0 at once.
    virtual void popup(Window &w, int request, const std::vector<PopupEntry> &entries, int x, int y);
    // The screen pixel of point (x, y), in pixels from the corner of w's
    // client area, where a popup placed under a control is shown; none
    // when the view puts nothing on a screen.
    virtual std::optional<std::pair<int, int>> screenPixel(const Window &, int /*x*/, int /*y*/) const
    {
        return std::nullopt;
    }
    virtual void beep() {}
    virtual const TextMeasurer &measurer() const { return fixedMeasurer(); }
    // The size in pixels of the screen a window is placed on (the area its
    // position counts from); no window is wider or taller. Without a
    // screen, the fixed headless screen.
    virtual std::pair<int, int> screenSize(const Window &) const { return kHeadlessScreen; }
    // Where the user has put the window on screen, in dialog units as its
    // model's position and size are given; none when the view keeps no
    // place of its own (the model's is then the place).
    virtual std::optional<Rect> placement(const Window &) const { return std::nullopt; }
    // The same for the place the window is restored to when it is
    // maximised or minimised (the place it is in otherwise).
    virtual std::optional<Rect> restoredPlacement(const Window &w) const { return placement(w); }

    // --- windows that host outside controls
    // The pixels a single-line menu bar takes on w.
    virtual int menuBarHeight(const Window &) const { return 20; }
    // An edit command on the widget of control feq, whose typed text only
    // the view knows; false leaves it to the model.
    virtual bool edit(Window &, int /*feq*/, EditCommand) { return false; }
    // A window (feq 0) or control brought in front of the others.
    virtual void raised(Window &, int /*feq*/) {}
    // The pointer put at screen pixel (x, y) by a program.
    virtual void pointerMoved(int /*x*/, int /*y*/) {}
    // The MDI children arranged on screen: how many were; none when the
    // view puts nothing on a screen (the model arranges its own).
    virtual std::optional<int> arrange(MdiArrangement) { return std::nullopt; }
};

// Keeps everything in the model; popups answer "none".
class NullView : public WindowView {};

// The view in use; never null. Setting nullptr puts back a NullView. The
// view must outlive every window opened while it is set. Returns the view
// that was set before (nullptr for the built-in NullView).
WindowView &windowView();
WindowView *setWindowView(WindowView *view);

// --- events a view posts for a user's action in window w (its id) on
// control feq. post them with postEvent(window thread, event).
// Typed text accepted (entry, text, spin, combo, a drop list's chosen
// entry): the new contents. edited false: the view knows the user typed
// nothing since it last showed the model's text, so the text is never
// taken over the variable; a value set meanwhile (by a lookup the focus
// left for, say) stands.
Event userTyped(int window, int feq, std::string text, bool edited = true);
// The contents changed without being accepted yet (a spin turned, a drop
// list entry highlighted, a key typed into an immediate entry):
// NewSelection; the variable follows when the picture can read the text.
Event userChanged(int window, int feq, std::string text, bool edited = true);
// Focus left an entry with its text typed but not accepted; accepted only
// if changed or touched.
Event userLeft(int window, int feq, std::string text, bool edited = true);
// The parameter of a text event whose text the user did not edit.
inline constexpr std::int64_t kTextAsShown = 1;
// A button or menu item pressed.
Event userPressed(int window, int feq);
// A check box set (true) or cleared.
Event userChecked(int window, int feq, bool on);
// A radio of an option chosen: feq is the radio.
Event userChoseRadio(int window, int radioFeq);
// A tab of a sheet chosen: feq is the tab.
Event userChoseTab(int window, int tabFeq);
// A list row highlighted (NewSelection) or activated by double-click or
// Enter (Accepted); with the mouse press that did it (press.row is then
// either row or 0 for the header), none for the keyboard.
Event userListSelect(int window, int feq, int row, std::optional<ListPress> press = std::nullopt);
Event userListActivate(int window, int feq, int row, std::optional<ListPress> press = std::nullopt);
// A list navigation event (event::ScrollUp ... ScrollDrag).
Event userListScroll(int window, int feq, int code, int position = 0);
// A key alerted on the control or the window (AlertKey, or PreAlertKey).
Event userKey(int window, int feq, int key, bool pre = false);
// The focus moved into a control.
Event userFocus(int window, int feq);
// Text dropped on a control.
Event userDropped(int window, int feq, std::string text);
// The close box, Alt+F4: the window is asked to close.
Event userClose(int window);
// Window geometry the user changed (Sized, Maximized, Iconized).
Event userWindowEvent(int window, int code);

// A mouse message on a list (listmodel.h ListMouse), taken by its model.
Event userListMouse(int window, int feq, const ListMouse &m);
ListMouse unpackListMouse(const Event &e);
// The user dragged column `column`'s width to `dlu` dialog units.
Event userColumnSized(int window, int feq, int column, int dlu);
// The user scrolled the list sideways: `column` is the first column shown.
Event userColumnsScrolled(int window, int feq, int column);
// The menu key (or Shift+F10) pressed on a list: `at` is the cell its popup
// is for (list_geometry.h listMenuCell) and x, y that cell's middle in
// pixels from the list's corner. The model takes it as a right press and
// release there (ListModel::takeMenuKey) and hands on key::MenuKey, with
// `at` as its press, when the list alerts that key. unpackListMouse reads
// it back (its kind says nothing).
Event userListMenuKey(int window, int feq, int x, int y, ListPress at);
// key::MenuKey or Shift+F10: what a list takes as its menu key.
bool isListMenuKey(int code);

// The packing of a row and a mouse press into an event's parameter.
std::int64_t packPress(int row, std::optional<ListPress> press);
std::optional<ListPress> unpackPress(std::int64_t parameter);
int unpackRow(std::int64_t parameter);

} // namespace tevo
