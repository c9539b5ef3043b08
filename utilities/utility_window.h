// UtilityWindow: what every window procedure of tevoutil shares on top of
// the request/response protocol (dictionary/window_procedure.h): its window
// built from the definition registered under the procedure's module, the
// toolbar dispatcher, the managers of tevoutil in use, and the Help button
// ("?Help"), which opens the help topic of the tab in front, else the
// window's. An entry bound to a one-byte field refuses a number outside
// 0..255 with a message naming the entry (its status text); the field keeps
// its value.
//
// runWindow<P>(args...) is how a procedure runs: the manager and its window
// live for the call on the caller's thread; the answer is left in
// GlobalResponse (by WindowProcedure::Run) and returned.
#pragma once

#include <string>
#include <string_view>

#include "dictionary/window_procedure.h"
#include "framework/toolbar.h"
#include "runtime/windows/window.h"

namespace tevo::tevoutil {

class UtilityWindow : public WindowProcedure {
public:
    UtilityWindow(std::string procedure, std::string_view module, std::string_view label);

    // The base's Init, then the toolbar.
    int Init() override;
    int TakeAccepted() override;
    int TakeFieldEvent() override;

protected:
    // The label of the control of the current event ("?OK"); "" for none.
    std::string_view eventLabel() const;
    // The number of the control with that label; throws std::logic_error
    // when the definition has none, a fault in the definition.
    int control(std::string_view label) const;
    // The answer of a closing button: Cancelled when the window was opened
    // to pick (request 4), else Completed.
    int closingAnswer() const;

    Window w;
    ToolbarClass toolbar;
};

template <class P, class... A>
int runWindow(A &&...args)
{
    P procedure(static_cast<A &&>(args)...);
    return procedure.Run();
}

} // namespace tevo::tevoutil
