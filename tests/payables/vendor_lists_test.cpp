// The vendor code list and the vendor details report on the report data
// set, through their range window "Vendor Range": the code list's first
// page at its places, name order whatever the code range, codes compared as
// the code key compares them; the details report's page per vendor, its
// comments wrapped in their box and, when too long for it, the box grown
// onto a next page without touching the page footer; the range window's
// look-ups and its values shown again by the other list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payables/report_layouts.h"
#include "payables/vendor_lists.h"
#include "tests/payables/support/printed_lines.h"
#include "tests/payables/support/report_fixture.h"
#include "tests/payables/support/report_run.h"

namespace tevo::testing {
namespace {

namespace vlist = vendorlists;
using ListKind = tevopays::VendorListReport::Kind;

constexpr const char *kVendorRange = "VendorRange";

struct VendorLists : ReportData {
    // A vendor whose comments are `comments`.
    void vendorWithComments(const char *code, const char *name, std::int32_t sysId, const std::string &comments)
    {
        FieldRef memo = dictionaryField("CUS:Comments");
        memo.set(Value(comments));
        vendor(code, name, sysId, "07777 777777", "Gil Grant");
        memo.set(Value(std::string()));
    }

    // Starts the report; its range window is then open.
    void open(tevopays::VendorListReport &report) { runs.start(*drv, report, kVendorRange); }

    // Types the codes (a null one is left as the window shows it),
    // continues and closes the preview; the pages.
    PageModel run(ListKind kind, const char *from, const char *to)
    {
        tevopays::VendorListReport report(kind);
        open(report);
        Window &w = drv->window(kVendorRange);
        if (from)
            drv->type(w, "?FromCustomerCode", from);
        if (to)
            drv->type(w, "?ToCustomerCode", to);
        runs.toPreview(*drv, kVendorRange);
        return runs.close(*drv, report);
    }

    // The codes the code list prints, in order, over every page.
    std::vector<std::string> codesListed(const PageModel &m)
    {
        std::vector<std::string> out;
        for (const Page &p : m.pages)
            for (const std::string &line : printedLines(p, vlist::Code, vlist::Code))
                out.push_back(line.substr(line.find(':') + 2, line.size() - line.find(':') - 4));
        return out;
    }

