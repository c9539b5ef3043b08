// The cloud client through the fake extension library and without any:
// connecting, each store call's texts and result, LASTERROR emptied first,
// listings appending while the library gives entries (an empty folder, a
// failure keeping what came before, a queue of another layout untouched),
// the joined metadata text, progress statuses from the fake's own thread
// giving the record's states with one notification each at the starting
// logical thread, a transfer that cannot start, and the regions.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "interchange/cloud_store_client.h"
#include "interchange/fakelib/fake_dazevaviv.h"
#include "runtime/threads/threads.h"

namespace tevo {
namespace {

using fake_dazevaviv::Answer;

// Runs the cloud client against a scripted extension library, so that each test decides what the
// library answers and then checks both what the client returned and what texts reached the
// library. A test queues answers on the fake under a call's name, calls the client, and reads the
// recorded calls back through textsOf and callsOf. The fixture points the extension class at the
// fake file before the first call and undoes this afterwards, since that path is shared by the
// whole process. Most tests begin with connect(); the region test needs no client, and the last
// test does its own setup because it wants no library at all.
struct CloudThroughFake : ::testing::Test {
    void SetUp() override
    {
        FreeSharedExtensionObject();
        DazEvaVivClass::SetLibraryFile(fake_dazevaviv::kFile);
        fake = &fake_dazevaviv::freshFake();
    }
    void TearDown() override
    {
        // The client is null when a test never connected. Disconnecting comes before the shared
        // extension object is freed, because the client's calls go through that library.
        if (client)
            client->Disconnect();
        FreeSharedExtensionObject();
        DazEvaVivClass::SetLibraryFile("");
    }
    // Returns void because gtest's ASSERT macros need that. The scripted 7 is the library's
    // connection handle; a result of 0 would make CONNECTTOS3 give null, as the connect test
    // shows.
    void connect()
    {
        fake->answer("ConnectToS3", Answer{.result = 7});
        client = CONNECTTOS3("AKID", "secret;region=eu-west-1");
        ASSERT_NE(client, nullptr);
    }
    // The texts of the fake's last call of that name.
    std::vector<std::string> textsOf(const std::string &name)
    {
        // Later matches overwrite earlier ones, so a listing that calls the library three times
        // yields the texts of the third call. A name that was never called gives an empty vector.
        std::vector<std::string> found;
        for (const auto &c : fake->calls())
            if (c.name == name)
                found = c.texts;
        return found;
    }
    int callsOf(const std::string &name)
    {
        int n = 0;
        // The comparison counts as 1 or 0, which makes the sum the number of matching calls.
        for (const auto &c : fake->calls())
            n += c.name == name;
        return n;
    }

