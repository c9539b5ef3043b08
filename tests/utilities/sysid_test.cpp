// Record-id numbering: each name advances its own counter and no other, an
// unknown name writes nothing, the empty file's question, a hold that runs
// out, and ids drawn at once by two logical threads and by two processes
// that are never the same.
#include <fcntl.h>
#include <signal.h>

#include <cstdio>
#include <fstream>
#include <limits>
#include <set>

#include "data_fixture.h"
#include "dictionary/sysid.h"
#include "runtime/dialogs/message_box.h"
#include "runtime/threads/threads.h"
#include "storage/record_file.h"
#include "support/test_backend.h"

namespace tevo::testing {
namespace {

struct SysIdNumbering : DataFixture {
    void seed(const SYSNUMBRecord &r = {}) { store(FileId::SYSNUMB, r); }
    SYSNUMBRecord only()
    {
        auto all = stored<SYSNUMBRecord>(FileId::SYSNUMB);
        EXPECT_EQ(all.size(), 1u);
        return all.empty() ? SYSNUMBRecord{} : all.front();
    }
};

TEST_F(SysIdNumbering, EachOfTheSixteenNamesAdvancesItsOwnCounterAndNoOther)
{
    const char *names[] = {"NOMCOA",   "GLGROUP",  "GLANAL",   "DEPT",     "TRANS",     "TRANSDTL",
                           "SINVOICE", "SPAYMENT", "PINVOICE", "PPAYMENT", "CPAYMENT",  "CRECEIPT",
                           "JOBNUMBER", "GLTRAN",  "GLJOURNAL", "TAXTRANS"};
    ASSERT_EQ(sysIdCounters().size(), std::size(names));
    SYSNUMBRecord start;
    start.POSTINGRUN = 70;
    start.SYSID001 = 80;
    int i = 0;
    for (const SysIdCounter &c : sysIdCounters())
        c.field.set(start, 100 * ++i);
    seed(start);

    for (std::size_t n = 0; n < std::size(names); ++n) {
        SCOPED_TRACE(names[n]);
        SYSNUMBRecord expected = only();
        const SysIdCounter *c = findSysIdCounter(names[n]);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->name, names[n]);
        EXPECT_EQ(SysId(names[n]), std::int32_t(100 * (n + 1) + 1));
        EXPECT_EQ(SysId(names[n]), std::int32_t(100 * (n + 1) + 2));   // consecutive
        c->field.set(expected, c->field.get(expected) + 2);
        EXPECT_TRUE(sameRecord(only(), expected));
    }
}

TEST_F(SysIdNumbering, NamesIgnoreCaseAndTrailingBlanksButMatchWhole)
{
    seed();
    EXPECT_EQ(SysId("GLTran"), 1);
    EXPECT_EQ(SysId("GLTRAN"), 2);
    EXPECT_EQ(SysId("gltran  "), 3);
    EXPECT_EQ(SysId("TRANS"), 1);
    EXPECT_EQ(SysId("TRANSDTL"), 1);
    EXPECT_EQ(only().GLTRANSACTIONNUMBER, 3);
    EXPECT_EQ(findSysIdCounter(" TRANS"), nullptr);
    EXPECT_EQ(findSysIdCounter("TRAN"), nullptr);
}

TEST_F(SysIdNumbering, AnUnknownNameGivesZeroAndWritesNothing)
{
    SYSNUMBRecord start;
    start.POSTINGRUN = 5;
    seed(start);
    EXPECT_EQ(SysId("POSTINGRUN"), 0);
    EXPECT_EQ(SysId("SYSID001"), 0);
    EXPECT_EQ(SysId(""), 0);
    EXPECT_TRUE(sameRecord(only(), start));
    EXPECT_TRUE(script->shown().empty());
}

TEST_F(SysIdNumbering, AnEmptyFileIsOfferedANewCountersRecordAndYesStartsAtOne)
{
    script->expectMessage("Error creating SysId for JobNumber", button::Ok);
    script->expectMessage("Create a new SysId File?", button::Yes, "SysId File Error");
    EXPECT_EQ(SysId("JobNumber"), 1);
    const auto shown = script->shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].message.icon, MessageIcon::Question);
    EXPECT_EQ(shown[1].message.defaultButton, button::Yes);
    SYSNUMBRecord expected;
    expected.JOBNUMBER = 1;
    EXPECT_TRUE(sameRecord(only(), expected));
    EXPECT_EQ(SysId("JOBNUMBER"), 2);   // and on from there, without a question
}

