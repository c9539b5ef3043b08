// The rules of the settings forms that need no window: the stored code of
// the semi-annual tax period, the control-account entries that go through
// the general ledger's check, the one-byte entries and their names for a
// refusal, the tax year's start, and what a new settings record starts with.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dictionary/records_settings.h"
#include "runtime/values/packed.h"

namespace tevo {

// An old record's "H" (half-yearly) is the semi-annual period, stored "S".
void normaliseTaxAccountingPeriod(SYSDATARecord &r);

struct SettingsAccountField {
    std::string_view prompt;
    PackedMember<SYSDATARecord, std::int32_t> field;
};
// The nine general-ledger control accounts of system setup, in tab order.
std::span<const SettingsAccountField> settingsAccountFields();

struct SettingsByteField {
    std::string_view what;   // how a refusal names the entry
    std::uint8_t SYSDATARecord::*field;
};
// The entries of system setup bound to one-byte fields.
std::span<const SettingsByteField> settingsByteFields();

// An entry of a settings form refused for what the data allows, and what
// the user is told.
struct SettingsRefusal {
    std::string_view label;
    std::string message;
};
// The tax year's start day and month: 0 is "not set"; a month is 1..12, a
// day 1..31 and inside its month, counted in a year without 29 February
// (the tax year starts on that day every year). The entry refused first,
// the day before the month; nullopt when both pass.
inline constexpr std::string_view kTaxYearStartDay = "?SDT:TAXYEARSTARTDAY";
inline constexpr std::string_view kTaxYearStartMonth = "?SDT:TAXYEARSTARTMONTH";
std::optional<SettingsRefusal> taxYearStartRefusal(const SYSDATARecord &r);

// A settings record about to be inserted: every document format 1, the
// aging periods 30, 60 and 90 days (the dictionary's primeNewSettings).
void primeSettings(SYSDATARecord &r);

} // namespace tevo
