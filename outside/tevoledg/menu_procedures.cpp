// The general-ledger procedures the main menu starts.
#include "outside/tevoledg/menu_procedures.h"

#include "outside/notice_window.h"

namespace tevo::tevoledg {

namespace {
constexpr const char *kLedger = "general ledger";
} // namespace

TEVOLEDG_NOTICE_PROCEDURES(TEVO_DEFINE_NOT_INCLUDED)

} // namespace tevo::tevoledg
