// The settings forms driven headless: what they show, what an edit
// computes, that OK stores the record and the shared buffer takes it, that
// Cancel leaves both as they were, and their refusals and messages.
#include <gtest/gtest.h>

#include <sstream>

#include "recorded_help.h"
#include "runtime/values/packed.h"
#include "runtime/values/strfuncs.h"
#include "utilities/form_rules.h"
#include "utilities/periods.h"
#include "utilities/utility_modules.h"
#include "windows_fixture.h"

namespace tevo::testing {
namespace {

using tevoutil::AddressFields;
using tevoutil::CentralDetails;
using tevoutil::FinancialPeriods;
using tevoutil::SetCurrentPeriods;
using tevoutil::SystemSetup;

// A year from 1 January 2026 in twelve month-end periods; the ledgers in
// periods 1, 2 and 3.
SYSDATARecord monthlyYear()
{
    SYSDATARecord r;
    r.FINANCIALYEARSTARTDATE = DATE(1, 1, 2026);
    // The start date must be set before this, or the table would only be cleared. The recomputing
    // below needs both the table and the period numbers, so it comes last.
    constructMonthEndPeriods(r);
    r.CURRENTGLPERIOD = 1;
    r.CURRENTARPERIOD = 2;
    r.CURRENTAPPERIOD = 3;
    r.CURRENTGLYEAR = r.CURRENTARYEAR = r.CURRENTAPYEAR = 2026;
    recomputeCurrentPeriod(r, Ledger::General);
    recomputeCurrentPeriod(r, Ledger::Receivables);
    recomputeCurrentPeriod(r, Ledger::Payables);
    return r;
}

// The helpers find the window by its procedure's name on each call, so a test can open the same
// form several times without holding a reference to a closed one.
struct SettingsWindows : WindowsFixture {
    std::string shows(const char *procedure, const char *label) { return trimmed(drv->shows(window(procedure), label)); }
    void type(const char *procedure, const char *label, const char *text) { drv->type(window(procedure), label, text); }
    void press(const char *procedure, const char *label) { drv->press(window(procedure), label); }
    void emptySettings()
    {
        OpenedFile f(Access::SYSDATA);
        // Set goes back to the start before each read, so the record found is the first of those
        // left after the last delete. The loop ends when TryNext finds none.
        while (f->Set() == Level::Benign && f->TryNext() == Level::Benign)
            ASSERT_EQ(f->Delete(), Level::Benign);
    }
};

// --- current periods at start-up

struct PeriodsCase {
    const char *name;
    // Works on the open form and must finish by pressing OK or Cancel, because the loop then
    // settles the driver and reads the response.
    std::function<void(SettingsWindows &)> act;
    // 1 after OK, 2 after Cancel.
    int response;
    std::int32_t storedAP;       // SDT:CURRENTAPPERIOD stored, and in the shared buffer
    Date storedAPStart, storedAPEnd;
};

// Each case starts with payables in period 3, 1 to 31 March 2026, so a result of 3 with those
// dates means that the edit left no trace.
const PeriodsCase kPeriodsCases[] = {
    {"a new period takes its dates from the table and OK stores them",
     [](SettingsWindows &t) {
         t.type("SetCurrentPeriods", "?SDT:CURRENTAPPERIOD", "5");
         // Period 4 ends on 30 April, so period 5 starts the day after.
         EXPECT_EQ(t.shows("SetCurrentPeriods", "?SDT:CURRENTAPPERIODSTART"), "05/01/2026");
         EXPECT_EQ(t.shows("SetCurrentPeriods", "?SDT:CURRENTAPPERIODEND"), "05/31/2026");
         t.press("SetCurrentPeriods", "?OK");
     },
     1, 5, DATE(5, 1, 2026), DATE(5, 31, 2026)},
    {"Cancel stores nothing and the shared buffer keeps the stored periods",
     [](SettingsWindows &t) {
         t.type("SetCurrentPeriods", "?SDT:CURRENTAPPERIOD", "5");
         EXPECT_EQ(byValue(SDT->CURRENTAPPERIOD), 3);   // no other thread sees the edit
         t.press("SetCurrentPeriods", "?Cancel");
     },
     2, 3, DATE(3, 1, 2026), DATE(3, 31, 2026)},
    {"a period outside 1 to 14 is refused and the stored one comes back",
     [](SettingsWindows &t) {
         // The refusal comes as soon as the entry is accepted, so its message is scripted before
         // the typing.
         t.script->expectMessage(std::string(kPeriodOutOfRange), button::Ok);
         t.type("SetCurrentPeriods", "?SDT:CURRENTAPPERIOD", "15");
         EXPECT_EQ(t.shows("SetCurrentPeriods", "?SDT:CURRENTAPPERIOD"), "3");
         EXPECT_EQ(t.shows("SetCurrentPeriods", "?SDT:CURRENTAPPERIODEND"), "03/31/2026");
         t.press("SetCurrentPeriods", "?OK");
     },
     1, 3, DATE(3, 1, 2026), DATE(3, 31, 2026)},
    {"accepting only the year still computes the dates from the period",
     [](SettingsWindows &t) {
         // The hand-typed end date is overwritten when the year is accepted: the dates are
         // computed again from period 3, and 2027 plays no part in them.
         t.type("SetCurrentPeriods", "?SDT:CURRENTAPPERIODEND", "12/25/2026");
         t.type("SetCurrentPeriods", "?SDT:CURRENTAPYEAR", "2027");
         EXPECT_EQ(t.shows("SetCurrentPeriods", "?SDT:CURRENTAPPERIODEND"), "03/31/2026");
         t.press("SetCurrentPeriods", "?OK");
     },
     1, 3, DATE(3, 1, 2026), DATE(3, 31, 2026)},
    {"dates typed after the period are kept by OK",
     [](SettingsWindows &t) {
         t.type("SetCurrentPeriods", "?SDT:CURRENTAPPERIOD", "1");
         // The order matters. Accepting the period fills in 1 to 31 January, and the start typed
         // afterwards replaces the first of these. Typed before the period, it would have been
         // lost.
         t.type("SetCurrentPeriods", "?SDT:CURRENTAPPERIODSTART", "01/02/2026");
         t.press("SetCurrentPeriods", "?OK");
     },
     1, 1, DATE(1, 2, 2026), DATE(1, 31, 2026)},
};

TEST_F(SettingsWindows, CurrentPeriods)
{
    for (const PeriodsCase &c : kPeriodsCases) {
        SCOPED_TRACE(c.name);
        // The cases share one data file, so the record left by the case before is removed first;
        // the reading back below counts on a single settings record.
        emptySettings();
        store(FileId::SYSDATA, monthlyYear());
        *SDT = SYSDATARecord{};
        // The shared buffer has just been blanked, so the values the form shows must come from the
        // stored record.
        run(SetCurrentPeriods);
        EXPECT_EQ(window("SetCurrentPeriods").prop(0, Prop::Text).text(), "Tevo Accounts");
        EXPECT_EQ(shows("SetCurrentPeriods", "?SDT:CURRENTGLPERIOD"), "1");
        EXPECT_EQ(shows("SetCurrentPeriods", "?SDT:CURRENTARPERIODSTART"), "02/01/2026");
        c.act(*this);
        drv->settle();
        ASSERT_EQ(response, c.response);
        const SYSDATARecord s = storedSettings();
        EXPECT_EQ(byValue(s.CURRENTAPPERIOD), c.storedAP);
        EXPECT_EQ(byValue(s.CURRENTAPPERIODSTART), c.storedAPStart);
        EXPECT_EQ(byValue(s.CURRENTAPPERIODEND), c.storedAPEnd);
        // Holds after OK and after Cancel alike: whatever the form did, the shared buffer ends
        // equal to the file.
        EXPECT_TRUE(sameRecord(*SDT, s));
    }
    EXPECT_NE(programIni.TryFetch("SetCurrentPeriods", "XPos"), "");
}

TEST_F(SettingsWindows, CurrentPeriodsGiveAnEmptyDataSetItsSettingsRecordEvenWhenCancelled)
{
    run(SetCurrentPeriods);
    // The record is created as the form opens, before any button is pressed, which is why it
    // remains after Cancel.
    EXPECT_EQ(stored<SYSDATARecord>(FileId::SYSDATA).size(), 1u);
    press("SetCurrentPeriods", "?Cancel");
    drv->settle();
    EXPECT_EQ(response, 2);
    ASSERT_EQ(stored<SYSDATARecord>(FileId::SYSDATA).size(), 1u);
    EXPECT_TRUE(sameRecord(storedSettings(), freshSettingsRecord()));

    run(SetCurrentPeriods);   // blank periods are no periods yet: OK takes them
    press("SetCurrentPeriods", "?OK");
    drv->settle();
    EXPECT_EQ(response, 1);
}

// --- financial periods

TEST_F(SettingsWindows, FinancialPeriodsConstructMonthEndsFromTheStartDate)
{
    run(FinancialPeriods);
    Window &w = window("FinancialPeriods");
    EXPECT_EQ(stored<SYSDATARecord>(FileId::SYSDATA).size(), 1u);   // an empty data set gets its record
    // The choice between month ends and four weeks stays hidden until automatic construction is
    // asked for.
    EXPECT_TRUE(w.effectivelyHidden(w.feq("?AUTOCONSTRUCTMONTHEND")));
    drv->check(w, "?AUTOCONSTRUCT", true);
    EXPECT_TRUE(w.effectivelyHidden(w.feq("?AUTOCONSTRUCT")));
    EXPECT_FALSE(w.effectivelyHidden(w.feq("?AUTOCONSTRUCT4WEEK")));
    // Checking the box raises this message at once, so it is scripted first.
    script->expectMessage("when you press TAB, the dates will be constructed for you", button::Ok, "Auto-Construct");
    drv->check(w, "?AUTOCONSTRUCTMONTHEND", true);
    // Picking one method hides the other, so the two cannot both be chosen.
    EXPECT_TRUE(w.effectivelyHidden(w.feq("?AUTOCONSTRUCT4WEEK")));
    EXPECT_EQ(w.focus(), w.feq("?SDT:FINANCIALYEARSTARTDATE"));
    // Leaving the entry is what builds the table. The start in mid-month gives a short first
    // period that ends on 31 January.
    drv->typeAndLeave(w, "?SDT:FINANCIALYEARSTARTDATE", "01/15/2026");
    // The labels count periods from 1 while the record's arrays count from 0, so this entry is
    // PERIODENDDATE[0] and the twelfth period is PERIODENDDATE[11].
    EXPECT_EQ(shows("FinancialPeriods", "?SDT:PERIODENDDATE[1]"), "01/31/2026");
    EXPECT_EQ(shows("FinancialPeriods", "?SDT:PERIODENDDATE[2]"), "02/28/2026");
    EXPECT_EQ(shows("FinancialPeriods", "?SDT:PERIODDESCRIPTION[12]"), "Period thru 12/31/20");
    EXPECT_EQ(shows("FinancialPeriods", "?SDT:PERIODENDDATE[13]"), "");
    EXPECT_EQ(byValue(SDT->PERIODENDDATE[0]), 0);   // nobody sees it before OK
    // Typed over a constructed description. If OK built the table again, "Short January" would be
    // replaced, and the check on the stored record would fail.
    type("FinancialPeriods", "?SDT:PERIODDESCRIPTION[1]", "Short January");
    press("FinancialPeriods", "?OK");   // OK's pass keeps what was typed after the construction
    drv->settle();
    EXPECT_EQ(response, 1);
    const SYSDATARecord s = storedSettings();
    EXPECT_EQ(byValue(s.PERIODENDDATE[11]), DATE(12, 31, 2026));
    EXPECT_EQ(s.PERIODDESCRIPTION[0].str(), "Short January");
    EXPECT_EQ(byValue(s.PERIODENDDATE[12]), 0);
    EXPECT_TRUE(sameRecord(*SDT, s));
    EXPECT_NE(programIni.TryFetch("FinancialPeriods", "XPos"), "");
}

TEST_F(SettingsWindows, FinancialPeriodsInFourWeeksBuildOnTabEvenWithTheDateUnchanged)
{
    // Has a start date but no periods, so any period found in the file after Cancel would have
    // come from the construction.
    SYSDATARecord r;
    r.FINANCIALYEARSTARTDATE = DATE(4, 1, 2026);
    store(FileId::SYSDATA, r);
    run(FinancialPeriods);
    Window &w = window("FinancialPeriods");
    drv->check(w, "?AUTOCONSTRUCT", true);
    script->expectMessage("Please enter the start date", button::Ok, "Auto-Construct");
    drv->check(w, "?AUTOCONSTRUCT4WEEK", true);
    // The same date as the one stored. The construction must depend on leaving the entry, since a
    // test for a changed value would build nothing here.
    drv->typeAndLeave(w, "?SDT:FINANCIALYEARSTARTDATE", "04/01/2026");
    EXPECT_EQ(shows("FinancialPeriods", "?SDT:PERIODENDDATE[1]"), "04/28/2026");
    EXPECT_EQ(shows("FinancialPeriods", "?SDT:PERIODENDDATE[2]"), "05/26/2026");
    // 363 days after 1 April 2026: thirteen periods of 28 days cover 364 days, and the fourteenth
    // stays blank.
    EXPECT_EQ(shows("FinancialPeriods", "?SDT:PERIODENDDATE[13]"), "03/30/2027");
    EXPECT_EQ(shows("FinancialPeriods", "?SDT:PERIODENDDATE[14]"), "");
    press("FinancialPeriods", "?Cancel");
    drv->settle();
    EXPECT_EQ(response, 2);
    EXPECT_TRUE(sameRecord(storedSettings(), r));
    EXPECT_TRUE(sameRecord(*SDT, r));
}

// --- system setup

struct SystemSetupWindow : SettingsWindows {
    // The record as stored before the form opens, kept so that a test can show that Cancel or a
    // stopped OK changed nothing.
    SYSDATARecord before;
    void SetUp() override
    {
        SettingsWindows::SetUp();
        before = monthlyYear();
        // The older code for a half-yearly period. The form shows it as "S", but the file keeps
        // "H" until OK stores the record.
        before.TAXACCOUNTINGPERIOD = "H";
        // Deliberately absent from the chart, which gets just account 4100 below. OK's pass
        // therefore meets an account it must refuse even when nobody has touched that entry.
        before.SALESCONTROLACCOUNT = 4000;
        store(FileId::SYSDATA, before);
        NOMCOARecord account;
        account.ACCOUNTNUMBER = 4100;
        account.DEPARTMENT = "001";
        store(FileId::NOMCOA, account);
    }
    Window &form() { return window("SystemSetup"); }
};

TEST_F(SystemSetupWindow, EditsOnEverySortOfEntryAreStoredByOk)
{
    run(SystemSetup);
    Window &w = form();
    EXPECT_EQ(w.prop(0, Prop::Text).text(), "System Setup");
    EXPECT_EQ(w.at(w.feq("?SDT:TAXACCOUNTINGPERIOD")).text, "S");   // an old "H" is the semi-annual period

    drv->chooseTab(w, "System &Integration");
    drv->check(w, "?SDT:GENERALLEDGER", true);
    // The form edits a copy of its own, so the shared buffer still holds the old value while the
    // box is already checked.
    EXPECT_EQ(SDT->GENERALLEDGER, 0);   // nobody sees it before OK

    drv->chooseTab(w, "&Default Values");
    script->expectMessage(byteRangeMessage("Default Sales Terms"), button::Ok);
    // 300 does not fit in one byte and is refused; 7 is then accepted in the same entry and is the
    // value found in the file.
    type("SystemSetup", "?SDT:DEFAULTSALESTERMS", "300");
    type("SystemSetup", "?SDT:DEFAULTSALESTERMS", "7");
    script->expectMessage(byteRangeMessage("Invoice Format"), button::Ok);
    // Kept as a byte, 256 would turn into 0. The entry goes on showing what was typed and holds
    // the focus, so the user can see what to correct.
    type("SystemSetup", "?SDT:INVOICEFORMAT", "256");
    EXPECT_EQ(shows("SystemSetup", "?SDT:INVOICEFORMAT"), "256");   // kept for correction
    EXPECT_EQ(w.focus(), w.feq("?SDT:INVOICEFORMAT"));
    // 0 is within the byte's range and is stored as such. Nothing puts back the 1 that a newly
    // primed record has.
    type("SystemSetup", "?SDT:INVOICEFORMAT", "0");
    drv->chooseRadio(w, "?SDT:DEFAULTPURCHASEALLOCATIONMETHOD:M");

    drv->chooseTab(w, "&GL Accounts");
    EXPECT_EQ(shows("SystemSetup", "?SDT:SALESCONTROLACCOUNT"), "4000");
    type("SystemSetup", "?SDT:PURCHASECONTROLACCOUNT", "4100");
    script->expectMessage("Account 999 is not in the chart of accounts.", button::Ok);
    type("SystemSetup", "?SDT:PURCHASETAXACCOUNT", "999");
    // A refused account is blanked, unlike a refused byte entry, which keeps the typed text. The
    // stored field ends as 0.
    EXPECT_EQ(shows("SystemSetup", "?SDT:PURCHASETAXACCOUNT"), "");
    drv->check(w, "?SDT:RETAINGLFORDELETIONS", true);

    drv->chooseTab(w, "&Taxes");
    drv->check(w, "?SDT:TAXCASHBASED", true);
    type("SystemSetup", "?SDT:TAX1", "VAT");

    drv->chooseTab(w, "Current &Periods");
    // The year goes in first and the period after it. The end date is still in 2026, because it is
    // read from the table and not worked out from the year typed.
    type("SystemSetup", "?SDT:CURRENTGLYEAR", "2027");
    type("SystemSetup", "?SDT:CURRENTGLPERIOD", "2");
    EXPECT_EQ(shows("SystemSetup", "?SDT:CURRENTGLPERIODEND"), "02/28/2026");

    // The stored account 4000 is not in the chart: OK's pass refuses it
    // and stops there; OK again stores the rest.
    script->expectMessage("Account 4000 is not in the chart of accounts.", button::Ok);
    // The refusal clears the entry for account 4000, so the second press finds nothing to object
    // to and stores 0 in its place.
    press("SystemSetup", "?OK");
    EXPECT_TRUE(drv->isOpen("SystemSetup"));
    press("SystemSetup", "?OK");
    drv->settle();
    EXPECT_EQ(response, 1);

    const SYSDATARecord s = storedSettings();
    // Check boxes differ in what they store: this field holds the number 1, while
    // RETAINGLFORDELETIONS and TAXCASHBASED hold the letter "Y".
    EXPECT_EQ(s.GENERALLEDGER, 1);
    EXPECT_EQ(s.DEFAULTSALESTERMS, 7);
    EXPECT_EQ(s.INVOICEFORMAT, 0);
    EXPECT_EQ(s.DEFAULTPURCHASEALLOCATIONMETHOD.str(), "M");
    EXPECT_EQ(byValue(s.SALESCONTROLACCOUNT), 0);
    EXPECT_EQ(byValue(s.PURCHASECONTROLACCOUNT), 4100);
    EXPECT_EQ(byValue(s.PURCHASETAXACCOUNT), 0);
    EXPECT_EQ(s.RETAINGLFORDELETIONS.str(), "Y");
    EXPECT_EQ(s.TAXCASHBASED.str(), "Y");
    EXPECT_EQ(s.TAX1.str(), "VAT");
    EXPECT_EQ(s.TAXACCOUNTINGPERIOD.str(), "S");
    EXPECT_EQ(byValue(s.CURRENTGLYEAR), 2027);
    EXPECT_EQ(byValue(s.CURRENTGLPERIODSTART), DATE(2, 1, 2026));
    EXPECT_TRUE(sameRecord(*SDT, s));
    EXPECT_NE(programIni.TryFetch("SystemSetup", "XPos"), "");
}

// F2 on an account entry opens the chart's pick list on the account typed;
// the account chosen goes into the entry, a closed list keeps what was typed.
TEST_F(SystemSetupWindow, TheLookupKeyPicksFromTheChartOnlyOnTheAccountEntries)
{
    NOMCOARecord other;
    other.ACCOUNTNUMBER = 1200;
    other.DESCRIPTION = "Bank";
    other.SYSID = 1;
    store(FileId::NOMCOA, other);
    // The highlighted row of the chart, its cells trimmed.
    auto highlighted = [this](Window &chart) {
        // Each cell is trimmed separately, since trimming the whole row would leave the padding
        // next to the bars.
        std::string out, cell;
        std::istringstream row(drv->shows(chart, "?Browse:1"));
        for (int c = 0; std::getline(row, cell, '|'); ++c)
            out += (c ? "|" : "") + trimmed(cell);
        return out;
    };
    run(SystemSetup);
    Window &w = form();
    drv->chooseTab(w, "&GL Accounts");
    drv->key(w, "?SDT:SALESCONTROLACCOUNT", tevoutil::kAccountLookupKey);
    Window &chart = window("SelectGLNonIncomeAccount");
    // The cells are description, account and department. 4100 was stored without a description, so
    // its first cell is empty.
    EXPECT_EQ(highlighted(chart), "|4100|001");   // 4000 is not there: the first row
    drv->press(chart, "?Close");
    EXPECT_FALSE(drv->isOpen("SelectGLNonIncomeAccount"));
    EXPECT_EQ(shows("SystemSetup", "?SDT:SALESCONTROLACCOUNT"), "4000");

    // An account that is in the chart, so the list can open on it instead of on the first row.
    type("SystemSetup", "?SDT:PURCHASECONTROLACCOUNT", "1200");
    drv->key(w, "?SDT:PURCHASECONTROLACCOUNT", tevoutil::kAccountLookupKey);
    Window &opened = window("SelectGLNonIncomeAccount");
    EXPECT_EQ(highlighted(opened), "Bank|1200|");   // on the account typed
    // Row 1 is 4100, as the first opening showed. Moving there makes the choice differ from the
    // account typed, so the entry must change.
    drv->selectRow(opened, "?Browse:1", 1);
    drv->press(opened, "?Select:2");
    EXPECT_EQ(shows("SystemSetup", "?SDT:PURCHASECONTROLACCOUNT"), "4100");
    // The driver throws because the lookup key is not available on this check box, though it
    // stands on the same tab as the accounts.
    EXPECT_THROW(drv->key(w, "?SDT:RETAINGLFORDELETIONS", tevoutil::kAccountLookupKey), std::logic_error);
    press("SystemSetup", "?Cancel");
    drv->settle();
    EXPECT_EQ(response, 2);
    // Cancel drops the account chosen from the list, and the "H" that the form showed as "S" is
    // still "H" in the file.
    EXPECT_TRUE(sameRecord(storedSettings(), before));
    EXPECT_TRUE(sameRecord(*SDT, before));
}

// The tax year's start is checked where it is typed: a day or a month the
// calendar has not is refused with the focus kept and what it takes said,
// and OK's pass stops on it until it is corrected.
TEST_F(SystemSetupWindow, TheTaxYearStartRefusesDaysAndMonthsTheCalendarHasNot)
{
    run(SystemSetup);
    Window &w = form();
    drv->chooseTab(w, "&Taxes");
    // The steps build on each other: 31 is accepted while no month is set, and the month 4 typed
    // last makes that same day wrong. The refusal then falls on the day, although the month was
    // the entry being left.
    const struct {
        const char *label;
        const char *typed;
        const char *refused;   // the entry refused, nullptr for none
        const char *said;
    } steps[] = {
        {"?SDT:TAXYEARSTARTDAY", "45", "?SDT:TAXYEARSTARTDAY", "Enter a day from 1 to 31"},
        {"?SDT:TAXYEARSTARTDAY", "31", nullptr, ""},
        {"?SDT:TAXYEARSTARTMONTH", "13", "?SDT:TAXYEARSTARTMONTH", "Enter a month from 1 to 12"},
        {"?SDT:TAXYEARSTARTMONTH", "4", "?SDT:TAXYEARSTARTDAY", "Enter a day from 1 to 30"},   // 31 April
    };
    for (const auto &s : steps) {
        SCOPED_TRACE(std::string(s.label) + " " + s.typed);
        drv->typeAndLeave(w, s.label, s.typed);
        EXPECT_EQ(w.refusal(), s.said);
        if (s.refused) {
            EXPECT_EQ(w.focus(), w.feq(s.refused));
        }
        // The text stays in the entry whether it was refused or not, so the user corrects it in
        // place.
        EXPECT_EQ(shows("SystemSetup", s.label), s.typed);
    }
    // The stored account 4000, not in the chart, stops the first pass; 31
    // April the second.
    script->expectMessage("Account 4000 is not in the chart of accounts.", button::Ok);
    press("SystemSetup", "?OK");
    // OK's pass puts the refusal in a message with the entry's name in front. On leaving the
    // entry, the bare text was set as the window's refusal instead.
    script->expectMessage("Tax Year Start Day: Enter a day from 1 to 30", button::Ok);
    press("SystemSetup", "?OK");
    EXPECT_TRUE(drv->isOpen("SystemSetup"));
    EXPECT_EQ(w.focus(), w.feq("?SDT:TAXYEARSTARTDAY"));
    EXPECT_EQ(w.refusal(), "Enter a day from 1 to 30");
    // Neither stopped pass has stored anything, not even the entries that were accepted.
    EXPECT_TRUE(sameRecord(storedSettings(), before));

    // 6 April exists in every year, so leaving the entry clears the refusal, and OK can go
    // through. Account 4000 was already cleared by the first pass.
    drv->typeAndLeave(w, "?SDT:TAXYEARSTARTDAY", "6");
    EXPECT_EQ(w.refusal(), "");
    press("SystemSetup", "?OK");
    drv->settle();
    EXPECT_EQ(response, 1);
    const SYSDATARecord stored = storedSettings();
    EXPECT_EQ(byValue(stored.TAXYEARSTARTDAY), 6);
    EXPECT_EQ(byValue(stored.TAXYEARSTARTMONTH), 4);
}

// Help opens the topic of the tab in front.
TEST_F(SystemSetupWindow, HelpOpensTheTopicOfTheTabInFront)
{
    // Must outlive the form, because the earlier help service returns when this object ends.
    RecordedHelp help;
    run(SystemSetup);
    press("SystemSetup", "?Help");
    drv->chooseTab(form(), "&Taxes");
    press("SystemSetup", "?Help");
    press("SystemSetup", "?Cancel");
    drv->settle();
    // The first press comes before any tab is chosen, so its topic is that of the tab in front
    // when the form opens.
    EXPECT_EQ(help.shown(), (std::vector<std::string>{"~SystemSetupCurrentPeriods", "~SystemSetupTaxes"}));
}

TEST_F(SettingsWindows, SystemSetupOnAnEmptyDataSetReportsAndKeepsWhatWasTyped)
{
    run(SystemSetup);
    drv->chooseTab(window("SystemSetup"), "&Taxes");
    type("SystemSetup", "?SDT:TAXID", "GB 123");
    // There is no settings record to update, so OK fails with a message that names the file.
    script->expect(BoxMatch(DialogKind::Message, "SYSDATA"), pressed(button::Ok));
    press("SystemSetup", "?OK");
    // Stops the test if the form has closed, because the lines below read and press its controls.
    ASSERT_TRUE(drv->isOpen("SystemSetup"));
    EXPECT_EQ(shows("SystemSetup", "?SDT:TAXID"), "GB 123");
    press("SystemSetup", "?Cancel");
    drv->settle();
    EXPECT_EQ(response, 2);
    // Unlike the forms for current and financial periods, this one creates no record when it
    // opens, so the file is still empty at the end.
    EXPECT_TRUE(stored<SYSDATARecord>(FileId::SYSDATA).empty());
    EXPECT_EQ(SDT->TAXID.str(), "");
}

// --- company details and address fields

TEST_F(SettingsWindows, CentralDetailsCreateTheRecordAndStoreItOnOk)
{
    // Cancel goes first because it must leave the details blank. After OK the stored name would
    // make the blank expected of a cancelled run wrong.
    for (const char *button : {"?Cancel", "?OK"}) {
        SCOPED_TRACE(button);
        run(CentralDetails);
        Window &w = window("CentralDetails");
        // Holds in both rounds: the first opening creates the record, and the second finds it and
        // adds no other.
        EXPECT_EQ(stored<CentralRecord>(FileId::Central).size(), 1u);
        EXPECT_EQ(w.prop(0, Prop::Text).text(), "Central Details Setup");
        type("CentralDetails", "?CEN:USERNAME", "Harbour Joinery Ltd");
        drv->chooseTab(w, "General");
        type("CentralDetails", "?CEN:CUSTOMERSTATEMENTCONTACT", "Accounts: Jo Reed");
        EXPECT_EQ(CEN->USERNAME.str(), "");
        press("CentralDetails", button);
        drv->settle();
        // Comparing through a string_view compares the characters; comparing the two pointers
        // would depend on how the literals are stored.
        const bool ok = std::string_view(button) == "?OK";
        EXPECT_EQ(response, ok ? 1 : 2);
        const CentralRecord s = stored<CentralRecord>(FileId::Central).at(0);
        EXPECT_EQ(s.USERNAME.str(), ok ? "Harbour Joinery Ltd" : "");
        EXPECT_EQ(s.CUSTOMERSTATEMENTCONTACT.str(), ok ? "Accounts: Jo Reed" : "");
        EXPECT_TRUE(sameRecord(*CEN, s));
    }
    EXPECT_NE(programIni.TryFetch("CentralDetails", "XPos"), "");
}

TEST_F(SettingsWindows, AddressFieldsShowAChosenPictureAtOnceAndStoreItOnlyOnOk)
{
    SYSDATARecord r;
    r.STATEPROMPT = "County";
    r.STATEPICTURE = "@s20";
    store(FileId::SYSDATA, r);
    // Close comes before OK so that the second round still starts with no stored picture for the
    // zip field, as the empty sample below expects.
    for (const char *button : {"?Close", "?OK"}) {
        SCOPED_TRACE(button);
        run(AddressFields);
        Window &w = window("AddressFields");
        // The sample fills the picture with one mark per character: "@s20" gives twenty "$" signs,
        // and the numeric picture chosen below gives fifteen "#" signs.
        EXPECT_EQ(shows("AddressFields", "?StateSample"), "$$$$$$$$$$$$$$$$$$$$");
        EXPECT_EQ(shows("AddressFields", "?ZipSample"), "");
        type("AddressFields", "?SDT:ZIPPROMPT", "Postcode");
        press("AddressFields", "?ZipPicture");
        Window &list = window("PictureFormat");
        EXPECT_EQ(list.at(list.feq("?FormatType")).text, "String");   // a blank picture is a string's
        drv->chooseRadio(list, "&Numeric");
        // The second row of the numeric pictures is "@n-_15", the text found in the file after OK.
        drv->selectRow(list, "?DISPLAYLIST", 2);
        press("PictureFormat", "?Select");
        EXPECT_EQ(shows("AddressFields", "?ZipSample"), "###############");
        // The sample already follows the choice, but the shared buffer waits for OK.
        EXPECT_EQ(SDT->ZIPPICTURE.str(), "");
        press("AddressFields", button);
        drv->settle();
        const bool ok = std::string_view(button) == "?OK";
        EXPECT_EQ(response, ok ? 1 : 2);
        const SYSDATARecord s = storedSettings();
        EXPECT_EQ(s.ZIPPICTURE.str(), ok ? "@n-_15" : "");
        EXPECT_EQ(s.ZIPPROMPT.str(), ok ? "Postcode" : "");
        EXPECT_EQ(s.STATEPROMPT.str(), "County");
        EXPECT_TRUE(sameRecord(*SDT, s));
        (void)w;
    }
    EXPECT_NE(programIni.TryFetch("AddressFields", "XPos"), "");
}

TEST_F(SettingsWindows, AddressFieldsOkKeepsThePeriodAnotherThreadStoredMeanwhile)
{
    SYSDATARecord r;
    r.STATEPROMPT = "County";
    r.CURRENTAPPERIOD = 3;
    store(FileId::SYSDATA, r);
    run(AddressFields);
    type("AddressFields", "?SDT:STATEPROMPT", "Province");
    // Runs while the form is open with a copy that still says period 3, so the copy is out of date
    // when OK is pressed.
    drv->start([] { storeCurrentPayablesPeriod(4); });   // another window moves the period on
    drv->settle();
    // Writing back the form's whole copy would return the period to 3. OK has to store the edited
    // prompt and leave the field changed elsewhere alone.
    press("AddressFields", "?OK");
    drv->settle();
    EXPECT_EQ(response, Response::Completed);
    // The file and the shared buffer must both hold the two changes, the period from the other
    // thread and the prompt from the form.
    for (const SYSDATARecord &s : {storedSettings(), *SDT}) {
        EXPECT_EQ(byValue(s.CURRENTAPPERIOD), 4);
        EXPECT_EQ(s.STATEPROMPT.str(), "Province");
    }
}

} // namespace
} // namespace tevo::testing
