// The window model: one open window of a procedure, its controls and their
// bound variables, and its event loop (ACCEPT).
//
// Life: build from a definition, bind the USE names that are not found by
// the process's resolvers (locals of the procedure, queues of lists), open,
// loop on accept(), close (or let the destructor close it). A window
// belongs to the logical thread that opened it.
//
//   Window w(windowDef("demo$demo007", "P1$QUICKWINDOW"), "UpdateColour");
//   w.bindVariable("LOC:Name", name);
//   w.open();
//   while (w.accept()) {
//       if (w.event().code == event::Accepted && w.field() == w.feq("?OK")) ...
//   }
//
// Invariants:
// - Control numbers are unique in a window; 0 is the window itself; body
//   controls are positive, menus negative. Window order (enumeration, the
//   accept-all pass, Tab) is definition order, depth-first; a control created
//   at run time comes after the last control of its parent.
// - The loop hands on only events for this window: events addressed to it,
//   and events addressed to no window (0) while it is its thread's innermost
//   window. Events for other open windows of the thread stay queued in
//   order until their loop runs again; events for windows that no longer
//   exist, or for controls that are gone, hidden or disabled, are dropped.
// - A window opened over another of the same thread blocks that one (the
//   view refuses it input) until it closes; windows of other threads are
//   not affected.
// - A control's text changes only through DISPLAY, CHANGE, a property
//   write, or a user's action taken in by the loop; its variable only
//   through UPDATE, CHANGE or a user's action. A typed text the entry rules
//   refuse (entry_rules.h: too long, or what the picture cannot read) never
//   reaches the variable: the control keeps the text, the loop hands on
//   event::Rejected instead, and the control is refused (refuse()).
// - While a refusal is pending, the focus stays on its control: leaving it
//   unchanged accepts it again, and the focus reaching another control
//   before the refusal sent it back is not taken in.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/threads/event.h"
#include "runtime/values/reflect.h"
#include "runtime/values/use_names.h"
#include "runtime/values/value.h"
#include "runtime/windows/control.h"
#include "runtime/windows/drawing.h"
#include "runtime/windows/edit_commands.h"
#include "runtime/windows/listmodel.h"
#include "runtime/windows/props.h"
#include "runtime/windows/windef.h"
#include "runtime/windows/winevents.h"

namespace tevo {

class HostedControl;

class Window {
public:
    // procedure: the name of the procedure the window belongs to, for
    // finding it ("UpdateColour"); "" = the definition's help topic without "~".
    // Throws std::invalid_argument for a definition with a label used twice
    // or a list format that does not read.
    explicit Window(const WindowDef &def, std::string procedure = {});
    ~Window();
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    // --- identity
    int id() const { return id_; }              // process-wide, never reused
    int thread() const { return thread_; }      // 0 until open
    const std::string &procedure() const { return procedure_; }
    const WindowDef &definition() const { return def_; }
    WindowType type() const { return def_.type; }

    // --- binding (before open, or later followed by display())
    void bind(std::string_view use, FieldRef field);
    // A variable of the procedure (String<N>, CString<N>, DecimalField,
    // whole numbers, double) under a USE name.
    template <class T>
    void bindVariable(std::string_view use, T &variable);
    // The queue a list, combo or drop list shows, by the control's label
    // or its `from` name.
    void bindQueue(std::string_view labelOrFrom, Queue &queue);
    // The variable a USE name stands for now: the window's own binding,
    // else the first process resolver that knows it; invalid when none.
    FieldRef resolve(std::string_view use);

    // --- life
    // Resolves the bindings, displays every control, registers the window
    // with its thread, tells the view, and queues event::OpenWindow for it.
    // The focus starts on firstInput().
    void open();
    bool isOpen() const { return open_; }
    // Ends the window now: the view is told, it leaves its thread's stack.
    void close();
    // True while a later window of the same thread is open over it.
    bool blocked() const;

    // --- the event loop
    // ACCEPT: waits (yielding) for this window's next event and makes it
    // the current one. False when the loop must end: after a CloseWindow or
    // CloseDown was handed on and not refused with keepOpen(), or when the
    // window is closed.
    bool accept();
    const Event &event() const { return event_; }
    int field() const { return event_.control; }   // FIELD()
    int keyCode() const { return event_.key; }     // KEYCODE()
    // Refuses the close that the current CloseWindow or CloseDown asks.
    void keepOpen();
    // A program close (CloseDown) reached this window and was not refused.
    bool closingDown() const { return open_ && closeDown_; }
    // Makes the loop end at the next accept(), without an event.
    void endLoop() { ending_ = true; }
    // POST to this window (event for control feq, 0 = the window).
    void post(int code, int feq = 0);

