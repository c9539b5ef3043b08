// The window definitions of tevomain: the application frame with the menu
// of the whole system.
#include "runtime/windows/windef.h"
#include "shell/main_menu.h"
#include "shell/main_menu_table.h"

namespace tevo::shell {

namespace {

const WindowDefRegistration appFrame(kFrameModule, {
    .label = kFrameLabel,
    .type = WindowType::Frame,
    .caption = "Tevo Accounts",
    .at = {0, 0, 320, 207},
    .icon = "TEVOACC.ICO",
    .help = "~Contents_Topic",
    .flags = wflag::System | wflag::Resizable | wflag::MaxBox | wflag::MinBox,
    .statusZones = {-1, 80, 120, 45},
    .menu = mainMenuBar(),
});

} // namespace

} // namespace tevo::shell
