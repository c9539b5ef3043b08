// The tax procedures the main menu starts, each a notice that this
// system does not include the library they belong to.
#include "outside/tevotaxs/menu_procedures.h"

#include "outside/notice_window.h"

namespace tevo::tevotaxs {

#define TEVO_DEFINE_MENU_PROCEDURE(name) \
    void name() { showNotIncluded(#name, "tax"); }
TEVOTAXS_MENU_PROCEDURES(TEVO_DEFINE_MENU_PROCEDURE)
#undef TEVO_DEFINE_MENU_PROCEDURE

} // namespace tevo::tevotaxs
