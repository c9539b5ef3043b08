// The view manager over people joined to their depots: orders by key, by
// order text and appended terms, ranges fixed at Reset (by limit or from the
// buffer), filters over joined fields and bound names, ValidateRecord's
// answers, PrimeRecord's range values; keyset pages forward and backward
// from positions (also of rows since deleted), locating, the step position
// and the locators over keys that ignore or count case.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/locator.h"
#include "framework/step.h"
#include "framework/viewmanager.h"
#include "tests/framework/view_fixture.h"

namespace tevo::testing {
namespace {

// Lets a test supply ValidateRecord's answer as a lambda. With `judge` empty, the view manager's
// own answer stands. The cases below use 0 to take a row, 2 to skip it and 1 to end the pass
// before it.
struct JudgedView : ViewManager {
    std::function<int()> judge;
    int ValidateRecord() override { return judge ? judge() : ViewManager::ValidateRecord(); }
};

struct ViewTest : PeopleFiles {
    JudgedView view;
    // Bound under the name "Wanted" in SetUp. The filter case assigns it after SetFilter and still
    // expects the new value to count, so the binding must reach this member and not a copy of its
    // text.
    String<8> wanted;

    void SetUp() override
    {
        // The base fixture opens the files first; the inserts below and view.Init need them open.
        PeopleFiles::SetUp();
        addDepot("N1", "North");
        addDepot("S1", "South");
        // The expected lists below rest on these six rows and their order. "adams" and "Adams" tie
        // on a key that ignores case, so they show how ties are broken, and they lie in different
        // depots, so a range separates them.
        addPerson("N1", "adams", 30);
        addPerson("N1", "Baker", 41);
        addPerson("S1", "carter", 25);
        addPerson("S1", "Adams", 52);
        addPerson("N1", "Dunn", 19);
        // No depot X9 is added, so this person's join finds nothing; the outer join test and the
        // option locator case depend on that.
        addPerson("X9", "Evans", 33);
        view.Init(peopleWithDepots(), &relPeople);
        view.Names().bind("Wanted", wanted);
    }
    void TearDown() override
    {
        // The view is ended before the base fixture's TearDown, because it was set up over that
        // fixture's files and relations.
        view.Kill();
        PeopleFiles::TearDown();
    }

