// A view's term between two bounds: rows outside are never read (RowsRead
// counts the rows inside), either bound may be open, text bounds compare as
// the order's term does (ignoring case and trailing blanks), a low bound
// above the high one reads nothing, the terms before the bounded one stay
// fixed, and pages, locating, counting, PrimeRecord and the step's limits
// keep inside the bounds.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/step.h"
#include "framework/viewmanager.h"
#include "storage/transaction.h"
#include "tests/framework/view_fixture.h"

namespace tevo::testing {
namespace {

using Bound = std::optional<Value>;
using NameList = std::vector<std::string>;

struct BoundsTest : PeopleFiles {
    ViewManager view;

    void SetUp() override
    {
        PeopleFiles::SetUp();
        addDepot("A0", "Before");
        addDepot("N1", "North");
        addDepot("Z9", "After");
        // Depots before and after the one the cases bound; names in N1
        // differing in case from the bounds.
        addPerson("A0", "Aaron", 1);
        addPerson("N1", "ACME01", 2);
        addPerson("N1", "Acme Sup01", 3);
        addPerson("N1", "Abbot", 4);
        addPerson("N1", "B1", 5);
        addPerson("Z9", "Zulu", 6);
        addPerson("N1", "b2", 7);
        addPerson("N1", "Zed", 8);
        view.Init(peopleWithDepots(), &relPeople);
    }
    void TearDown() override
    {
        view.Kill();
        PeopleFiles::TearDown();
    }

