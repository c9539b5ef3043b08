// A small dictionary of three files in a fresh data set, for the file and
// relation managers: depots, the items each depot keeps (numbered by the
// file, with a memo) and the tags of each item. Depots own items by
// ITM:DepotKey, items own tags by TAG:ItemKey; each file's relation manager
// registers its relations lazily, with modes a test chooses. Message boxes
// go to a script; every box not expected fails the test.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/errorclass.h"
#include "framework/filemanager.h"
#include "framework/relationmanager.h"
#include "runtime/dialogs/script.h"
#include "runtime/values/reflect.h"
#include "storage/dataset.h"

namespace tevo::testing {

#pragma pack(push, 1)
struct DepotRec {
    String<4> CODE;
    String<20> NAME;
};
struct ItemRec {
    std::int32_t NUMBER;
    String<4> DEPOT;
    String<20> NAME;
};
struct TagRec {
    std::int32_t ID;
    std::int32_t ITEM;
};
#pragma pack(pop)

enum DepotKeys { DepotCodeKey };
enum ItemKeys { ItemNumberKey, ItemDepotKey };
enum TagKeys { TagIdKey, TagItemKey };

inline FileDecl depotDecl()
{
    FileDecl d;
    d.label = "Depots";
    d.layout = layoutOf<DepotRec>("Depots", "DEP",
                                  {field("DEP:CODE", &DepotRec::CODE), field("DEP:NAME", &DepotRec::NAME)});
    d.keys = {{"DEP:CodeKey", "By Depot Code", {{"DEP:CODE"}}, true, true, true, false}};
    return d;
}

inline FileDecl itemDecl()
{
    FileDecl d;
    d.label = "Items";
    d.layout = layoutOf<ItemRec>("Items", "ITM",
                                 {field("ITM:NUMBER", &ItemRec::NUMBER), field("ITM:DEPOT", &ItemRec::DEPOT),
                                  field("ITM:NAME", &ItemRec::NAME)});
    d.keys = {{"ITM:NumberKey", "By Item Number", {{"ITM:NUMBER"}}, true, true, true, true},
              {"ITM:DepotKey", "", {{"ITM:DEPOT"}, {"ITM:NUMBER"}}, false, false, true, false}};
    d.memos = {{"ITM:Notes", 200}};
    return d;
}

inline FileDecl tagDecl()
{
    FileDecl d;
    d.label = "Tags";
    d.layout = layoutOf<TagRec>("Tags", "TAG", {field("TAG:ID", &TagRec::ID), field("TAG:ITEM", &TagRec::ITEM)});
    d.keys = {{"TAG:IdKey", "", {{"TAG:ID"}}, true, true, true, false},
              {"TAG:ItemKey", "", {{"TAG:ITEM"}, {"TAG:ID"}}, false, false, true, false}};
    return d;
}

// A relation manager whose registrations a test gives, counted.
struct TestRelate : RelationManager {
    std::function<void()> registrations;
    int registered = 0;
    void DeferedAddRelations() override
    {
        ++registered;
        if (registrations)
            registrations();
    }
};

// A fresh data set in a temporary folder, message boxes going to a script
// (every box not expected fails the test), and one error manager naming the
// procedure; the fixture's own managers (in `owned`) are killed at the end.
struct FreshDataSet : ::testing::Test {
    std::string folder;
    std::unique_ptr<DataSet> ds;
    std::vector<std::string> problems;
    std::shared_ptr<ScriptPresenter> script =
        std::make_shared<ScriptPresenter>([this](const std::string &p) { problems.push_back(p); });
    ErrorClass errors;
    std::vector<FileManager *> owned;

    void startDataSet(const char *procedure)
    {
        char tmpl[] = "/tmp/tevo-framework-XXXXXX";
        folder = mkdtemp(tmpl);
        ds = std::make_unique<DataSet>(folder);
        installDialogPresenter(script);
        errors.Init();
        errors.SetProcedureName(procedure);
    }
    void TearDown() override
    {
        for (FileManager *m : owned)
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
};

struct ManagedFiles : FreshDataSet {
    FileDecl depotFile = depotDecl(), itemFile = itemDecl(), tagFile = tagDecl();
    DepotRec depot{};
    ItemRec item{};
    TagRec tag{};
    FileManager depots, items, tags;
    TestRelate relDepots, relItems, relTags;

    void SetUp() override
    {
        startDataSet("BrowseItems");
        point(depots, depotFile, depot);
        point(items, itemFile, item);
        point(tags, tagFile, tag);
        owned = {&depots, &items, &tags};
        relDepots.Init(depots, true);
        relItems.Init(items, true);
        relTags.Init(tags, true);
    }

    // Depots own items, items own tags, with the modes given.
    void relate(int depotUpdate, int depotDelete, int itemUpdate = RIMode::None, int itemDelete = RIMode::None)
    {
        relDepots.registrations = [=, this] {
            relDepots.AddRelation(relItems, depotUpdate, depotDelete, ItemDepotKey);
            relDepots.AddRelationLink("DEP:CODE", "ITM:DEPOT");
        };
        relItems.registrations = [=, this] {
            relItems.AddRelation(relDepots);
            relItems.AddRelation(relTags, itemUpdate, itemDelete, TagItemKey);
            relItems.AddRelationLink("ITM:NUMBER", "TAG:ITEM");
        };
        relTags.registrations = [this] { relTags.AddRelation(relItems); };
    }

    void addDepot(const char *code, const char *name)
    {
        depots.ClearBuffer();
        depot.CODE = code;
        depot.NAME = name;
        ASSERT_EQ(depots.Insert(), Level::Benign);
    }
    std::int32_t addItem(const char *depotCode, const char *name)
    {
        items.PrimeRecord();
        item.DEPOT = depotCode;
        item.NAME = name;
        EXPECT_EQ(items.Insert(), Level::Benign);
        return item.NUMBER;
    }
    void addTag(std::int32_t id, std::int32_t itemNumber)
    {
        tags.ClearBuffer();
        tag.ID = id;
        tag.ITEM = itemNumber;
        ASSERT_EQ(tags.Insert(), Level::Benign);
    }

    // "code:depot" of every item in number order.
    std::vector<std::string> itemsNow()
    {
        std::vector<std::string> out;
        auto kept = items.SaveBuffer();
        items.Set(ItemNumberKey);
        while (items.Next() == Level::Benign)
            out.push_back(std::to_string(item.NUMBER) + ":" + item.DEPOT.str());
        items.RestoreBuffer(kept);
        return out;
    }
    std::int64_t count(FileManager &m) { return m.Records(); }
};

} // namespace tevo::testing
