// The extension binding over the fake library: texts converted both ways
// (Latin-1 in, UTF-8 at the library, '?' for what Latin-1 lacks), fields
// cut and padded, local names resolved, listings' dates and sizes, the
// progress of transfers from the library's own thread with the error texts
// before a failure, and which calls leave the scheduler's OS thread.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/dazevaviv.h"
#include "interchange/fakelib/fake_dazevaviv.h"
#include "runtime/system/paths.h"
#include "runtime/threads/threads.h"

namespace tevo {
namespace {

using fake_dazevaviv::Answer;

// A field has no terminator and is padded with blanks, so the last non-blank marks its end. For an
// all-blank field find_last_not_of gives npos, and npos + 1 wraps to 0, which yields an empty
// string.
std::string trimmedField(TextField f)
{
    std::string s(f.begin(), f.end());
    return s.substr(0, s.find_last_not_of(' ') + 1);
}

// The fake is renewed before the binding is built, because members are initialised in declaration
// order. Every err() is a view of the same text and code buffers, so a call's error must be read
// before the next call overwrites it.
struct ThroughFake : ::testing::Test {
    fake_dazevaviv::Fake &fake = fake_dazevaviv::freshFake();
    DazEvaVivClass binding{fake_dazevaviv::kFile};
    char text[1000], code[50];
    DazEvaVivErrorFields err() { return {textField(text), textField(code)}; }
    // The data path is not part of the fixture, so it is put back here to keep one test's path
    // from reaching the next.
    void TearDown() override { setDataPath(""); }
};

TEST_F(ThroughFake, TextsGoOutAsUtf8AndComeBackAsLatin1)
{
    ASSERT_TRUE(binding.Loaded());
    // The euro sign takes three UTF-8 bytes and the emoji four, yet each must come back as a
    // single '?', since Latin-1 has neither.
    fake.answer("GetContainer", {.result = 1, .texts = {"Caf\xC3\xA9 \xE2\x82\xAC", "2024-05-01 10:00:00", "Ann \xF0\x9F\x98\x80"}});
    fake.answer("CreateContainer", {.result = 2, .error = "Bucket \xC3\xA9 exists", .code = "BucketAlreadyExists"});
    char name[8], created[40], owner[40];
    EXPECT_EQ(binding.GetContainer(4, textField(name), textField(created), textField(owner), err()), 1);
    // Six characters remain after conversion, so two blanks fill the field of 8. The explicit
    // length is needed because no terminator follows them.
    EXPECT_EQ(std::string(name, 8), "Caf\xE9 ?  ");             // cut and padded to the field
    EXPECT_EQ(trimmedField(textField(owner)), "Ann ?");
    EXPECT_EQ(binding.CreateContainer(4, "r\xE9sum\xE9", "", err()), 2);
    EXPECT_EQ(trimmedField(textField(text)), "Bucket \xE9 exists");
    EXPECT_EQ(trimmedField(textField(code)), "BucketAlreadyExists");
    const auto calls = fake.calls();
    ASSERT_EQ(calls.size(), 2u);
    // After the connection number come the buffer sizes given to the library: four bytes for each
    // character of the field plus one, so 8 gives 33 and 40 gives 161.
    EXPECT_EQ(calls[0].numbers, (std::vector<long long>{4, 8 * 4 + 1, 40 * 4 + 1, 40 * 4 + 1}));
    EXPECT_EQ(calls[1].texts, (std::vector<std::string>{"r\xC3\xA9sum\xC3\xA9", ""}));
}

TEST_F(ThroughFake, ListingEntriesCarryLocalDateTimeAndSizeOnlyWhenGiven)
{
    // The size lies above 4294967295, so a cut to 32 bits anywhere on the way would show. The time
    // is given as year, month, day, while DATE below takes month, day, year.
    fake.answer("GetNextFile", {.result = 1, .texts = {"2024/"}, .isFolder = 1,
                                .time = {2024, 2, 29, 13, 5, 9}, .size = 6000000000ULL});
    String<260> name;   // a queue entry's field
    std::int32_t isFolder = 0;
    Date date = 0;
    Time time = 0;
    std::uint64_t size = 0;
    EXPECT_EQ(binding.GetNextFile(4, "books", "", textField(name), isFolder, date, time, size, err()), 1);
    EXPECT_EQ(trimmedField(textField(name)), "2024/");
    EXPECT_EQ(isFolder, 1);
    EXPECT_EQ(date, DATE(2, 29, 2024));
    EXPECT_EQ(time, TIME(13, 5, 9));
    EXPECT_EQ(size, 6000000000ULL);
    // The end writes nothing into the entry.
    EXPECT_EQ(binding.GetNextFile(4, "books", "", textField(name), isFolder, date, time, size, err()), 0);
    // The single prepared answer went to the first call, so the second returned 0 and the earlier
    // values must still stand.
    EXPECT_EQ(trimmedField(textField(name)), "2024/");
    EXPECT_EQ(size, 6000000000ULL);
}

TEST_F(ThroughFake, LocalFileNamesResolveAgainstTheDataPath)
{
    setDataPath("/srv/books");
    binding.UploadFile(4, "march.pdf", "books", "2024/march.pdf", 1, 1, nullptr, err());
    binding.DownloadFile(4, "books", "2024/march.pdf", "/tmp/copy.pdf", 1, nullptr, err());
    // Each name in a semicolon list is resolved by itself: relative ones get the data path,
    // absolute ones stay, and the empty item between two semicolons stays empty.
    binding.SendMail(0, 0, 0, 0, {}, "smtp", "", "", "", "a@b", "c@d", "", "S", "<p/>", "logo.png;/abs/x.png", "",
                     "a.pdf;;b.pdf", "", "");
    const auto calls = fake.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].texts[0], "/srv/books/march.pdf");
    EXPECT_EQ(calls[0].numbers, (std::vector<long long>{4, 1, 1}));
    EXPECT_EQ(calls[1].texts[2], "/tmp/copy.pdf");
    EXPECT_EQ(calls[2].texts[9], "/srv/books/logo.png;/abs/x.png");
    EXPECT_EQ(calls[2].texts[11], "/srv/books/a.pdf;;/srv/books/b.pdf");
}

