// The tax procedures the main menu starts.
#include "outside/tevotaxs/menu_procedures.h"

#include "outside/notice_window.h"

namespace tevo::tevotaxs {

namespace {
constexpr const char *kLedger = "tax";
} // namespace

TEVOTAXS_NOTICE_PROCEDURES(TEVO_DEFINE_NOT_INCLUDED)

} // namespace tevo::tevotaxs
