// The rules of the settings forms that need no window: the stored code of
// the semi-annual tax period, the control-account entries that go through
// the general ledger's check, the one-byte entries and their names for a
// refusal, and what a new settings record starts with.
#pragma once

#include <cstdint>
#include <span>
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

// A settings record about to be inserted: every document format 1.
void primeSettings(SYSDATARecord &r);

} // namespace tevo
