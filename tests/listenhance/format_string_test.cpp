// The list's format string as the enhancement writes it from SQ and reads it
// back, the format slots, and the browse's editors following a column move.
#include <gtest/gtest.h>

#include "framework/browse.h"
#include "framework/editclass.h"
#include "runtime/system/beep.h"
#include "tests/listenhance/vantry_fixture.h"

namespace tevo::testing {
namespace {

// One SQ record of a plain column: left justified, the list's own colours.
VantryGQ column(std::int16_t width, const char *header, const char *picture, std::int16_t field)
{
    VantryGQ r{};
    r.WIDTHDLU = width;
    r.FJUST = "L";
    r.HJUST = "L";
    r.HEADER = header;
    r.PICTURE = picture;
    r.QNOS = field;
    // Minus one means the column has no colour of its own. The writer adds the E(...) part once
    // one of these differs: NFG at 255 gives E(255,,,). Zero counts as a colour, so these can't be
    // left at the zeros the braces set.
    r.NFG = r.NBG = r.SFG = r.SBG = -1;
    return r;
}

// Changes SQ alone: the list keeps its format until ReformatListbox writes one from these records,
// in the order given here.
void showOnly(PeopleList &p, const std::vector<VantryGQ> &records)
{
    p.v.FreeMyQueue(*p.v.SQ);
    for (const VantryGQ &r : records) {
        p.v.SQ->buffer() = r;
        p.v.SQ->add();
    }
}

TEST(VantryFormatWriter, WritesTheColumnsByteForByte)
{
    VantryGQ customer = column(60, "Customer", "@s20", 2);
    customer.FOFFSET = customer.HOFFSET = 1;
    customer.RESIZE = customer.BORDER = 1;
    VantryGQ coloured = customer;
    coloured.NFG = 255;
    VantryGQ plain = column(60, "A", "@s10", 1);
    plain.BORDER = 1;
    VantryGQ background = plain;
    background.NBG = 0;
    // The 30 letters are expected back cut short, and the empty picture as @S20.
    VantryGQ noPicture = column(20, std::string(30, 'h').c_str(), "", 3);
    VantryGQ flags = column(10, "F", "@n3", 4);
    // These settings come out as the letters *JYPF_ between the justification and the header, in
    // that order.
    flags.COLORS = flags.STYLESET = flags.TIPSET = flags.FIXED = flags.ULINE = 1;
    flags.ICONX = 2;
    VantryGQ blank = column(10, "B", "@n3", 5);
    // A blank and an unknown letter both fall back to left, so the text still has a valid
    // justification in both places.
    blank.FJUST = " ";
    blank.HJUST = "Q";
    const struct {
        VantryGQ record;
        const char *written;
    } cases[] = {
        {customer, "60L(1)M|~Customer~L(1)@s20@#2#"},
        {coloured, "60L(1)M|~Customer~L(1)@s20@#2#E(255,,,)"},
        {plain, "60L|~A~L@s10@#1#"},
        {background, "60L|~A~L@s10@#1#E(,0,,)"},
        {noPicture, "20L~hhhhhhhhhhhhhhhhhhhhhhhhh~L@S20@#3#"},
        {flags, "10L*JYPF_~F~L@n3@#4#"},
        {blank, "10L~B~L@n3@#5#"},
    };
    // Each case gets its own list, so a format left by the case before can't pass for the one
    // expected.
    for (const auto &c : cases) {
        PeopleList p;
        p.bind();
        showOnly(p, {c.record});
        p.v.ReformatListbox();
        EXPECT_EQ(p.format(), c.written);
        // The records go in with SEQ at 0, so the 1 shows that the column's place was filled in on
        // the way.
        EXPECT_EQ(gq(*p.v.SQ, 1).SEQ, 1);
    }
    PeopleList p;
    p.bind();
    showOnly(p, {noPicture});
    p.v.ReformatListbox();
    EXPECT_EQ(gq(*p.v.SQ, 1).PICTURE.str(), "@S20") << "an empty picture is set in the entry too";
}

TEST(VantryFormatWriter, AFormatTheListWouldRefuseIsNeverGiven)
{
    PeopleList p;
    p.bind();
    const std::string before = p.format();
    // A tilde delimits the header in the format, so one inside it would end the header early and
    // spoil the rest.
    VantryGQ tilde = column(10, "a~b", "@s3", 1);
    VantryGQ wide = column(10, "W", "@s3", 1);
    std::vector<VantryGQ> many(300, wide);      // 16 characters each: over 4096
    for (const auto &records : {std::vector<VantryGQ>{tilde}, many}) {
        showOnly(p, records);
        auto recorder = std::make_shared<BeepRecorder>();
        // The recorder is in place just for this call, so the single beep counted below belongs to
        // the refused format.
        installBeeper(recorder);
        p.v.ReformatListbox();
        installBeeper(nullptr);
        EXPECT_EQ(p.format(), before);
        EXPECT_EQ(recorder->heard().size(), 1u);
        EXPECT_EQ(p.sqFields(), (std::vector<int>{1, 2, 3})) << "SQ read back from the list";
    }
}

struct ReadCase {
    const char *name;
    const char *format;
    std::vector<int> fields;
};

TEST(VantryFormatReader, EachColumnShowsItsNumberOrTheFieldAfterThePreviousAndItsExtras)
{
    // Without a #n# a column takes the field after the previous one, past the extra fields that
    // one uses. Colours use four, so after field 1 comes 1 + 4 + 1 = 6. Icon, style and tip use
    // one each, giving 1 + 3 + 1 = 5. A written number wins, whatever extras the columns have.
    const ReadCase cases[] = {
        {"numbers", "20L~A~@s5@#2#20L*I~B~@s5@#4#", {2, 4}},
        {"none, no extras", "20L~A~@s5@20L~B~@s5@", {1, 2}},
        {"colours on the first", "20L*~A~@s5@20L~B~@s5@", {1, 6}},
        {"icon, style and tip", "20LIYP~A~@s5@20L~B~@s5@", {1, 5}},
        {"empty", "", {}},
    };
    for (const ReadCase &c : cases) {
        PeopleList p;
        p.defs.resize(4);
        p.bind();
        // The reader takes its text from the slot in FORQ, so the format is put there and the list
        // itself is left as it was.
        p.v.FORQ->get(1);
        p.v.FORQ->buffer().FORMAT = c.format;
        p.v.FORQ->put();
        p.v.EquateColToQField();
        EXPECT_EQ(p.sqFields(), c.fields) << c.name;
    }
}

TEST(VantryFormatReader, AFieldWithoutADefinitionStillGivesItsColumnNotSortable)
{
    PeopleList p;
    p.bind();
    p.v.FORQ->get(1);
    // Field 9 has no definition, so the header, width and justification expected for it can come
    // just from this text.
    p.v.FORQ->buffer().FORMAT = "80L(1)M|~Name~L(1)@s20@#1#33C|~Extra~@n5@#9#";
    p.v.FORQ->put();
    p.v.EquateColToQField();
    ASSERT_EQ(p.sqFields(), (std::vector<int>{1, 9}));
    const VantryGQ &extra = gq(*p.v.SQ, 2);
    EXPECT_EQ(extra.HEADER.str(), "Extra");
    EXPECT_EQ(extra.WIDTHDLU, 33);
    EXPECT_EQ(extra.FJUST.str(), "C");
    EXPECT_EQ(extra.SORTFIELD, 0);
    EXPECT_EQ(extra.SEQ, 2);
    EXPECT_EQ(gq(*p.v.SQ, 1).SORTFIELD, 1) << "the defined field keeps its FQ settings";
}

TEST(VantryFormatRoundTrip, WritingThenReadingGivesTheSameColumns)
{
    // The sets cover the usual order, columns moved and left out, and field 1 shown twice, which
    // must stay two columns.
    const std::vector<std::vector<int>> sets{{1, 2, 3}, {3, 1}, {2}, {4, 3, 2, 1}, {1, 1}};
    for (const auto &set : sets) {
        PeopleList p;
        p.bind();
        std::vector<VantryGQ> records;
        for (int f : set)
            records.push_back(gq(*p.v.FQ, std::size_t(f)));
        showOnly(p, records);
        p.v.ReformatListbox();
        // The written format has to be copied into the slot first; otherwise the reader would go
        // by the text the slot held before.
        p.v.FORQ->get(1);
        p.v.FORQ->buffer().FORMAT = p.format();
        p.v.FORQ->put();
        p.v.EquateColToQField();
        EXPECT_EQ(p.sqFields(), set);
        for (std::size_t k = 1; k <= set.size(); ++k)
            EXPECT_EQ(gq(*p.v.SQ, k).HEADER.str(), gq(*p.v.FQ, std::size_t(set[k - 1])).HEADER.str());
    }
}

TEST(VantryFormatSlots, SwitchingSlotsKeepsEachFormatAndLeavesUnknownKeysAlone)
{
    PeopleList p;
    // The slots are given as 20 and 10 but FORQ keeps them by key, so entry 1 below is slot 10 and
    // entry 2 is slot 20.
    p.bind({}, ">Header", {20, 10});
    ASSERT_EQ(p.v.FORQ->records(), 2u);
    EXPECT_EQ(static_cast<const VantryFormatSlot *>(p.v.FORQ->entry(1))->CONTROL, 10) << "key order";
    const std::string design = p.format();

    p.v.ChangeFormatString(20);                      // a slot never set: the list keeps its format
    EXPECT_EQ(p.format(), design);
    EXPECT_EQ(static_cast<const VantryFormatSlot *>(p.v.FORQ->entry(1))->FORMAT.str(), design);

    const std::string narrow = "40L(1)M|~Code~L(1)@s10@#2#";
    // This changes the list alone, as a user moving columns would. Slot 20 is in use but still
    // holds "0", the mark of a slot with no format yet, until the next switch saves into it.
    ASSERT_TRUE(p.w->setProp(p.list(), Prop::Format, narrow));
    p.v.ChangeFormatString(99);                      // no such slot: nothing, not even a save
    EXPECT_EQ(static_cast<const VantryFormatSlot *>(p.v.FORQ->entry(2))->FORMAT.str(), "0");
    EXPECT_EQ(p.format(), narrow);

    // A switch first saves the list's format in the slot being left, then gives the list the new
    // slot's format and reads SQ again from it.
    p.v.ChangeFormatString(10);                      // slot 20 keeps the narrow format
    EXPECT_EQ(p.format(), design);
    EXPECT_EQ(p.sqFields(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(static_cast<const VantryFormatSlot *>(p.v.FORQ->entry(2))->FORMAT.str(), narrow);
    p.v.ChangeFormatString(20);
    EXPECT_EQ(p.format(), narrow);
    EXPECT_EQ(p.sqFields(), (std::vector<int>{2}));

    p.w->hide(p.list());
    p.v.ChangeFormatString(10);                      // hidden: the slots keep their formats
    EXPECT_EQ(p.format(), narrow);
}

// Makes no control, as the test looks just at which column holds which editor.
struct CountingEditor : EditClass {
    void CreateControl() override {}
};

TEST(VantryReorganizePairs, TheBrowsesEditorsFollowTheColumnOrder)
{
    BrowseClass browse;
    auto *name = new CountingEditor;
    CountingEditor age;
    // The true hands the editor over to be freed by its holder. The other one lives on the stack
    // and must not be, so it is added without the flag.
    browse.AddEditControl(name, 1, true);
    browse.AddEditControl(&age, 3);
    PeopleList p;
    p.bind({}, ">Header", {1}, &browse);
    p.v.AddAllColumnSortOrders(1);
    EXPECT_EQ(gq(*p.v.SQ, 1).EC, name);
    EXPECT_EQ(gq(*p.v.SQ, 3).EC, &age);

    // Field 3 now stands first and field 2 is gone. ReorganizePairs has to work this out from the
    // list's format, as SQ still has the old order.
    ASSERT_TRUE(p.w->setProp(p.list(), Prop::Format, "30R(1)M|~Age~R(1)@n3@#3#80L(1)M|~Name~L(1)@s20@#1#"));
    p.v.ReorganizePairs();
    EXPECT_EQ(p.sqFields(), (std::vector<int>{3, 1}));
    EIPManager *eip = browse.EditInPlace();
    ASSERT_EQ(eip->Columns(), 2);
    EXPECT_EQ(eip->Editor(1), &age);
    EXPECT_EQ(eip->Editor(2), name);
    // EQ() counts from 0 and Editor() from 1, so EQ()[1] is the name editor in column 2. The flag
    // has to travel with the editor when it moves.
    EXPECT_TRUE(eip->EQ()[1].free) << "the list still owns the editor it was given to free";
    EXPECT_FALSE(eip->EQ()[0].free);

    ASSERT_TRUE(p.w->setProp(p.list(), Prop::Format, "30R(1)M|~Age~R(1)@n3@#3#"));
    p.v.ReorganizePairs();
    EXPECT_EQ(eip->Columns(), 1);
    EXPECT_TRUE(eip->Parked(name)) << "a hidden column's editor is kept for its return";
}

} // namespace
} // namespace tevo::testing
