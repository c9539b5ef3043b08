// The payment list of one date on the report data set, through its range
// window "Payables Range": the first page at its places (headings, lines in
// payment order, "Total Paid"), the subtitle from the chosen account, the
// first run's proposals, refunds and other dates left out, a page break,
// and the window's date entry and drop list (the account of the last run
// shown again, its place kept).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payables/deposit_slip.h"
#include "payables/report_layouts.h"
#include "tests/payables/support/printed_lines.h"
#include "tests/payables/support/report_fixture.h"
#include "tests/payables/support/report_run.h"

namespace tevo::testing {
namespace {

namespace dslip = depositslip;

constexpr const char *kDepositWindow = "PayablesDepositRange";
// The common page's body, in thousandths of an inch: it starts under the
// page's top margin (500), the header down to its rule (900) and the room
// kept under that rule (210), and ends at 10500, where the page number sits.
constexpr int kBodyStarts = 500 + 900 + 210;
constexpr int kBodyEnds = 10500;

struct DepositSlip : ReportData {
    // Two payments of the date two days before today from two banks, given
    // out of number order, a refund of that date and a payment of the day
    // before it.
    void paymentsOfTheDate()
    {
        addDocument({"ACME01", 2999, "P", 2, 0, "75.00", "75.00", 0, 2}, 101);
        addDocument({"ACME01", 2998, "R", 2, 0, "11.00", "11.00", 0, 1}, 102);
        addDocument({"C100", 2997, "P", 3, 0, "13.00", "13.00", 0, 1}, 103);
    }

    // Starts the report; its range window is then open.
    void open(tevopays::PaymentDepositSlip &report) { runs.start(*drv, report, kDepositWindow); }

    // Types the date (when given), chooses the bank of that code (when
    // given), continues and closes the preview; the pages.
    PageModel run(const char *date, int bank = -1)
    {
        tevopays::PaymentDepositSlip report;
        open(report);
        Window &w = drv->window(kDepositWindow);
        if (date)
            drv->type(w, "?DepositDate", date);
        if (bank >= 0)
            chooseBank(w, bank);
        runs.toPreview(*drv, kDepositWindow);
        const PageModel pages = runs.close(*drv, report);
        rowsRead = report.process().RowsRead();
        return pages;
    }

    // Chooses the drop list's row of that account as the user does: the
    // row's first column, as the list shows it.
    void chooseBank(Window &w, int code)
    {
        const ListModel *list = w.list(w.feq("?BNK:CODE"));
        ASSERT_NE(list, nullptr);
        for (int row = 1; row <= list->rows(); ++row)
            if (trimmed(list->cell(row, 1)) == std::to_string(code)) {
                drv->type(w, "?BNK:CODE", list->cell(row, 1));
                return;
            }
        ADD_FAILURE() << "no account " << code << " in the drop list";
    }

    static std::string day(Date d) { return FORMAT(Value(d), "@d17b"); }

    ReportRun runs;
    const int &result = runs.result;
    const bool &ended = runs.ended;
    std::int64_t rowsRead = 0;   // by the last run's view
};

TEST_F(DepositSlip, TheFirstPageListsThePaymentsOfTheDateInNumberOrderWithTheirTotal)
{
    paymentsOfTheDate();
    setClock(TIME(11, 15));
    const PageModel m = run(day(kToday - 2).c_str(), 1);
    setClock(0);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(m.count(), 1);
    const Page &p = m.pages[0];

    // The common page with the date in the title and the account below it.
    const PageText *title = p.findText("Payables Payment List for " + day(kToday - 2));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->box.y, 500 + 479);
    const PageText *subtitle = p.findText("Account: 1 Main Account");
    ASSERT_NE(subtitle, nullptr);
    EXPECT_EQ(subtitle->box, (ReportRect{500 + 1583, 500 + 667, 5271, 208}));
    EXPECT_TRUE(subtitle->font.bold());
    ASSERT_NE(p.findText(printedAtText(kToday, TIME(11, 15))), nullptr);
    EXPECT_EQ(p.findText("1")->box.y, 10500 + 52) << "the page number";

