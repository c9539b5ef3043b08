// The check of pages as they would print (tests/support/paper_faults.h),
// on small pages in fixed metrics (8 points: 56 a character, lines 136
// high): each fault it names, and the sound pages it passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/paper_faults.h"

namespace tevo::testing {
namespace {

// With no width given the box fits the text exactly: "Code" is 4 * 56 = 224 wide, so at x 1000 it
// ends at 1224. A width is passed only to make a box too small for its text.
PageText paperText(int x, int y, const char *text, int width = 0)
{
    PageText t;
    t.text = text;
    t.font = {"Arial", 8, ReportFont::Normal, kReportNoColor};
    t.x = x;
    t.box = {x, y, width > 0 ? width : int(t.text.size()) * 56, 136};
    return t;
}

// Equal x values make an upright, equal y values a rule across.
PageLine paperLine(int x1, int y1, int x2, int y2) { return {x1, y1, x2, y2, 0, kReportNoColor}; }

TEST(PaperFaults, EachFaultIsNamedAndSoundPagesPass)
{
    // Pairs of cases mark where a fault begins. After "Code" ends at 1224, a next column at 1254
    // passes and one at 1234 is reported. "1,234.50" ends at 1448, and an upright at 1458 still
    // counts as crossing it. A title ending at 1136 leaves 1664 to a rule at 2800, which is a
    // fault, but only 164 to one at 1300, which is not.
    struct Case {
        const char *name;
        std::vector<PageItem> items;
        const char *fault;   // a part of the one fault; "" for none
    } cases[] = {
        {"two columns apart", {paperText(1000, 3000, "Code"), paperText(1000 + 4 * 56 + 30, 3000, "Name")}, ""},
        {"two columns touching",
         {paperText(1000, 3000, "Code"), paperText(1000 + 4 * 56 + 10, 3000, "Name")},
         "\"Code\" at [1000..1224 x 3000..3136] runs into \"Name\""},
        {"lines one under the other", {paperText(1000, 3000, "Code"), paperText(1000, 3136, "Name")}, ""},
        {"a text wider than its box", {paperText(1000, 3000, "1,234.50", 400)}, "is cut by its box 1000..1400"},
        {"an upright through a text",
         {paperText(1000, 3000, "1,234.50"), paperLine(1200, 2900, 1200, 3300)},
         "is crossed by the rule at x 1200"},
        {"an upright just after a text",
         {paperText(1000, 3000, "1,234.50"), paperLine(1448 + 10, 2900, 1448 + 10, 3300)},
         "is crossed by the rule at x 1458"},
        {"a rule under a text", {paperText(1000, 3000, "Code"), paperLine(500, 3140, 7500, 3140)}, ""},
        {"a rule through a text",
         {paperText(1000, 3000, "Code"), paperLine(500, 3100, 7500, 3100)},
         "is crossed by the rule at y 3100"},
        {"a box's edge through a text",
         {paperText(1000, 3000, "Code"), PageBox{{900, 3050, 2000, 500}, 0, kReportNoColor, kReportNoColor}},
         "is crossed by the rule at y 3050"},
        {"a text off the sheet's printable edge", {paperText(100, 3000, "Code")}, "outside the printable area"},
        {"a rule off the sheet's printable edge", {paperLine(500, 10900, 7500, 10900)}, "outside the printable area"},
        {"a text past the rules across",
         {paperLine(500, 3000, 7500, 3000), paperText(7400, 3100, "Complete")},
         "stands past the rules across, 500..7500"},
        {"a blank band under the title",
         {paperText(3000, 1000, "Title"), paperLine(500, 2800, 7500, 2800)},
         "a blank band of 1664 lies between 1136 and the rule under the title at 2800"},
        {"a title close over its rule", {paperText(3000, 1000, "Title"), paperLine(500, 1300, 7500, 1300)}, ""},
    };
    // Must measure 56 a character as paperText does, or the boxes and the measured texts would
    // disagree.
    const ReportFixedMeasurer m;
    for (const Case &c : cases) {
        PageModel model;
        model.pages.push_back(Page{c.items});
        const std::vector<std::string> faults = paperFaults(model, m);
        // An empty string asks for no fault at all, so any report fails the case.
        if (*c.fault == '\0') {
            EXPECT_TRUE(faults.empty()) << c.name << ": " << ::testing::PrintToString(faults);
        } else {
            // Exactly one fault: a page that also sets off a second rule fails, even if the
            // expected one is there. This also guards the read of faults[0].
            ASSERT_EQ(faults.size(), 1u) << c.name << ": " << ::testing::PrintToString(faults);
            EXPECT_NE(faults[0].find(c.fault), std::string::npos) << c.name << ": " << faults[0];
        }
    }
}

} // namespace
} // namespace tevo::testing
