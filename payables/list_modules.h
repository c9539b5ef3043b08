// The window-definition modules of the payables lists, shared by the
// procedures that open them and the definitions in resources/tevopays/.
// The two allocation displays and the manual allocation have no module of
// their own in the system's numbering; they take numbers no other payables
// window uses.
#pragma once

#include <string_view>

namespace tevo::tevopays {

inline constexpr std::string_view kPurchaseListModule = "tevopays$tevopays003";
inline constexpr std::string_view kPaymentListModule = "tevopays$tevopays012";
inline constexpr std::string_view kPaymentAllocationModule = "tevopays$tevopays040";
inline constexpr std::string_view kInvoiceAllocationModule = "tevopays$tevopays041";
inline constexpr std::string_view kManualAllocationModule = "tevopays$tevopays046";

} // namespace tevo::tevopays