    // The headings 52 + 406 below the body's top, between two rules.
    const int headings = kBodyStarts + 52;
    struct Heading {
        const char *text;
        int x;
    };
    for (const Heading h : {Heading{"Payment#", 125}, {"Vendor Ref.", 750}, {"Payment Total", 1531},
                            {"Vendor", 2375}, {"Vendor Name", 3211}, {"Description", 5135}}) {
        const PageText *t = p.findText(h.text);
        ASSERT_NE(t, nullptr) << h.text;
        EXPECT_EQ(t->box.x, 500 + h.x) << h.text;
        EXPECT_EQ(t->box.y, headings + 406) << h.text;
    }
    std::vector<int> rules;
    for (const PageItem &item : p.items)
        if (const auto *l = std::get_if<PageLine>(&item); l && l->y1 > kBodyStarts && l->y1 < kBodyEnds)
            rules.push_back(l->y1);
    const int rows = headings + 615;
    const int end = rows + 2 * 167 + 323;
    EXPECT_EQ(rules, (std::vector<int>{headings + 354, headings + 573, end + 31}));

    // Every payment of the date, from either bank, by number; the refund
    // and the other day's payment are not there.
    EXPECT_EQ(printedLines(p, dslip::PaymentNumber, dslip::Description),
              (std::vector<std::string>{
                  std::to_string(rows + 10) + ": 2999 | REF2999 | 75.00 | ACME01 | Acme Corporation | Document 2999 |",
                  std::to_string(rows + 177) + ": 3002 | REF3002 | 250.00 | BETA02 | Beta Timber | Document 3002 |",
              }));
    const PageText *number = p.findText("2999");
    EXPECT_EQ(number->box.x, 500 + 10);
    EXPECT_EQ(number->box.width, 552);
    EXPECT_EQ(number->align, ReportAlign::Right);
    EXPECT_GT(number->x, number->box.x + 552 / 2) << "against the right edge";
    EXPECT_EQ(countText(p, "2998"), 0);
    EXPECT_EQ(countText(p, "2997"), 0);
    EXPECT_EQ(rowsRead, 2) << "the key reads the payments of the date alone";

    // "Total Paid" and the sum of both, bold.
    const PageText *label = p.findText("Total Paid");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->box.x, 500 + 104);
    EXPECT_EQ(label->box.y, end + 94);
    EXPECT_EQ(label->font.size, 10);
    EXPECT_TRUE(label->font.bold());
    EXPECT_EQ(printedLines(p, dslip::TotalPaid, dslip::TotalPaid),
              (std::vector<std::string>{std::to_string(end + 104) + ": 325.00 |"}));
    EXPECT_TRUE(p.findText("325.00")->font.bold());
}

TEST_F(DepositSlip, TheFirstRunProposesTodayAndAccountZeroUnderABlankSubtitle)
{
    const PageModel m = run(nullptr);
    EXPECT_EQ(DepositDate, kToday);
    EXPECT_EQ(DepositBankCode, 0);
    ASSERT_EQ(m.count(), 1);
    const Page &p = m.pages[0];
    ASSERT_NE(p.findText("Payables Payment List for " + day(kToday)), nullptr);
    for (const PageText *t : p.texts())
        EXPECT_NE(t->box.y, 500 + 667) << "a blank subtitle prints nothing: " << t->text;
    EXPECT_EQ(printedLines(p, dslip::PaymentNumber, dslip::PaymentNumber).size(), 1u) << "D's payment of today";
}