// A sink that keeps what reached it and from which OS thread.
struct RecordingSink : DazEvaVivTransferSink {
    // Reports arrive on the library's thread while the test reads on its own, so both sides take
    // this lock.
    std::mutex m;
    std::vector<std::pair<int, int>> reports;
    std::vector<std::string> errorsAtFinal;
    std::thread::id thread;
    // A view of the caller's error buffer, read during the final report. It shows the error only
    // if the binding filled the buffer before making that report.
    TextField errorField;
    std::atomic<bool> ended{false};
    void TransferProgress(std::int32_t percent, std::int32_t status) override
    {
        std::lock_guard lock(m);
        reports.emplace_back(percent, status);
        thread = std::this_thread::get_id();
        // Status 0 is progress; any other value ends the transfer.
        if (status != 0) {
            errorsAtFinal.push_back(trimmedField(errorField));
            ended = true;
        }
    }
};

TEST_F(ThroughFake, TransferProgressComesFromTheLibrarysThreadWithTheErrorBeforeTheEnd)
{
    struct Case {
        int wait;
        std::vector<std::pair<int, int>> reports;
        // The third case follows one that left an error in the shared buffer, so it also shows
        // that an empty error replaces the old text.
        const char *error;
    } cases[] = {
        {1, {{10, 0}, {60, 0}, {100, 1}}, ""},
        {0, {{10, 0}, {100, 3}}, "Connection reset \xC3\xA0 50%"},
        {0, {{100, 2}}, ""},
    };
    for (const Case &c : cases) {
        RecordingSink sink;
        sink.errorField = textField(text);
        fake.answer("DownloadFile", {.result = 0, .error = c.error, .progress = c.reports});
        EXPECT_EQ(binding.DownloadFile(4, "books", "a.txt", "/tmp/a.txt", c.wait, &sink, err()), 0);
        if (c.wait == 1) {
            // With wait 1 the call returns only after the final report, so this holds even before
            // joinTransfer.
            EXPECT_TRUE(sink.ended);
        }
        // Without waiting, the transfer may still be running here. It must finish before the
        // reports are compared and before the sink goes out of scope.
        fake.joinTransfer();
        std::lock_guard lock(sink.m);
        EXPECT_EQ(sink.reports, c.reports);
        EXPECT_NE(sink.thread, std::this_thread::get_id());
        // Comparing the whole vector also proves that exactly one final report came.
        EXPECT_EQ(sink.errorsAtFinal, (std::vector<std::string>{c.error[0] ? "Connection reset \xE0 50%" : ""}));
    }
}

TEST_F(ThroughFake, ATransferThatCannotStartReportsNothing)
{
    RecordingSink sink;
    fake.answer("UploadFile", {.result = 4, .error = "The local file /x cannot be read"});
    EXPECT_EQ(binding.UploadFile(4, "/x", "books", "x", 0, 0, &sink, err()), 4);
    EXPECT_EQ(trimmedField(textField(text)), "The local file /x cannot be read");
    EXPECT_TRUE(sink.reports.empty());
}

TEST_F(ThroughFake, NetworkCallsOfALogicalThreadLeaveTheSchedulersOsThread)
{
    for (int round = 0; round < 10; ++round) {
        // Clears the recorded calls, so the count of 4 below holds for each round.
        fake.reset();
        Scheduler sched;
        const std::thread::id home = std::this_thread::get_id();
        bool done = false;
        START([&] {
            char region[40], regionName[40];
            binding.ConnectToS3("AKIA", "secret", textField(text));
            binding.FileExists(1, "books", "a", err());
            binding.SendSMS(0, 0, 0, {}, "gw", "", "", "Tevo", "+45", "Hi", "", "");
            binding.GetAWSRegion(textField(region), textField(regionName), textField(text));
            done = true;
        });
        // Keeps a second logical thread runnable while the first is inside its network calls. A
        // plain bool is enough because both logical threads run on the scheduler's OS thread.
        START([&] {
            while (!done)
                YIELD();
        });
        ASSERT_TRUE(sched.run());
        const auto calls = fake.calls();
        ASSERT_EQ(calls.size(), 4u);
        // Both sides are bools: GetAWSRegion must have run on the home thread, and the other three
        // calls must not have.
        for (const auto &call : calls)
            EXPECT_EQ(call.thread == home, call.name == "GetAWSRegion") << call.name;
    }
}

} // namespace
} // namespace tevo
