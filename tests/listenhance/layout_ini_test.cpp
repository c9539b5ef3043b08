// The list layout kept in an INI file, against a temporary file compared
// byte for byte: every key written, the first run, restoring off, a changed
// design, a list that may not be resized, two ids, a long format, corrupt
// values and the sort marker never saved.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "runtime/dialogs/script.h"
#include "runtime/system/ini.h"
#include "tests/listenhance/vantry_fixture.h"

namespace tevo::testing {
namespace {

// Restores and saves a list layout through a real INI file in a folder made fresh for each test.
// `run` binds the caller's PeopleList to the file, restores with GetBBSize, turns on column
// sorting, lets the test act, then saves with PutIniX. `write` plants a file before a run and
// `text` reads back what a run left. Nothing but the file passes between two PeopleLists, so a
// second one stands for the next run of the program.
struct LayoutFile : ::testing::Test {
    std::filesystem::path folder;
    std::string ini;
    void SetUp() override
    {
        // mkdtemp writes the folder's real name over the six X's, so this must be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/vantry_layoutXXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        folder = tmpl;
        // Only the path is made here. Unless a test calls write() first, its first run meets no
        // file at all.
        ini = (folder / "tevomain.INI").string();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string text() const
    {
        // Binary here and in write(), so line ends are compared as stored. A missing file reads as
        // empty text.
        std::ifstream in(ini, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The temporary stream closes at the end of the statement, so the old content is replaced and
    // the new is on disk before the next run reads it.
    void write(const std::string &t) const { std::ofstream(ini, std::ios::binary) << t; }

    // One run of the window: open, restore, the test's actions, save.
    template <class Act>
    void run(PeopleList &p, Act act, std::uint8_t restore = 1, const char *id = "People  ")
    {
        p.bind(ini, ">Header", {1, 2});
        // The default id ends in two blanks while the keys in kSaved end in "-People", so the
        // tests also hold the id to being trimmed.
        p.v.GetBBSize("BrowsePeople", id, restore);
        p.v.AddAllColumnSortOrders();
        act();
        // PutIniX is handed the sort column and its direction. With no sort column (0), or a row
        // that cannot be read, the direction stays 0.
        const std::uint8_t prev = p.sequence;
        std::uint8_t dir = 0;
        if (prev != 0 && p.v.SQ->get(prev))
            dir = p.v.SQ->buffer().ASCDESC;
        p.v.PutIniX("BrowsePeople", id, prev, dir);
    }
};

// The exact bytes, key order included, left by a run that changes nothing: both format slots and
// the original format hold the design, and the sort is on column 1 ascending.
constexpr const char *kSaved =
    "[BrowsePeople]\n"
    "VantryFormatString-People1=80L(1)M|~Name~L(1)@s20@#1#40L(1)M|~Code~L(1)@s10@#2#30R(1)M|~Age~R(1)@n3@#3#\n"
    "VantryFormatString-People2=80L(1)M|~Name~L(1)@s20@#1#40L(1)M|~Code~L(1)@s10@#2#30R(1)M|~Age~R(1)@n3@#3#\n"
    "VantryOrigFormatString-People=80L(1)M|~Name~L(1)@s20@#1#40L(1)M|~Code~L(1)@s10@#2#30R(1)M|~Age~R(1)@n3@#3#\n"
    "VantryXpos-People=4\n"
    "VantryYpos-People=4\n"
    "VantryHeight-People=150\n"
    "VantryWidth-People=250\n"
    "VantryHscroll-People=1\n"
    "VantryVscroll-People=1\n"
    "VantryLineHeight-People=0\n"
    "VantryFont-People=\n"
    "VantryPoint-People=0\n"
    "VantryColor-People=-1\n"
    "VantryStyle-People=0\n"
    "VantryPrevCol-People=1\n"
    "VantryAscDesc-People=0\n";

TEST_F(LayoutFile, TheFirstRunShowsTheDesignSortsByTheFirstColumnAndWritesEveryKey)
{
    PeopleList p;
    // Values a first run must overwrite: the design has three columns, so 7 is no column, and 1 is
    // descending. Finding 1 and 0 below proves that the restore set them.
    p.sequence = 7;
    p.v.AscDesc = 1;
    run(p, [&] {
        EXPECT_EQ(p.format(), kPeopleDesign);
        EXPECT_EQ(p.sequence, 1);
        EXPECT_EQ(p.v.AscDesc, 0);
        EXPECT_NE(p.v.HeaderButton, 0) << "the header controls are made";
        EXPECT_TRUE(p.w->effectivelyHidden(p.v.HeaderMask));
    });
    EXPECT_EQ(text(), kSaved);
}

TEST_F(LayoutFile, ASecondRunShowsTheLayoutSortAndDirectionTheFirstLeft)
{
    {
        PeopleList p;
        run(p, [&] {
            p.v.SQ->get(3);
            p.v.CurrentCol = 3;
            p.v.ShowNewSort();
            p.v.SQ->get(3);
            p.v.ShowNewSort();                     // Age descending
            std::uint8_t order = 0;
            p.v.SetupOrder(order);
            // Age moved to the front and Code hidden, as the column operations do.
            p.v.SQ->get(3);
            // SEQ 0 sorts ahead of the other rows once put back, so Name, Code, Age becomes Age,
            // Name, Code. Row 3 is then Code, the one removed next.
            p.v.SQ->buffer().SEQ = 0;
            p.v.SQ->put();
            p.v.SQ->sort(vantryGQLayout().find("SEQ"));
            p.v.SQ->get(3);
            p.v.SQ->remove();
            p.v.ReformatListbox();
            EXPECT_EQ(p.format(), "30R(1)M|~<Age~R(1)@n3@#3#80L(1)M|~Name~L(1)@s20@#1#");
            // The queue was changed by hand, so the sort position must follow by hand: Age went
            // from 3 to 1. run() then reads the direction to save from row 1.
            p.sequence = 1;
            p.w->setProp(p.list(), Prop::LineHeight, 12);
        });
        EXPECT_NE(text().find("VantryFormatString-People1=30R(1)M|~Age~R(1)@n3@#3#80L(1)M|~Name~L(1)@s20@#1#\n"),
                  std::string::npos)
            << "saved without the marker\n" << text();
    }
    PeopleList again;
    run(again, [&] {
        EXPECT_EQ(again.format(), "30R(1)M|~Age~R(1)@n3@#3#80L(1)M|~Name~L(1)@s20@#1#");
        // These are field numbers, not positions: Age is field 3 and Name field 1. Code, field 2,
        // was hidden and has no row.
        EXPECT_EQ(again.sqFields(), (std::vector<int>{3, 1}));
        EXPECT_EQ(again.sequence, 1);
        EXPECT_EQ(again.v.AscDesc, 1);
        EXPECT_EQ(again.w->prop(again.list(), Prop::LineHeight).text(), "12");
    });
}

TEST_F(LayoutFile, RestoringOffCapturesTheDesignAndSavesAllButTheFormats)
{
    write(kSaved);
    PeopleList p;
    p.sequence = 3;
    run(p, [&] {
        EXPECT_EQ(p.sequence, 3);
        EXPECT_EQ(p.v.DEF.Width, 250);
        EXPECT_EQ(p.v.DEF.OrigFormatString, kPeopleDesign);
        // The file does hold a format for slot 2, so "0" shows that it was not loaded.
        EXPECT_EQ(static_cast<const VantryFormatSlot *>(p.v.FORQ->entry(2))->FORMAT.str(), "0");
        // The list now differs from the design. Had the save written the formats, this one would
        // turn up in the file.
        ASSERT_TRUE(p.w->setProp(p.list(), Prop::Format, "40L(1)M|~Code~L(1)@s10@#2#"));
    }, 0);
    std::string expected = kSaved;
    const std::string prev = "VantryPrevCol-People=1";
    expected.replace(expected.find(prev), prev.size(), "VantryPrevCol-People=3");
    EXPECT_EQ(text(), expected) << "the slot formats were not written";
}

TEST_F(LayoutFile, ALayoutSavedForAnotherDesignIsDroppedWholeAndNeverWrittenBack)
{
    std::string old = kSaved;
    const std::string design = kPeopleDesign;
    // Swaps the design in both slots and in the original format. The loop ends because the
    // replacement does not contain the design.
    for (std::size_t at; (at = old.find(design)) != std::string::npos;)
        old.replace(at, design.size(), "40L(1)M|~Code~L(1)@s10@#2#");
    // 99 differs from the design's 4, so a position surviving the mismatch would show. 19 is the
    // length of the text replaced.
    old.replace(old.find("VantryXpos-People=4"), 19, "VantryXpos-People=99");
    write(old);
    PeopleList p;
    p.sequence = 3;
    run(p, [&] {
        EXPECT_EQ(p.format(), kPeopleDesign);
        EXPECT_EQ(p.sequence, 1);
        EXPECT_EQ(p.w->prop(p.list(), Prop::Xpos).text(), "4");
        EXPECT_EQ(p.v.DEF.OrigFormatString, kPeopleDesign);
    });
    EXPECT_EQ(text(), kSaved);

    // Restoring off does not keep the old design either.
    write(old);
    PeopleList off;
    run(off, [] {}, 0);
    EXPECT_NE(text().find(std::string("VantryOrigFormatString-People=") + kPeopleDesign + "\n"), std::string::npos);
}

TEST_F(LayoutFile, PositionAndSizeAreWrittenButAppliedOnlyWhenTheListMayBeResized)
{
    std::string moved = kSaved;
    moved.replace(moved.find("VantryWidth-People=250"), 22, "VantryWidth-People=200");
    write(moved);
    PeopleList fixed;
    fixed.bind(ini, ">Header", {1, 2});
    // Has to come between binding and restoring, which is why this test does not use run(). The
    // second list leaves the setting as bound and takes the saved 200.
    fixed.v.DEF.AllowBBResize = 0;
    fixed.v.GetBBSize("BrowsePeople", "People", 1);
    EXPECT_EQ(fixed.w->prop(fixed.list(), Prop::Width).text(), "250");
    fixed.v.PutIniX("BrowsePeople", "People", 1, 0);
    EXPECT_EQ(text(), kSaved) << "the list's own width written";

    // The save above put 250 back into the file, so the width of 200 has to be planted again.
    write(moved);
    PeopleList sized;
    sized.bind(ini, ">Header", {1, 2});
    sized.v.GetBBSize("BrowsePeople", "People", 1);
    EXPECT_EQ(sized.w->prop(sized.list(), Prop::Width).text(), "200");
}

TEST_F(LayoutFile, TwoIdsKeepTheirOwnLayoutsAndALongFormatSurvives)
{
    std::string longFormat;
    for (int i = 0; i < 12; ++i)
        longFormat += "30R(1)M|~Age " + std::to_string(i) + "~R(1)@n3@#3#";
    // Checks the test's own data: ten pieces of 26 characters and two of 27 make 314.
    ASSERT_GT(longFormat.size(), 255u);
    {
        // Both ids are saved before either is read back, so B's save would show if it disturbed
        // A's keys.
        PeopleList a;
        run(a, [&] { ASSERT_TRUE(a.w->setProp(a.list(), Prop::Format, longFormat)); }, 1, "A");
        PeopleList b;
        run(b, [&] { ASSERT_TRUE(b.w->setProp(b.list(), Prop::Format, "40L(1)M|~Code~L(1)@s10@#2#")); }, 1, "B");
    }
    PeopleList a;
    run(a, [&] { EXPECT_EQ(a.format(), longFormat); }, 1, "A");
    PeopleList b;
    run(b, [&] { EXPECT_EQ(b.format(), "40L(1)M|~Code~L(1)@s10@#2#"); }, 1, "B");
}

TEST_F(LayoutFile, ACorruptValueCountsAsNeverSavedAndIsToldOnce)
{
    std::string corrupt = kSaved;
    const std::string key = "VantryFormatString-People1=";
    const std::size_t at = corrupt.find(key) + key.size();
    // Replaces the value up to the line's end and leaves the following keys alone. The heading's
    // opening ~ is never closed, so the format cannot be read.
    corrupt.replace(at, corrupt.find('\n', at) - at, "80L(1)M|~Name");
    corrupt.replace(corrupt.find("VantryLineHeight-People=0"), 25, "VantryLineHeight-People=1x");
    corrupt.replace(corrupt.find("VantryPrevCol-People=1"), 22, "VantryPrevCol-People=two");
    write(corrupt);
    auto script = std::make_shared<ScriptPresenter>([](const std::string &problem) { ADD_FAILURE() << problem; });
    script->expectMessage("The list layout saved under \"VantryFormatString-People1\" in " + ini +
                              " cannot be shown; the list shows its design.",
                          button::Ok);
    installDialogPresenter(script);
    PeopleList p;
    p.bind(ini, ">Header", {1, 2});
    p.v.GetBBSize("BrowsePeople", "People", 1);
    EXPECT_EQ(p.format(), kPeopleDesign);
    EXPECT_EQ(p.sqFields(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p.w->prop(p.list(), Prop::LineHeight).text(), "0") << "not a whole number: the design's";
    EXPECT_EQ(p.sequence, 1);
    // Nothing was saved in between, so the file is still corrupt. The script expects one message,
    // and a second telling would be reported as a problem.
    p.v.GetBBSize("BrowsePeople", "People", 1);
    installDialogPresenter(nullptr);
    EXPECT_EQ(script->problems(), "") << "told once";
    EXPECT_EQ(script->shown().size(), 1u);
}

} // namespace
} // namespace tevo::testing
