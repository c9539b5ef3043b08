// The relation manager over depots, their items and the items' tags:
// restrict refuses with the system's text and changes nothing; clear and
// cascade reach the related records inside one frame; a failure anywhere
// in the frame leaves every file as it was; a frame that cannot be had is
// told and nothing changes; opening reaches every related file once, cycles
// included, and relations are registered once.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include "framework/relationmanager.h"
#include "storage/callbacks.h"
#include "storage/transaction.h"
#include "tests/framework/files_fixture.h"

namespace tevo::testing {
namespace {

// Drives the managers of three related files, depots, items and tags, and checks both the level
// each call answers and the records left behind. A test calls relate first, to fix what an update
// and a delete do to the related records, then opens the files and adds records. The first two
// modes govern a depot's items, the last two an item's tags. The record buffers are shared, so
// each step that needs a certain depot fetches it again. A message box must be scripted before the
// call that raises it.
struct RelationTest : ManagedFiles {
    void SetUp() override
    {
        ManagedFiles::SetUp();
    }
    void openAll()
    {
        // A failed ASSERT returns from this helper only, and the test that called it goes on. It
        // also needs the helper to return void.
        ASSERT_EQ(relDepots.Open(), Level::Benign);
    }
    // Leaves the stored depot in the buffer, where the tests change fields before Update or call
    // Delete directly.
    void fetchDepot(const char *code)
    {
        depots.ClearBuffer();
        depot.CODE = code;
        ASSERT_EQ(depots.Fetch(DepotCodeKey), Level::Benign);
    }
    // Walks the tags from the start of the id key, so the ids come back in key order. Any level
    // but Benign ends the walk, and the tag buffer is overwritten on the way.
    std::vector<std::int32_t> tagsNow()
    {
        std::vector<std::int32_t> out;
        tags.Set(TagIdKey);
        while (tags.Next() == Level::Benign)
            out.push_back(tag.ID);
        return out;
    }
};

TEST_F(RelationTest, RestrictRefusesADeleteWithTheTextAndChangesNothing)
{
    relate(RIMode::Restrict, RIMode::Restrict);
    openAll();
    addDepot("N1", "North");
    addDepot("S1", "South");
    std::int32_t crate = addItem("N1", "Crate");
    // Unsaved text, set to show that the search for referring items leaves the item buffer alone.
    item.NAME = "in the buffer";

    fetchDepot("N1");
    script->expectMessage("referenced from the file Items", button::Ok, "Referential Integrity Delete Error - BrowseItems");
    EXPECT_EQ(relDepots.Delete(), Level::Notify);
    // Stops the test here if no box was shown, because back() on an empty vector is undefined.
    ASSERT_FALSE(script->shown().empty());
    EXPECT_EQ(script->shown().back().message.text,
              "This record is referenced from the file Items. This record cannot be deleted while these references "
              "exist.");
    EXPECT_EQ(depots.Records(), 2);
    EXPECT_EQ(itemsNow(), (std::vector<std::string>{std::to_string(crate) + ":N1"}));
    EXPECT_EQ(item.NAME.str(), "in the buffer");

    // Its code cannot change either; a change that keeps the code can.
    fetchDepot("N1");
    // The crate still refers to N1, so a new code would orphan it and the restrict applies.
    depot.CODE = "N9";
    script->expectMessage("referenced from the file Items", button::Ok, "Referential Integrity Update Error");
    EXPECT_EQ(relDepots.Update(), Level::Notify);
    depot.CODE = "N1";
    depot.NAME = "Northern";
    EXPECT_EQ(relDepots.Update(), Level::Benign);

    // Once nothing refers to it, it goes.
    items.ClearBuffer();
    item.NUMBER = crate;
    ASSERT_EQ(items.Fetch(ItemNumberKey), Level::Benign);
    // Moving the crate to S1 takes away the last reference to N1, so the same delete that was
    // refused above now passes.
    item.DEPOT = "S1";
    ASSERT_EQ(relItems.Update(), Level::Benign);
    fetchDepot("N1");
    EXPECT_EQ(relDepots.Delete(), Level::Benign);
    EXPECT_EQ(depots.Records(), 1);
}

TEST_F(RelationTest, ClearAndCascadeReachTheRelatedRecords)
{
    // A changed depot code blanks the items' depot; a deleted depot takes its items along, and
    // they take their tags.
    relate(RIMode::Clear, RIMode::Cascade, RIMode::None, RIMode::Cascade);
    openAll();
    addDepot("N1", "North");
    addDepot("S1", "South");
    // The second item says "n1" in lower case and must still count as related to N1: its depot is
    // expected to be blanked too.
    std::int32_t a = addItem("N1", "A"), b = addItem("n1", "B"), c = addItem("S1", "C");
    addTag(10, a);
    addTag(11, a);
    addTag(12, c);

    fetchDepot("N1");
    depot.CODE = "N2";
    ASSERT_EQ(relDepots.Update(), Level::Benign);
    EXPECT_EQ(itemsNow(), (std::vector<std::string>{std::to_string(a) + ":", std::to_string(b) + ":",
                                                    std::to_string(c) + ":S1"}));

    fetchDepot("S1");
    ASSERT_EQ(relDepots.Delete(), Level::Benign);
    EXPECT_EQ(itemsNow(), (std::vector<std::string>{std::to_string(a) + ":", std::to_string(b) + ":"}));
    // Only tag 12 hung on the deleted item C. Tags 10 and 11 belong to A, which the earlier update
    // cut loose from its depot, so the delete of S1 doesn't reach them.
    EXPECT_EQ(tagsNow(), (std::vector<std::int32_t>{10, 11}));
    EXPECT_EQ(depots.Records(), 1);
}

TEST_F(RelationTest, AFailureAnywhereInTheFrameLeavesEveryFileAsItWas)
{
    // The owner's own write fails after its items were changed.
    relate(RIMode::Cascade, RIMode::Cascade, RIMode::None, RIMode::Restrict);
    openAll();
    addDepot("N1", "North");
    addDepot("S1", "South");
    std::int32_t a = addItem("N1", "A"), b = addItem("N1", "B");
    // Only B gets a tag. The cascade may already have deleted A when B's tag refuses, so A must
    // come back as well.
    addTag(10, b);

    fetchDepot("N1");
    // S1 is taken by South, so the depot's own write fails on the unique code, and items already
    // moved to S1 must return to N1.
    depot.CODE = "S1";
    script->expectMessage("would duplicate a value", button::Ok, "Duplicate Key Error");
    EXPECT_NE(relDepots.Update(), Level::Benign);
    const std::vector<std::string> before{std::to_string(a) + ":N1", std::to_string(b) + ":N1"};
    EXPECT_EQ(itemsNow(), before);

    // A restrict two levels down refuses the whole cascade.
    fetchDepot("N1");
    script->expectMessage("referenced from the file Tags", button::Ok, "Referential Integrity Delete Error");
    EXPECT_EQ(relDepots.Delete(), Level::Notify);
    EXPECT_EQ(itemsNow(), before);
    EXPECT_EQ(depots.Records(), 2);
    EXPECT_EQ(tags.Records(), 1);
}

TEST_F(RelationTest, AFrameThatCannotBeHadIsToldAndNothingChanges)
{
    relate(RIMode::None, RIMode::Cascade);
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    // The fork comes before the files are opened here, and the child builds a DataSet of its own,
    // so the two processes compete for the frame as separate users.
    pid_t pid = fork();
    if (pid == 0) {
        char c;
        if (read(toChild[0], &c, 1) != 1)
            _exit(2);
        DataSet mine(folder);
        bool held = logout(mine, 2).ok();
        // Reports whether the frame was had, then blocks on a second byte so the frame stays held
        // while the parent tries its delete.
        if (write(toParent[1], held ? "1" : "0", 1) != 1 || read(toChild[0], &c, 1) != 1)
            _exit(3);
        rollback(mine);
        // _exit skips the exit handlers and buffered output inherited from the test process.
        // Status 0 means the frame was held, 1 that it was not; 2 and 3 mean the pipe talk failed.
        _exit(held ? 0 : 1);
    }
    openAll();
    addDepot("N1", "North");
    addItem("N1", "A");
    char c = 0;
    // The records are added before the child is told to go, so its frame can't get in their way.
    // The answer '1' proves the frame is held before the delete is tried.
    ASSERT_EQ(write(toChild[1], "g", 1), 1);
    ASSERT_EQ(read(toParent[0], &c, 1), 1);
    ASSERT_EQ(c, '1');

    fetchDepot("N1");
    script->expectMessage("starting a transaction on Depots", button::Ok, "Transaction Error - BrowseItems");
    EXPECT_EQ(relDepots.Delete(), Level::Notify);
    ASSERT_EQ(write(toChild[1], "e", 1), 1);
    int status = 0;
    // Waiting for the child means its rollback is over before the records are counted.
    waitpid(pid, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(depots.Records(), 1);
    EXPECT_EQ(items.Records(), 1);
}

// Counts the opens of a file that succeeded.
struct CountOpens : FileCallback {
    int opens = 0;
    bool called(CallbackCall &) override { return true; }
    bool done(CallbackCall &c) override
    {
        // The comparison adds 1 or 0. It belongs in done, since the outcome of the open isn't
        // known when called runs.
        opens += c.op == FileOp::Open && c.code == ErrorCode::None;
        return true;
    }
};

TEST_F(RelationTest, OpeningReachesEveryRelatedFileOnceAndClosingClosesThem)
{
    relate(RIMode::None, RIMode::None);
    CountOpens counted[3];
    FileManager *all[] = {&depots, &items, &tags};
    for (int i = 0; i < 3; ++i) {
        all[i]->UseFile(FileManager::kUseSetUp);
        // Hooked in before the first open, so that one is counted as well.
        all[i]->Driver()->indexed()->callbacks().add(&counted[i]);
    }
    // Tags relate to items, items back to depots and on to tags: a cycle.
    ASSERT_EQ(relTags.Open(), Level::Benign);
    // The second open adds no file open, but it must be matched by a Close of its own: after one
    // Close the items are still open, after two they are not.
    ASSERT_EQ(relTags.Open(), Level::Benign);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(counted[i].opens, 1) << i;
        EXPECT_TRUE(all[i]->IsOpen()) << i;
    }
    // One registration for each of the three managers, although the cycle leads back to them and
    // Open ran twice.
    EXPECT_EQ(relDepots.registered + relItems.registered + relTags.registered, 3);
    EXPECT_EQ(relItems.RelationCount(), 2);
    EXPECT_EQ(relItems.registered, 1);

    relTags.Close();
    EXPECT_TRUE(items.IsOpen());
    relTags.Close();
    relTags.Close();   // one more than opened: nothing more to close
    for (FileManager *m : all)
        EXPECT_FALSE(m->IsOpen());

    relItems.SetOpenRelated(false);
    ASSERT_EQ(relItems.Open(), Level::Benign);
    EXPECT_TRUE(items.IsOpen());
    EXPECT_FALSE(depots.IsOpen());
    relItems.Close();
    // The callbacks live in this test's local array, so they must be unhooked before it goes out
    // of scope.
    for (int i = 0; i < 3; ++i)
        all[i]->Driver()->indexed()->callbacks().remove(&counted[i]);
}

TEST_F(RelationTest, AnOpenThatFailsClosesWhatItOpened)
{
    relate(RIMode::None, RIMode::None);
    tags.UseFile(FileManager::kUseSetUp);
    struct RefuseOpen : FileCallback {
        bool called(CallbackCall &c) override
        {
            if (c.op != FileOp::Open)
                return true;
            // Setting the code and answering false makes the open fail without the file being
            // touched. Tags is reached last, from depots through items, so both of those have to
            // be closed again.
            c.code = ErrorCode::IoError;
            return false;
        }
        bool done(CallbackCall &) override { return true; }
    } refuse;
    tags.Driver()->indexed()->callbacks().add(&refuse);
    script->expectMessage("attempting to open Tags", button::Ok, "File Open Error");
    EXPECT_NE(relDepots.Open(), Level::Benign);
    EXPECT_FALSE(depots.IsOpen());
    EXPECT_FALSE(items.IsOpen());
    tags.Driver()->indexed()->callbacks().remove(&refuse);
}

} // namespace
} // namespace tevo::testing
