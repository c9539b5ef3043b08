// DefinedWindow: what the window procedures of every library share on top
// of the request/response protocol (dictionary/window_procedure.h): the
// window built from a definition (the one registered under the procedure's
// module, or one built from data), the toolbar dispatcher, the managers of
// the procedure's library in use, and the Help button ("?Help"), which
// opens the help topic of the tab in front, else the window's. An entry
// bound to a one-byte field refuses a number outside 0..255 with a message
// naming the entry (its status text); the field keeps its value.
//
// runWindow<P>(args...) is how a procedure runs: the manager and its window
// live for the call on the caller's thread; the answer is left in
// GlobalResponse (by WindowProcedure::Run) and returned.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/window_procedure.h"
#include "framework/browse.h"
#include "framework/toolbar.h"
#include "runtime/windows/window.h"

namespace tevo {

// The labels of the windows in a module: lists and forms, other windows.
inline constexpr std::string_view kQuickWindow = "P1$QUICKWINDOW";
inline constexpr std::string_view kPlainWindow = "P1$WINDOW";

class DefinedWindow : public WindowProcedure {
public:
    DefinedWindow(std::string procedure, const LibraryModule &library, const WindowDef &definition);
    // The window registered under `module` and `label`.
    DefinedWindow(std::string procedure, const LibraryModule &library, std::string_view module,
                  std::string_view label);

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
    // What every list window does first: its list ("?Browse:1") is the
    // first field and Close answers closingAnswer(); the list's control.
    int beginList();

    Window w;
    ToolbarClass toolbar;
};

template <class P, class... A>
int runWindow(A &&...args)
{
    P procedure(static_cast<A &&>(args)...);
    return procedure.Run();
}

// Stores a typed number into a one-byte field. Outside 0..255 it is
// refused: the user is told which entry ("<what> must be ...") and the
// field keeps its value, never the number's low byte.
bool acceptByte(std::uint8_t &field, long long value, std::string_view what);
std::string byteRangeMessage(std::string_view what);

} // namespace tevo