    // The names of a full pass.
    std::vector<std::string> pass()
    {
        // A failure comes back as an entry in the list, so one comparison checks both rows and
        // levels and a mismatch prints the reason.
        std::vector<std::string> out;
        if (view.Reset() != Level::Benign)
            return {"reset failed"};
        int r;
        while ((r = view.Next()) == Level::Benign)
            out.push_back(person.NAME.str());
        // Notify is the ordinary end of a pass. Another level is added as text such as "level 3",
        // which matches no expected name.
        if (r != Level::Notify)
            out.push_back("level " + std::to_string(r));
        return out;
    }
    // A page as names, the position of its last row kept in `last`.
    std::vector<std::string> page(const ViewPosition *from, bool backward, int rows, ViewPosition *last = nullptr,
                                  int *result = nullptr)
    {
        std::vector<std::string> out;
        // ReadPage calls the lambda once for each row it delivers, with that row in the `person`
        // buffer. The level it returns tells whether the page was filled.
        int r = view.ReadPage(from, backward, rows, [&] {
            out.push_back(person.NAME.str());
            if (last)
                *last = view.Position();
            // Overwritten at each row, so the row delivered last wins: on a backward page that is
            // the one nearest the start of the order. An empty page leaves `last` as it was.
            return true;
        });
        if (result)
            *result = r;
        return out;
    }
};

using Names = std::vector<std::string>;

struct PassCase {
    const char *what;
    // Runs on a freshly initialised view with a cleared buffer, before Reset, so a value it puts
    // in the buffer or in `wanted` is there when the pass begins.
    std::function<void(ViewTest &)> setUp;
    Names expected;
};

TEST_F(ViewTest, FullPassesByOrderRangeFilterAndValidateRecord)
{
    const std::vector<PassCase> cases = {
        {"record order", [](ViewTest &) {}, {"adams", "Baker", "carter", "Adams", "Dunn", "Evans"}},
        {"key ignoring case, ties by record", [](ViewTest &t) { t.view.AddSortOrder(PersonNameKey); },
         {"adams", "Adams", "Baker", "carter", "Dunn", "Evans"}},
        {"key counting case", [](ViewTest &t) { t.view.AddSortOrder(PersonCaseNameKey); },
         {"Adams", "Baker", "Dunn", "Evans", "adams", "carter"}},
        {"range by limit",
         [](ViewTest &t) {
             t.view.AddSortOrder(PersonDeptKey);
             t.view.AddRange("PER:DEPT", Value("N1"));
         },
         {"adams", "Baker", "Dunn"}},
        {"range from the buffer, case ignored as the key does",
         [](ViewTest &t) {
             // Without a value the limit is taken from the buffer at Reset, which is why DEPT may
             // be set after this call. "s1" finds the S1 rows because the key ignores case.
             t.view.AddSortOrder(PersonDeptKey);
             t.view.AddRange("PER:DEPT");
             t.person.DEPT = "s1";
         },
         {"Adams", "carter"}},
        {"filter on a field", [](ViewTest &t) {
             t.view.AddSortOrder(PersonIdKey);
             // The comparison is strict: adams at exactly 30 stays out, while Evans at 33 comes
             // in.
             t.view.SetFilter("PER:AGE > 30");
         },
         {"Baker", "Adams", "Evans"}},
        {"filter on the joined file and a bound name",
         [](ViewTest &t) {
             t.view.AddSortOrder(PersonNameKey);
             t.view.SetFilter("DEP:NAME = Wanted");
             t.wanted = "South";
         },
         {"Adams", "carter"}},
        {"order text replaces the key", [](ViewTest &t) {
             t.view.AddSortOrder(PersonNameKey);
             // The key's order is gone entirely: ages run 52, 41, 33, 30, 25, 19.
             t.view.SetOrder("-PER:AGE");
         },
         {"Adams", "Baker", "Evans", "adams", "carter", "Dunn"}},
        {"appended order follows the key", [](ViewTest &t) {
             t.view.AddSortOrder(PersonNameKey);
             // The added term only decides between rows equal on the key. Adams (52) now comes
             // before adams (30), the reverse of the tie broken by record.
             t.view.AppendOrder("-PER:AGE");
         },
         {"Adams", "adams", "Baker", "carter", "Dunn", "Evans"}},
        {"appended order keeps the range",
         [](ViewTest &t) {
             t.view.AddSortOrder(PersonDeptKey);
             t.view.AddRange("PER:DEPT", Value("N1"));
             // Names within N1 differ, so age never gets to decide and Dunn, the youngest, stays
             // last. What is checked is that appending a term does not drop the range.
             t.view.AppendOrder("PER:AGE");
         },
         {"adams", "Baker", "Dunn"}},
        {"ValidateRecord skips on 2",
         [](ViewTest &t) {
             t.view.AddSortOrder(PersonNameKey);
             t.view.judge = [&t] { return t.person.NAME.str().starts_with("D") ? 2 : 0; };
         },
         {"adams", "Adams", "Baker", "carter", "Evans"}},
        {"ValidateRecord ends on 1",
         [](ViewTest &t) {
             t.view.AddSortOrder(PersonNameKey);
             t.view.judge = [&t] { return t.person.NAME.str() == "carter" ? 1 : 0; };
         },
         {"adams", "Adams", "Baker"}},
    };
    for (const PassCase &c : cases) {
        // Init clears the orders, ranges and filters of the case before. `judge` belongs to the
        // test's own class and the buffer to the file, so both are cleared separately. The binding
        // of "Wanted" is not repeated and has to outlast Init.
        view.Init(peopleWithDepots(), &relPeople);
        view.judge = nullptr;
        people.ClearBuffer();
        c.setUp(*this);
        EXPECT_EQ(pass(), c.expected) << c.what;
        EXPECT_EQ(view.Next(), Level::Notify) << c.what << ": a pass stays ended";
    }
}

// Dunn, read just before Evans, leaves "North" in the depot buffer. If a failed join did not clear
// it, Evans would seem to belong to North.
TEST_F(ViewTest, OuterJoinClearsTheDepotOfAPersonWithout)
{
    view.AddSortOrder(PersonIdKey);
    ASSERT_EQ(view.Reset(), Level::Benign);
    std::vector<std::string> depotNames;
    while (view.Next() == Level::Benign)
        depotNames.push_back(depot.NAME.str());
    EXPECT_EQ(depotNames, (Names{"North", "North", "South", "South", "North", ""}));
}

TEST_F(ViewTest, TheRangeStaysAsResetFixedItAndPrimeRecordGivesItsValues)
{
    view.AddSortOrder(PersonDeptKey);
    view.AddRange("PER:DEPT");
    // The range takes its limit from this value, so it has to be in the buffer before Reset.
    person.DEPT = "S1";
    ASSERT_EQ(view.Reset(), Level::Benign);
    person.DEPT = "N1";   // a change after Reset does not move the range
    Names seen;
    while (view.Next() == Level::Benign)
        seen.push_back(person.NAME.str());
    EXPECT_EQ(seen, (Names{"Adams", "carter"}));
    EXPECT_EQ(page(nullptr, true, 10), (Names{"carter", "Adams"}));

    // A leftover that PrimeRecord without an argument must blank, while it fills DEPT from the
    // range fixed at Reset.
    person.NAME = "left over";
    ASSERT_EQ(view.PrimeRecord(), Level::Benign);
    EXPECT_EQ(person.DEPT.str(), "S1");
    EXPECT_EQ(person.NAME.str(), "");
    EXPECT_GT(person.ID, 6) << "the new record is numbered";
}

TEST_F(ViewTest, CountFilterAndOrderTexts)
{
    view.AddSortOrder(PersonDeptKey);
    view.AddRange("PER:DEPT", Value("N1"));
    view.SetFilter("PER:AGE >= 30");
    ASSERT_EQ(view.Reset(), Level::Benign);
    // N1 holds ages 30, 41 and 19, so the range and the filter together leave two. Only the filter
    // shows in FilterText, not the range.
    EXPECT_EQ(view.RecordCount(), 2);
    EXPECT_EQ(view.FilterText(), "PER:AGE >= 30");
    // The terms come from the key's fields, wrapped in UPPER because this key ignores case.
    EXPECT_EQ(view.OrderText(), "UPPER(PER:DEPT),UPPER(PER:NAME)");
}

TEST_F(ViewTest, SetSortSwitchesOrdersAndAnswersWhetherItDid)
{
    // AddSortOrder answers the number of the new order, counting from 1, and SetSort takes that
    // number.
    EXPECT_EQ(view.AddSortOrder(PersonIdKey), 1);
    EXPECT_EQ(view.AddSortOrder(PersonNameKey), 2);
    // The filter goes to the order added last, number 2, and must not affect order 1.
    view.SetFilter("PER:AGE < 40");
    EXPECT_EQ(view.SetSort(1), 1);
    // Order 1 is already current, so nothing switches and the answer is 0. The second argument in
    // the next call makes it count as a switch all the same.
    EXPECT_EQ(view.SetSort(1), 0);
    EXPECT_EQ(view.SetSort(1, true), 1);
    EXPECT_EQ(view.SetSort(3), 0) << "no such order";
    EXPECT_EQ(view.Next(), Level::Benign);
    EXPECT_EQ(person.NAME.str(), "adams");
    // Next has already read one row, yet adams is seen again below: switching starts the new order
    // from its first row, with no Reset called here.
    EXPECT_EQ(view.SetSort(2), 1);
    Names seen;
    while (view.Next() == Level::Benign)
        seen.push_back(person.NAME.str());
    EXPECT_EQ(seen, (Names{"adams", "carter", "Dunn", "Evans"})) << "the filter belongs to order 2";
}

TEST_F(ViewTest, AFilterThatDoesNotReadIsReportedAndThePassFails)
{
    view.AddSortOrder(PersonIdKey);
    view.SetFilter("PER:AGE >");
    // The message comes up during Reset, so its answer must be lined up beforehand. SetFilter
    // itself is not where the bad text is expected to fail.
    script->expectMessage("", button::Ok);
    EXPECT_EQ(view.Reset(), Level::Fatal);
    // An ASSERT, because back() on an empty list is undefined.
    ASSERT_FALSE(script->shown().empty());
    EXPECT_NE(script->shown().back().title.find("BrowsePeople"), std::string::npos);
}

TEST_F(ViewTest, PagesGoForwardAndBackFromPositions)
{
    view.AddSortOrder(PersonNameKey);
    ASSERT_EQ(view.Reset(), Level::Benign);
    ViewPosition last;
    EXPECT_EQ(page(nullptr, false, 2, &last), (Names{"adams", "Adams"}));
    // A copy, because the next page both starts from a position and writes `last`. `second` stays
    // on Adams for the checks further down.
    ViewPosition second = last;
    EXPECT_EQ(page(&second, false, 2, &last), (Names{"Baker", "carter"}));
    int result = 0;
    EXPECT_EQ(page(&last, false, 5, nullptr, &result), (Names{"Dunn", "Evans"}));
    EXPECT_EQ(result, Level::Notify) << "the end came before the page was full";
    EXPECT_EQ(page(nullptr, true, 2, &last), (Names{"Evans", "Dunn"})) << "the last page, read backward";
    EXPECT_EQ(page(&last, true, 2), (Names{"carter", "Baker"}));
    EXPECT_EQ(page(&second, false, 1, nullptr, nullptr), (Names{"Baker"}));
    // The final argument makes the start inclusive: the same position that gave Baker above now
    // gives Adams.
    EXPECT_EQ(view.ReadPage(&second, false, 1, [] { return true; }, true), Level::Benign);
    EXPECT_EQ(person.NAME.str(), "Adams") << "inclusive starts at the row itself";

    // A row deleted since its position was taken: reading goes on from its place.
    person.NAME = "Baker";
    // Fetch finds the row by the name just put in the buffer, and Delete then removes the row
    // fetched.
    ASSERT_EQ(people.Fetch(PersonNameKey), Level::Benign);
    ASSERT_EQ(people.Delete(), Level::Benign);
    EXPECT_EQ(page(&second, false, 2), (Names{"carter", "Dunn"}));
}

TEST_F(ViewTest, PagesKeepTheRangeAndTheFilter)
{
    view.AddSortOrder(PersonDeptKey);
    view.AddRange("PER:DEPT", Value("N1"));
    // Dunn, aged 19, is the last row of the N1 range, so the backward page has to step over a
    // filtered row before it delivers its first.
    view.SetFilter("PER:AGE > 20");
    ASSERT_EQ(view.Reset(), Level::Benign);
    EXPECT_EQ(page(nullptr, false, 10), (Names{"adams", "Baker"}));
    EXPECT_EQ(page(nullptr, true, 10), (Names{"Baker", "adams"}));
}

// One locator typing in turn on one sort order: what it lands on.
struct LocateCase {
    const char *what;
    int key;
    const char *range;     // PER:DEPT's limit; nullptr: none
    char kind;             // 'E' entry, 'S' step, 'O' option
    const char *typed;
    int level;
    // On Notify the buffer must stay untouched, so this is the row where the previous case landed.
    // Those cases depend on their place in the table.
    const char *lands;     // the name in the buffer after it
};

TEST_F(ViewTest, LocatorsPositionOnTheFirstRowAtOrAfterWhatWasTyped)
{
    // On the key counting case the rows stand Adams, Baker, Dunn, Evans, adams, carter. A step on
    // "a" tries the capital too and lands on Adams; "c" has no capital row and finds carter; "f"
    // has neither, so the first row after "F" is adams.
    const std::vector<LocateCase> cases = {
        {"entry, key ignoring case", PersonNameKey, nullptr, 'E', "BA", Level::Benign, "Baker"},
        {"entry, whole name in capitals", PersonNameKey, nullptr, 'E', "CARTER", Level::Benign, "carter"},
        {"entry, between rows", PersonNameKey, nullptr, 'E', "bz", Level::Benign, "carter"},
        {"entry, past the last row: nothing moves", PersonNameKey, nullptr, 'E', "zz", Level::Notify, "carter"},
        {"step, small letter on a key ignoring case", PersonNameKey, nullptr, 'S', "d", Level::Benign, "Dunn"},
        {"step, capital on a key ignoring case", PersonNameKey, nullptr, 'S', "A", Level::Benign, "adams"},
        {"step, key counting case, no capital C", PersonCaseNameKey, nullptr, 'S', "c", Level::Benign, "carter"},
        {"step, key counting case, capitals first", PersonCaseNameKey, nullptr, 'S', "a", Level::Benign, "Adams"},
        {"step, neither case: the first row after the capital", PersonCaseNameKey, nullptr, 'S', "f",
         Level::Benign, "adams"},
        {"step, characters spelt one after another", PersonNameKey, nullptr, 'S', "car", Level::Benign, "carter"},
        {"step, a character that begins no row starts again", PersonNameKey, nullptr, 'S', "cb", Level::Benign,
         "Baker"},
        {"step, spelt over a key counting case, the small letters", PersonCaseNameKey, nullptr, 'S', "ca",
         Level::Benign, "carter"},
        {"step, spelt over a key counting case, the capitals", PersonCaseNameKey, nullptr, 'S', "Ad",
         Level::Benign, "Adams"},
        {"option, a depot", PersonDeptKey, nullptr, 'O', "S1", Level::Benign, "Adams"},
        {"option, a depot without a record of its own", PersonDeptKey, nullptr, 'O', "X9", Level::Benign,
         "Evans"},
        {"entry inside a range", PersonDeptKey, "N1", 'E', "c", Level::Benign, "Dunn"},
        {"entry past the range's last row", PersonDeptKey, "N1", 'E', "e", Level::Notify, "Dunn"},
    };
    EntryLocatorClass entry;
    StepLocatorClass step;
    OptionLocatorClass option;
    // Matches no key in the table, so the first case sets up the view.
    int key = -2;
    const char *range = nullptr;
    for (const LocateCase &c : cases) {
        // Cases that share key and range run on the same view without a new Reset, which lets a
        // failed locate be compared with the row found before it.
        if (c.key != key || c.range != range) {
            view.Init(peopleWithDepots(), &relPeople);
            view.AddSortOrder(c.key);
            if (c.range)
                view.AddRange("PER:DEPT", Value(c.range));
            ASSERT_EQ(view.Reset(), Level::Benign) << c.what;
            key = c.key;
            range = c.range;
        }
        const char *field = c.kind == 'O' ? "PER:DEPT" : "PER:NAME";
        LocatorClass &l = c.kind == 'E' ? static_cast<LocatorClass &>(entry)
                          : c.kind == 'S' ? static_cast<LocatorClass &>(step)
                                          : static_cast<LocatorClass &>(option);
        // A locator is set up once for its view and field, then carried over later changes of sort
        // order.
        if (l.View != &view || l.FreeElement != field)
            l.Init(c.kind == 'S' ? 0 : 7, field, true, &view);
        const ViewPosition before = l.Found;
        int r = Level::Notify;
        if (c.kind == 'S') {
            step.Restart();   // each case types into a list just opened
            // Characters go in singly, as from a keyboard, and only the last one's level is kept.
            // With "cb", "c" lands on carter; no row begins with "cb", so "b" starts a new
            // spelling and lands on Baker.
            for (const char *typed = c.typed; *typed; ++typed)
                r = step.TakeChar(*typed);
        } else {
            r = c.kind == 'E' ? entry.TakeAccepted(c.typed) : option.TakeChoice(c.typed);
        }
        EXPECT_EQ(r, c.level) << c.what;
        EXPECT_EQ(person.NAME.str(), c.lands) << c.what;
        if (r == Level::Notify) {
            // A failed locate must leave the locator's own position alone, not only the buffer.
            EXPECT_EQ(l.Found, before) << c.what;
        }
    }
    // The view still has the last case's N1 range, so "b" finds Baker and only Dunn follows.
    ASSERT_EQ(entry.TakeAccepted("b"), Level::Benign);
    EXPECT_EQ(page(&entry.Found, false, 2), (Names{"Dunn"})) << "a list pages on from what was found";
}

TEST_F(ViewTest, StepPositionRunsFromTheFirstToTheLastRow)
{
    StepStringClass step;
    step.Init(StepFlag::Alpha | StepFlag::NoCase, 3);
    view.AddSortOrder(&step, PersonNameKey);
    ASSERT_EQ(view.Reset(), Level::Benign);
    std::vector<int> at;
    while (view.Next() == Level::Benign)
        at.push_back(view.StepPosition());
    ASSERT_EQ(at.size(), 6u);
    EXPECT_EQ(at.front(), 0);
    EXPECT_EQ(at.back(), 100);
    // Equal neighbours are allowed: adams and Adams stand at the same position when case is
    // ignored.
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    // Adding an order makes it the current one, so the step class of the former order no longer
    // applies.
    view.AddSortOrder(PersonIdKey);
    EXPECT_EQ(view.StepPosition(), -1) << "an order without a step class";
}

// --- step classes

struct StepCase {
    const char *low, *high, *value;
    int expected;
};

// The position is the distance from low over the whole span, which also works downward: from 100
// to 0, the value 25 has gone 75 of 100. Values outside are held at 0 or 100, and equal limits
// give 0, where the span would be a zero divisor.
TEST(StepTest, LongPositionsAreClampedAndWorkDescending)
{
    const std::vector<StepCase> cases = {
        {"0", "100", "50", 50},  {"10", "20", "25", 100}, {"10", "20", "5", 0},  {"100", "0", "25", 75},
        {"5", "5", "5", 0},      {"1", "3", "2", 50},     {"-10", "10", "0", 50}, {"0", "3", "3", 100},
    };
    for (const StepCase &c : cases) {
        StepLongClass s;
        s.Init();
        s.SetLimit(Value(c.low), Value(c.high));
        EXPECT_EQ(s.GetPercentile(Value(c.value)), c.expected) << c.low << ".." << c.high << " at " << c.value;
    }
}

// From A to Z, "m" is 12 of 25 steps, so 48. AAA to AAZ gives the same with three characters, but
// with one character the limits are equal and the answer is 0. Fractions are dropped: 150 between
// 100 and 199 is 50.5 and gives 50.
TEST(StepTest, StringPositionsByTheirLeadingCharacters)
{
    struct Case {
        int flags, characters;
        const char *low, *high, *value;
        int expected;
    };
    const std::vector<Case> cases = {
        {5, 3, "A", "Z", "A", 0},
        {5, 3, "A", "Z", "zebra", 100},
        {5, 3, "A", "Z", "m", 48},
        {5, 3, "A", "Z", "M", 48},
        {5, 3, "AAA", "AAZ", "AAM", 48},
        {5, 1, "AAA", "AAZ", "AAM", 0},
        {1, 3, "A", "z", "a", 50},
        {0, 3, "A", "a", "Z", 78},
        {5, 3, "Smith", "Smith", "Smith", 0},
        {5, 3, "B", "Y", "~~~", 100},
        {2, 3, "100", "199", "150", 50},
    };
    for (const Case &c : cases) {
        StepStringClass s;
        s.Init(c.flags, c.characters);
        s.SetLimit(Value(c.low), Value(c.high));
        EXPECT_EQ(s.GetPercentile(Value(c.value)), c.expected)
            << "flags " << c.flags << ", " << c.low << ".." << c.high << " at " << c.value;
    }
}

// Percentages beyond 0 to 100 are held at the limits, and limits may descend: 25 percent from 100
// to 0 is 75. Halfway from 1 to 4 is 2.5, which has to come back as 3.
TEST(StepTest, ValueAtIsTheReverseOfThePercentage)
{
    struct Case {
        int flags;   // -1: a whole-number step; else StepStringClass's flags
        const char *low, *high;
        int percent;
        const char *expected;
    };
    const std::vector<Case> cases = {
        {-1, "0", "100", 50, "50"},       {-1, "0", "100", 150, "100"},  {-1, "0", "100", -5, "0"},
        {-1, "1", "4", 50, "3"},          {-1, "100", "0", 25, "75"},    {-1, "-10", "10", 50, "0"},
        {-1, "7", "7", 40, "7"},          {-1, "20260101", "20261231", 0, "20260101"},
        {5, "A", "Z", 0, "A"},            {5, "A", "Z", 100, "Z"},       {5, "AAA", "AAZ", 48, "AAM"},
        {2, "100", "199", 0, "100"},     {0, "A", "a", 0, "A"},         {1, "Z", "A", 100, "A"},
    };
    for (const Case &c : cases) {
        StepLongClass longStep;
        StepStringClass textStep;
        // Both steps exist in each case; the reference picks the one under test, so the calls
        // below are shared.
        StepClass &s = c.flags < 0 ? static_cast<StepClass &>(longStep) : textStep;
        if (c.flags >= 0)
            textStep.Init(c.flags, 3);
        s.SetLimit(Value(c.low), Value(c.high));
        const Value v = s.ValueAt(c.percent);
        EXPECT_EQ(v.text(), c.expected) << c.low << ".." << c.high << " at " << c.percent << "%";
    }
    // Every percentage comes back as itself where the limits are far apart.
    StepLongClass ids;
    ids.SetLimit(Value(1), Value(1000000));
    StepStringClass names;
    names.Init(5, 3);
    names.SetLimit(Value("AARON"), Value("ZYGMUNT"));
    StepStringClass codes;
    codes.Init(StepFlag::Numeric, 4);
    codes.SetLimit(Value("1000"), Value("9999"));
    // The round trip needs at least one distinct value per percentage. Codes from 1000 to 9999
    // leave about 90 values for each, while limits such as 1 to 4 would make many percentages
    // share one.
    for (int p = 0; p <= 100; ++p) {
        EXPECT_EQ(ids.GetPercentile(ids.ValueAt(p)), p);
        EXPECT_EQ(names.GetPercentile(names.ValueAt(p)), p) << names.ValueAt(p).text();
        EXPECT_EQ(codes.GetPercentile(codes.ValueAt(p)), p) << codes.ValueAt(p).text();
    }
}

} // namespace
} // namespace tevo::testing
