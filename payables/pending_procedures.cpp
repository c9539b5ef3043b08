// The payables procedures whose windows are still to come: each shows a
// notice naming itself and answers 2, so that a caller's path runs through.
#include "payables/procedures.h"

#include "outside/notice_window.h"

namespace tevo::tevopays {

namespace {

void notice(std::string_view name) { showNotYetBuilt(name); }

} // namespace

void UpdatePurchasePayment() { notice("UpdatePurchasePayment"); }
void UpdatePurchasePayment(std::string_view, std::int32_t, std::uint8_t) { notice("UpdatePurchasePayment"); }

} // namespace tevo::tevopays