TEST_F(DepositSlip, TheSubtitleNamesTheAccountOnlyWhenItHasADescription)
{
    struct Case {
        std::uint8_t code;
        const char *description;
        const char *subtitle;
    };
    const Case cases[] = {
        {2, "Main", "Account: 2 Main"}, {0, "", ""}, {7, "   ", ""}, {255, "Float", "Account: 255 Float"}};
    for (const Case &c : cases)
        EXPECT_EQ(tevopays::depositSubtitle(c.code, c.description), c.subtitle) << int(c.code);

    // An account Bank does not hold: a blank subtitle, no message.
    DepositDate = kToday;
    DepositBankCode = 9;
    const PageModel m = run(nullptr);
    ASSERT_EQ(m.count(), 1);
    for (const PageText *t : m.pages[0].texts())
        EXPECT_NE(t->box.y, 500 + 667) << t->text;
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(DepositSlip, ASecondRunShowsAndUsesTheAccountOfTheFirst)
{
    run(day(kToday).c_str(), 2);
    EXPECT_EQ(DepositBankCode, 2);

    tevopays::PaymentDepositSlip report;
    open(report);
    Window &w = drv->window(kDepositWindow);
    EXPECT_EQ(trimmed(drv->shows(w, "?DepositDate")), day(kToday));
    EXPECT_EQ(trimmed(drv->shows(w, "?BNK:CODE")).substr(0, 1), "2") << "the account Continue will use";
    // Dropped, the list shows both of its columns: the code's 21 dialog
    // units and the description's 120.
    EXPECT_GE(w.prop(w.feq("?BNK:CODE"), Prop::DropWidth).number(), Decimal(21 + 120));
    drv->press(w, "?Continue");
    ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen("Print Preview"); }));
    drv->press(drv->window("Print Preview"), "?Close");
    drv->settle();
    ASSERT_EQ(report.Pages.count(), 1);
    EXPECT_NE(report.Pages.pages[0].findText("Account: 2 Savings Account"), nullptr);
    EXPECT_EQ(DepositBankCode, 2);
    // The window's place is kept under its name.
    EXPECT_FALSE(programIni.TryFetch(kDepositWindow, "XPos").empty());

    // An account Bank no longer holds: the list shows none, and the code
    // stays until the user chooses one.
    DepositBankCode = 9;
    tevopays::PaymentDepositSlip third;
    open(third);
    Window &again = drv->window(kDepositWindow);
    EXPECT_EQ(trimmed(drv->shows(again, "?BNK:CODE")), "");
    drv->press(again, "?Cancel");
    drv->settle();
    EXPECT_EQ(DepositBankCode, 9);
}

TEST_F(DepositSlip, TheDateEntryRefusesWhatIsNotADate)
{
    DepositDate = kToday - 5;
    tevopays::PaymentDepositSlip report;
    open(report);
    Window &w = drv->window(kDepositWindow);
    drv->type(w, "?DepositDate", "not a date");
    EXPECT_EQ(w.refused(), w.feq("?DepositDate"));
    EXPECT_EQ(DepositDate, kToday - 5);
    drv->press(w, "?Cancel");
    drv->settle();
    EXPECT_TRUE(ended);
    EXPECT_EQ(result, 2);
    EXPECT_FALSE(drv->isOpen("Report Progress..."));
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(DepositSlip, ALongListBreaksThePageAndRepeatsTheHeader)
{
    for (int i = 0; i < 60; ++i)
        addDocument({"BETA02", 8000 + i, "P", 0, 0, "1.00", "1.00", 0, 1}, 200 + i);
    const PageModel m = run(day(kToday).c_str(), 1);
    ASSERT_EQ(m.count(), 2);
    const Page &second = m.pages[1];
    ASSERT_NE(second.findText("Harbour Books Ltd"), nullptr);
    ASSERT_NE(second.findText("Payables Payment List for " + day(kToday)), nullptr);
    ASSERT_NE(pageNumberOn(second), nullptr);
    EXPECT_EQ(pageNumberOn(second)->text, "2");
    const auto first = printedLines(m.pages[0], dslip::PaymentNumber, dslip::PaymentNumber);
    const auto next = printedLines(second, dslip::PaymentNumber, dslip::PaymentNumber);
    EXPECT_EQ(first.size() + next.size(), 61u);
    EXPECT_EQ(next.front(), std::to_string(kBodyStarts + 10) + ": " + std::to_string(8000 + int(first.size()) - 1) + " |");
    EXPECT_NE(second.findText("120.00"), nullptr) << "Total Paid on the last page";
}

} // namespace
} // namespace tevo::testing
