// The host base's lists of the caller's things: clones and mimics, the
// drag-and-drop region and drop targets under the pointer, data-source
// fields located by a queue's labels, and tagged layout elements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windowaddons/activexhost/pelmor_lists.h"

namespace tevo {
namespace {

using namespace pelmor;

TEST(PelmorListRules, SourceFieldsAreNumberedByTheFirstQueueFieldOfTheirLabel)
{
    std::vector<SourceFieldRef> fields = {
        {"QUE:NAME", 0}, {"QUE:NAME", 0}, {"QUE:CODE", -1}, {"QUE:TOTAL", 7}, {"", 0}, {"QUE:CODE", 0},
    };
    numberSourceFields(fields, {"QUE:Code", "que:name ", "", "QUE:TOTAL"});
    // The fixed value whose text is a label keeps -1; a blank label ends the
    // labels, so TOTAL loses its old number; "!" alone matches nothing.
    const std::vector<int> expected = {2, 0, -1, 0, 0, 1};
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i].number, expected[i]) << i;
    numberSourceFields(fields, {"OTHER:X"});
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i].number, i == 2 ? -1 : 0) << i;
}

TEST(PelmorListRules, LayoutElementsAndTheStrictInsideOfADropTarget)
{
    EXPECT_EQ(closingTag("<B>  "), "</B>");
    EXPECT_EQ(addLayoutElement("<B> ", "bold ", ""), "<B>bold</B>");
    EXPECT_EQ(addLayoutElement("<I>", "x", "<B>bold</B>"), "<B>bold</B><I>x</I>");
    const std::string layout = "<B>one</B><I>two</I><B>three</B>";
    EXPECT_EQ(getLayoutElement("<B>", layout), "one");
    EXPECT_EQ(getLayoutElement("<I> ", layout), "two");
    EXPECT_EQ(getLayoutElement("<U>", layout), "");
    EXPECT_EQ(getLayoutElement("<B>", "<B>open only"), "");

    const Rect target{100, 50, 40, 20};
    struct Case {
        int x, y;
        bool inside;
    };
    for (const Case &c : std::vector<Case>{{101, 51, true}, {100, 60, false}, {139, 69, true}, {140, 60, false},
                                           {120, 50, false}, {120, 70, false}, {20, 20, false}})
        EXPECT_EQ(strictlyInside({c.x, c.y}, target), c.inside) << c.x << "," << c.y;
}

} // namespace
} // namespace tevo
