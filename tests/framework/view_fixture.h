// People of depots in a fresh data set, for views, locators and processes:
// People (ID numbered by the file, DEPT, NAME, AGE) with keys by number, by
// name ignoring case, by depot then name, and by name counting case; each
// person joined to their depot by DEP:CodeKey.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/errorclass.h"
#include "framework/filemanager.h"
#include "framework/relationmanager.h"
#include "framework/viewmanager.h"
#include "runtime/values/reflect.h"
#include "storage/record_file.h"
#include "tests/framework/files_fixture.h"

namespace tevo::testing {

#pragma pack(push, 1)
struct PersonRec {
    std::int32_t ID;
    String<4> DEPT;
    String<20> NAME;
    std::int32_t AGE;
};
#pragma pack(pop)

enum PersonKeys { PersonIdKey, PersonNameKey, PersonDeptKey, PersonCaseNameKey };

inline FileDecl personDecl()
{
    FileDecl d;
    d.label = "People";
    d.layout = layoutOf<PersonRec>("People", "PER",
                                   {field("PER:ID", &PersonRec::ID), field("PER:DEPT", &PersonRec::DEPT),
                                    field("PER:NAME", &PersonRec::NAME), field("PER:AGE", &PersonRec::AGE)});
    d.keys = {{"PER:IdKey", "By Number", {{"PER:ID"}}, true, true, true, true},
              {"PER:NameKey", "By Name", {{"PER:NAME"}}, false, false, true, false},
              {"PER:DeptKey", "By Depot", {{"PER:DEPT"}, {"PER:NAME"}}, false, false, true, false},
              {"PER:CaseNameKey", "By Name (case)", {{"PER:NAME"}}, false, false, false, false}};
    return d;
}

// People written as another user writes them: through a file of the
// calling logical thread's own connection, each write committed at once.
struct OtherUsersPeople {
    RecordFile file;
    OtherUsersPeople(const DataSet &ds, const FileDecl &decl) : file(ds, decl) { EXPECT_TRUE(file.open().ok()); }
    PersonRec &rec() { return *reinterpret_cast<PersonRec *>(file.record()); }
    bool find(const char *name)
    {
        file.clearRecord();
        rec().NAME = name;
        return file.get(PersonNameKey).ok();
    }
    void setAge(const char *name, std::int32_t age)
    {
        ASSERT_TRUE(find(name));
        rec().AGE = age;
        ASSERT_TRUE(file.put().ok());
    }
    void remove(const char *name)
    {
        ASSERT_TRUE(find(name));
        ASSERT_TRUE(file.remove().ok());
    }
    void add(std::int32_t id, const char *dept, const char *name, std::int32_t age)
    {
        file.clearRecord();
        rec().ID = id;
        rec().DEPT = dept;
        rec().NAME = name;
        rec().AGE = age;
        ASSERT_TRUE(file.add().ok());
    }
};

struct PeopleFiles : FreshDataSet {
    FileDecl depotFile = depotDecl(), personFile = personDecl();
    DepotRec depot{};
    PersonRec person{};
    FileManager depots, people;
    RelationManager relPeople;

    void SetUp() override
    {
        startDataSet("BrowsePeople");
        point(depots, depotFile, depot);
        point(people, personFile, person);
        owned = {&depots, &people};
        relPeople.Init(people, true);
        ASSERT_EQ(depots.Open(), Level::Benign);
        ASSERT_EQ(people.Open(), Level::Benign);
    }

    ViewDef peopleWithDepots() { return ViewDef{&people, {{&depots, DepotCodeKey, {"PER:DEPT"}}}}; }

    void addDepot(const char *code, const char *name)
    {
        depots.ClearBuffer();
        depot.CODE = code;
        depot.NAME = name;
        ASSERT_EQ(depots.Insert(), Level::Benign);
    }
    std::int32_t addPerson(const char *dept, const char *name, std::int32_t age)
    {
        people.PrimeRecord();
        person.DEPT = dept;
        person.NAME = name;
        person.AGE = age;
        EXPECT_EQ(people.Insert(), Level::Benign);
        return person.ID;
    }
};

} // namespace tevo::testing
