// A small window that stands where a procedure of the menu would be and
// tells the user why it is not: titled with the procedure's name, a line or
// two of text and a Close button.
//
// It keeps to the protocol of every window procedure: it takes the thread's
// request (clearing GlobalRequest and GlobalResponse), runs on the caller's
// thread until the user closes it or the program asks it to close, and
// answers Cancelled, so a caller that used it as a pick list takes nothing.
// Header-only, so that each neighbouring-ledger stand-in and the shell
// share it without linking one another.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/globals.h"
#include "runtime/windows/window.h"

namespace tevo {

inline void showProcedureNotice(std::string_view procedure, const std::vector<std::string> &lines)
{
    GlobalRequest = Request::None;
    GlobalResponse = Response::None;
    constexpr int kLineHeight = 10;
    constexpr int kMargin = 8;
    constexpr int kWidth = 236;
    WindowDef def{.label = "P1$NOTICE",
                  .type = WindowType::MdiChild,
                  .caption = std::string(procedure),
                  .icon = "TEVOACC.ICO",
                  .help = "~" + std::string(procedure),
                  .flags = wflag::System | wflag::Gray};
    int y = kMargin;
    for (const std::string &line : lines) {
        def.controls.push_back({.type = ControlType::String, .text = line, .at = {kMargin, y, kWidth - 2 * kMargin, kLineHeight}});
        y += kLineHeight;
    }
    def.controls.push_back({.type = ControlType::Button,
                            .feq = "?Close",
                            .text = "&Close",
                            .at = {kWidth - 52, y + 6, 45, 14},
                            .flags = attr::Default});
    def.at = {0, 0, kWidth, y + 28};
    Window w(def, std::string(procedure));
    w.open();
    const int close = w.feq("?Close");
    while (w.accept())
        if (w.event().code == event::Accepted && w.field() == close)
            break;
    GlobalResponse = Response::Cancelled;
}

// The notice of a procedure that belongs to a neighbouring ledger this
// system does not include ("the general ledger", "the cash book").
inline void showNotIncluded(std::string_view procedure, std::string_view ledger)
{
    showProcedureNotice(procedure, {std::string(procedure) + " belongs to the " + std::string(ledger) + " library,",
                                    "which this system does not include."});
}

// The notice of a procedure of this system whose window is still to come.
inline void showNotYetBuilt(std::string_view procedure)
{
    showProcedureNotice(procedure, {std::string(procedure) + " is not yet part of this version", "of Tevo Accounts."});
}

} // namespace tevo
