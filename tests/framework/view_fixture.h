// People of depots in a fresh data set, for views, locators and processes:
// People (ID numbered by the file, DEPT, NAME, AGE) with keys by number, by
// name ignoring case, by depot then name, and by name counting case; each
// person joined to their depot by DEP:CodeKey. Message boxes go to a
// script; every box not expected fails the test.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/errorclass.h"
#include "framework/filemanager.h"
#include "framework/relationmanager.h"
#include "framework/viewmanager.h"
#include "runtime/dialogs_script.h"
#include "runtime/reflect.h"
#include "storage/dataset.h"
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

struct PeopleFiles : ::testing::Test {
    std::string folder;
    std::unique_ptr<DataSet> ds;
    std::vector<std::string> problems;
    std::shared_ptr<ScriptPresenter> script =
        std::make_shared<ScriptPresenter>([this](const std::string &p) { problems.push_back(p); });
    ErrorClass errors;

    FileDecl depotFile = depotDecl(), personFile = personDecl();
    DepotRec depot{};
    PersonRec person{};
    FileManager depots, people;
    RelationManager relPeople;

    void SetUp() override
    {
        char tmpl[] = "/tmp/tevo-views-XXXXXX";
        folder = mkdtemp(tmpl);
        ds = std::make_unique<DataSet>(folder);
        installDialogPresenter(script);
        errors.Init();
        errors.SetProcedureName("BrowsePeople");
        point(depots, depotFile, depot);
        point(people, personFile, person);
        relPeople.Init(people, true);
        ASSERT_EQ(depots.Open(), Level::Benign);
        ASSERT_EQ(people.Open(), Level::Benign);
    }
    void TearDown() override
    {
        for (FileManager *m : {&depots, &people})
            m->Kill();
        installDialogPresenter(nullptr);
        closeThreadConnections();
        std::filesystem::remove_all(folder);
        EXPECT_EQ(script->problems(), "");
        EXPECT_TRUE(problems.empty()) << problems.front();
    }

    template <class R>
    void point(FileManager &m, const FileDecl &decl, R &buffer)
    {
        m.SetBuffer(buffer);
        m.SetFile(decl);
        m.SetErrors(&errors);
        m.SetDataSet(ds.get());
        m.Init();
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
