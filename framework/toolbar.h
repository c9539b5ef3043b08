// ToolbarClass: routes the standard navigation requests of a window to
// whoever can carry them out (a list, a form), and shows help.
//
// A request is one of the VCR codes below. It reaches the toolbar as an
// event of that number posted to the window (POST(VCR::Next)), or as a
// call of Take(code). The toolbar offers it to its targets, the latest
// added first; the first that answers true has carried it out. Help is the
// toolbar's own: it shows the help topic of the focused control, else the
// window's. The toolbar's help button (HelpButton) does the same when
// pressed, unless the button carries a standard action of its own.
//
// What the codes mean to the two kinds of target the framework has:
//   - a list moves its highlight (First .. PageDown), or acts on its
//     highlighted row as its buttons would (Insert, Change, Delete,
//     Select), or puts the focus in its locator (Locate);
//   - a form (the window manager of an update form) completes the record
//     as OK would and leaves the code in the thread's VCRRequest, so the
//     list that called it moves (First .. PageDown) or inserts (Insert) and
//     calls the form again; Save completes the form and leaves no code. In
//     view mode the form closes, with the code left, and writes nothing.
#pragma once

#include <vector>

#include "framework/windowcomponent.h"

namespace tevo {

class Window;

namespace VCR {
inline constexpr int None = 0;
inline constexpr int First = 3001;     // the first record
inline constexpr int Previous = 3002;  // the record before
inline constexpr int Next = 3003;      // the record after
inline constexpr int Last = 3004;      // the last record
inline constexpr int PageUp = 3005;    // a page back
inline constexpr int PageDown = 3006;  // a page on
inline constexpr int Insert = 3007;    // a new record
inline constexpr int Change = 3008;    // change the highlighted record
inline constexpr int Delete = 3009;    // delete the highlighted record
inline constexpr int Select = 3010;    // choose the highlighted record
inline constexpr int Locate = 3011;    // go to the locator
inline constexpr int Help = 3012;      // help on the window
inline constexpr int Save = 3013;      // complete the record without moving

inline constexpr bool isRequest(int code) { return code >= First && code <= Save; }
// The codes that move to another record, Insert included: a form leaves
// one of these in VCRRequest for the list that called it.
inline constexpr bool isMove(int code) { return code >= First && code <= Insert; }
} // namespace VCR

class ToolbarClass : public WindowComponent {
public:
    // The window whose help the toolbar shows; the manager's AddItem sets it.
    void Init(Window &window) { window_ = &window; }
    void Kill() override;

    void AddTarget(ToolbarTarget &target);
    void RemoveTarget(ToolbarTarget &target);

    // Carries the request out; false when it is no request or no target
    // took it.
    bool Take(int code);

    bool TakeEvent(const Event &e) override;

    int HelpButton = 0;   // the window's help button; 0 = none

private:
    bool showHelp();

    Window *window_ = nullptr;
    std::vector<ToolbarTarget *> targets_;
};

} // namespace tevo
