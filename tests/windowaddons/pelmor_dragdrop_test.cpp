// The host base's lists of the caller's things: clones and mimics, the
// drag-and-drop region and drop targets under the pointer, data-source
// fields located by a queue's labels, and tagged layout elements.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/values/anyvalue.h"
#include "runtime/values/reflect.h"
#include "runtime/windows/handles.h"
#include "runtime/windows/window.h"
#include "tests/windowaddons/support/pelmor_callers.h"
#include "windowaddons/activexhost/pelmor_common.h"
#include "windowaddons/activexhost/pelmor_lists.h"

namespace tevo {
namespace {

using namespace pelmor;

TEST(PelmorListRules, SourceFieldsAreNumberedByTheFirstQueueFieldOfTheirLabel)
{
    // A field is a label with a number; -1 marks a fixed value. The 7 stands for a number left
    // from an earlier queue.
    std::vector<SourceFieldRef> fields = {
        {"QUE:NAME", 0}, {"QUE:NAME", 0}, {"QUE:CODE", -1}, {"QUE:TOTAL", 7}, {"", 0}, {"QUE:CODE", 0},
    };
    // Labels are compared without case or trailing spaces, and the position in this list, from 1,
    // becomes the number. The first QUE:NAME takes 2 and the second gets 0. The last QUE:CODE
    // takes 1, because the fixed value before it does not use the label up.
    numberSourceFields(fields, {"QUE:Code", "que:name ", "", "QUE:TOTAL"});
    // The fixed value whose text is a label keeps -1; a blank label ends the
    // labels, so TOTAL loses its old number; "!" alone matches nothing.
    const std::vector<int> expected = {2, 0, -1, 0, 0, 1};
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i].number, expected[i]) << i;
    // Numbering again with foreign labels sets the earlier numbers back to 0, so a field cannot
    // keep pointing into a queue used before.
    numberSourceFields(fields, {"OTHER:X"});
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i].number, i == 2 ? -1 : 0) << i;
}

TEST(PelmorListRules, LayoutElementsAndTheStrictInsideOfADropTarget)
{
    EXPECT_EQ(closingTag("<B>  "), "</B>");
    // Tag and content are both clipped before they are joined, and a new element goes after the
    // layout passed in.
    EXPECT_EQ(addLayoutElement("<B> ", "bold ", ""), "<B>bold</B>");
    EXPECT_EQ(addLayoutElement("<I>", "x", "<B>bold</B>"), "<B>bold</B><I>x</I>");
    // Tag B occurs twice, and reading it gives the content of the first. A tag that is absent or
    // not closed gives an empty text.
    const std::string layout = "<B>one</B><I>two</I><B>three</B>";
    EXPECT_EQ(getLayoutElement("<B>", layout), "one");
    EXPECT_EQ(getLayoutElement("<I> ", layout), "two");
    EXPECT_EQ(getLayoutElement("<U>", layout), "");
    EXPECT_EQ(getLayoutElement("<B>", "<B>open only"), "");

    // Spans 100 to 140 across and 50 to 70 down. Points on the edges are outside, so 101,51 and
    // 139,69 are in while 100, 140, 50 and 70 are out.
    const Rect target{100, 50, 40, 20};
    struct Case {
        int x, y;
        bool inside;
    };
    for (const Case &c : std::vector<Case>{{101, 51, true}, {100, 60, false}, {139, 69, true}, {140, 60, false},
                                           {120, 50, false}, {120, 70, false}, {20, 20, false}})
        EXPECT_EQ(strictlyInside({c.x, c.y}, target), c.inside) << c.x << "," << c.y;
}

// Reads a clone queue into plain pairs in queue order, for comparing in one step. Entries count
// from 1, and an id that holds no text shows as "?" instead of being dereferenced.
std::vector<std::pair<std::string, int>> pairsOf(TypedQueue<PelmorClone> &q)
{
    std::vector<std::pair<std::string, int>> out;
    for (std::size_t i = 1; i <= q.records(); ++i) {
        const auto *e = static_cast<const PelmorClone *>(q.entry(i));
        const AnyValue *id = anyIn(&e->Id);
        out.emplace_back(id && id->text() ? *id->text() : "?", e->CtrlFeq);
    }
    return out;
}

