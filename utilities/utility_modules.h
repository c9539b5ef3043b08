// Where tevoutil's windows are defined: the procedure module of each window
// procedure (resources/tevoutil.cpp registers the definitions under these),
// and the keys its definitions watch.
#pragma once

#include <string_view>

#include "outside/tevoledg/account_entry.h"
#include "runtime/windows/winevents.h"

namespace tevo::tevoutil {

inline constexpr std::string_view kAboutBoxModule = "tevoutil$tevoutil001";
inline constexpr std::string_view kFinancialPeriodsModule = "tevoutil$tevoutil003";
inline constexpr std::string_view kSystemSetupModule = "tevoutil$tevoutil005";
inline constexpr std::string_view kMaintainBankAccountsModule = "tevoutil$tevoutil006";
inline constexpr std::string_view kUpdateTermsModule = "tevoutil$tevoutil007";
inline constexpr std::string_view kMaintainPaymentTermsModule = "tevoutil$tevoutil008";
inline constexpr std::string_view kSetCurrentPeriodsModule = "tevoutil$tevoutil009";
inline constexpr std::string_view kCentralDetailsModule = "tevoutil$tevoutil010";
inline constexpr std::string_view kCalendarModule = "tevoutil$tevoutil012";
inline constexpr std::string_view kUpdateUsersModule = "tevoutil$tevoutil013";
inline constexpr std::string_view kBrowseUsersModule = "tevoutil$tevoutil014";
inline constexpr std::string_view kPictureFormatModule = "tevoutil$tevoutil016";
inline constexpr std::string_view kAddressFieldsModule = "tevoutil$tevoutil018";

// A general-ledger account entry of system setup opens the chart as every
// account entry does.
inline constexpr int kAccountLookupKey = tevoledg::kAccountLookupKey;
// The list of display formats takes the highlighted row on Space.
inline constexpr int kTakeRowKey = key::Space;

} // namespace tevo::tevoutil