    // Set afresh in SetUp and never deleted here; the object belongs to the fake library.
    fake_dazevaviv::Fake *fake = nullptr;
    // Stays null until connect() succeeds, which TearDown relies on.
    IAWSS3Client *client = nullptr;
};

TEST_F(CloudThroughFake, ConnectPassesBothTextsAndAFailureGivesTheReason)
{
    connect();
    EXPECT_EQ(textsOf("ConnectToS3"), (std::vector<std::string>{"AKID", "secret;region=eu-west-1"}));
    fake->answer("ConnectToS3", Answer{.result = 0, .error = "The key was refused"});
    char error[40];
    EXPECT_EQ(CONNECTTOS3("AKID", "wrong", textField(error)), nullptr);
    // The reason has 19 characters and the field 40, so 21 blanks fill the rest. The field carries
    // no terminating zero, hence the string built from an explicit size.
    EXPECT_EQ(std::string(error, sizeof error), "The key was refused" + std::string(21, ' '));
    EXPECT_EQ(CONNECTTOS3("AKID", "wrong"), nullptr);   // no error argument, nothing kept
}

TEST_F(CloudThroughFake, StoreCallsPassTheirTextsAndGiveTheResultBack)
{
    connect();
    // One row of the table: the scripted answer, the operation to run and what must come of it.
    // The operation gives text so that numeric results and returned URLs can share one comparison.
    struct Case {
        const char *call;
        std::function<std::string()> run;   // the operation's answer as text
        Answer answer;
        // Only the text arguments, in the library's order; numbers such as the 600 seconds are
        // recorded by the fake in a separate list.
        std::vector<std::string> texts;
        std::string expected;
    };
    // The client holds one byte per character and the library takes UTF-8, so the rows with an
    // accent expect \xE9 to leave as \xC3\xA9 and to come back as \xE9. The order matters at the
    // end: RemoveMetaData must stay last, because its error text is the one the check after the
    // loop starts from.
    const std::vector<Case> cases = {
        {"CreateContainer", [&] { return std::to_string(client->CreateContainer("box", "eu-west-1")); },
         {.result = 2, .error = "BucketAlreadyExists"}, {"box", "eu-west-1"}, "2"},
        {"DeleteContainer", [&] { return std::to_string(client->DeleteContainer("box")); }, {.result = 0}, {"box"}, "0"},
        {"CreateFolder", [&] { return std::to_string(client->CreateFolder("box", "docs")); }, {.result = 4},
         {"box", "docs"}, "4"},
        {"DeleteFolder", [&] { return std::to_string(client->DeleteFolder("box", "docs")); }, {.result = 0},
         {"box", "docs"}, "0"},
        {"FileExists", [&] { return std::to_string(client->FileExists("box", "a b\xE9.txt")); }, {.result = 1},
         {"box", "a b\xC3\xA9.txt"}, "1"},
        {"DeleteFile", [&] { return std::to_string(client->DeleteFile("box", "a.txt")); }, {.result = 2},
         {"box", "a.txt"}, "2"},
        {"GetTemporaryURL", [&] { return client->GetTemporaryURL("box", "a.txt", 600, 1, 0); },
         {.result = 0, .texts = {"http://store/box/a.txt?X-Amz-Signature=1"}}, {"box", "a.txt"},
         "http://store/box/a.txt?X-Amz-Signature=1"},
        {"GetPermanentURL", [&] { return client->GetPermanentURL("box", "a.txt"); },
         {.result = 0, .texts = {"http://store/box/a.txt"}}, {"box", "a.txt"}, "http://store/box/a.txt"},
        {"AllowPublicAccess", [&] { return std::to_string(client->AllowPublicAccess("box", "a.txt", 1)); },
         {.result = 0}, {"box", "a.txt"}, "0"},
        {"HasPublicAccess", [&] { return std::to_string(client->HasPublicAccess("box", "a.txt")); }, {.result = 1},
         {"box", "a.txt"}, "1"},
        {"GetMetaData", [&] { return client->GetMetaData("box", "a.txt", "owner"); },
         {.result = 0, .texts = {"Ren\xC3\xA9"}}, {"box", "a.txt", "owner"}, "Ren\xE9"},
        {"SetMetaData", [&] { return std::to_string(client->SetMetaData("box", "a.txt", "owner", "Ren\xE9")); },
         {.result = 0}, {"box", "a.txt", "owner", "Ren\xC3\xA9"}, "0"},
        {"RemoveMetaData", [&] { return std::to_string(client->RemoveMetaData("box", "a.txt", "owner")); },
         {.result = 2, .error = "NoSuchKey"}, {"box", "a.txt", "owner"}, "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.call);
        fake->answer(c.call, c.answer);
        EXPECT_EQ(c.run(), c.expected);
        EXPECT_EQ(textsOf(c.call), c.texts);
        // Rows without an error expect an empty text, so DeleteContainer also shows that
        // BucketAlreadyExists from the row before it is gone.
        EXPECT_EQ(CLIP(client->GetLastError()), c.answer.error);
    }
    // A call the library does not touch the error texts of still finds them
    // emptied by the client.
    EXPECT_EQ(CLIP(client->GetLastError()), "NoSuchKey");
    // The library's cancel call has no error argument, so blank texts afterwards can only be the
    // client's own doing.
    fake->answer("CancelTransfer", Answer{.result = 2});
    EXPECT_EQ(client->CancelTransfer(), 2);
    // Both results are full-width fields of blanks, 1000 for the text and 50 for the code, not
    // empty strings.
    EXPECT_EQ(client->GetLastError(), std::string(1000, ' '));
    EXPECT_EQ(client->GetLastErrorCode(), std::string(50, ' '));
}

TEST_F(CloudThroughFake, ListingsAppendWhileTheLibraryGivesEntries)
{
    connect();
    TypedQueue<S3FileEntry> files(s3FileLayout());
    const DazEvaVivLocalTime changed{2026, 12, 13, 10, 20, 30};
    // The answers are used up in the order they are queued: two entries, then a result of 0 that
    // ends the listing.
    fake->answer("GetNextFile", Answer{.result = 1, .texts = {"big.bin"}, .time = changed, .size = 5000000000ull});
    fake->answer("GetNextFile", Answer{.result = 1, .texts = {"sub"}, .isFolder = 1});
    fake->answer("GetNextFile", Answer{.result = 0});
    ASSERT_EQ(client->GetFiles("box", "docs", files), 1);
    ASSERT_EQ(files.records(), 2u);
    files.get(1);
    EXPECT_EQ(files.buffer().NAME.str(), "big.bin");
    EXPECT_EQ(files.buffer().ISFOLDER, 0);
    EXPECT_GT(files.buffer().LASTMODIFIED.DATE, 0);
    // Time is counted in hundredths of a second since midnight, plus one: 10:20:30 is 37230
    // seconds, which gives 3723001.
    EXPECT_EQ(files.buffer().LASTMODIFIED.TIME, ((10 * 60 + 20) * 60 + 30) * 100 + 1);
    // The size does not fit in 32 bits and is split: 5000000000 is 1 times 4294967296 plus
    // 705032704, so HI is 1 and LO is 705032704.
    EXPECT_EQ(files.buffer().SIZE.LO, std::uint32_t(5000000000ull & 0xFFFFFFFFu));
    EXPECT_EQ(files.buffer().SIZE.HI, 1);
    files.get(2);
    EXPECT_EQ(files.buffer().ISFOLDER, 1);
    // These are the texts of the last of the three calls, so the container and folder are passed
    // again each time.
    EXPECT_EQ(textsOf("GetNextFile"), (std::vector<std::string>{"box", "docs"}));

    // An empty folder: 1 and no entry.
    fake->answer("GetNextFile", Answer{.result = 0});
    EXPECT_EQ(client->GetFiles("box", "empty", files), 1);
    // The queue still held two records from the listing above, so a count of 0 shows that a new
    // listing empties it first.
    EXPECT_EQ(files.records(), 0u);

    // A failure: 0, keeping what came before it.
    TypedQueue<S3ContainerEntry> containers(s3ContainerLayout());
    fake->answer("GetContainer", Answer{.result = 1, .texts = {"first", "2026-12-13 10:20:30", "owner"}});
    // A result of 0 also ends a listing normally; what marks this one as a failure is the error
    // text and code that come with it.
    fake->answer("GetContainer", Answer{.result = 0, .error = "Access Denied", .code = "AccessDenied"});
    EXPECT_EQ(client->GetContainers(containers), 0);
    ASSERT_EQ(containers.records(), 1u);
    containers.get(1);
    EXPECT_EQ(containers.buffer().NAME.str(), "first");
    EXPECT_EQ(containers.buffer().CREATED.str(), "2026-12-13 10:20:30");
    EXPECT_EQ(CLIP(client->GetLastErrorCode()), "AccessDenied");

    TypedQueue<S3MetaDataEntry> meta(s3MetaDataLayout());
    fake->answer("GetNextMetaData", Answer{.result = 1, .texts = {"owner", "Ren\xC3\xA9"}});
    fake->answer("GetNextMetaData", Answer{.result = 0});
    EXPECT_EQ(client->GetAllMetaData("box", "a.txt", meta), 1);
    ASSERT_EQ(meta.records(), 1u);
    meta.get(1);
    EXPECT_EQ(meta.buffer().VALUE.str(), "Ren\xE9");
}

// Each call below gets a queue whose layout belongs to another call. It must answer 0 and set an
// error before reaching the library, leaving the queue's records alone.
TEST_F(CloudThroughFake, AQueueOfAnotherLayoutIsRefusedUntouched)
{
    connect();
    TypedQueue<S3ContainerEntry> containers(s3ContainerLayout());
    containers.buffer().NAME = "kept";
    containers.add();
    TypedQueue<S3FileEntry> files(s3FileLayout());
    TypedQueue<S3RegionEntry> regions(s3RegionLayout());
    EXPECT_EQ(client->GetFiles("box", "", containers), 0);
    EXPECT_EQ(client->GetContainers(files), 0);
    EXPECT_EQ(client->GetAllMetaData("box", "a", regions), 0);
    EXPECT_EQ(client->SetAllMetaData("box", "a", containers), 0);
    EXPECT_NE(CLIP(client->GetLastError()), "");
    // Counts cannot be negative, so a sum of 0 means that none of the four library calls was made.
    EXPECT_EQ(callsOf("GetNextFile") + callsOf("GetContainer") + callsOf("GetNextMetaData") +
                  callsOf("SetAllMetaData"),
              0);
    ASSERT_EQ(containers.records(), 1u);
    containers.get(1);
    EXPECT_EQ(containers.buffer().NAME.str(), "kept");
}

TEST_F(CloudThroughFake, SetAllMetaDataHandsTheJoinedTextToTheSetAllCall)
{
    connect();
    TypedQueue<S3MetaDataEntry> meta(s3MetaDataLayout());
    for (auto [name, value] : {std::pair{"n1", "v1"}, std::pair{"n2", "v 2"}, std::pair{"n3", "v3"}}) {
        meta.buffer().NAME = name;
        meta.buffer().VALUE = value;
        meta.add();
    }
    fake->answer("SetAllMetaData", Answer{.result = 2, .error = "AccessDenied"});
    EXPECT_EQ(client->SetAllMetaData("box", "a.txt", meta), 2);
    // Names and values alternate with \x02 between them and none at the end. A hex escape in C++
    // takes in every hex digit that follows, so a name or value starting with a digit or a to f
    // would need a split literal here.
    EXPECT_EQ(textsOf("SetAllMetaData"),
              (std::vector<std::string>{"box", "a.txt", "n1\x02v1\x02n2\x02v 2\x02n3\x02v3"}));
    EXPECT_EQ(callsOf("GetMetaData"), 0);
}

TEST_F(CloudThroughFake, ProgressStatusesGiveTheStatesWithOneNotificationEach)
{
    connect();
    // One transfer that ends with the given status, run as an upload or a download.
    struct Case {
        int status;
        std::int32_t state;
        std::optional<std::int32_t> code;   // set with SetNotificationCode first
        bool upload;
    };
    // Status 9 stands for one the client does not know, which must count as failed. The third row
    // sets no notification code and so must still see the 4711 of the second.
    const std::vector<Case> cases = {
        {1, transfer_state::Done, std::nullopt, true},
        {2, transfer_state::Cancelled, 4711, false},
        {3, transfer_state::Failed, std::nullopt, false},
        {9, transfer_state::Failed, -5, true},
    };
    std::int32_t code = kTransferNotificationCode;   // until one is set, and kept
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        if (c.code) {
            client->SetNotificationCode(*c.code);
            code = *c.code;
        }
        // The last report says 37 percent on purpose: once a transfer has ended, the client must
        // give 100 whatever the library reported.
        const std::vector<std::pair<int, int>> reports = {{10, 0}, {60, 0}, {37, c.status}};
        fake->answer(c.upload ? "UploadFile" : "DownloadFile", Answer{.result = 0, .error = "why", .progress = reports});
        Scheduler sched;
        // These are filled on the logical thread and compared only after the scheduler has run.
        std::vector<std::pair<std::int32_t, std::int32_t>> seen;   // (state, percent) at each notification
        std::vector<std::int64_t> parameters;
        std::vector<int> codes;
        int starter = 0;
        START([&] {
            starter = THREAD();
            const std::int32_t r = c.upload ? client->UploadFile("local.bin", "box", "key.bin", 1, 0)
                                            : client->DownloadFile("box", "key.bin", "local.bin", 0);
            ASSERT_EQ(r, 0);
            // One notification per report; the record read at each is the
            // latest, so only the last one is certain.
            while (seen.size() < reports.size()) {
                // Waits for the next notification; other event codes do not match the condition.
                Event e = *nextEvent([](const Event &ev) { return ev.code == event::Notify; });
                std::int32_t state = 0, percent = 0;
                client->GetTransferState(state, percent);
                seen.emplace_back(state, percent);
                parameters.push_back(e.parameter);
                codes.push_back(e.notifyCode);
            }
            // A fourth notification would mean that some report was announced twice.
            EXPECT_FALSE(takeWaitingEvent([](const Event &ev) { return ev.code == event::Notify; }));
        });
        // The outcome is kept and asserted only after the join below, because a failed ASSERT_TRUE
        // leaves the test at once and would destroy the scheduler while the fake's thread may
        // still be using it.
        const bool ran = sched.run(std::chrono::seconds(20));
        // The fake's thread reports to this case's scheduler and is still
        // leaving its last report when the third notification is taken: it
        // ends before the scheduler does, as the program's transfers end
        // before its scheduler.
        fake->joinTransfer();
        ASSERT_TRUE(ran);
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[2], std::make_pair(c.state, std::int32_t(100)));
        EXPECT_EQ(codes, std::vector<int>(3, code));
        // The event's parameter is the client's address, which tells a receiver whose transfer it
        // belongs to.
        EXPECT_EQ(parameters, std::vector<std::int64_t>(3, std::int64_t(reinterpret_cast<std::intptr_t>(client))));
        EXPECT_NE(fake->progressThread(), std::this_thread::get_id());
        // The local name and the key come out the same for both directions, although an upload
        // takes the local file first and a download takes it last.
        EXPECT_EQ(client->GetTransferingFile(), "local.bin");
        EXPECT_EQ(client->GetS3TransferingFile(), "key.bin");
        EXPECT_EQ(cloudTransfersInFlight(), 0);
        // The fake writes its error text only ahead of the failing status, so the other rows have
        // none to check.
        if (c.status == 3) {
            EXPECT_EQ(CLIP(client->GetLastError()), "why");
        }
    }
}

TEST_F(CloudThroughFake, ATransferThatCannotStartEndsAtStateFour)
{
    connect();
    // With a result other than 0 the fake starts no thread and reports no progress, so the final
    // state and the 100 percent must be set by the client itself.
    fake->answer("UploadFile", Answer{.result = 4, .error = "The local file is missing"});
    EXPECT_EQ(client->UploadFile("missing.bin", "box", "key", 0, 0), 4);
    std::int32_t state = 0, percent = 0;
    client->GetTransferState(state, percent);
    EXPECT_EQ(state, transfer_state::Failed);
    EXPECT_EQ(percent, 100);
    EXPECT_EQ(CLIP(client->GetLastError()), "The local file is missing");
    EXPECT_EQ(cloudTransfersInFlight(), 0);
    // The next one is not refused as overlapping.
    fake->answer("UploadFile", Answer{.result = 0, .progress = {{100, 1}}});
    // The last argument asks to wait: the fake joins its thread before returning, so the state can
    // be read right away without a scheduler or events.
    EXPECT_EQ(client->UploadFile("there.bin", "box", "key", 0, 1), 0);
    client->GetTransferState(state, percent);
    EXPECT_EQ(state, transfer_state::Done);
}

// No connect() here, as the library lists regions without a connection handle.
TEST_F(CloudThroughFake, RegionsComeFromTheLibrary)
{
    fake->answer("GetAWSRegion", Answer{.result = 1, .texts = {"eu-west-1", "Europe (Ireland)"}});
    fake->answer("GetAWSRegion", Answer{.result = 1, .texts = {"us-east-1", "US East (N. Virginia)"}});
    fake->answer("GetAWSRegion", Answer{.result = 0});
    RegionList regions;
    char error[20];
    EXPECT_EQ(regions.ListRegions(textField(error)), 1);
    ASSERT_EQ(regions.records(), 2u);
    regions.get(2);
    EXPECT_EQ(regions.buffer().CODE.str(), "us-east-1");
    EXPECT_EQ(regions.buffer().NAME.str(), "US East (N. Virginia)");
}

// Uses no fixture, since SetUp would install the fake. It therefore frees the shared object and
// sets the path itself, and does the same at the end so that later tests in the process do not
// inherit the missing file.
TEST(CloudWithoutLibrary, ConnectAndRegionsSayTheLibraryIsMissing)
{
    FreeSharedExtensionObject();
    DazEvaVivClass::SetLibraryFile("/nonexistent/libDazEvaViv.so");
    char error[60];
    EXPECT_EQ(CONNECTTOS3("AKID", "secret", textField(error)), nullptr);
    EXPECT_EQ(CLIP(std::string_view(error, sizeof error)), "DazEvaViv.DLL Could not be found");
    RegionList regions;
    EXPECT_EQ(regions.ListRegions(textField(error)), 0);
    EXPECT_EQ(CLIP(std::string_view(error, sizeof error)), "DazEvaViv.DLL Could not be found");
    EXPECT_EQ(regions.records(), 0u);
    // The same missing library gives 0 when an error field is passed and 1 when it is not.
    EXPECT_EQ(regions.ListRegions(), 1);   // no error argument: 1
    FreeSharedExtensionObject();
    DazEvaVivClass::SetLibraryFile("");
}

} // namespace
} // namespace tevo