TEST(PelmorLists, ClonesAndMimicsKeepOneControlPerIdAndReleaseTheirIds)
{
    // Counted before the object exists and compared after the inner block has destroyed it, so ids
    // still in its queues at that point have to be released by the destructor.
    const long live = AnyValue::live();
    {
        PelmorCommonClass o;
        using Pairs = std::vector<std::pair<std::string, int>>;
        // Clones and mimics must behave alike, so the same steps run for both through member
        // pointers. The ids are clipped: "Total  " and "Total" are one entry, and its control
        // stays 4 when 9 is offered.
        for (auto [add, remove, clear, q] :
             {std::tuple{&PelmorCommonClass::AddClone, &PelmorCommonClass::DeleteClone, &PelmorCommonClass::ClearClones, &o.CloneQ},
              std::tuple{&PelmorCommonClass::AddMimic, &PelmorCommonClass::DeleteMimic, &PelmorCommonClass::ClearMimics, &o.MimicQ}}) {
            (o.*add)("Total  ", 4);
            (o.*add)("Total", 9);   // the first control stays
            (o.*add)("Name", 5);
            (o.*add)("Date", 6);
            EXPECT_EQ(pairsOf(*q), (Pairs{{"Total", 4}, {"Name", 5}, {"Date", 6}}));
            (o.*add)("Name", 0);    // control 0 removes
            (o.*remove)("Nobody");
            (o.*remove)("Date ");
            // Name went through the add with control 0 and Date through the remove, while removing
            // the unknown id changed nothing.
            EXPECT_EQ(pairsOf(*q), (Pairs{{"Total", 4}}));
            (o.*clear)();
            EXPECT_EQ(q->records(), 0u);
            (o.*add)("Again", 1);
        }
        // Left in place together with the "Again" entries, so the destructor has a fixed value to
        // release as well as ids.
        o.AddDataSourceField("id", "fixed");
    }
    EXPECT_EQ(AnyValue::live(), live);   // every id and fixed value released with the object
}