    // --- controls
    // The number of the control with this label ("?OK", case ignored); 0
    // when none.
    int feq(std::string_view label) const;
    Control *control(int feq);
    const Control *control(int feq) const;
    // Throws std::out_of_range for a number that is not a control.
    Control &at(int feq);
    const Control &at(int feq) const;
    // Every control in window order (menus first, then the body).
    std::vector<int> controls() const;
    // The control after `after` in window order; 0 starts, 0 ends.
    int nextControl(int after) const;
    // The direct children of a control (0: the top level of the body).
    std::vector<int> children(int feq) const;
    // CREATE: a control at number feq (0 = the next free positive
    // number), inside parent; hidden at creation. Returns its number; 0
    // when feq is taken or parent is no container.
    int create(int feq, ControlType type, int parent = 0);
    // DESTROY: the control and everything inside it; false when none.
    bool destroy(int feq);

    // --- values between controls and variables
    void display(int feq = 0);                 // DISPLAY; 0 = every control
    // UPDATE: the control's text into its variable; false when the text
    // cannot be read by the picture (the variable is unchanged).
    bool update(int feq = 0);
    // CHANGE: the value into the control's variable, then displayed.
    bool change(int feq, const Value &value);
    // The control's value as its variable holds it (or its text when unbound).
    Value contents(int feq) const;

    // --- focus and state
    // SELECT: the focus to a control, its tab brought to the front; stops an
    // accept-all pass that is running.
    void select(int feq);
    int focus() const { return focus_; }
    // Where typing starts when the window opens: the first control in
    // window order that takes typed text or a choice from the keyboard
    // (entry, text, spin, combo, drop list), shown on the tab in front,
    // enabled, neither read-only nor skipped; failing that, the first data
    // control or button the focus may rest on; 0 for none.
    int firstInput() const;
    // The first control after `after` in window order that firstInput's
    // first rule would choose (takes typed text or a choice, usable, not
    // read-only); 0 when none follows.
    int nextInput(int after) const;
    // Whether every sheet around the control has the control's tab in
    // front (a sheet with no tab chosen shows its first).
    bool onTabInFront(int feq) const;
    void hide(int feq, bool hidden = true);
    void unhide(int feq) { hide(feq, false); }
    void enable(int feq, bool enabled = true);
    void disable(int feq) { enable(feq, false); }
    // Hidden or disabled itself or through a container around it.
    bool effectivelyHidden(int feq) const;
    bool effectivelyDisabled(int feq) const;

    // --- properties (control 0 = the window)
    Value prop(int feq, Prop p, int index = 0) const;
    // False when the property cannot be written (read-only, no such
    // control, a value it refuses).
    bool setProp(int feq, Prop p, const Value &v, int index = 0);
    Value prop(int feq, std::string_view name, int index = 0) const;
    bool setProp(int feq, std::string_view name, const Value &v, int index = 0);
    Value propNumber(int feq, int number, int index = 0) const;
    bool setPropNumber(int feq, int number, const Value &v, int index = 0);

    // --- alert keys, window-wide (controls have their own `alerts`)
    void alert(int key);
    void removeAlert(int key);
    bool alerted(int feq, int key) const;      // on the control or the window

    // --- the accept-all pass
    // Accepts every visible, enabled data control in window order, as
    // event::Accepted with Prop::AcceptAll on, ahead of the queue; a required
    // control left blank (or zero), or one whose text is refused, stops the
    // pass there as refuse() does, saying why. A handler stops it with
    // stopAcceptAll(feq), refuse() or by selecting a control. After the last
    // control: event::Completed.
    void acceptAll();
    bool inAcceptAll() const { return !passQueue_.empty() || passRunning_; }
    void stopAcceptAll(int focusOn = 0);

    // --- refused input
    // What control feq holds is refused: the focus goes (back) to it, its
    // tab to the front, an accept-all pass stops there, the view beeps, and
    // `message` (what the control takes) is the window's refusal, which the
    // view shows in the status bar. It lasts until the control is accepted
    // again, displayed on its own or changed, another control is selected,
    // or the control goes; DISPLAY of every control leaves its text as typed.
    // A refusal that stops an accept-all pass (an OK refused) is also told
    // in a message box naming the field (fieldName) and what it takes.
    void refuse(int feq, std::string message);
    // The refusal pending ("" for none) and its control (0 for none).
    const std::string &refusal() const { return refusal_; }
    int refused() const { return refused_; }
    // How the user knows a control: the text of the prompt before it
    // without its access key's "&" or its colon, else a check box's own
    // text, else its status text; "" for none.
    std::string fieldName(int feq) const;

