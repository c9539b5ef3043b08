// Column sort orders: the terms of each column's two orders, the sort
// strings of a queue list and the clicks that choose and reverse a sort
// column, and the three sort markers.
#include <gtest/gtest.h>

#include "listenhance/vantry_marker.h"
#include "tests/listenhance/vantry_fixture.h"

namespace tevo::testing {
namespace {

// One column's set-up and its four expected orders, each with the terms joined by commas:
// ascending and descending, for a browse and for a queue.
struct TermsCase {
    const char *name;
    std::uint8_t upper;
    std::uint8_t applyAll;
    std::uint8_t fieldDescending;
    std::vector<VantrySortComponent> own;       // the column's sort group; empty: none
    std::vector<VantrySortComponent> common;
    std::string browseAsc, browseDesc, queueAsc, queueDesc;
};

TEST(VantrySortTerms, EachColumnsOrdersByDirectionCaseAndComponents)
{
    // 35 characters long, so two of them with UPPER and signs would show any cut in a term or in
    // the joined text.
    const std::string longName = "PEO:" + std::string(31, 'L');
    // The descending order flips the sign of each term, not just the first: NAME,-AGE,CODE becomes
    // -NAME,AGE,-CODE. UPPER goes around string terms alone, so AGE with its @n picture stays
    // bare. Common components are added when the column has no group of its own, or when applyAll
    // is set.
    const TermsCase cases[] = {
        {"a string column", 0, 0, 0, {}, {}, "NAME", "-NAME", "NAME", "-NAME"},
        {"upper case for strings in a browse only", 1, 0, 0, {}, {}, "UPPER(NAME)", "-UPPER(NAME)", "NAME", "-NAME"},
        {"a column descending of its own", 0, 0, 1, {}, {}, "-NAME", "NAME", "-NAME", "NAME"},
        {"common components follow a column without its own", 1, 0, 0, {}, {{"AGE", 1, "@n"}, {"CODE", 0, "@s"}},
         "UPPER(NAME),-AGE,UPPER(CODE)", "-UPPER(NAME),AGE,-UPPER(CODE)", "NAME,-AGE,CODE", "-NAME,AGE,-CODE"},
        {"own components replace the column's field", 0, 0, 0, {{"CITY", 0, "@s"}, {"AGE", 1, "@n"}}, {{"CODE", 0, "@s"}},
         "CITY,-AGE", "-CITY,AGE", "CITY,-AGE", "-CITY,AGE"},
        {"apply all appends the common ones to own components too", 0, 1, 0, {{"CITY", 0, "@s"}}, {{"CODE", 1, "@s"}},
         "CITY,-CODE", "-CITY,CODE", "CITY,-CODE", "-CITY,CODE"},
        {"nothing is cut", 1, 0, 0, {{longName, 0, "@s"}, {longName, 1, "@s"}}, {},
         "UPPER(" + longName + "),-UPPER(" + longName + ")", "-UPPER(" + longName + "),UPPER(" + longName + ")",
         longName + ",-" + longName, "-" + longName + "," + longName},
    };
    for (const TermsCase &c : cases) {
        PeopleList p;
        p.v.Upper = c.upper;
        // Without a group the column's own field is the first term.
        if (!c.own.empty())
            p.groups = {{"NAME", c.own}};
        p.common = {c.applyAll, c.common};
        p.bind();
        p.v.FQ->get(1);
        // Set in the buffer after the row is loaded, and not written back: the terms are taken
        // from the current buffer, so another get before the calls below would lose it.
        p.v.FQ->buffer().ASCDESC = c.fieldDescending;
        // Direction "0" is ascending and "1" descending; for a field that is itself descending the
        // two come out reversed.
        auto join = [&](std::string_view d, bool browse) {
            std::string out;
            for (const std::string &t : p.v.columnOrderTerms(d, browse))
                out += (out.empty() ? "" : ",") + t;
            return out;
        };
        EXPECT_EQ(join("0", true), c.browseAsc) << c.name;
        EXPECT_EQ(join("1", true), c.browseDesc) << c.name;
        EXPECT_EQ(join("0", false), c.queueAsc) << c.name;
        EXPECT_EQ(join("1", false), c.queueDesc) << c.name;
    }
}

struct QueueSorting : ::testing::Test {
    PeopleList p;
    void SetUp() override
    {
        // CODE descending is the second term of every order, which settles the place of the two
        // rows named Cole.
        p.common = {0, {{"CODE", 1, "@s"}}};
        p.add("Cole", "B", 40, "Oslo");
        p.add("abel", "C", 30, "Bergen");
        p.add("Cole", "A", 20, "Oslo");
        p.add("Dahl", "D", 50, "Molde");
        p.bind({}, "Text Bar");
        p.v.AddAllColumnSortOrders();
    }
    // Does what a header click leads to: the column's row is loaded and CurrentCol set before
    // ShowNewSort, which chooses or reverses the order from them.
    void click(int column)
    {
        ASSERT_TRUE(p.v.SQ->get(std::size_t(column)));
        p.v.CurrentCol = column;
        p.v.ShowNewSort();
    }
};

TEST_F(QueueSorting, SortStringsAreNumberedPerColumnAndOrderTheQueue)
{
    std::vector<std::pair<int, std::string>> lsq;
    // Reads until get fails past the last row, so a surplus order would be found too.
    for (std::size_t k = 1; p.v.LSQ->get(k); ++k)
        lsq.emplace_back(p.v.LSQ->buffer().SEQ, sortString(*p.v.LSQ));
    // Column n has number 2n-1 for ascending and 2n for descending, so column 3 has 5 and 6. The
    // common term is added even to the CODE column itself.
    const std::vector<std::pair<int, std::string>> expected{
        {1, "NAME,-CODE"}, {2, "-NAME,CODE"}, {3, "CODE,-CODE"}, {4, "-CODE,CODE"},
        {5, "AGE,-CODE"},  {6, "-AGE,CODE"},  {7, "CITY,-CODE"}, {8, "-CITY,CODE"}};
    EXPECT_EQ(lsq, expected);
    EXPECT_EQ(gq(*p.v.SQ, 3).SORTFIELD, 5);

    click(1);
    // Capitals sort before small letters when case is not folded, which puts abel after Dahl.
    EXPECT_EQ(p.names(), (std::vector<std::string>{"Cole", "Cole", "Dahl", "abel"})) << "no case folding in a queue";
    EXPECT_EQ(static_cast<const PersonRow *>(p.rows.entry(1))->CODE.str(), "B") << "then CODE descending";
    EXPECT_EQ(p.sequence, 1);
    EXPECT_EQ(p.viewOrder, 0);
    click(1);
    EXPECT_EQ(p.names(), (std::vector<std::string>{"abel", "Dahl", "Cole", "Cole"}));
    click(1);
    EXPECT_EQ(gq(*p.v.SQ, 1).ASCDESC, 0) << "a third click is ascending again";
    // Leaves column 1 descending before column 3 is chosen, so that the return to column 1 shows
    // its direction being reset and not merely kept.
    click(1);
    click(3);
    EXPECT_EQ(p.names(), (std::vector<std::string>{"Cole", "abel", "Cole", "Dahl"}));
    click(1);
    EXPECT_EQ(gq(*p.v.SQ, 1).ASCDESC, 0) << "a column that was not the sort column starts ascending";
}

TEST_F(QueueSorting, ARestoredDirectionIsUsedOnceAndANumberWithoutAColumnChangesNothing)
{
    // A direction set beforehand applies to the next sort and is then cleared: column 3 starts
    // descending, and column 2, clicked after it, ascending as usual.
    p.v.AscDesc = 1;
    click(3);
    EXPECT_EQ(gq(*p.v.SQ, 3).ASCDESC, 1);
    EXPECT_EQ(p.v.AscDesc, 0);
    EXPECT_EQ(p.w->prop(0, Prop::Text).text(), "Age(Descending)");
    click(2);
    EXPECT_EQ(gq(*p.v.SQ, 2).ASCDESC, 0);

    const std::vector<std::string> before = p.names();
    // No column has number 9, so the sort column stays 2 and the rows keep their order.
    p.v.SetSortColumn(9);
    EXPECT_EQ(p.sequence, 2);
    EXPECT_EQ(p.names(), before);
    p.v.SetSortColumn(1);
    EXPECT_EQ(p.sequence, 1);
    EXPECT_EQ(p.v.QNos, 1);
    EXPECT_EQ(p.names().front(), "Cole");
}

TEST_F(QueueSorting, SortOrdersAreAddedOnce)
{
    // A second call must find the orders already there; doubled rows would break the 2n-1 and 2n
    // numbering.
    const std::size_t orders = p.v.LSQ->records();
    p.v.AddAllColumnSortOrders();
    EXPECT_EQ(p.v.LSQ->records(), orders);
    EXPECT_TRUE(p.v.subclassed());
    EXPECT_EQ(p.v.RPU, p.companion.Popup.get());
}

TEST(VantryTextBar, TitlesForEachShapeOfTitleText)
{
    // The pair of quotes inside a title marks where the column's name goes. Without it the name is
    // put after the title, and erasing gives the title back unchanged.
    const struct {
        const char *title;
        const char *shown;
        const char *erased;
    } cases[] = {
        {"People by \"\" order", "People by Name order (Descending)", "People by key sequence order"},
        {"People \"\"", "People Name (Descending)", "People key sequence"},
        {"People", "People Name (Descending)", "People"},
        {"", "Name(Descending)", "Key Sequence"},
    };
    for (const auto &c : cases) {
        // The name comes with trailing blanks, as a fixed-length field holds it, and they must not
        // appear in the title.
        EXPECT_EQ(textBarTitle(c.title, "Name   ", true), c.shown) << c.title;
        EXPECT_EQ(textBarErased(c.title), c.erased) << c.title;
    }
    EXPECT_EQ(textBarTitle("x", "A", false), "x A (Ascending)");
}

TEST(VantryMarkers, UnderlineAndHeaderMarkAndEraseTheSortColumn)
{
    PeopleList under;
    under.bind({}, "Underline");
    under.v.AddAllColumnSortOrders();
    under.v.SQ->get(2);
    under.v.CurrentCol = 2;
    under.v.ShowNewSort();
    std::uint8_t order = 0;
    under.v.SetupOrder(order);
    // Column 2 ascending is order 2*2-1 = 3.
    EXPECT_EQ(order, 3);
    EXPECT_EQ(under.format(), "80L(1)M|~Name~L(1)@s20@#1#40L(1)_M|~Code~L(1)@s10@#2#30R(1)M|~Age~R(1)@n3@#3#");
    under.v.EraseVisual();
    // Erasing must give back the design exactly, with nothing of the underline mark left in the
    // format.
    EXPECT_EQ(under.format(), kPeopleDesign);

    PeopleList header;
    header.bind();
    header.v.AddAllColumnSortOrders();
    // Two clicks make column 2 descending, then column 3 takes over ascending; the format must
    // then hold the > of column 3 and no mark on Code.
    for (int col : {2, 2, 3}) {
        header.v.SQ->get(std::size_t(col));
        header.v.CurrentCol = col;
        header.v.ShowNewSort();
        header.v.SetupOrder(order);
    }
    EXPECT_EQ(header.format(), "80L(1)M|~Name~L(1)@s20@#1#40L(1)M|~Code~L(1)@s10@#2#30R(1)M|~>Age~R(1)@n3@#3#")
        << "the old column's marker went first";
    header.v.SQ->get(3);
    header.v.CurrentCol = 3;
    header.v.ShowNewSort();
    header.v.SetupOrder(order);
    // The second click on column 3 makes it descending, order 2*3 = 6, and the mark changes from >
    // to <.
    EXPECT_EQ(order, 6);
    EXPECT_NE(header.format().find("~<Age~"), std::string::npos);
    // The marks are put into the list's format only. The stored headers stay plain, so a rewrite
    // from them cannot double a mark.
    for (std::size_t k = 1; k <= 3; ++k)
        EXPECT_EQ(gq(*header.v.SQ, k).HEADER.str().find_first_of("<>"), std::string::npos);

    // A move rewrites the list from SQ: the marker stays on its column.
    header.v.SQ->get(3);
    // A sequence of 0 puts this row before the others once sorted; it has to be written back
    // before the sort to count.
    header.v.SQ->buffer().SEQ = 0;
    header.v.SQ->put();
    header.v.SQ->sort(vantryGQLayout().find("SEQ"));
    header.v.ReformatListbox();
    // The first 26 characters are the whole Age column and the 8 that begins the next one, 80
    // wide, so the moved column is checked up to its end.
    EXPECT_EQ(header.format().substr(0, 26), "30R(1)M|~<Age~R(1)@n3@#3#8");
    header.v.EraseVisual();
    EXPECT_EQ(header.format().find_first_of("<>"), std::string::npos);
}

} // namespace
} // namespace tevo::testing
