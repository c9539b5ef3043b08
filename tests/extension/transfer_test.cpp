// Uploads and downloads of 10 MB against a private s3rver, with their
// progress from the library's thread, waiting or not; cancelled both ways
// (no object, no partial local file, an older local file kept); a second
// transfer refused while one runs.
#include "extension/support/progress_log.h"
#include "extension/support/store_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace extension_tests;

namespace {

// Runs real transfers of several megabytes through the library and checks three things against
// each other: the returned code, the progress a ProgressLog recorded, and what is left in the
// store and the local folder. With wait 1 the call's result tells how the transfer went; with wait
// 0 it tells that the transfer started, and the outcome comes from the log. A log has to outlive
// its transfer, so the tests that do not wait call waitForEnd before the log goes out of scope.
constexpr size_t kTenMegabytes = 10 * 1024 * 1024;

// Call it from the test's own thread after the end was reported, since that thread's id is the one
// the reports must not carry. The assertions here leave this helper but not the calling test.
void expectOrderlyProgress(ProgressLog &log, int finalStatus)
{
    const auto reports = log.reports();
    ASSERT_FALSE(reports.empty());
    int last = -1;
    // Covers the reports before the last one. Starting from -1 lets the first percentage be 0, and
    // the strict comparison rejects a percentage reported twice.
    for (size_t i = 0; i + 1 < reports.size(); ++i) {
        EXPECT_EQ(reports[i].second, DAZEVAVIV_PROGRESS_UNDER_WAY);
        EXPECT_GT(reports[i].first, last);
        last = reports[i].first;
    }
    EXPECT_EQ(reports.back(), std::make_pair(100, finalStatus));
    EXPECT_EQ(log.endings(), 1);
    EXPECT_TRUE(log.allOnOtherThreads(std::this_thread::get_id()));
}

// Looks twice because of the dot files. grep -c prints 0 when nothing matches, so output other
// than that line, an error text included, counts as a partial file found.
bool partialFilesIn(const std::string &folder)
{
    for (const std::string &name : filesIn(folder))
        if (name.find(".part-") != std::string::npos)
            return true;
    // filesIn skips dot files; the temporary ones are dot files.
    return runCommand("ls -a '" + folder + "' | grep -c part-") != "0\n";
}

} // namespace

using StoreTransfers = StoreFixture;

TEST_F(StoreTransfers, CarryTenMegabytesEachWayWithProgress)
{
    const std::string bytes = patternBytes(kTenMegabytes);
    const std::string source = local + "/source.bin", target = local + "/target.bin";
    writeWholeFile(source, bytes);
    for (int wait : {0, 1}) {
        SCOPED_TRACE(wait ? "waiting" : "not waiting");
        StoreErrors errors;
        ProgressLog up;
        ASSERT_EQ(DazEvaVivUploadFile(handle, source.c_str(), kTestContainer, "big.bin", 0, wait,
                                      ProgressLog::report, &up, &errors),
                  DAZEVAVIV_DONE)
            << errors.text;
        // A waiting call has to have delivered its final report before it returns, so the status
        // is read without waitForEnd.
        if (wait) {
            EXPECT_EQ(up.finalStatus(), DAZEVAVIV_PROGRESS_DONE);
        }
        ASSERT_TRUE(up.waitForEnd());
        expectOrderlyProgress(up, DAZEVAVIV_PROGRESS_DONE);
        EXPECT_STREQ(errors.text, "");

        ProgressLog down;
        ASSERT_EQ(DazEvaVivDownloadFile(handle, kTestContainer, "big.bin", target.c_str(), wait, ProgressLog::report,
                                        &down, &errors),
                  DAZEVAVIV_DONE)
            << errors.text;
        ASSERT_TRUE(down.waitForEnd());
        expectOrderlyProgress(down, DAZEVAVIV_PROGRESS_DONE);
        // Compared as a bool, so a mismatch does not print ten megabytes of both strings.
        EXPECT_TRUE(readWholeFile(target) == bytes);
        EXPECT_FALSE(partialFilesIn(local));
        // The second round must download the file anew instead of finding the first round's copy.
        std::remove(target.c_str());
    }
}

