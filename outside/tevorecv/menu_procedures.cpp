// The receivables procedures the main menu starts.
#include "outside/tevorecv/menu_procedures.h"

#include "outside/notice_window.h"

namespace tevo::tevorecv {

namespace {
constexpr const char *kLedger = "receivables";
} // namespace

TEVORECV_NOTICE_PROCEDURES(TEVO_DEFINE_NOT_INCLUDED)

} // namespace tevo::tevorecv
