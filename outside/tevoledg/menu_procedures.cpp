// The general-ledger procedures the main menu starts, each a notice that this
// system does not include the library they belong to.
#include "outside/tevoledg/menu_procedures.h"

#include "outside/notice_window.h"

namespace tevo::tevoledg {

#define TEVO_DEFINE_MENU_PROCEDURE(name) \
    void name() { showNotIncluded(#name, "general ledger"); }
TEVOLEDG_MENU_PROCEDURES(TEVO_DEFINE_MENU_PROCEDURE)
#undef TEVO_DEFINE_MENU_PROCEDURE

} // namespace tevo::tevoledg
