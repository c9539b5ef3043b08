// UpdateBank: the cash book's form of one bank account, which the setup
// library's list of bank accounts calls through the update-form protocol
// (GlobalRequest 1 insert, 2 change, 3 delete, 6 view; the record in the
// calling thread's Bank buffer, primed by the list for an insert). It
// answers only in GlobalResponse: 1 completed, 2 cancelled. A delete is
// confirmed and done without the window; on a change the code can be
// neither typed in nor tabbed to; a view writes nothing. The ledger
// account is checked as system setup checks its accounts
// (outside/tevoledg/account_entry.h): one not in the chart is refused, and
// the entry's look-up key opens the chart.
#pragma once

#include <string_view>

namespace tevo::tevobank {

inline constexpr std::string_view kUpdateBankModule = "tevobank$tevobank001";

void UpdateBank();

} // namespace tevo::tevobank