TEST_F(StoreTransfers, CancelledOnesLeaveNoObjectAndTheOlderLocalFile)
{
    const std::string bytes = patternBytes(kTenMegabytes);
    const std::string source = local + "/source.bin", target = local + "/target.bin";
    writeWholeFile(source, bytes);
    StoreErrors errors;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ProgressLog up;
        up.cancelAtFirstReport(handle);
        // The upload waits, so the cancel shows in the returned code and in the error text.
        ASSERT_EQ(DazEvaVivUploadFile(handle, source.c_str(), kTestContainer, "cancelled.bin", 0, 1,
                                      ProgressLog::report, &up, &errors),
                  DAZEVAVIV_FAILED);
        EXPECT_EQ(up.finalStatus(), DAZEVAVIV_PROGRESS_CANCELLED);
        EXPECT_NE(std::string(errors.text).find("cancelled"), std::string::npos) << errors.text;
        EXPECT_EQ(DazEvaVivFileExists(handle, kTestContainer, "cancelled.bin", &errors), 0);
    }

    putObject("big.bin", bytes);
    // Different in content and length from the object, so even a partly overwritten target would
    // be noticed.
    writeWholeFile(target, "the older file");
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        ProgressLog down;
        down.cancelAtFirstReport(handle);
        // Not waiting: DONE says the transfer started, and the cancel shows in the log alone.
        ASSERT_EQ(DazEvaVivDownloadFile(handle, kTestContainer, "big.bin", target.c_str(), 0, ProgressLog::report,
                                        &down, &errors),
                  DAZEVAVIV_DONE);
        ASSERT_TRUE(down.waitForEnd());
        EXPECT_EQ(down.finalStatus(), DAZEVAVIV_PROGRESS_CANCELLED);
        // The last report carries 100 even for a cancelled transfer; the status is what tells it
        // from a finished one.
        EXPECT_EQ(down.reports().back().first, 100);
        // Nothing runs once the end is reported.
        EXPECT_EQ(DazEvaVivCancelTransfer(handle), DAZEVAVIV_FAILED);
        EXPECT_EQ(readWholeFile(target), "the older file");
        EXPECT_FALSE(partialFilesIn(local));
    }
}

TEST_F(StoreTransfers, FailuresSayWhyAndRefuseASecondTransfer)
{
    StoreErrors errors;
    ProgressLog none;
    // A missing source is refused by the call itself, although it does not wait, and the callback
    // gets no report.
    EXPECT_EQ(DazEvaVivUploadFile(handle, (local + "/missing.bin").c_str(), kTestContainer, "x", 0, 0,
                                  ProgressLog::report, &none, &errors),
              DAZEVAVIV_BAD_ARGUMENTS);
    EXPECT_TRUE(none.reports().empty());

    ProgressLog missing;
    const std::string target = local + "/never.bin";
    EXPECT_EQ(DazEvaVivDownloadFile(handle, kTestContainer, "no-such-key", target.c_str(), 1, ProgressLog::report,
                                    &missing, &errors),
              DAZEVAVIV_FAILED);
    EXPECT_STREQ(errors.code, "NoSuchKey");
    EXPECT_EQ(missing.finalStatus(), DAZEVAVIV_PROGRESS_FAILED);
    EXPECT_FALSE(fileExists(target));
    EXPECT_FALSE(partialFilesIn(local));

    // A transfer held by its own callback until a second one was tried.
    const std::string source = local + "/source.bin";
    writeWholeFile(source, patternBytes(kTenMegabytes));
    struct Second {
        int handle;
        std::string source;
        int result = -1;
        StoreErrors errors;
        static void report(void *context, int, int status)
        {
            auto *s = static_cast<Second *>(context);
            // Runs inside the first upload's callback, which guarantees that the first is still
            // under way. A result of -1 means that the second was not tried yet.
            if (status == DAZEVAVIV_PROGRESS_UNDER_WAY && s->result < 0)
                s->result = DazEvaVivUploadFile(s->handle, s->source.c_str(), kTestContainer, "second", 0, 0,
                                                nullptr, nullptr, &s->errors);
        }
    } second{handle, source, -1, {}};
    // Waits, so second.result is settled and second is no longer in use when the checks below read
    // it.
    ASSERT_EQ(DazEvaVivUploadFile(handle, source.c_str(), kTestContainer, "first", 0, 1, Second::report, &second,
                                  &errors),
              DAZEVAVIV_DONE)
        << errors.text;
    EXPECT_EQ(second.result, DAZEVAVIV_FAILED);
    EXPECT_NE(std::string(second.errors.text).find("already under way"), std::string::npos);
}