    // --- timer in hundredths; 0 stops it
    void setTimer(long hundredths);
    long timer() const { return timer_; }

    // --- lists
    ListModel *list(int feq);

    // --- popup menu at the mouse: "Escape|Key Sequence|File Sequence",
    // "-" a separator; the entry chosen (from 1, separators not counted),
    // 0 for none. Waits on this thread's queue; other threads run meanwhile.
    int popup(std::string_view entries);
    // The same with submenus, checks and disabled entries (menu.h), at
    // screen pixel (x, y) or at the pointer when both are 0: the index in
    // entries of the entry chosen, -1 for none (a disabled entry, a
    // separator or a submenu head never answers).
    int popup(const std::vector<PopupEntry> &entries, int x = 0, int y = 0);

    // --- status bar
    void setStatus(int zone, std::string text);

    // --- drawing on the client area, beneath the controls (drawing.h), in
    // the window's units now (pixels while Prop::Pixels is on)
    // A box filled with `color`; a negative width or height draws nothing.
    void drawBox(int x, int y, int width, int height, int color);
    // A line from (x, y) to (x + width, y + height), `penWidth` pixels wide.
    void drawLine(int x, int y, int width, int height, int penWidth = 1, int color = 0);
    // Everything drawn taken away (the controls stay).
    void eraseDrawings();
    const std::vector<Drawing> &drawings() const { return drawings_; }

    // --- an OLE container's hosted control (ole_container.h)
    // CREATE of the control a ProgID names, replacing one held; false (and
    // nothing changed) when the container is none or no factory answers.
    bool oleCreate(int feq, std::string_view progId);
    // The control a container holds; nullptr when none.
    HostedControl *hosted(int feq) const;
    // A property or expression read by call text; "" when there is no
    // control or the text does not parse. "hWnd" answers the Handle of any
    // control.
    std::string oleGet(int feq, std::string_view text) const;
    // False when there is no control or the text does not parse.
    bool oleSet(int feq, std::string_view name, std::string_view value);
    bool oleCall(int feq, std::string_view text);

    // The pending key code: set by the view or a driver, read and cleared.
    int takeKey();
    void setPendingKey(int key) { pendingKey_ = key; }

    // --- windows that host outside controls
    // The window this one belongs to (0 = none), which may be of another
    // logical thread; set before open. A view keeps it above its owner.
    void setOwner(int windowId) { owner_ = windowId; }
    int owner() const { return owner_; }
    // Moves and sizes the window (feq 0, within its area) or a control
    // (within the client area), in dialog units, and tells the view.
    void place(int feq, const Rect &at);
    // The menu bar taken off the window or put back: its menus and items
    // stay in the model. menuBarHeight: the pixels a single-line menu bar
    // takes (the view's; 20 where nothing is on a screen).
    void setMenuBar(bool shown);
    bool hasMenuBar() const { return !menuBarRemoved_ && !controls_.empty() && controls_.begin()->first < 0; }
    bool menuBarRemoved() const { return menuBarRemoved_; }
    int menuBarHeight() const;
    // An edit command on an entry, text, spin or combo (0 = the focused
    // control), through the clipboard service (edit_commands.h); false when
    // the control takes none (no such control, another type, a read-only
    // control asked to change, nothing to undo).
    bool edit(EditCommand command, int feq = 0);
    // --- event registration: callbacks the loop runs for an event of this
    // window before handing it on (in the order registered; feq 0 = any
    // control and the window itself). A callback reads the event from
    // event(); answering 0 lets the event go on, anything else takes it,
    // and the loop waits for the next. A callback is not run again while it
    // runs (an edit loop nested in it sees the events it takes itself).
    using EventCallback = std::function<int()>;
    // The registration's number, for unregisterEvent.
    int registerEvent(int code, int feq, EventCallback callback);
    void unregisterEvent(int registration);

    // --- a queued key press (PRESSKEY): handed to the control that has the
    // focus when the loop takes it, after the events already queued. A key
    // alerted there (or on the window) arrives as event::AlertKey for that
    // control; a key not alerted is the control's own, and since the model
    // types nothing into controls, nothing follows from it.
    void pressKey(int key);

private:
    friend struct WindowProps;   // the property table (props.cpp)