TEST_F(SysIdNumbering, AnEmptyFileAnsweredNoGivesZeroAndStaysEmpty)
{
    script->expectMessage("Error creating SysId for TRANS", button::Ok);
    script->expectMessage("Create a new SysId File?", button::No);
    EXPECT_EQ(SysId("TRANS"), 0);
    EXPECT_TRUE(stored<SYSNUMBRecord>(FileId::SYSNUMB).empty());
}

TEST_F(SysIdNumbering, ARecordHeldElsewherePastTheTimeOutGivesZeroAndNeverStartsAgain)
{
    SYSNUMBRecord start;
    start.TRANSACTIONNUMBER = 41;
    seed(start);
    detachFromData();
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = forkWithData(folder, [&] {
        OpenedFile f(Access::SYSNUMB);
        f->Hold(0);
        f->Set();
        if (f->TryNext() != Level::Benign)
            return 1;
        (void)!write(ready[1], "r", 1);
        for (;;)
            pause();
    });
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    RecordFile::setHoldCeiling(1);
    script->expectMessage("Error creating SysId for TRANS", button::Ok);
    EXPECT_EQ(SysId("TRANS"), 0);   // no question: the file has its record
    ASSERT_FALSE(script->shown().empty());
    EXPECT_NE(script->shown().back().message.text.find("held the record"), std::string::npos)
        << "the message says why: " << script->shown().back().message.text;
    RecordFile::setHoldCeiling(0);
    kill(holder, SIGKILL);
    waitFor(holder);
    close(ready[0]);
    close(ready[1]);
    EXPECT_EQ(SysId("TRANS"), 42);   // the counter kept its place
}

TEST_F(SysIdNumbering, ACounterAtItsCeilingGivesZeroAndIsNotWrappedRound)
{
    SYSNUMBRecord start;
    start.PURCHASEINVOICENUMBER = std::numeric_limits<std::int32_t>::max();
    seed(start);
    script->expectMessage("Error creating SysId for PINVOICE", button::Ok);
    EXPECT_EQ(SysId("PINVOICE"), 0);
    EXPECT_TRUE(sameRecord(only(), start));
    EXPECT_TRUE(sameRecord(*SNB, start));   // nobody reads a number never stored
    EXPECT_EQ(SysId("PPAYMENT"), 1);        // the record is free again
}

// A block of values is drawn in one write: its first is handed out, the
// counter ends at its last, and the next draw follows it. A block that
// would pass the ceiling, or of no values, gives 0 and writes nothing.
TEST_F(SysIdNumbering, ABlockIsDrawnWholeOrNotAtAll)
{
    SYSNUMBRecord start;
    start.GLTRANSACTIONNUMBER = 40;
    start.JOBNUMBER = std::numeric_limits<std::int32_t>::max() - 2;
    seed(start);
    EXPECT_EQ(SysIds("GLTRAN", 6), 41);
    EXPECT_EQ(only().GLTRANSACTIONNUMBER, 46);
    EXPECT_EQ(SysId("GLTRAN"), 47);
    EXPECT_EQ(SysIds("JOBNUMBER", 2), std::numeric_limits<std::int32_t>::max() - 1);
    const SYSNUMBRecord atTop = only();
    script->expectMessage("Error creating SysId for JOBNUMBER", button::Ok);
    EXPECT_EQ(SysIds("JOBNUMBER", 1), 0);
    EXPECT_EQ(SysIds("GLTRAN", 0), 0);
    EXPECT_TRUE(sameRecord(only(), atTop));
}

// Lets the other logical threads run just before every eighth write of
// the record, so that one draws while another holds what it read (each
// such meeting costs a wait for the hold, hence not every write).
struct YieldBeforeWrites : FileCallback {
    int writes = 0;
    bool called(CallbackCall &call) override
    {
        if (call.op == FileOp::Update && THREAD() != 0 && ++writes % 8 == 0)
            YIELD();
        return true;
    }
    bool done(CallbackCall &) override { return true; }
};

// Draws n ids and writes them one a line; 0 when all were drawn.
int drawInto(const std::string &path, const char *name, int n)
{
    std::ofstream out(path);
    OpenedFile keep(Access::SYSNUMB);   // as callers keep it open
    YieldBeforeWrites yielding;
    CallbackList &callbacks = keep->Driver()->indexed()->callbacks();
    callbacks.add(&yielding);
    int rc = 0;
    for (int i = 0; i < n && rc == 0; ++i) {
        std::int32_t id = SysId(name);
        if (id == 0)
            rc = 1;
        out << id << '\n';
    }
    callbacks.remove(&yielding);
    return rc != 0 ? rc : out.good() ? 0 : 2;
}

