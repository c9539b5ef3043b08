// The procedure modules of the purchase document's and the payment's
// windows, under which their definitions are registered
// (resources/tevopays/documents.cpp, payments.cpp).
#pragma once

#include <string_view>

namespace tevo {

inline constexpr std::string_view kInvoiceModule = "tevopays$tevopays005";
inline constexpr std::string_view kInvoiceDetailModule = "tevopays$tevopays037";
inline constexpr std::string_view kAuditDetailsModule = "tevopays$tevopays036";
inline constexpr std::string_view kPaymentModule = "tevopays$tevopays010";

} // namespace tevo
