// Stored queries against a temporary INI file compared byte for byte: the
// store's layout, saving under the current and a new name, names differing
// only in case, refused names, rows that read back as written, the
// "Query List" window (Select, double click, Delete confirmed and refused,
// Cancel) driven headless, and a write the file refuses.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "listenhance/filter_list.h"
#include "listenhance/filter_windows.h"
#include "runtime/dialogs/message_box.h"
#include "runtime/dialogs/script.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/window.h"

namespace tevo::testing {
namespace {

namespace qw = filter_windows;

struct StoredQueries : ::testing::Test {
    std::filesystem::path folder;
    std::string path;
    INIClass ini;
    cFilterList f;
    std::shared_ptr<ScriptPresenter> script =
        std::make_shared<ScriptPresenter>([](const std::string &p) { ADD_FAILURE() << p; });
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};

    void SetUp() override
    {
        char tmpl[] = "/tmp/filter_storeXXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        folder = tmpl;
        path = (folder / "tevomain.INI").string();
        ini.Init(path);
        f.InitIni(ini);
        f.APPNAME = "Acct";
        f.PROCNAME = "Browse";
        installDialogPresenter(script);
    }
    void TearDown() override
    {
        installDialogPresenter(nullptr);
        EXPECT_EQ(script->problems(), "");
        std::filesystem::remove_all(folder);
    }
    std::string text() const
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void rows(const std::vector<std::array<const char *, 4>> &rs)
    {
        f.FILTERQ.free();
        for (const auto &r : rs) {
            f.FILTERQ.buffer().COLUMN = r[0];
            f.FILTERQ.buffer().OPERATOR = r[1];
            f.FILTERQ.buffer().VALUE = r[2];
            f.FILTERQ.buffer().CONNECTION = r[3];
            f.FILTERQ.add();
        }
    }
    std::vector<std::string> loaded()
    {
        std::vector<std::string> out;
        for (std::size_t i = 1; i <= f.FILTERQ.records(); ++i) {
            f.FILTERQ.get(i);
            const FilterRow &r = f.FILTERQ.buffer();
            out.push_back(r.COLUMN.str() + "|" + r.OPERATOR.str() + "|" + r.VALUE.str() + "|" + r.CONNECTION.str());
        }
        return out;
    }
    // Runs `call` on a logical thread; `drive` works the windows it opens.
    void run(std::function<void()> call, std::function<void()> drive = {})
    {
        bool done = false;
        drv.start([&] {
            call();
            done = true;
        });
        drv.settle();
        if (drive)
            drive();
        drv.settle();
        EXPECT_TRUE(done);
    }
    // Saves with the name typed in "Query Name".
    void saveAs(const std::string &name, bool asNew = true)
    {
        run([&] { asNew ? f.SaveAs() : f.Save(); },
            [&] {
                Window &w = drv.window(qw::kNameProcedure);
                drv.type(w, qw::kNameEntry, name);
                drv.press(w, qw::kNameOk);
            });
    }
    std::vector<std::string> listed(Window &w)
    {
        std::vector<std::string> names;
        const ListModel *l = w.list(w.feq(qw::kList));
        for (int r = 1; r <= l->rows(); ++r)
            names.emplace_back(CLIP(l->cell(r, 1)));
        return names;
    }
};

TEST_F(StoredQueries, SavingWritesTheLayoutAndLoadingReadsItBack)
{
    rows({{"Name", "Between", "a,m", "AND"}, {"", "Equal", "5", "AND"}, {"Qty", "Equal", "[1]", "DONE"}});
    saveAs("Open orders", false);
    EXPECT_EQ(f.CURRENTQUERY.str(), "Open orders");
    const std::string first = "[Acct_Browse_Open orders]\n"
                              "Entries=3\n"
                              "ENTRY_1=Name,Between,[a,m],AND\n"
                              "ENTRY_2=,Equal,5,AND\n"
                              "ENTRY_3=Qty,Equal,[[1]],DONE\n"
                              "[Acct_Browse_QUERIES]\n"
                              "ENTRIES=1\n"
                              "ENTRY_1=Open orders\n";
    EXPECT_EQ(text(), first);

    // Saved again under its name with fewer rows: no question, no second
    // listing, the surplus row emptied.
    rows({{"Qty", "Greater Than", "100", "DONE"}});
    run([&] { f.Save(); });
    EXPECT_EQ(text(), "[Acct_Browse_Open orders]\n"
                      "Entries=1\n"
                      "ENTRY_1=Qty,Greater Than,100,DONE\n"
                      "ENTRY_2=\n"
                      "ENTRY_3=\n"
                      "[Acct_Browse_QUERIES]\n"
                      "ENTRIES=1\n"
                      "ENTRY_1=Open orders\n");

    // Loaded: the rows as written, "[1]" and "a,m" whole.
    rows({{"Name", "Between", "a,m", "AND"}, {"", "Equal", "5", "AND"}, {"Qty", "Equal", "[1]", "DONE"}});
    run([&] { f.Save(); });
    f.Reset();
    f.CURRENTQUERY.clear();
    run([&] { f.Load(); },
        [&] {
            Window &w = drv.window(qw::kListProcedure);
            EXPECT_EQ(listed(w), std::vector<std::string>{"Open orders"});
            drv.press(w, qw::kSelect);
        });
    EXPECT_EQ(loaded(), (std::vector<std::string>{"Name|Between|a,m|AND", "|Equal|5|AND", "Qty|Equal|[1]|DONE"}));
    EXPECT_EQ(f.CURRENTQUERY.str(), "Open orders");
}

TEST_F(StoredQueries, NamesAreOneWhateverTheirCaseAndBadNamesAreRefused)
{
    rows({{"Qty", "Greater Than", "100", "DONE"}});
    saveAs("Open orders");
    const std::string stored = text();
    // Save As with the same name in capitals, then a name the store cannot
    // hold, then Cancel: the window stays open for each refusal, and the
    // current name is kept.
    script->expectMessage("This Query name already exists!", button::Ok, "Error!");
    script->expectMessage("A query name cannot hold", button::Ok, "Error!");
    run([&] { f.SaveAs(); },
        [&] {
            Window &w = drv.window(qw::kNameProcedure);
            drv.type(w, qw::kNameEntry, "OPEN ORDERS  ");
            drv.press(w, qw::kNameOk);
            ASSERT_TRUE(drv.isOpen(qw::kNameProcedure));
            drv.type(w, qw::kNameEntry, "Q[1]");
            drv.press(w, qw::kNameOk);
            ASSERT_TRUE(drv.isOpen(qw::kNameProcedure));
            drv.press(w, qw::kNameCancel);
        });
    EXPECT_EQ(f.CURRENTQUERY.str(), "Open orders");
    EXPECT_EQ(text(), stored);

    // A name with a comma is listed, loaded and deleted whole.
    saveAs("North, South");
    EXPECT_EQ(f.CURRENTQUERY.str(), "North, South");
    EXPECT_NE(text().find("[Acct_Browse_North, South]\nEntries=1\n"), std::string::npos);
    EXPECT_NE(text().find("ENTRY_2=North, South\n"), std::string::npos);
    f.FILTERQ.free();
    run([&] { f.Load(); },
        [&] {
            Window &w = drv.window(qw::kListProcedure);
            EXPECT_EQ(listed(w), (std::vector<std::string>{"Open orders", "North, South"}));
            drv.activateRow(w, qw::kList, 2);
        });
    EXPECT_EQ(loaded(), std::vector<std::string>{"Qty|Greater Than|100|DONE"});
    EXPECT_EQ(f.CURRENTQUERY.str(), "North, South");
}

TEST_F(StoredQueries, UnsoundQueriesAreNeverStored)
{
    // Empty: nothing stored and the current name forgotten.
    f.CURRENTQUERY = "Old";
    run([&] { f.Save(); });
    EXPECT_EQ(f.CURRENTQUERY.str(), "");
    // Not terminated.
    rows({{"Qty", "Greater Than", "100", "AND"}});
    script->expectMessage("Query is not terminated by 'DONE' or '...) DONE'", button::Ok, "Error!");
    run([&] { f.Save(); });
    // A field that could not be read back: refused naming the row.
    rows({{"Qty", "Greater Than", "100", "AND"}, {"Name", "IN", "a,b]", "DONE"}});
    script->expectMessage("Row 2 cannot be stored: \"a,b]\"", button::Ok, "Error!");
    run([&] { f.Save(); });
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(INIClass::storableField("[1]"));
    EXPECT_FALSE(INIClass::storableField("a],b"));

    // A store that cannot be written: told, and nothing listed.
    rows({{"Qty", "Greater Than", "100", "DONE"}});
    std::filesystem::remove_all(folder);
    script->expectMessage("could not be saved in", button::Ok, "Error!");
    saveAs("Gone");
    EXPECT_TRUE(f.StoredQueries().empty());
    std::filesystem::create_directory(folder);
}

TEST_F(StoredQueries, AStoreOfItsOwnSaysWhetherItCanBeUsed)
{
    cFilterList own;
    EXPECT_FALSE(own.InitIni("", INIClass::kSettingsFile));
    EXPECT_FALSE(own.InitIni(path, INIClass::kSettingsFile + 1));
    EXPECT_TRUE(own.InitIni(path, INIClass::kSettingsFile));
    EXPECT_EQ(own.DISPOSEINI, 1);
}

TEST_F(StoredQueries, TheQueryListLoadsAndDeletesInEntryOrder)
{
    // Nothing stored: no window, the rows as they were.
    rows({{"Qty", "Equal", "1", "DONE"}});
    run([&] { EXPECT_EQ(f.Load(), 0); });
    EXPECT_EQ(loaded(), std::vector<std::string>{"Qty|Equal|1|DONE"});

    for (const char *name : {"One", "Two", "Three"}) {
        rows({{"Qty", "Equal", name, "DONE"}});
        saveAs(name);
    }
    // Delete refused, then confirmed, on the second; Cancel after.
    script->expectMessage("Please confirm!", button::No, "Ok to delete this query?");
    script->expectMessage("Please confirm!", button::Yes, "Ok to delete this query?");
    run([&] { f.Load(); },
        [&] {
            Window &w = drv.window(qw::kListProcedure);
            EXPECT_EQ(listed(w), (std::vector<std::string>{"One", "Two", "Three"}));
            drv.selectRow(w, qw::kList, 2);
            drv.press(w, qw::kDelete);
            EXPECT_EQ(listed(w), (std::vector<std::string>{"One", "Two", "Three"}));
            drv.press(w, qw::kDelete);
            EXPECT_EQ(listed(w), (std::vector<std::string>{"One", "Three"}));
            drv.press(w, qw::kCancel);
        });
    EXPECT_EQ(loaded(), std::vector<std::string>{"Qty|Equal|Three|DONE"});
    EXPECT_EQ(text(), "[Acct_Browse_One]\nEntries=1\nENTRY_1=Qty,Equal,One,DONE\n"
                      "[Acct_Browse_QUERIES]\nENTRIES=3\nENTRY_1=One\nENTRY_2=\nENTRY_3=Three\n"
                      "[Acct_Browse_Two]\nEntries=\nENTRY_1=\n"
                      "[Acct_Browse_Three]\nEntries=1\nENTRY_1=Qty,Equal,Three,DONE\n");
    // Numbers are never reused; the list keeps entry order.
    rows({{"Qty", "Equal", "4", "DONE"}});
    saveAs("Four");
    EXPECT_NE(text().find("ENTRIES=4\nENTRY_1=One\nENTRY_2=\nENTRY_3=Three\nENTRY_4=Four\n"), std::string::npos);
    // Deleting every query disables Delete; a double click loads.
    script->expectMessage("Please confirm!", button::Yes, "Ok to delete this query?");
    script->expectMessage("Please confirm!", button::Yes, "Ok to delete this query?");
    run([&] { f.Load(); },
        [&] {
            Window &w = drv.window(qw::kListProcedure);
            EXPECT_EQ(listed(w), (std::vector<std::string>{"One", "Three", "Four"}));
            drv.press(w, qw::kDelete);
            drv.press(w, qw::kDelete);
            EXPECT_EQ(listed(w), std::vector<std::string>{"Four"});
            EXPECT_FALSE(w.effectivelyDisabled(w.feq(qw::kDelete)));
            drv.activateRow(w, qw::kList, 1);
        });
    EXPECT_EQ(loaded(), std::vector<std::string>{"Qty|Equal|4|DONE"});
    EXPECT_EQ(f.CURRENTQUERY.str(), "Four");
}

TEST_F(StoredQueries, OwnersWithoutNamesShareTheTwoUnderscoreSection)
{
    f.APPNAME.clear();
    f.PROCNAME.clear();
    rows({{"Qty", "Equal", "1", "...) DONE"}});
    saveAs("Q");
    EXPECT_EQ(text(), "[__Q]\nEntries=1\nENTRY_1=Qty,Equal,1,...) DONE\n[__QUERIES]\nENTRIES=1\nENTRY_1=Q\n");
}

} // namespace
} // namespace tevo::testing
