// Captions by request, new terms from the invoice date, one-byte entries
// that refuse what they cannot hold instead of keeping its low byte, and
// the tax year's start.
#include <gtest/gtest.h>

#include <set>

#include "dictionary/globals.h"
#include "runtime/dialogs/script.h"
#include "utilities/form_rules.h"
#include "utilities/setup_rules.h"

namespace tevo {
namespace {

// Exercises rule functions on records and variables local to each case, with no window or data
// file opened. The case that raises dialogs installs a scripted presenter before the first call
// and takes it out at its end. The two field tables are checked by writing a different number
// through each entry and reading the record back, so an entry that names the wrong member shows up
// as a wrong or missing number. The tax year cases run from a table of day and month pairs.
TEST(FormRules, CaptionsFollowTheRequest)
{
    EXPECT_EQ(formCaption(kTermsCaptions, Request::Insert), "Adding a Payment TERMS Record");
    EXPECT_EQ(formCaption(kTermsCaptions, Request::Change), "Changing a Payment TERMS Record");
    EXPECT_EQ(formCaption(kUsersCaptions, Request::Insert), "Adding a Users Record");
    EXPECT_EQ(formCaption(kUsersCaptions, Request::Change), "Changing a Users Record");
    // A view request gets a caption that leaves out the record's name, and a delete request gets
    // an empty one instead of falling back on another request's text.
    EXPECT_EQ(formCaption(kUsersCaptions, Request::View), "View Record");
    EXPECT_EQ(formCaption(kUsersCaptions, Request::Delete), "");
}

TEST(FormRules, NewTermsCountFromTheInvoiceDate)
{
    TERMSRecord t;
    primeTerms(t);
    EXPECT_EQ(t.CALCULATEDFROM.str(), "I");
}

TEST(FormRules, OneByteEntriesRefuseValuesOutsideTheirRange)
{
    auto script = std::make_shared<ScriptPresenter>();
    installDialogPresenter(script);
    std::uint8_t days = 30;
    // 0 and 255 are the ends of the range, and both are accepted. 7 comes last so that the value
    // left behind differs from the starting 30.
    for (long long v : {0LL, 255LL, 7LL})
        EXPECT_TRUE(acceptByte(days, v, "Days")) << v;
    EXPECT_EQ(days, 7);
    for (long long v : {256LL, 300LL, -1LL, 65536LL}) {
        // The expectation has to be queued before the call, because acceptByte raises its message
        // before it returns.
        script->expectMessage(byteRangeMessage("Days"), 1);
        EXPECT_FALSE(acceptByte(days, v, "Days")) << v;
        EXPECT_EQ(days, 7);   // never 300's low byte, 44
    }
    EXPECT_EQ(script->problems(), "");
    installDialogPresenter(nullptr);
}

TEST(SetupRules, AHalfYearlyTaxPeriodIsStoredAsSemiAnnual)
{
    SYSDATARecord r;
    // "H" becomes "S" and the other values stay as they are, so normalising a record a second time
    // changes nothing.
    for (auto [stored, shown] : {std::pair{"H", "S"}, std::pair{"S", "S"}, std::pair{"Q", "Q"}, std::pair{"", ""}}) {
        r.TAXACCOUNTINGPERIOD = stored;
        normaliseTaxAccountingPeriod(r);
        EXPECT_EQ(r.TAXACCOUNTINGPERIOD.str(), shown) << stored;
    }
}

TEST(SetupRules, TheAccountAndByteTablesNameDistinctFields)
{
    SYSDATARecord r;
    std::int32_t n = 0;
    for (const SettingsAccountField &a : settingsAccountFields())
        a.field.set(r, ++n);
    EXPECT_EQ(n, 9);
    // The fields stand here in the table's order, so an entry out of place fails as well as one
    // named twice.
    const std::int32_t expected[] = {r.PROFITANDLOSSACCOUNT, r.SALESCONTROLACCOUNT, r.SALESTAXACCOUNT,
                                     r.SALESSHIPPINGACCOUNT, r.PURCHASECONTROLACCOUNT, r.PURCHASETAXACCOUNT,
                                     r.PURCHASESHIPPINGACCOUNT, r.DISCOUNTSTAKENACCOUNT, r.DISCOUNTSALLOWEDACCOUNT};
    for (std::int32_t i = 0; i < 9; ++i)
        EXPECT_EQ(expected[i], i + 1);

    SYSDATARecord b;
    // If two entries named the same field, the later number would overwrite the earlier one, both
    // would read back alike, and the set would come out smaller than the table.
    std::uint8_t k = 0;
    for (const SettingsByteField &f : settingsByteFields())
        b.*f.field = ++k;
    std::set<std::uint8_t> seen;
    for (const SettingsByteField &f : settingsByteFields())
        seen.insert(b.*f.field);
    EXPECT_EQ(seen.size(), settingsByteFields().size());
}

// 0 is "not set"; a day must fall in its month in every year.
TEST(SetupRules, TheTaxYearStartsOnADayEveryYearHas)
{
    // The day is judged first: 45/13 is refused for its day although the month is wrong too. With
    // no usable month the limit is 31.
    const struct {
        std::int32_t day, month;
        const char *refused;   // the entry refused, "" for none
        const char *said;
    } cases[] = {
        {0, 0, "", ""},
        {31, 0, "", ""},
        {0, 4, "", ""},
        {6, 4, "", ""},
        {31, 12, "", ""},
        {28, 2, "", ""},
        {29, 2, "?SDT:TAXYEARSTARTDAY", "Enter a day from 1 to 28"},
        {31, 4, "?SDT:TAXYEARSTARTDAY", "Enter a day from 1 to 30"},
        {32, 0, "?SDT:TAXYEARSTARTDAY", "Enter a day from 1 to 31"},
        {-1, 1, "?SDT:TAXYEARSTARTDAY", "Enter a day from 1 to 31"},
        {45, 13, "?SDT:TAXYEARSTARTDAY", "Enter a day from 1 to 31"},
        {1, 13, "?SDT:TAXYEARSTARTMONTH", "Enter a month from 1 to 12"},
        {1, -4, "?SDT:TAXYEARSTARTMONTH", "Enter a month from 1 to 12"},
    };
    for (const auto &c : cases) {
        SYSDATARecord r;
        r.TAXYEARSTARTDAY = c.day;
        r.TAXYEARSTARTMONTH = c.month;
        const std::optional<SettingsRefusal> refusal = taxYearStartRefusal(r);
        EXPECT_EQ(refusal ? refusal->label : "", std::string_view(c.refused)) << c.day << "/" << c.month;
        EXPECT_EQ(refusal ? refusal->message : "", c.said) << c.day << "/" << c.month;
    }
}

TEST(SetupRules, ANewSettingsRecordStartsEveryDocumentFormatAtOne)
{
    SYSDATARecord r;
    primeSettings(r);
    for (std::uint8_t f : {r.CUSTOMERSTATEMENTFORMAT, r.INVOICEFORMAT, r.SALESORDERFORMAT, r.DELIVERYNOTEFORMAT,
                           r.QUOTATIONFORMAT, r.PURCHASEORDERFORMAT})
        EXPECT_EQ(f, 1);
    EXPECT_EQ(r.DEFAULTBANKACCOUNTNO, 0);
}

} // namespace
} // namespace tevo
