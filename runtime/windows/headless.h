// The headless driver: runs procedures on logical threads with no display
// and acts on their windows as a user would, through the same events a
// view posts.
//
// Every action checks that a user could do it (the window is open and not
// blocked by a window of its own thread, the control is there, visible and
// enabled) and throws std::logic_error naming what stood in the way; then it
// posts the user's event and runs the scheduler until no thread is ready,
// so the procedure has reacted when the action returns. Waits run the
// scheduler until their condition holds (a manual clock skips ahead to the
// next timer) or a real-time limit passes.
//
// Message boxes and dialogs are answered by the message service's own
// script; setAfterStep() lets a test or that service act between steps.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/threads/scheduler.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {

// Keeps the model only, and answers popup menus from a script.
class HeadlessView : public WindowView {
public:
    void popup(Window &w, int request, const std::vector<PopupEntry> &entries, int x, int y) override;
    void beep() override { ++beeps_; }

    // Answers for the next popups, in order (0 = none; entries counted as
    // choosableEntry counts); when the script is empty a popup answers 0.
    void answerPopups(std::vector<int> answers);
    // The texts of the last popup ("-" for a separator), and its entries.
    const std::vector<std::string> &lastPopup() const { return lastPopup_; }
    const std::vector<PopupEntry> &lastPopupEntries() const { return lastEntries_; }
    // Where the last popup was asked for, in screen pixels ((0, 0): at the pointer).
    std::pair<int, int> lastPopupAt() const { return lastPopupAt_; }
    int beeps() const { return beeps_; }
    // Where the driver put a window as a user would (Headless::resize); the
    // model's own place for the others.
    std::optional<Rect> placement(const Window &w) const override;
    void keepPlacement(int windowId, const Rect &at) { placed_[windowId] = at; }
    // A place the program gives the window replaces the user's.
    void changed(Window &w, int feq, Prop p) override;

private:
    std::map<int, Rect> placed_;
    std::deque<int> answers_;
    std::vector<std::string> lastPopup_;
    std::vector<PopupEntry> lastEntries_;
    std::pair<int, int> lastPopupAt_{0, 0};
    int beeps_ = 0;
};

class Headless {
public:
    // Installs a HeadlessView for its lifetime (the previous view returns
    // after it).
    explicit Headless(Scheduler &scheduler);
    ~Headless();
    Headless(const Headless &) = delete;
    Headless &operator=(const Headless &) = delete;

    HeadlessView &view() { return view_; }
    Scheduler &scheduler() { return scheduler_; }

    // START(procedure) and run until idle; the thread's number.
    int start(std::function<void()> procedure);
    // Runs until no thread is ready.
    void settle();
    // Runs until done() holds; false when the limit passed first.
    bool waitUntil(const std::function<bool()> &done,
                   std::chrono::milliseconds limit = std::chrono::seconds(10));
    bool waitClosed(int windowId, std::chrono::milliseconds limit = std::chrono::seconds(10));

    // The open window of that procedure or caption (the innermost when
    // several are); throws std::logic_error when there is none.
    Window &window(std::string_view name);
    bool isOpen(std::string_view name) const;

    // What a control shows (its text; for a check "1"/"0"; for a list the
    // selected row's cells separated by "|").
    std::string shows(Window &w, std::string_view label) const;
    // Typing into an entry, then Enter: the text accepted.
    void type(Window &w, std::string_view label, std::string_view text);
    // Typing, then Tab: accepted only when changed or touched.
    void typeAndLeave(Window &w, std::string_view label, std::string_view text);
    void press(Window &w, std::string_view label);
    void check(Window &w, std::string_view label, bool on);
    // A radio, by its label or its text (with or without the "&").
    void chooseRadio(Window &w, std::string_view radio);
    void chooseTab(Window &w, std::string_view tab);
    // A menu item by label or caption path ("&File|E&xit").
    void chooseMenu(Window &w, std::string_view item);
    void selectRow(Window &w, std::string_view list, int row);

    // --- the mouse on a list, as the view reports it: each message at a
    // point in pixels from the list's top-left corner (laid out by
    // list_geometry.h), with the row, column and zone under it
    void listMouse(Window &w, std::string_view list, ListMouse::Kind kind, int x, int y);
    // The middle of a header cell, and of a column's right border.
    std::pair<int, int> headerCell(Window &w, std::string_view list, int column);
    std::pair<int, int> columnBorder(Window &w, std::string_view list, int column);
    // Press and release in the middle of a header cell.
    void clickHeader(Window &w, std::string_view list, int column);
    // Press on a header cell, moves in steps of 4 pixels to (toX, y), and
    // the release there.
    void dragHeader(Window &w, std::string_view list, int column, int toX, int y);
    // A double click on a column's right border in the header: the two
    // presses and releases, and the list's Accepted for the header.
    void doubleClickBorder(Window &w, std::string_view list, int column);
    // Right press and release on a cell (row 0: the header), as the view
    // sends them: a row selected first, the key MouseRight after when alerted.
    void rightClick(Window &w, std::string_view list, int row, int column);
    // The menu key (or Shift+F10) on a list, as the view sends it: a right
    // click on the highlighted row's cell in the current column
    // (list_geometry.h listMenuCell), then key::MenuKey when alerted.
    void menuKey(Window &w, std::string_view list);
    void activateRow(Window &w, std::string_view list, int row);
    void scroll(Window &w, std::string_view list, int code);
    // The list's scroll thumb dragged to `position` (a row, or 0..100 on a
    // list with a thumb of its own).
    void drag(Window &w, std::string_view list, int position);
    // The list scrolled sideways until `column` is the first column shown
    // (the fixed columns stay).
    void scrollSideways(Window &w, std::string_view list, int column);
    // An alerted key on a control ("" = the window); throws when it is not
    // alerted there.
    void key(Window &w, std::string_view label, int key);
    void focus(Window &w, std::string_view label);
    // Text dragged from elsewhere and dropped on a control (a list takes it
    // only when it accepts dropped text).
    void drop(Window &w, std::string_view label, std::string_view text);
    // The close box.
    void close(Window &w);

    // --- what a user does to windows that host outside controls
    // The window sized by its border to width x height dialog units: the
    // loop hands on Sized and then DoResize.
    void resize(Window &w, int width, int height);
    // The pointer put at (x, y) of the window's client area, in pixels.
    void pointTo(Window &w, int x, int y);
    // The pointer put there, then button pressed and released (twice: a
    // double click) on whatever is under it.
    void clickAt(Window &w, int x, int y, int button = 1, bool twice = false);
    // The frame's client area losing or gaining the focus.
    void frameClientFocus(bool gained);

    // --- the mouse through the window's message hooks (window_hooks.h)
    // The wheel turned `steps` notches over a control ("" = the window),
    // forward positive: one message a notch, the threads run after each.
    // True when a hook took every notch; a notch no hook takes is the
    // widget's own, which the model does not keep.
    bool wheel(Window &w, std::string_view label, int steps);
    // The pointer put in the middle of a control ("" = the window's client
    // area) and a mouse move there; true when a hook took it.
    bool hover(Window &w, std::string_view label);

    // Runs after every step of the scheduler the driver makes.
    void setAfterStep(std::function<void()> hook) { afterStep_ = std::move(hook); }

private:
    int usable(Window &w, std::string_view label) const;
    void send(Window &w, Event e);
    void pickRow(Window &w, std::string_view list, int row, bool activate);

    Scheduler &scheduler_;
    HeadlessView view_;
    WindowView *previous_;
    std::function<void()> afterStep_;
};

} // namespace tevo