    ReportRun runs;
    const int &result = runs.result;
    const bool &ended = runs.ended;
};

TEST_F(VendorLists, TheCodeListPrintsEveryVendorAndNoCustomerInNameOrder)
{
    const PageModel m = run(ListKind::Codes, "", "");
    EXPECT_EQ(result, 1);
    ASSERT_EQ(m.count(), 1);
    const Page &p = m.pages[0];
    ASSERT_NE(p.findText("Vendor Code List"), nullptr);
    ASSERT_NE(p.findText("Harbour Books Ltd"), nullptr);

    // The headings in the page header between its two rules.
    struct Heading {
        const char *text;
        int x;
    };
    // The name right of a code of ten capitals.
    for (const Heading h : {Heading{"Code", 146}, {"Name", 950}, {"Telephone", 2844}, {"Fax", 4146},
                            {"Contact", 5510}}) {
        const PageText *t = p.findText(h.text);
        ASSERT_NE(t, nullptr) << h.text;
        EXPECT_EQ(t->box.x, 500 + h.x) << h.text;
        EXPECT_EQ(t->box.y, kPageHeaderTop + kHeaderCaptions) << h.text;
    }
    std::vector<int> rules;
    for (const PageItem &item : p.items)
        if (const auto *l = std::get_if<PageLine>(&item); l && l->y1 < kBodyTop)
            rules.push_back(l->y1);
    EXPECT_EQ(rules, (std::vector<int>{kPageHeaderTop + kHeaderRule, kPageHeaderTop + kHeaderCaptionRule}));

    const int first = kBodyTop + 146 + 10;
    std::vector<std::string> expected;
    int y = first;
    for (const char *line : {"ACME01 | Acme Corporation | 01111 111111 | 09999 999999 | Ann Archer |",
                             "Acme Sup01 | Acme Supplies | 02222 222222 | 09999 999999 | Bob Baker |",
                             "BETA02 | Beta Timber | 03333 333333 | 09999 999999 | Cat Carter |",
                             "DA | Dawn Electrical | 06666 666666 | 09999 999999 | Fay Fisher |",
                             "D | Delta Paints | 05555 555555 | 09999 999999 | Eve Evans |",
                             "C100 | Zeta Hardware | 04444 444444 | 09999 999999 | Dan Dyer |"}) {
        expected.push_back(std::to_string(y) + ": " + line);
        y += 177;
    }
    EXPECT_EQ(printedLines(p, vlist::Code, vlist::Contact), expected);
    EXPECT_TRUE(p.findText("Acme Corporation")->font.bold());
    EXPECT_EQ(countText(p, "Corner Cafe"), 0);
}

TEST_F(VendorLists, ALongCodeListBreaksThePageUnderItsHeadingsAgain)
{
    for (int i = 0; i < 60; ++i) {
        const std::string code = "Z" + std::to_string(100 + i);
        vendor(code.c_str(), ("Zulu Trader " + std::to_string(100 + i)).c_str(), 40 + i, "", "");
    }
    const PageModel m = run(ListKind::Codes, "", "");
    ASSERT_EQ(m.count(), 2);
    const Page &second = m.pages[1];
    ASSERT_NE(second.findText("Vendor Code List"), nullptr);
    const PageText *heading = second.findText("Telephone");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->box.y, kPageHeaderTop + kHeaderCaptions);
    ASSERT_NE(pageNumberOn(second), nullptr);
    EXPECT_EQ(pageNumberOn(second)->text, "2");
    const auto first = printedLines(m.pages[0], vlist::Code, vlist::Code);
    const auto next = printedLines(second, vlist::Code, vlist::Code);
    EXPECT_EQ(first.size() + next.size(), 66u);
    EXPECT_EQ(next.front().substr(0, 5), std::to_string(kBodyTop + 10) + ":");
}

TEST_F(VendorLists, TheCodeRangeSelectsAsTheCodeKeyComparesAndNameOrderStays)
{
    vendor("B", "Bravo Supplies", 20, "", "");
    vendor("A9", "Alpha Nine", 21, "", "");
    vendor("D1", "Delta One", 22, "", "");
    vendor("E1", "ACME TOOLS", 23, "", "");
    vendor("E2", "acme tools", 24, "", "");
    // Codes put in the range as the window last held them (no look-up: the
    // limits need not be codes on file), but for the one typed.
    struct Case {
        const char *from, *to;
        std::vector<std::string> codes;
        bool typed = false;
    };
    const Case cases[] = {
        // Zeta (C100) after Delta (D): the range only selects.
        {"B", "D", {"BETA02", "B", "D", "C100"}},
        // Typed in small letters, the key's way of comparing.
        {"acme01", "acme01", {"ACME01"}, true},
        // A code with small letters inside the range that encloses it.
        {"A", "AZ", {"ACME01", "Acme Sup01", "A9"}},
        // Names differing only in case sort together.
        {"E1", "E2", {"E1", "E2"}},
        {"", "A9", {"A9"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.from) + ".." + c.to);
        FromCustomerCode = c.from;
        ToCustomerCode = c.to;
        EXPECT_EQ(codesListed(c.typed ? run(ListKind::Codes, c.from, c.to) : run(ListKind::Codes, nullptr, nullptr)), c.codes);
    }
    // Every vendor by name ignoring case: "ACME TOOLS" and "acme tools"
    // together after "Acme Supplies", "Delta One" before "Delta Paints".
    FromCustomerCode.clear();
    ToCustomerCode.clear();
    EXPECT_EQ(codesListed(run(ListKind::Codes, nullptr, nullptr)),
              (std::vector<std::string>{"ACME01", "Acme Sup01", "E1", "E2", "A9", "BETA02", "B", "DA", "D1", "D",
                                        "C100"}));
    EXPECT_TRUE(script->shown().empty()) << "every code typed is on file";
}

// Two lists at once on two threads: the second's range window changed and
// continued while the first reads one vendor a batch; each prints only
// the vendors of its own limits.
TEST_F(VendorLists, TwoRunsAtOnceEachPrintByTheirOwnLimits)
{
    FromCustomerCode = "A";
    ToCustomerCode = "AZ";
    tevopays::VendorListReport first(ListKind::Codes);
    first.OneRecordPerTick = true;
    ReportRun one;
    one.start(*drv, first, kVendorRange);
    drv->press(drv->window(kVendorRange), "?Continue");
    ASSERT_TRUE(drv->waitUntil([&] { return first.process().RecordsProcessed >= 1; }));

    tevopays::VendorListReport second(ListKind::Codes);
    ReportRun two;
    two.start(*drv, second, kVendorRange);
    Window &w = drv->window(kVendorRange);
    EXPECT_EQ(trimmed(drv->shows(w, "?FromCustomerCode")), "A") << "the values of the run before";
    drv->type(w, "?FromCustomerCode", "BETA02");
    drv->type(w, "?ToCustomerCode", "D");
    ASSERT_FALSE(one.ended) << "the first run is still reading";
    drv->press(w, "?Continue");
    while (!(one.ended && two.ended)) {
        ASSERT_TRUE(drv->waitUntil([&] { return drv->isOpen("Print Preview") || (one.ended && two.ended); }));
        if (drv->isOpen("Print Preview"))
            drv->press(drv->window("Print Preview"), "?Close");
        drv->settle();
    }
    EXPECT_EQ(codesListed(first.Pages), (std::vector<std::string>{"ACME01", "Acme Sup01"}));
    EXPECT_EQ(codesListed(second.Pages), (std::vector<std::string>{"BETA02", "D", "C100"}));
}

TEST_F(VendorLists, TheDetailsReportGivesEachVendorAPageWithItsCommentsInTheBox)
{
    vendorWithComments("AAA", "Aardvark Trading", 30, "");
    std::string words;
    for (int i = 0; i < 40; ++i)
        words += "delivery terms agreed ";
    vendorWithComments("AAB", "Aardwolf Two", 31, words);
    vendorWithComments("AAC", "Aargau Three", 32, "Call before noon.");
    const PageModel m = run(ListKind::Details, "AAA", "AAC");
    ASSERT_EQ(m.count(), 3) << "three vendors, three pages";

    // The first page: labels and values at their places.
    const Page &p = m.pages[0];
    ASSERT_NE(p.findText("Vendor Details"), nullptr);
    struct At {
        const char *text;
        int x, y;
    };
    for (const At a : {At{"Code", 292, 21}, {"AAA", 1250, 21}, {"Name", 292, 323}, {"Aardvark Trading", 1250, 323},
                       {"Aardvark Trading House", 1250, 521}, {"Eastshire", 1250, 1115}, {"RT4 5CD", 1250, 1313},
                       {"Contact", 292, 1635}, {"Gil Grant", 1250, 1635}, {"Telephone", 292, 1833},
                       {"07777 777777", 1250, 1833}, {"Fax", 292, 2031}, {"Email", 292, 2260},
                       {"Discount:", 4177, 1063}, {"Interest:", 4177, 1240}, {"Tax:", 4177, 1729},
                       {"Credit Terms", 4177, 1938}, {"Credit Limit:", 4177, 2135}, {"Bank:", 4177, 2500},
                       {"Branch:", 4177, 2708}, {"Branch Code:", 4177, 2958}, {"Account#:", 4177, 3177}}) {
        const PageText *t = p.findText(a.text);
        ASSERT_NE(t, nullptr) << a.text;
        EXPECT_EQ(t->box.x, 500 + a.x) << a.text;
        EXPECT_EQ(t->box.y, kBodyTop + a.y) << a.text;
    }
    EXPECT_TRUE(p.findText("Aardvark Trading")->font.bold());
    ASSERT_NE(p.findText("1"), nullptr);

    // Empty comments: the box alone; long ones wrap inside it.
    auto frames = [](const Page &page) {
        std::vector<ReportRect> out;
        for (const PageItem &item : page.items)
            if (const auto *b = std::get_if<PageBox>(&item))
                out.push_back(b->box);
        return out;
    };
    EXPECT_EQ(frames(p), (std::vector<ReportRect>{{500 + 375, kBodyTop + 3750, 6229, 3615}}));
    EXPECT_EQ(printedLines(p, vlist::Comments, vlist::Comments), std::vector<std::string>{});
    const Page &wrapped = m.pages[1];
    const auto lines = printedLines(wrapped, vlist::Comments, vlist::Comments);
    ASSERT_GT(lines.size(), 1u);
    EXPECT_EQ(lines.front().substr(0, 5), std::to_string(kBodyTop + 3844) + ":");
    for (const PageText *t : wrapped.texts())
        if (t->feq == vlist::Comments) {
            EXPECT_EQ(t->box.x, 500 + 490);
            EXPECT_LE(t->box.right(), 500 + 490 + 6000);
            EXPECT_LE(t->box.bottom(), kBodyTop + 3844 + 3396);
        }
    EXPECT_EQ(frames(wrapped), frames(p)) << "the box keeps its size";
    EXPECT_NE(m.pages[2].findText("Call before noon."), nullptr);
}

TEST_F(VendorLists, CommentsTooLongForTheBoxRunOntoANextPageAboveTheFooter)
{
    std::string memo;
    for (int i = 1; i <= 60; ++i)
        memo += "Comment line " + std::to_string(i) + "\r\n";
    vendorWithComments("AAA", "Aardvark Trading", 30, memo);
    vendorWithComments("AAB", "Aardvark Two", 31, "Short.");
    const PageModel m = run(ListKind::Details, "AAA", "AAB");
    ASSERT_EQ(m.count(), 3) << "the first vendor over two pages, the second on its own";
    int seen = 0;
    for (int n = 0; n < 2; ++n) {
        const Page &page = m.pages[std::size_t(n)];
        SCOPED_TRACE("page " + std::to_string(n + 1));
        for (const PageText *t : page.texts())
            if (t->feq == vlist::Comments) {
                EXPECT_EQ(t->text, "Comment line " + std::to_string(++seen));
                EXPECT_LE(t->box.bottom(), 10500) << "above the page footer";
            }
        int boxes = 0;
        for (const PageItem &item : page.items)
            if (const auto *b = std::get_if<PageBox>(&item)) {
                ++boxes;
                EXPECT_LE(b->box.bottom(), 10500);
                EXPECT_GE(b->box.y, kBodyTop);
            }
        EXPECT_EQ(boxes, 1);
        ASSERT_NE(pageNumberOn(page), nullptr);
        EXPECT_EQ(pageNumberOn(page)->text, std::to_string(n + 1));
    }
    EXPECT_EQ(seen, 60) << "nothing cut";
    EXPECT_EQ(countText(m.pages[1], "Aardvark Two"), 0);
    EXPECT_NE(m.pages[2].findText("Aardvark Two"), nullptr);
    EXPECT_EQ(m.pages[2].findText("AAB")->box.y, kBodyTop + 21);
}

TEST_F(VendorLists, TheRangeWindowLooksCodesUpAndTheOtherListShowsItsValues)
{
    // An unknown code opens the vendor pick list: cancelled, the focus and
    // the typed code stay.
    tevopays::VendorListReport codes(ListKind::Codes);
    open(codes);
    Window &w = drv->window(kVendorRange);
    drv->type(w, "?FromCustomerCode", "NOSUCH");
    ASSERT_TRUE(drv->isOpen("SelectVendor"));
    drv->press(drv->window("SelectVendor"), "?Close");
    drv->settle();
    EXPECT_EQ(trimmed(drv->shows(w, "?FromCustomerCode")), "NOSUCH");
    EXPECT_EQ(w.focus(), w.feq("?FromCustomerCode"));

    // Chosen, the pick list's code replaces it.
    drv->type(w, "?FromCustomerCode", "NOSUCH2");
    ASSERT_TRUE(drv->isOpen("SelectVendor"));
    Window &pick = drv->window("SelectVendor");
    drv->selectRow(pick, "?Browse:1", 2);
    drv->press(pick, "?Select:2");
    drv->settle();
    EXPECT_FALSE(drv->isOpen("SelectVendor"));
    const std::string code = trimmed(drv->shows(w, "?FromCustomerCode"));
    EXPECT_NE(code, "NOSUCH2");
    EXPECT_FALSE(code.empty());

    // The lookup button: the vendor chosen fills the entry.
    drv->type(w, "?ToCustomerCode", "");
    drv->press(w, "?LookupToCode");
    ASSERT_TRUE(drv->isOpen("SelectVendor"));
    Window &list = drv->window("SelectVendor");
    drv->selectRow(list, "?Browse:1", 1);
    drv->press(list, "?Select:2");
    drv->settle();
    EXPECT_FALSE(drv->isOpen("SelectVendor"));
    EXPECT_EQ(trimmed(drv->shows(w, "?ToCustomerCode")), "ACME01") << "the first vendor by name";

    // The lookup button opens the pick list on the entry's code; cancelled,
    // the code stays.
    drv->type(w, "?ToCustomerCode", "D");
    drv->press(w, "?LookupToCode");
    ASSERT_TRUE(drv->isOpen("SelectVendor"));
    drv->press(drv->window("SelectVendor"), "?Close");
    drv->settle();
    EXPECT_EQ(trimmed(drv->shows(w, "?ToCustomerCode")), "D");
    drv->press(w, "?Cancel");
    drv->settle();
    EXPECT_TRUE(ended);
    EXPECT_EQ(result, 2);
    EXPECT_FALSE(drv->isOpen("Report Progress..."));
    EXPECT_TRUE(codes.Pages.pages.empty());

    // Continue from the code list; the details report's window shows it.
    run(ListKind::Codes, "ACME01", "BETA02");
    tevopays::VendorListReport details(ListKind::Details);
    open(details);
    Window &next = drv->window(kVendorRange);
    EXPECT_EQ(trimmed(drv->shows(next, "?FromCustomerCode")), "ACME01");
    EXPECT_EQ(trimmed(drv->shows(next, "?ToCustomerCode")), "BETA02");
    drv->press(next, "?Cancel");
    drv->settle();
    EXPECT_FALSE(programIni.TryFetch(kVendorRange, "XPos").empty()) << "its place kept under its name";
    EXPECT_TRUE(script->shown().empty());
}

} // namespace
} // namespace tevo::testing
