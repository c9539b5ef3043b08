// Where the vendor windows are defined: the procedure module of each
// (resources/tevopays/vendors.cpp registers the definitions under these).
#pragma once

#include <string_view>

namespace tevo::tevopays {

inline constexpr std::string_view kBrowseVendorsModule = "tevopays$tevopays002";
inline constexpr std::string_view kUpdateVendorModule = "tevopays$tevopays004";
inline constexpr std::string_view kSelectVendorModule = "tevopays$tevopays006";
inline constexpr std::string_view kVendorInquiryModule = "tevopays$tevopays009";
inline constexpr std::string_view kPeriodInvoicesModule = "tevopays$tevopays011";

} // namespace tevo::tevopays
