// The settings forms' tables and small rules.
#include "utilities/setup_rules.h"

#include "runtime/values/datetime.h"

namespace tevo {

namespace {

using R = SYSDATARecord;

// Each row holds a pointer to member, not an address, so one table serves any SYSDATARecord, the
// form's edited copy included.
constexpr SettingsAccountField kAccounts[] = {
    {"Profit And &Loss Account:", &R::PROFITANDLOSSACCOUNT},
    {"&Sales Control Account:", &R::SALESCONTROLACCOUNT},
    {"Sales Ta&x Account:", &R::SALESTAXACCOUNT},
    {"&Sales Shipping Account:", &R::SALESSHIPPINGACCOUNT},
    {"P&urchase Control Account:", &R::PURCHASECONTROLACCOUNT},
    {"Purchase Ta&x Account:", &R::PURCHASETAXACCOUNT},
    {"Purchase S&hipping Account:", &R::PURCHASESHIPPINGACCOUNT},
    {"Discounts Ta&ken Account:", &R::DISCOUNTSTAKENACCOUNT},
    {"Discounts Allo&wed Account:", &R::DISCOUNTSALLOWEDACCOUNT},
};

// These members are std::uint8_t, so an entry can store 0 to 255 and nothing larger.
constexpr SettingsByteField kBytes[] = {
    {"Default Sales Terms", &R::DEFAULTSALESTERMS},
    {"Default Purchase Terms", &R::DEFAULTPURCHASETERMS},
    {"Default Sales Interest", &R::DEFAULTSALESINTEREST},
    {"Default Purchase Interest", &R::DEFAULTPURCHASEINTEREST},
    {"Customer Statement Format", &R::CUSTOMERSTATEMENTFORMAT},
    {"Invoice Format", &R::INVOICEFORMAT},
    {"Sales Order Format", &R::SALESORDERFORMAT},
    {"Delivery Note Format", &R::DELIVERYNOTEFORMAT},
    {"Quotation Format", &R::QUOTATIONFORMAT},
    {"Purchase Order Format", &R::PURCHASEORDERFORMAT},
    {"Default Bank Account No", &R::DEFAULTBANKACCOUNTNO},
};

} // namespace

// Only a value that compares equal to "H" is changed, so calling it again, or on a record already
// holding "S", has no effect.
void normaliseTaxAccountingPeriod(SYSDATARecord &r)
{
    if (r.TAXACCOUNTINGPERIOD.view() == "H")
        r.TAXACCOUNTINGPERIOD = "S";
}

// The spans view constant tables that last as long as the program, so a caller may keep pointers
// to their rows.
std::span<const SettingsAccountField> settingsAccountFields() { return kAccounts; }
std::span<const SettingsByteField> settingsByteFields() { return kBytes; }

std::optional<SettingsRefusal> taxYearStartRefusal(const SYSDATARecord &r)
{
    constexpr int kCommonYear = 2001;
    const std::int32_t day = r.TAXYEARSTARTDAY, month = r.TAXYEARSTARTMONTH;
    const bool monthKnown = month >= 1 && month <= 12;
    // An unset or impossible month gives no month length, so the day is then held only to 31.
    // Month 2 gives 28, month 4 gives 30.
    const int lastDay = monthKnown ? daysInMonth(month, kCommonYear) : 31;
    // Zero passes as not set, although the message counts from 1. Day 31 with month 4 is refused
    // here with "Enter a day from 1 to 30".
    if (day < 0 || day > lastDay)
        return SettingsRefusal{kTaxYearStartDay, "Enter a day from 1 to " + std::to_string(lastDay)};
    // Reached only when the day has passed: day 31 with month 13 gets by the day check on the
    // limit of 31 and is refused here for its month.
    if (month != 0 && !monthKnown)
        return SettingsRefusal{kTaxYearStartMonth, "Enter a month from 1 to 12"};
    return std::nullopt;
}

void primeSettings(SYSDATARecord &r) { primeNewSettings(r); }

} // namespace tevo