    void build();
    int addControl(const ControlDef &d, int parent, int feq);
    void addTree(const std::vector<ControlDef> &defs, int parent, bool menu);
    void placeInOrder(int feq, int parent);
    void displayOne(Control &c);
    bool updateOne(Control &c);
    // The control's text into its variable: "" when taken, else what the
    // user is told.
    std::string readInto(Control &c);
    void clearRefusal();
    bool takeIn(Event &e);        // a user's action into the model; false = drop
    bool wants(const Event &e) const;
    bool nextPassEvent(Event &out);
    void notifyChanged(int feq, Prop p);
    bool isBlank(const Control &c) const;
    bool inherits(int feq, std::uint32_t bit) const;
    // A control the Tab key may stop on (shown on the tab in front,
    // enabled, not skipped); and one of those that takes typing.
    bool usableStop(int feq) const;
    bool usableInput(int feq) const;

    WindowDef def_;
    std::string procedure_;
    int id_ = 0;
    int thread_ = 0;
    bool open_ = false;
    bool closeAsked_ = false;      // a CloseWindow/CloseDown was handed on
    bool closeRefused_ = false;
    bool closeDown_ = false;
    bool ending_ = false;
    Event event_;
    int focus_ = 0;
    long timer_ = 0;
    int pendingKey_ = 0;
    bool pixels_ = false;
    bool maximized_ = false, iconized_ = false;
    int minWidth_ = 0, minHeight_ = 0;
    std::vector<int> alerts_;
    std::vector<std::string> status_;
    std::map<int, Control> controls_;
    std::vector<int> order_;
    int nextMenu_ = -1;
    std::deque<int> passQueue_;
    bool passRunning_ = false;
    int refused_ = 0;
    std::string refusal_;
    std::map<std::string, FieldRef, std::less<>> bound_;
    std::map<std::string, Queue *, std::less<>> queues_;
    std::deque<FieldDesc> ownDescs_;
    int nextPopup_ = 0;
    std::vector<Drawing> drawings_;
    // --- windows that host outside controls
    int owner_ = 0;
    bool menuBarRemoved_ = false;
    int dock_ = 0, floating_ = 0, docked_ = 0;   // kept for the host; no effect here
    bool resizePending_ = false;   // a Sized was handed on: DoResize follows
    struct LastEdit {
        int feq = 0;
        std::string before, after;
        bool undone = false;
    } lastEdit_;

    // event registration and queued keys (window_events.cpp)
    struct Registration {
        int id = 0;
        int code = 0;
        int feq = 0;
        EventCallback callback;
        bool running = false;
    };
    static constexpr int kQueuedKeySender = -2;
    bool runRegistered(const Event &e);
    bool takeQueuedKey(Event &e);
    std::vector<Registration> registrations_;
    int nextRegistration_ = 0;
    // the window extender
    bool topMost_ = false;
};

template <class T>
void Window::bindVariable(std::string_view use, T &variable)
{
    using S = reflect_detail::Scalar<T>;
    FieldDesc &d = ownDescs_.emplace_back();
    d.label = std::string(use);
    d.type = S::type;
    d.size = S::size;
    d.places = S::places;
    bind(use, FieldRef{&d, &variable, nullptr});
}

// The font a window's dialog units are counted in: its own, filled out
// from the default window font.
Font windowFont(const Window &w);

// --- the open windows of the process. A window whose logical thread ended
// without closing it is closed the next time any of these looks.
Window *findWindow(int id);
// In the order they opened.
std::vector<Window *> openWindows();
// The innermost open window of a thread (0 = the current); nullptr when none.
Window *topWindow(int thread = 0);
// The open application frame, if any; MDI children of every thread live in it.
Window *appFrame();
std::vector<Window *> mdiChildren();
// The most recently opened window whose procedure or caption is name
// (case ignored, trailing blanks not counted).
Window *findWindow(std::string_view name);
// The window the user works in (last to gain the focus, or made active).
int activeWindowId();
void setActiveWindowId(int id);

// --- target switching: the window that property writes without a window
// address (the framework's "SETTARGET"); per logical thread.
Window *target();
void setTarget(Window *w);     // nullptr = the thread's top window
class TargetScope {
public:
    explicit TargetScope(Window &w);
    ~TargetScope();
    TargetScope(const TargetScope &) = delete;
    TargetScope &operator=(const TargetScope &) = delete;

private:
    Window *previous_;
};

} // namespace tevo