    // The current order bounded; `dept` the fixed term's value at Reset.
    void bound(int key, const char *field, const char *dept, Bound low, Bound high)
    {
        view.AddSortOrder(key);
        view.AddRange(field, std::move(low), std::move(high));
        people.ClearBuffer();
        person.DEPT = dept;
    }
    NameList pass()
    {
        NameList out;
        EXPECT_EQ(view.Reset(), Level::Benign);
        while (view.Next() == Level::Benign)
            out.push_back(person.NAME.str());
        return out;
    }
    NameList page(const ViewPosition *from, bool backward, int rows, ViewPosition *last = nullptr)
    {
        NameList out;
        view.ReadPage(from, backward, rows, [&] {
            out.push_back(person.NAME.str());
            if (last)
                *last = view.Position();
            return true;
        });
        return out;
    }
};

TEST_F(BoundsTest, OnlyTheRowsBetweenTheBoundsAreRead)
{
    const struct {
        const char *what;
        int key;
        const char *field, *dept;
        Bound low, high;
        NameList read;
    } cases[] = {
        {"a code typed in small letters", PersonDeptKey, "PER:NAME", "N1", Value("acme01"), Value("acme01"), {"ACME01"}},
        {"A to AZ encloses a name with small letters", PersonDeptKey, "PER:NAME", "N1", Value("A"), Value("AZ"),
         {"Abbot", "Acme Sup01", "ACME01"}},
        {"trailing blanks do not count", PersonDeptKey, "PER:NAME", "N1", Value("b1   "), Value("B2 "), {"B1", "b2"}},
        {"open below", PersonDeptKey, "PER:NAME", "N1", std::nullopt, Value("B1"),
         {"Abbot", "Acme Sup01", "ACME01", "B1"}},
        {"open above", PersonDeptKey, "PER:NAME", "N1", Value("b2"), std::nullopt, {"b2", "Zed"}},
        {"open both ways: the fixed term alone", PersonDeptKey, "PER:NAME", "N1", std::nullopt, std::nullopt,
         {"Abbot", "Acme Sup01", "ACME01", "B1", "b2", "Zed"}},
        {"low above high", PersonDeptKey, "PER:NAME", "N1", Value("Z"), Value("A"), {}},
        {"nothing inside", PersonDeptKey, "PER:NAME", "N1", Value("C"), Value("Y"), {}},
        {"the first term bounded", PersonNameKey, "PER:NAME", "", Value("a"), Value("az"),
         {"Aaron", "Abbot", "Acme Sup01", "ACME01"}},
        {"numbers", PersonIdKey, "PER:ID", "", Value(3), Value(5), {"Acme Sup01", "Abbot", "B1"}},
        {"case counted where the key counts it", PersonCaseNameKey, "PER:NAME", "", Value("B"), Value("Zz"),
         {"B1", "Zed", "Zulu"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        bound(c.key, c.field, c.dept, c.low, c.high);
        EXPECT_EQ(pass(), c.read);
        EXPECT_EQ(view.RowsRead(), std::int64_t(c.read.size())) << "rows outside were read";
        EXPECT_EQ(view.RecordCount(), std::int64_t(c.read.size()));
        NameList back(c.read.rbegin(), c.read.rend());
        EXPECT_EQ(page(nullptr, true, 20), back);
    }
}

TEST_F(BoundsTest, PagesLocatingAndPrimeRecordKeepInsideTheBounds)
{
    bound(PersonDeptKey, "PER:NAME", "N1", Value("acme"), Value("b2"));
    ASSERT_EQ(view.Reset(), Level::Benign);
    ViewPosition last;
    EXPECT_EQ(page(nullptr, false, 2, &last), (NameList{"Acme Sup01", "ACME01"}));
    EXPECT_EQ(page(&last, false, 5), (NameList{"B1", "b2"}));
    EXPECT_EQ(page(&last, true, 5), (NameList{"Acme Sup01"}));

    ViewPosition found;
    EXPECT_EQ(view.Locate("PER:NAME", Value("A"), found), Level::Benign) << "below the low bound";
    EXPECT_EQ(person.NAME.str(), "Acme Sup01");
    EXPECT_EQ(view.Locate("PER:NAME", Value("B10"), found), Level::Benign);
    EXPECT_EQ(person.NAME.str(), "b2");
    EXPECT_EQ(view.Locate("PER:NAME", Value("C"), found), Level::Notify) << "above the high bound";

    person.NAME = "kept";
    ASSERT_EQ(view.PrimeRecord(true), Level::Benign);
    EXPECT_EQ(person.DEPT.str(), "N1");
    EXPECT_EQ(person.NAME.str(), "kept") << "the bounded term has no one value to prime";
}

// The step measures the rows inside: the first row read stands at 0 and the
// last at 100, though rows of the same depot lie before and after.
TEST_F(BoundsTest, TheStepsLimitsAreTheFirstAndLastRowsInside)
{
    StepStringClass step;
    step.Init(StepFlag::Alpha | StepFlag::NoCase, 3);
    view.AddSortOrder(&step, PersonDeptKey);
    view.AddRange("PER:NAME", Value("Ab"), Value("B1"));
    person.DEPT = "N1";
    ASSERT_EQ(view.Reset(), Level::Benign);
    std::vector<int> at;
    while (view.Next() == Level::Benign)
        at.push_back(view.StepPosition());
    ASSERT_EQ(at.size(), 4u);
    EXPECT_EQ(at.front(), 0);
    EXPECT_EQ(at.back(), 100);
}

// A hundred rows inside a file of a hundred thousand: the pass reads the
// hundred, whatever lies before and after.
TEST_F(BoundsTest, AHundredInsideAHundredThousandReadsAHundred)
{
    ASSERT_TRUE(logout(*ds, 0).ok());
    for (int i = 0; i < 100000; ++i) {
        people.PrimeRecord();
        person.DEPT = i % 2 ? "A0" : "Z9";
        char name[16];
        std::snprintf(name, sizeof name, "P%06d", i);
        person.NAME = name;
        if (i >= 50000 && i < 50200 && i % 2 == 0)
            person.DEPT = "N1";
        ASSERT_EQ(people.Insert(), Level::Benign);
    }
    ASSERT_TRUE(commit(*ds).ok());
    bound(PersonDeptKey, "PER:NAME", "N1", Value("P"), Value("Pz"));
    EXPECT_EQ(pass().size(), 100u);
    EXPECT_EQ(view.RowsRead(), 100);
    bound(PersonNameKey, "PER:NAME", "", Value("p050000"), Value("P050099"));
    EXPECT_EQ(pass().size(), 100u);
    EXPECT_EQ(view.RowsRead(), 100);
}

} // namespace
} // namespace tevo::testing
