// MainMenu: the program's application frame, inside which every list, form
// and report opens, with the menu of the whole system.
//
// Before the frame shows: the four frame files open, the settings record is
// read, SetCurrentPeriods is called on the frame's thread (Cancel ends
// MainMenu without showing the frame), and the company record is read.
// Then the frame opens, the general-ledger, receivables and job-costing
// menus go when their module flags in the settings record are 0, and the
// frame takes its place from section "MainMenu" of the program's INI file.
//
// Choosing an item starts its procedure on a new thread (main_menu_table.h,
// procedures.h) and does nothing else; standard items print-set-up, exit
// and help here, and the view cuts, copies, pastes and arranges. Closing
// the frame (Exit or its close box) first asks every procedure thread it
// started to close, each through its own cancel handling, and the frame
// closes only once all of them have returned; a window that refuses the
// close (its own handling keeps it open), or another item chosen meanwhile,
// gives the close up and the frame stays. On the way out the files close
// and the frame's place is written under "MainMenu".
//
// Leaves 2 (cancelled) in GlobalResponse, as every window that set no
// answer of its own; ProgramMain does not look at it.
#pragma once

namespace tevo::shell {

void MainMenu();

inline constexpr const char *kFrameModule = "tevomain$tevomain001";
inline constexpr const char *kFrameLabel = "P1$APPFRAME";
inline constexpr const char *kFrameProcedure = "MainMenu";

} // namespace tevo::shell
