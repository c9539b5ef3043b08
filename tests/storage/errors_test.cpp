// The error table and the per-logical-thread last error.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <thread>

#include "runtime/threads/threads.h"
#include "storage/errors.h"

namespace tevo {
namespace {

TEST(ErrorTable, CodesAreDistinctAndEachHasAText)
{
    int n = 0;
    const ErrorCode *codes = allErrorCodes(&n);
    std::set<int> seen;
    for (int i = 0; i < n; ++i) {
        // The second member of insert's result is false when the number is already in the set,
        // which is how two codes sharing a number are found.
        EXPECT_TRUE(seen.insert(int(codes[i])).second) << int(codes[i]);
        if (codes[i] != ErrorCode::None) {
            EXPECT_FALSE(errorText(codes[i]).empty()) << int(codes[i]);
        }
    }
    // Numbers that callers compare with.
    EXPECT_EQ(int(ErrorCode::FileNotFound), 2);
    EXPECT_EQ(int(ErrorCode::EndOfFile), 5);
    EXPECT_EQ(int(ErrorCode::NoRecord), 33);
    EXPECT_EQ(int(ErrorCode::NoNameOrNoData), 36);
    // A number outside the table still gets a text, so a message built from it is never blank.
    EXPECT_EQ(errorText(9999), "Unknown Error");
}

TEST(ErrorTable, ErrnoValuesMapToCodes)
{
    EXPECT_EQ(errorFromErrno(ENOENT), ErrorCode::FileNotFound);
    EXPECT_EQ(errorFromErrno(EACCES), ErrorCode::AccessDenied);
    EXPECT_EQ(errorFromErrno(ENOSPC), ErrorCode::DiskFull);
    EXPECT_EQ(errorFromErrno(EIO), ErrorCode::IoError);
    // The text opens with the table's wording for the mapped code, and the cause follows the
    // colon. Only the opening is compared here.
    Status s = failErrno(ENOENT, "X.TXT");
    EXPECT_EQ(s.code, ErrorCode::FileNotFound);
    EXPECT_NE(s.text.find("File Not Found: "), std::string::npos);
}

TEST(LastError, FailureRecordsCodeTextAndFileAndSuccessClearsIt)
{
    // The third argument is joined to the table's text after a colon, while the second goes only
    // into the file member and not into the text.
    Status s = fail(ErrorCode::DuplicateKey, "CUSTOMER", "CUS:CodeKey");
    EXPECT_EQ(s.text, "Creates Duplicate Key: CUS:CodeKey");
    EXPECT_EQ(lastError().code, ErrorCode::DuplicateKey);
    EXPECT_EQ(lastError().text, s.text);
    EXPECT_EQ(lastError().file, "CUSTOMER");
    EXPECT_TRUE(succeed().ok());
    EXPECT_EQ(lastError().code, ErrorCode::None);
    EXPECT_EQ(lastError().text, "");
}

TEST(LastError, EachLogicalThreadHasItsOwn)
{
    Scheduler sched;
    ErrorCode seenByA{}, seenByB{};
    // Each thread yields between its failure and its reading, giving the other the chance to fail
    // in between. With one shared record, the first to fail would read back the other's code.
    START([&] {
        fail(ErrorCode::RecordHeld, "A");
        YIELD();
        seenByA = lastError().code;
    });
    START([&] {
        fail(ErrorCode::NotFound, "B");
        YIELD();
        seenByB = lastError().code;
    });
    sched.runUntilIdle();
    EXPECT_EQ(seenByA, ErrorCode::RecordHeld);
    EXPECT_EQ(seenByB, ErrorCode::NotFound);
}

TEST(LastError, AnAttachedOsThreadHasItsOwnWhileAttached)
{
    Scheduler sched;
    ErrorCode seenInside{}, seenAfterReattach{};
    // Leaves a failure on a logical thread first, so a record shared with the attached thread
    // would show up below.
    START([&] { fail(ErrorCode::RecordHeld, "A"); });
    sched.runUntilIdle();
    std::thread([&] {
        {
            // The inner block ends the first attachment before the second begins. The join then
            // makes sure both results are written before they are compared.
            ForeignThread attached;
            fail(ErrorCode::NotFound, "B");
            seenInside = lastError().code;
        }
        ForeignThread again;   // a fresh set: the last one went at the detach
        seenAfterReattach = lastError().code;
    }).join();
    EXPECT_EQ(seenInside, ErrorCode::NotFound);
    EXPECT_EQ(seenAfterReattach, ErrorCode::None);
}

TEST(LastError, KeepsTheSystemsOwnCauseUntilTheNextOutcome)
{
    failErrno(ENOSPC, "FULL.JSON");
    EXPECT_EQ(lastError().code, ErrorCode::DiskFull);
    EXPECT_EQ(lastError().systemCode, ENOSPC);
    EXPECT_EQ(lastError().systemText, std::strerror(ENOSPC));

    // The system's number and text are kept as given beside our own code, and the message is built
    // from the table's text and the third argument.
    failSystem(ErrorCode::Busy, "tevo.db", "database is locked", 517, "database is locked");
    EXPECT_EQ(lastError().systemCode, 517);
    EXPECT_EQ(lastError().text, "Data Set Busy: database is locked");

    fail(ErrorCode::BadLine, "A.CSV", "line 3");   // our own finding: no system cause
    EXPECT_EQ(lastError().systemCode, 0);
    EXPECT_EQ(lastError().systemText, "");

    // Records a system cause again, because the failure above already cleared it and succeed would
    // have nothing to remove.
    failErrno(EACCES, "X");
    succeed();
    EXPECT_EQ(lastError().systemCode, 0);
    EXPECT_EQ(lastError().systemText, "");
    EXPECT_EQ(errorText(ErrorCode::InvalidJson), "Invalid JSON");
    EXPECT_EQ(int(ErrorCode::InvalidJson), 64);
}

} // namespace
} // namespace tevo
