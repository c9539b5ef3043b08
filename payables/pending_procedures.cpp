// The payables procedures whose windows are still to come: each shows a
// notice naming itself and answers 2, so that a caller's path runs through.
#include "payables/procedures.h"

#include "outside/notice_window.h"

namespace tevo::tevopays {

namespace {

void notice(std::string_view name) { showNotYetBuilt(name); }

} // namespace

std::optional<std::vector<AcceptedRow>> ManualPurchaseAllocation(std::int32_t, std::int32_t, std::int32_t,
                                                                std::string_view, const Decimal &)
{
    notice("ManualPurchaseAllocation");
    return std::nullopt;
}

} // namespace tevo::tevopays
