// The cash-book procedures the main menu starts.
#include "outside/tevobank/menu_procedures.h"

#include "outside/notice_window.h"

namespace tevo::tevobank {

namespace {
constexpr const char *kLedger = "cash book";
} // namespace

TEVOBANK_MENU_PROCEDURES(TEVO_DEFINE_NOT_INCLUDED)

} // namespace tevo::tevobank