TEST(PelmorLists, DataSourceFieldsAreLocatedByTheQueuesLabels)
{
    struct Row {
        std::int32_t Code = 0;
        String<20> Name;
        String<10> Total;
    };
    // The fields are numbered by their order in this layout: Code 1, Name 2, Total 3. These are
    // the numbers the analysis has to find.
    TypedQueue<Row> rows(layoutOf<Row>("ROW", "QUE", {field("QUE:Code", &Row::Code), field("QUE:Name", &Row::Name),
                                                      field("QUE:Total", &Row::Total)}));
    PelmorCommonClass o;
    // A leading "!" says that the rest is a queue label; without it the text is a fixed value. The
    // id is stored clipped and in upper case, as is the label.
    o.AddDataSourceField("title ", "!que:name  ");
    o.AddDataSourceField("Total", "!QUE:TOTAL");
    o.AddDataSourceField("label", "que:code");   // a fixed value that reads like a label
    o.AddDataSourceField("empty", "!");
    o.AddDataSourceField("twice", "!QUE:NAME");
    o.AnalyseDataSrcFields(rows);
    struct Want {
        const char *id, *name;
        int number;
        const char *fixed;
    };
    // TWICE gets 0 because TITLE, added earlier, already took the number of QUE:NAME. LABEL keeps
    // its text as a fixed value and -1 as its number, although QUE:CODE exists in the queue.
    const std::vector<Want> want = {
        {"TITLE", "QUE:NAME", 2, ""}, {"TOTAL", "QUE:TOTAL", 3, ""}, {"LABEL", "QUE:CODE", -1, "que:code"},
        {"EMPTY", "", 0, ""},         {"TWICE", "QUE:NAME", 0, ""},
    };
    ASSERT_EQ(o.DataSrcFieldQ.records(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(want[i].id);
        // get() loads the entry into the queue's buffer, and e refers to that buffer, so its
        // fields have to be checked before the next get().
        o.DataSrcFieldQ.get(i + 1);
        const PelmorDataSrcField &e = o.DataSrcFieldQ.buffer();
        EXPECT_EQ(e.FieldId.str(), want[i].id);
        EXPECT_EQ(e.FieldName.str(), want[i].name);
        EXPECT_EQ(e.FieldNo, want[i].number);
        const AnyValue *fixed = anyIn(&e.FieldFixedValue);
        EXPECT_EQ(fixed && fixed->text() ? *fixed->text() : "?", want[i].fixed);
    }
    // A queue without those labels takes the numbers back; -1 stays.
    TypedQueue<Row> other(layoutOf<Row>("OTHER", "OTH", {field("OTH:Code", &Row::Code), field("OTH:Name", &Row::Name),
                                                        field("OTH:Total", &Row::Total)}));
    o.AnalyseDataSrcFields(other);
    for (std::size_t i = 1; i <= o.DataSrcFieldQ.records(); ++i)
        EXPECT_EQ(static_cast<const PelmorDataSrcField *>(o.DataSrcFieldQ.entry(i))->FieldNo, i == 3 ? -1 : 0) << i;
    o.ClearDataSrcFields();
    EXPECT_EQ(o.DataSrcFieldQ.records(), 0u);
}

// A container, a list and a region that do not overlap, so a point inside one target cannot also
// be inside the other.
WindowDef dropCallerDef()
{
    return WindowDef{
        .label = "P1$DROPS",
        .caption = "Drops",
        .at = {0, 0, 300, 200},
        .controls = {
            {.type = ControlType::Ole, .feq = "?Ocx", .at = {10, 10, 120, 60}},
            {.type = ControlType::List, .feq = "?Targets", .at = {150, 10, 100, 60}},
            {.type = ControlType::Region, .feq = "?Bin", .at = {150, 100, 40, 40}},
        },
    };
}

// Opens the drop window for each test. caller is initialised from dropCaller, so the two have to
// be declared in this order.
struct PelmorDropping : testing::PelmorCallers {
    testing::OpenedCaller &dropCaller = open(dropCallerDef());
    Window *caller = dropCaller.window;

    void prepare(PelmorCommonClass &o) { PelmorCallers::prepare(o, *caller, "?Ocx"); }
    // Returns the controls that were sent a drop, in the order the events came. Older events are
    // cleared before the call, and settle() afterwards lets the window's loop receive those just
    // sent.
    std::vector<int> dropsAt(PelmorCommonClass &o, int x, int y)
    {
        drv.pointTo(*caller, x, y);
        dropCaller.events.clear();
        o.ProcessDropTargets();
        drv.settle();
        std::vector<int> to;
        for (const auto &[code, control] : dropCaller.events)
            if (code == event::Drop)
                to.push_back(control);
        return to;
    }
};

TEST_F(PelmorDropping, EachInitMakesARegionOverTheContainerCarryingTheIds)
{
    PelmorCommonClass o;
    prepare(o);
    const int ocx = caller->feq("?Ocx");
    // While disabled, InitDragDrop makes no region and leaves both the flag and the control number
    // at 0.
    o.DisableAtRuntime = 1;
    o.InitDragDrop("Rows", "Bin");
    EXPECT_EQ(o.DragDropEnabled, 0);
    EXPECT_EQ(o.DragDropCtrl, 0);
    o.DisableAtRuntime = 0;
    o.InitDragDrop("Rows  ", "Bin ");
    const int first = o.DragDropCtrl;
    ASSERT_GT(first, 0);
    EXPECT_EQ(o.DragDropEnabled, 1);
    EXPECT_EQ(o.DragId.str(), "Rows");
    EXPECT_EQ(o.DropId.str(), "Bin");
    EXPECT_EQ(caller->at(first).type, ControlType::Region);
    // The region covers the container exactly and has the same parent, so it moves with the same
    // surroundings and lies where the user would drag.
    EXPECT_EQ(caller->at(first).at, caller->at(ocx).at);
    EXPECT_EQ(caller->at(first).parent, caller->at(ocx).parent);
    EXPECT_FALSE(caller->at(first).has(attr::Hidden));
    // The drag id is carried by property 0x7D02 and the drop id by 0x7D03, both at index 1 and
    // clipped.
    EXPECT_EQ(caller->propNumber(first, 0x7D02, 1).text(), "Rows");
    EXPECT_EQ(caller->propNumber(first, 0x7D03, 1).text(), "Bin");
    // A further call makes a new region and moves DragDropCtrl on to it; the first is not reused
    // or destroyed.
    o.InitDragDrop("Cols", "Tray");
    EXPECT_NE(o.DragDropCtrl, first);
    ASSERT_NE(caller->control(first), nullptr);   // the earlier region stays
    EXPECT_EQ(caller->propNumber(o.DragDropCtrl, 0x7D02, 1).text(), "Cols");
    // The window must not be left measuring in pixels once the regions have been placed.
    EXPECT_EQ(caller->prop(0, Prop::Pixels).text(), "0");
}

TEST_F(PelmorDropping, ADropReachesEveryTargetStrictlyUnderThePointer)
{
    PelmorCommonClass o;
    prepare(o);
    const int targets = caller->feq("?Targets"), bin = caller->feq("?Bin");
    o.AddDropTarget(targets);
    o.AddDropTarget(bin);
    o.AddDropTarget(targets);   // twice: told twice
    ASSERT_EQ(o.DropQ.records(), 3u);
    // The entry stores the target's window handle along with the control it was added for.
    EXPECT_EQ(static_cast<const PelmorDropTarget *>(o.DropQ.entry(1))->Handle, handleOf(*caller, targets));
    // The cases are built from the targets' pixel rectangles, not from the window definition, so
    // they hold whatever the size of a window unit.
    const Rect t = controlPixels(*caller, targets), b = controlPixels(*caller, bin);
    struct Case {
        int x, y;
        std::vector<int> told;
    };
    // The list was added twice, so one drop inside it is told twice. The right edge is x plus
    // width and already outside, while the bin's last row, y plus height minus 1, is still inside.
    const std::vector<Case> cases = {
        {t.x + 5, t.y + 5, {targets, targets}},
        {t.x, t.y + 5, {}},                        // on the left edge
        {t.x + t.width, t.y + 5, {}},              // on the right edge
        {b.x + 1, b.y + b.height - 1, {bin}},
        {b.x + 5, b.y + b.height, {}},             // on the bottom edge
        {5, 5, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(dropsAt(o, c.x, c.y), c.told) << c.x << "," << c.y;
    // A target whose control has gone is passed over.
    caller->destroy(targets);
    EXPECT_EQ(dropsAt(o, t.x + 5, t.y + 5), std::vector<int>{});
}

} // namespace
} // namespace tevo