std::vector<std::int32_t> readIds(const std::string &path)
{
    std::vector<std::int32_t> ids;
    std::ifstream in(path);
    for (std::int32_t id; in >> id;)
        ids.push_back(id);
    return ids;
}

constexpr int kEach = 1000;

void expectDistinctFromOne(const std::vector<std::int32_t> &a, const std::vector<std::int32_t> &b)
{
    ASSERT_EQ(a.size(), std::size_t(kEach));
    ASSERT_EQ(b.size(), std::size_t(kEach));
    std::set<std::int32_t> all(a.begin(), a.end());
    all.insert(b.begin(), b.end());
    EXPECT_EQ(all.size(), std::size_t(2 * kEach));
    EXPECT_EQ(*all.begin(), 1);
    EXPECT_EQ(*all.rbegin(), 2 * kEach);
}

TEST_F(SysIdNumbering, TwoLogicalThreadsNeverDrawTheSameId)
{
    seed();
    detachFromData();
    const std::string a = folder + "/a.ids", b = folder + "/b.ids";
    int results[2] = {-1, -1};
    {
        Scheduler sched;
        START([&] { results[0] = drawInto(a, "TRANSDTL", kEach); });
        START([&] { results[1] = drawInto(b, "TransDtl", kEach); });
        ASSERT_TRUE(sched.run(std::chrono::seconds(120)));
    }
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 0);
    expectDistinctFromOne(readIds(a), readIds(b));
    EXPECT_EQ(only().TRANSACTIONDETAILNUMBER, 2 * kEach);
}

TEST_F(SysIdNumbering, TwoProcessesNeverDrawTheSameId)
{
    seed();
    detachFromData();
    const std::string a = folder + "/a.ids", b = folder + "/b.ids";
    pid_t pa = forkWithData(folder, [&] { return drawInto(a, "GLTRAN", kEach); });
    pid_t pb = forkWithData(folder, [&] { return drawInto(b, "GLTran", kEach); });
    EXPECT_EQ(waitFor(pa), 0);
    EXPECT_EQ(waitFor(pb), 0);
    expectDistinctFromOne(readIds(a), readIds(b));
    EXPECT_EQ(only().GLTRANSACTIONNUMBER, 2 * kEach);
}


// Two processes of four logical threads each draw at once, every thread as
// it comes, nothing made to yield but the waits themselves; a process
// started while the other is drawing must see every number the other has
// stored. Repeated, as a process meeting another's commit at the wrong
// moment is a matter of chance. On the server every draw is a round trip
// and a wait for the data set's lock, so fewer runs fit the time a test is
// given; the limits below are for a hang, not for speed.
TEST_F(SysIdNumbering, FourThreadsInEachOfTwoProcessesNeverDrawTheSameId)
{
    constexpr int kThreads = 4, kDraws = 500;
    const int kRuns = test::testsOnPostgres() ? 3 : 8;
    constexpr int kPerRun = 2 * kThreads * kDraws;
    seed();
    detachFromData();
    auto file = [&](int process, int thread) {
        return folder + "/" + std::to_string(process) + "-" + std::to_string(thread) + ".ids";
    };
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        pid_t children[2];
        for (int p = 0; p < 2; ++p)
            children[p] = forkWithData(folder, [&, p] {
                int results[kThreads];
                Scheduler sched;
                for (int t = 0; t < kThreads; ++t) {
                    results[t] = -1;
                    START([&, t] {
                        std::ofstream out(file(p, t));
                        for (int i = 0; i < kDraws; ++i)
                            out << SysId("GLTRAN") << '\n';
                        results[t] = out.good() ? 0 : 2;
                    });
                    // The second process opens its procedures one after
                    // another, the first all at once.
                    if (p == 1 && !sched.run(std::chrono::seconds(120)))
                        return 3;
                }
                if (!sched.run(std::chrono::seconds(120)))
                    return 3;
                for (int r : results)
                    if (r != 0)
                        return 4;
                return 0;
            });
        ASSERT_EQ(waitFor(children[0]), 0);
        ASSERT_EQ(waitFor(children[1]), 0);
        std::set<std::int32_t> all;
        for (int p = 0; p < 2; ++p)
            for (int t = 0; t < kThreads; ++t)
                for (std::int32_t id : readIds(file(p, t)))
                    all.insert(id);
        ASSERT_EQ(all.size(), std::size_t(kPerRun));
        EXPECT_EQ(*all.begin(), run * kPerRun + 1);
        EXPECT_EQ(*all.rbegin(), (run + 1) * kPerRun);
        ASSERT_EQ(only().GLTRANSACTIONNUMBER, (run + 1) * kPerRun);
        freshManagers();
        closeThreadConnections();
    }
}

} // namespace
} // namespace tevo::testing