TEST_F(StoreTransfers, FilesAboveThePartSizeGoUpInPartsAndCancelledOnesLeaveNothing)
{
    // 5 MB parts, the smallest the store takes: 12 MB and a little go up
    // in three.
    struct PartSize {
        // Set before the upload and unset by the destructor, so a failed assertion that leaves the
        // test early does not pass the small part size on to later tests.
        PartSize() { setenv("TEVO_EXTENSION_PART_SIZE", "5242880", 1); }
        ~PartSize() { unsetenv("TEVO_EXTENSION_PART_SIZE"); }
    } partSize;
    // 12,583,035 bytes: two parts of 5,242,880 and a last one of 2,097,275.
    const std::string bytes = patternBytes(12 * 1024 * 1024 + 123);
    const std::string source = local + "/parts.bin", target = local + "/parts-back.bin";
    writeWholeFile(source, bytes);
    StoreErrors errors;
    ProgressLog up;
    ASSERT_EQ(DazEvaVivUploadFile(handle, source.c_str(), kTestContainer, "in parts.bin", 0, 1, ProgressLog::report,
                                  &up, &errors),
              DAZEVAVIV_DONE)
        << errors.text;
    expectOrderlyProgress(up, DAZEVAVIV_PROGRESS_DONE);
    // Reduces the server's log to one short line for each request on the key that has a query: a
    // line starting with PUT and holding partNumber= becomes "PUT part". Requests without a '?'
    // right after the key are left out. The key is given as the log spells it, with %20 for a
    // space.
    const auto requestsFor = [&](const std::string &key) {
        std::string lines;
        std::istringstream all(readWholeFile(server->folder() + "/requests.log"));
        for (std::string line; std::getline(all, line);)
            if (line.find("/" + std::string(kTestContainer) + "/" + key + "?") != std::string::npos)
                lines += line.substr(0, line.find(' ')) + (line.find("partNumber=") != std::string::npos ? " part" : "") +
                         (line.find("?uploads") != std::string::npos ? " initiate" : "") + "\n";
        return lines;
    };
    // The bare POST at the end is the request that completes the upload. The exact text also fixes
    // the order: start, three parts, completion.
    EXPECT_EQ(requestsFor("in%20parts.bin"), "POST initiate\nPUT part\nPUT part\nPUT part\nPOST\n");
    ProgressLog down;
    ASSERT_EQ(DazEvaVivDownloadFile(handle, kTestContainer, "in parts.bin", target.c_str(), 1, ProgressLog::report,
                                    &down, &errors),
              DAZEVAVIV_DONE)
        << errors.text;
    EXPECT_TRUE(readWholeFile(target) == bytes);

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        ProgressLog cancelled;
        cancelled.cancelAtFirstReport(handle);
        ASSERT_EQ(DazEvaVivUploadFile(handle, source.c_str(), kTestContainer, "cancelled parts.bin", 0, 1,
                                      ProgressLog::report, &cancelled, &errors),
                  DAZEVAVIV_FAILED);
        EXPECT_EQ(cancelled.finalStatus(), DAZEVAVIV_PROGRESS_CANCELLED);
        EXPECT_EQ(cancelled.endings(), 1);
        EXPECT_EQ(DazEvaVivFileExists(handle, kTestContainer, "cancelled parts.bin", &errors), 0);
    }
    // Each cancelled upload in parts was aborted, none completed.
    const std::string cancelled = requestsFor("cancelled%20parts.bin");
    size_t aborts = 0;
    for (size_t at = cancelled.find("DELETE"); at != std::string::npos; at = cancelled.find("DELETE", at + 1))
        ++aborts;
    EXPECT_EQ(aborts, 3u) << cancelled;
    // Starting an upload is listed as "POST initiate", so "POST" directly before the line's end
    // can only be a completion.
    EXPECT_EQ(cancelled.find("POST\n"), std::string::npos) << cancelled;
}
