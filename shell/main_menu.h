// MainMenu: the program's application frame, inside which every list, form
// and report opens, with the menu of the whole system.
//
// A window manager runs the frame. Before the frame shows: the four frame
// files (Central, SYSDATA, SYSNUMB, Users) open through the thread's
// relation managers, the settings record is read, SetCurrentPeriods is
// called on the frame's thread (Cancel ends MainMenu without showing the
// frame), and the company record is read. Then the frame opens and takes
// its place from section "MainMenu" of the program's INI file, and the
// general-ledger, receivables and job-costing menus go when their module
// flags in the settings record are 0.
//
// Choosing an item starts its procedure on a new thread (main_menu_table.h,
// procedures.h) and does nothing else; the window manager sets the printer
// up, exits and shows help, and the view cuts, copies, pastes and arranges. Closing
// the frame (Exit or its close box) first asks every procedure thread it
// started to close, each through its own cancel handling, and the frame
// closes only once all of them have returned; a window that refuses the
// close (its own handling keeps it open), or another item chosen meanwhile,
// gives the close up and the frame stays. On the way out the frame's place
// is written under "MainMenu" (only when it was shown) and the files close.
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
