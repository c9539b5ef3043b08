// The file manager on a data set of its own: the file created at the first
// open, records added, read, changed and removed through the manager's
// buffer; every failure told to the user naming the procedure, the file
// and the key, and the silent forms telling nothing; auto-numbering that
// leaves nothing behind when cancelled; names bound for expressions; the
// retried open of a file held by someone else.
#include <gtest/gtest.h>

#include <fstream>

#include "framework/filemanager.h"
#include "runtime/dialogs/message.h"
#include "runtime/threads/threads.h"
#include "storage/callbacks.h"
#include "tests/framework/files_fixture.h"

namespace tevo::testing {
namespace {

using FileManagerTest = ManagedFiles;

// The tests work through two managers, depots and items, whose record buffers are depot and item:
// a test fills the key fields, calls the manager and reads the result from the same buffer. A call
// that tells its failures needs its message announced to the script first, while the silent ones
// are judged by their level alone. Failures of the driver are forced with Refuse, which is hung on
// the driver and taken off again within the test. Several tests build a further manager of their
// own, to act as a second user or to be set up differently.
TEST_F(FileManagerTest, OpenCreatesTheFileThenRecordsGoInChangeAndGo)
{
    ASSERT_EQ(depots.Open(), Level::Benign);
    EXPECT_TRUE(std::filesystem::exists(ds->databasePath()));
    addDepot("N1", "North");
    addDepot("S1", "South");
    EXPECT_EQ(depots.Records(), 2);

    // Clears what the buffer held before, so that the name checked below can only have come from
    // the Fetch.
    depots.ClearBuffer();
    depot.CODE = "s1";   // the key ignores case
    ASSERT_EQ(depots.Fetch(DepotCodeKey), Level::Benign);
    EXPECT_EQ(depot.NAME.str(), "South");

    depot.NAME = "South Side";
    ASSERT_EQ(depots.Update(), Level::Benign);
    depots.ClearBuffer();
    depot.CODE = "S1";
    ASSERT_EQ(depots.Fetch(DepotCodeKey), Level::Benign);
    EXPECT_EQ(depot.NAME.str(), "South Side");

    // Delete works on the record that the Fetch above has just read, so no key is set for it.
    ASSERT_EQ(depots.Delete(), Level::Benign);
    EXPECT_EQ(depots.Records(), 1);

    // A miss is told, naming the procedure, the file and the key, and
    // leaves a clear buffer.
    script->expectMessage("a record of Depots.\nKey: By Depot Code", button::Ok, "Record Not Found - BrowseItems");
    depot.CODE = "S1";
    depot.NAME = "left over";
    EXPECT_EQ(depots.Fetch(DepotCodeKey), Level::Notify);
    EXPECT_EQ(depot.CODE.str(), "");
    EXPECT_EQ(depot.NAME.str(), "");
    EXPECT_EQ(errors.Status().lastId, ErrorId::FetchFailed);
    EXPECT_EQ(depots.Close(), Level::Benign);
}

TEST_F(FileManagerTest, FailedWritesAreToldAndChangeNothing)
{
    ASSERT_EQ(depots.Open(), Level::Benign);
    addDepot("N1", "North");

    script->expectMessage("Depots would duplicate a value of a unique key.\nKey: By Depot Code", button::Ok,
                          "Duplicate Key Error - BrowseItems");
    depots.ClearBuffer();
    // The key ignores case, so n1 collides with the stored N1.
    depot.CODE = "n1";
    depot.NAME = "Other";
    EXPECT_EQ(depots.Insert(), Level::Notify);
    EXPECT_EQ(depots.Records(), 1);

    // Nothing read yet on a fresh open: there is no record to change.
    depots.Close();
    ASSERT_EQ(depots.Open(), Level::Benign);
    script->expectMessage("changing a record of Depots", button::Ok, "Record Not Changed - BrowseItems");
    EXPECT_NE(depots.Update(), Level::Benign);
    EXPECT_EQ(script->shown().size(), 2u);
}

TEST_F(FileManagerTest, SilentFormsTellNothing)
{
    ASSERT_EQ(depots.Open(), Level::Benign);
    addDepot("N1", "North");

    // Unlike Fetch, which clears the buffer on a miss, TryFetch leaves it alone, so the caller's
    // "kept" is still there.
    depot.CODE = "X9";
    depot.NAME = "kept";
    EXPECT_EQ(depots.TryFetch(DepotCodeKey), Level::Notify);
    EXPECT_EQ(depot.NAME.str(), "kept");

    // N1 is already stored, so this insert would duplicate the key; the refusal shows only in the
    // level.
    depot.CODE = "N1";
    EXPECT_EQ(depots.TryInsert(), Level::Notify);

    // The end of the file is no failure to tell.
    ASSERT_EQ(depots.Set(DepotCodeKey), Level::Benign);
    EXPECT_EQ(depots.Next(), Level::Benign);
    EXPECT_EQ(depots.Next(), Level::Notify);
    ASSERT_EQ(depots.Set(DepotCodeKey), Level::Benign);
    EXPECT_EQ(depots.Previous(), Level::Notify);
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(FileManagerTest, PrimedNumbersAreTakenAtInsertAndCancelledLeaveNothing)
{
    ASSERT_EQ(items.Open(), Level::Benign);
    ASSERT_EQ(items.PrimeRecord(), Level::Benign);
    EXPECT_EQ(item.NUMBER, 1);
    items.CancelAutoInc();
    EXPECT_EQ(items.Records(), 0);

    // Two managers primed alike: the second insert gets the next number.
    ItemRec other{};
    FileManager items2;
    point(items2, itemFile, other);
    ASSERT_EQ(items2.Open(), Level::Benign);
    // Both managers are offered 1, since neither number has been stored yet. The first insert
    // takes 1; the second finds it taken and stores 2 instead. The number seen after PrimeRecord
    // is therefore only final once Insert has succeeded.
    ASSERT_EQ(items.PrimeRecord(), Level::Benign);
    ASSERT_EQ(items2.PrimeRecord(), Level::Benign);
    EXPECT_EQ(item.NUMBER, 1);
    EXPECT_EQ(other.NUMBER, 1);
    ASSERT_EQ(items.Insert(), Level::Benign);
    ASSERT_EQ(items2.Insert(), Level::Benign);
    EXPECT_EQ(item.NUMBER, 1);
    EXPECT_EQ(other.NUMBER, 2);

    // Priming without clearing keeps what the caller had filled in.
    item.NAME = "kept";
    items.Memo(0) = "kept too";
    // With true only the number is set and the rest of the buffer, memo included, is kept. Numbers
    // 1 and 2 are stored by now, so the next one is 3.
    ASSERT_EQ(items.PrimeRecord(true), Level::Benign);
    EXPECT_EQ(item.NAME.str(), "kept");
    EXPECT_EQ(items.Memo(0), "kept too");
    EXPECT_EQ(item.NUMBER, 3);
    items2.Kill();
}

TEST_F(FileManagerTest, FieldsAndMemosAreBoundByName)
{
    Bindings names;
    items.BindFields(names);
    // The names are found in small letters here and in capitals below, so a lookup does not depend
    // on case.
    const Binding *name = names.find("itm:name");
    ASSERT_NE(name, nullptr);
    // The binding holds the address of the buffer's own field, so whatever record is read next is
    // seen through it without binding again.
    EXPECT_EQ(name->field.addr, static_cast<void *>(&item.NAME));
    const Binding *notes = names.find("ITM:NOTES");
    ASSERT_NE(notes, nullptr);
    // Memos are bound as a std::string and not as a record field; the cast at the end of the test
    // relies on this kind.
    ASSERT_EQ(notes->kind, Binding::Kind::StdString);

    ASSERT_EQ(items.Open(), Level::Benign);
    items.PrimeRecord();
    items.Memo(0) = "fragile";
    ASSERT_EQ(items.Insert(), Level::Benign);
    // The memo is emptied so that "fragile" can only come back through the Fetch. It is then read
    // through the binding made before the file was opened, which shows that the memo's string
    // stays at the same address.
    items.Memo(0).clear();
    ASSERT_EQ(items.Fetch(ItemNumberKey), Level::Benign);
    EXPECT_EQ(*static_cast<const std::string *>(notes->variable), "fragile");
}

// Refuses one kind of operation, counting the attempts.
struct Refuse : FileCallback {
    FileOp op;
    int attempts = 0;
    explicit Refuse(FileOp o) : op(o) {}
    // Returning false stops the operation, and the code and text set here become its error, which
    // the manager puts into its message. Other operations pass without being counted.
    bool called(CallbackCall &c) override
    {
        if (c.op != op)
            return true;
        ++attempts;
        c.code = ErrorCode::AccessDenied;
        c.errorText = "the disk said no";
        return false;
    }
    bool done(CallbackCall &) override { return true; }
};

TEST_F(FileManagerTest, AFileThatCannotBeMadeIsToldWithTheDriversText)
{
    // Sets the manager up without opening the file, so that there is a driver to hang the callback
    // on before Open tries to create anything.
    items.UseFile(FileManager::kUseSetUp);
    Refuse refuse(FileOp::Create);
    items.Driver()->indexed()->callbacks().add(&refuse);
    script->expectMessage("Error: (the disk said no) creating Items.", button::Ok, "File Creation Error - BrowseItems");
    EXPECT_NE(items.Open(), Level::Benign);
    EXPECT_FALSE(items.IsOpen());
    // The driver was given the address of a local object, so it is taken off before that object
    // goes out of scope.
    items.Driver()->indexed()->callbacks().remove(&refuse);
}

TEST_F(FileManagerTest, AnOpenRefusedIsRetriedOnceThenTold)
{
    // Opened and closed once so that the file exists. The next Open then has nothing to create,
    // and the refusal meets the open itself.
    ASSERT_EQ(depots.Open(), Level::Benign);
    depots.Close();
    Refuse refuse(FileOp::Open);
    depots.Driver()->indexed()->callbacks().add(&refuse);
    script->expectMessage("attempting to open Depots", button::Ok, "File Open Error - BrowseItems");
    EXPECT_EQ(depots.Open(), Level::Fatal);
    // The first try and one retry make 2. Only one message is expected, so the first refusal is
    // not told.
    EXPECT_EQ(refuse.attempts, 2);
    depots.Driver()->indexed()->callbacks().remove(&refuse);
}

// Emptying needs the file to itself: on a shared open it is refused and
// told, and so is a refusal by the driver; both leave every record. On an
// exclusive open the records go and the file stays usable.
TEST_F(FileManagerTest, EmptyTakesEveryRecordOnlyFromAFileHeldExclusively)
{
    ASSERT_EQ(depots.Open(), Level::Benign);
    addDepot("N1", "North");
    addDepot("S1", "South");
    // The file was opened shared, so this refusal comes without any callback in place.
    script->expectMessage("Error: (File Must Be Opened Exclusively", button::Ok, "File Not Emptied - BrowseItems");
    EXPECT_EQ(depots.Empty(), Level::Fatal);
    EXPECT_EQ(errors.Status().lastId, ErrorId::EmptyFailed);
    EXPECT_EQ(depots.Records(), 2);
    depots.Close();

    // The mode takes effect at the next Open, which is why the file was closed first.
    depots.Mode = OpenMode::Exclusive;
    ASSERT_EQ(depots.Open(), Level::Benign);
    Refuse refuse(FileOp::Empty);
    depots.Driver()->indexed()->callbacks().add(&refuse);
    script->expectMessage("Error: (the disk said no) emptying Depots.", button::Ok, "File Not Emptied - BrowseItems");
    // The file is held exclusively now, so the only thing left to make this fail is the callback.
    EXPECT_NE(depots.Empty(), Level::Benign);
    depots.Driver()->indexed()->callbacks().remove(&refuse);
    EXPECT_EQ(depots.Records(), 2);

    EXPECT_EQ(depots.Empty(), Level::Benign);
    EXPECT_EQ(depots.Records(), 0);
    addDepot("E1", "East");
    EXPECT_EQ(depots.Records(), 1);
    depots.Close();
    depots.Mode = OpenMode::Shared;
    EXPECT_EQ(script->shown().size(), 2u);
}

TEST_F(FileManagerTest, OptionsAndOpensAreKeptAndTheNameVariableIsReadAtEachOpen)
{
    script->expectMessage("setting an option of Depots", button::Ok, "File Option Error");
    EXPECT_NE(depots.SetDriverOption("Speed=fast"), Level::Benign);
    ASSERT_EQ(depots.SetDriverOption("QUICKSCAN=on"), Level::Benign);
    ASSERT_EQ(depots.Open(), Level::Benign);
    // Opens are counted: after two of them the first Close leaves the file open and the second one
    // really closes it.
    ASSERT_EQ(depots.Open(), Level::Benign);
    depots.Close();
    EXPECT_TRUE(depots.IsOpen());
    depots.Close();
    EXPECT_FALSE(depots.IsOpen());

    // A comma-separated file named by a variable.
    std::filesystem::path a = std::filesystem::path(folder) / "a.csv", b = std::filesystem::path(folder) / "b.csv";
    {
        std::ofstream(a) << "N1,North\n";
        std::ofstream(b) << "S1,South\nS2,Second\n";
    }
    String<255> fileName;
    DepotRec row{};
    FileManager imports;
    // The manager is given its buffer, file, name variable and error manager before Init is
    // called, and the file name itself only later, just before each Open.
    imports.SetBuffer(row);
    imports.SetFile(depotFile, ManagedDriver::CommaSeparated);
    imports.SetFileNameVariable(fileName);
    imports.SetErrors(&errors);
    imports.Init();
    // The variable changes while the file is closed, so the same manager reads a.csv with its one
    // row first and then b.csv with two rows, of which S1 is the first.
    for (auto [path, count] : {std::pair{a, 1}, std::pair{b, 2}}) {
        fileName = path.string();
        ASSERT_EQ(imports.Open(), Level::Benign);
        EXPECT_EQ(imports.Records(), count);
        // Set without a key starts reading in the order of the file.
        ASSERT_EQ(imports.Set(), Level::Benign);
        ASSERT_EQ(imports.Next(), Level::Benign);
        EXPECT_EQ(row.CODE.str(), count == 1 ? "N1" : "S1");
        imports.Close();
    }
    // It is read only, and says so naming the file it came from.
    ASSERT_EQ(imports.Open(), Level::Benign);
    // The variable still holds the path of b.csv from the last round, so that is the name the
    // message must give.
    script->expectMessage("adding a record to " + b.string(), button::Ok, "Record Not Added");
    EXPECT_NE(imports.Insert(), Level::Benign);
    imports.Kill();
}

TEST_F(FileManagerTest, SetUpRunsOnceAndALazyOpenWaitsForTheFirstUse)
{
    // Counts the calls and then does the base class's work, which the manager needs for the rest
    // of the test.
    struct Counted : FileManager {
        int setUps = 0;
        void SetUp() override
        {
            ++setUps;
            FileManager::SetUp();
        }
    };
    DepotRec row{};
    Counted lazy;
    point(lazy, depotFile, row);
    lazy.LazyOpen = true;
    EXPECT_EQ(lazy.UseFile(FileManager::kUseSetUp), Level::Benign);
    // The set-up was already done by the call before, so this one must not run it again and the
    // count stays at 1.
    EXPECT_EQ(lazy.UseFile(), Level::Benign);
    EXPECT_EQ(lazy.setUps, 1);
    EXPECT_EQ(lazy.KeyDescription(DepotCodeKey), "By Depot Code");

    // With LazyOpen set, Open answers Benign and IsOpen is true while the driver's file is still
    // closed. Records is the first call that needs the data, so it makes the driver open; a single
    // Close then ends both.
    ASSERT_EQ(lazy.Open(), Level::Benign);
    EXPECT_TRUE(lazy.IsOpen());
    EXPECT_FALSE(lazy.Driver()->isOpen());
    EXPECT_EQ(lazy.Records(), 0);
    EXPECT_TRUE(lazy.Driver()->isOpen());
    lazy.Close();
    EXPECT_FALSE(lazy.Driver()->isOpen());
    lazy.Kill();
}

TEST_F(FileManagerTest, AHeldRecordIsToldToTheOneWhoWaitedTooLong)
{
    ASSERT_EQ(items.Open(), Level::Benign);
    // The record is stored and the file closed again before the threads start, so each thread
    // opens it for itself.
    const std::int32_t number = addItem("N1", "Crate");
    items.Close();
    closeThreadConnections();

    ItemRec other{};
    FileManager items2;
    point(items2, itemFile, other);
    ManualClock clock;
    Scheduler sched{&clock};
    // These two flags put the threads in order: the second fetches only once the first has the
    // record, and the first lets go only once the second has given up. The second can therefore
    // never get the record by waiting.
    bool holding = false, done = false;
    int first = -1, second = -1;
    START([&] {
        items.Open();
        items.ClearBuffer();
        item.NUMBER = number;
        items.Hold(5);
        first = items.Fetch(ItemNumberKey);
        holding = true;
        waitUntil([&] { return done; });
        items.ReleaseHold();
        items.Close();
    });
    START([&] {
        waitUntil([&] { return holding; });
        items2.Open();
        other.NUMBER = number;
        other.NAME = "mine";
        items2.Hold(1);
        second = items2.Fetch(ItemNumberKey);
        done = true;
        items2.Close();
    });
    script->expectMessage("A record of Items is in use", button::Ok, "Record In Use");
    ASSERT_TRUE(sched.run());
    EXPECT_EQ(first, Level::Benign);
    EXPECT_EQ(second, Level::Notify);
    // A record that could not be held leaves the buffer as it was, whereas a Fetch that finds no
    // record clears it.
    EXPECT_EQ(other.NAME.str(), "mine");
    items2.Kill();
}

TEST_F(FileManagerTest, AManagerWithoutAFileEndsTheProgramInOrder)
{
    FileManager nothing;
    nothing.SetErrors(&errors);
    nothing.Init();
    script->expectMessage("Press OK to end this application", button::Ok, "Program Error - BrowseItems");
    // Open still returns to its caller. Fatal is only the answer, and the end of the program is a
    // request, which the next check looks for.
    EXPECT_EQ(nothing.Open(), Level::Fatal);
    EXPECT_TRUE(programEndRequested());
}

} // namespace
} // namespace tevo::testing
