// File triggers over a small declared file in a temporary data set: the
// hooks each operation reaches with their arguments, a refusal before and
// a failure after reaching the caller through the file manager's error,
// the stop flag, the record as last fetched beside the new one, set-up
// once, a destroyed trigger never called, one trigger per thread, and a
// comma-separated file refused.
#include <gtest/gtest.h>

#include "runtime/threads/threads.h"
#include "storage/view.h"
#include "tests/framework/files_fixture.h"
#include "windowaddons/trigger_manager.h"

namespace tevo::testing {
namespace {

// Says every hook it reaches, with its arguments and the code it was given.
struct TriggerLogger : TriggerManager {
    // Held by reference, so the vector must outlive the trigger. Several triggers can share one
    // vector; the name prefix then tells their lines apart.
    std::vector<std::string> &log;
    std::string name;

    TriggerLogger(FileManager &file, DepotRec &buffer, std::vector<std::string> &to, std::string n = {})
        : log(to), name(std::move(n))
    {
        // Setup registers the trigger as part of construction, so it takes calls from here until
        // it is destroyed. A trigger built before the file is opened therefore sees the file being
        // created as well.
        Setup(file, buffer);
    }
    // The code is logged as it arrives, before a derived hook changes it. A Pre hook shows "0"; a
    // Post hook shows how the operation ended, such as 35 after a key that was not found.
    void say(const std::string &what, const std::string &code) { log.push_back(name + what + " code " + code); }
    static std::string fetch(long op, std::string_view key, std::int64_t a)
    {
        // An empty key still leaves its two separators, which is why sequential reads are expected
        // as "17  0" with two blanks.
        return " " + std::to_string(op) + " " + std::string(key) + " " + std::to_string(a);
    }

    // Returning 1 lets the operation go ahead, and 0 refuses it. This logger agrees to whatever it
    // is asked, so it observes without changing the outcome.
    std::uint8_t PreInsert(long op, std::int64_t b, std::string &code, std::string &) override
    {
        say("PreInsert " + std::to_string(op) + " " + std::to_string(b), code);
        return 1;
    }
    // The comma expression logs first and then yields 1 as the answer.
    std::uint8_t PostInsert(std::string &code, std::string &) override { return say("PostInsert", code), 1; }
    std::uint8_t PreUpdate(std::int64_t a, std::int64_t b, std::string &code, std::string &) override
    {
        say("PreUpdate " + std::to_string(a) + " " + std::to_string(b), code);
        return 1;
    }
    std::uint8_t PostUpdate(std::string &code, std::string &) override { return say("PostUpdate", code), 1; }
    std::uint8_t PreDelete(std::string &code, std::string &) override { return say("PreDelete", code), 1; }
    std::uint8_t PostDelete(std::string &code, std::string &) override { return say("PostDelete", code), 1; }
    // The key's text form and the last number are left unnamed and out of the log; the expected
    // lines hold just the operation, the key's name and the first number.
    std::uint8_t PreFetch(long op, std::string_view key, std::string_view, std::int64_t a, std::int64_t,
                          std::string &code, std::string &) override
    {
        say("PreFetch" + fetch(op, key, a), code);
        return 1;
    }
    std::uint8_t PostFetch(long op, std::string_view key, std::string_view, std::int64_t a, std::int64_t,
                           std::string &code, std::string &) override
    {
        say("PostFetch" + fetch(op, key, a), code);
        return 1;
    }
    std::uint8_t PreCreate(std::string &code, std::string &) override { return say("PreCreate", code), 1; }
    std::uint8_t PostCreate(std::string &code, std::string &) override { return say("PostCreate", code), 1; }
};

// Each test gets a fresh fixture and so starts with an empty log.
struct TriggerFiles : ManagedFiles {
    std::vector<std::string> log;

    void fetchDepot(const char *code)
    {
        // The buffer is cleared first so that nothing from an earlier record remains beside the
        // code being looked up.
        depots.ClearBuffer();
        depot.CODE = code;
        // A failed ASSERT returns from this helper only; the calling test carries on with whatever
        // the buffer holds.
        ASSERT_EQ(depots.Fetch(DepotCodeKey), Level::Benign);
    }
};

// The rows form one story and must stay in this order: the file is made, N1 is inserted, fetched,
// changed, read in sequence and deleted, and each step relies on what the earlier ones left.
TEST_F(TriggerFiles, EachOperationReachesItsHooksWithItsArguments)
{
    // Built before the first Open, otherwise the PreCreate and PostCreate lines of the first row
    // would be missing.
    TriggerLogger t(depots, depot, log);
    const struct {
        const char *what;
        std::function<void()> run;
        std::vector<std::string> hooks;
    } rows[] = {
        {"an open that makes the file", [&] { ASSERT_EQ(depots.Open(), Level::Benign); },
         {"PreCreate code 0", "PostCreate code 0"}},
        {"insert", [&] { addDepot("N1", "North"); }, {"PreInsert 1 0 code 0", "PostInsert code 0"}},
        {"fetch by key", [&] { fetchDepot("N1"); },
         {"PreFetch 15 DEP:CodeKey 0 code 0", "PostFetch 15 DEP:CodeKey 0 code 0"}},
        {"update", [&] { ASSERT_EQ(depots.Update(), Level::Benign); }, {"PreUpdate 1 0 code 0", "PostUpdate code 0"}},
        {"a fetch that finds nothing",
         [&] {
             depot.CODE = "X9";
             // The hook after the operation runs for a miss too, and is given code 35 instead of
             // 0.
             EXPECT_EQ(depots.TryFetch(DepotCodeKey), Level::Notify);
         },
         {"PreFetch 15 DEP:CodeKey 0 code 0", "PostFetch 15 DEP:CodeKey 0 code 35"}},
        {"set, next and previous",
         [&] {
             // Set only positions and adds no line to the log. The three reads after it give three
             // pairs: N1 is found with code 0, then the next read and the previous one both end
             // with code 5.
             ASSERT_EQ(depots.Set(DepotCodeKey), Level::Benign);
             ASSERT_EQ(depots.Next(), Level::Benign);
             EXPECT_EQ(depots.Next(), Level::Notify);
             EXPECT_EQ(depots.Previous(), Level::Notify);   // still past the end
         },
         {"PreFetch 17  0 code 0", "PostFetch 17  0 code 0", "PreFetch 17  0 code 0", "PostFetch 17  0 code 5",
          "PreFetch 24  0 code 0", "PostFetch 24  0 code 5"}},
        {"a view's read, one operation",
         [&] {
             // Ordering, resetting and reading through the view together give a single PreFetch
             // and PostFetch pair, because calls made inside a view operation are kept from the
             // hooks.
             View v(*depots.Driver()->indexed());
             ASSERT_TRUE(v.orderByKey(DepotCodeKey).ok());
             ASSERT_TRUE(v.reset().ok());
             ASSERT_TRUE(v.next().ok());
         },
         {"PreFetch 17  0 code 0", "PostFetch 17  0 code 0"}},
        {"delete",
         [&] {
             // The record is fetched again to make it current before the delete, so this row
             // expects the two fetch lines ahead of the two delete lines.
             fetchDepot("N1");
             ASSERT_EQ(depots.Delete(), Level::Benign);
         },
         {"PreFetch 15 DEP:CodeKey 0 code 0", "PostFetch 15 DEP:CodeKey 0 code 0", "PreDelete code 0",
          "PostDelete code 0"}},
        {"counting and closing reach no hook", [&] {
             // The count is 0 because N1, the only record, went in the row before.
             EXPECT_EQ(depots.Records(), 0);
             depots.Close();
         },
         {}},
    };
    for (const auto &row : rows) {
        // Cleared per row, so a hook that fires in one step cannot be mistaken for part of the
        // next.
        log.clear();
        row.run();
        EXPECT_EQ(log, row.hooks) << row.what;
    }
}

// Refuses to store depot "N9", and fails updates after they are done.
struct TriggerStocktaking : TriggerLogger {
    using TriggerLogger::TriggerLogger;
    std::uint8_t PreInsert(long op, std::int64_t b, std::string &code, std::string &text) override
    {
        // The base logs the call before the decision is taken, so a refused insert still appears
        // in the log with the code it came in with.
        TriggerLogger::PreInsert(op, b, code, text);
        // Buffer is untyped here; the cast holds because Setup was given a DepotRec.
        if (reinterpret_cast<DepotRec *>(Buffer)->CODE.str() != "N9")
            return 1;
        // The code and text set here are what the caller gets to see: "6" arrives as AccessDenied,
        // and the text becomes the message shown.
        code = "6";
        text = "closed for stocktaking";
        return 0;
    }
    // By now the record has been rewritten, so answering 0 does not undo anything; it only turns
    // the reported result into a failure, with "56" arriving as IoError.
    std::uint8_t PostUpdate(std::string &code, std::string &text) override
    {
        TriggerLogger::PostUpdate(code, text);
        code = "56";
        text = "the audit log is full";
        return 0;
    }
};

TEST_F(TriggerFiles, RefusalsBeforeAndFailuresAfterReachTheCallerThroughTheFileManager)
{
    TriggerStocktaking t(depots, depot, log);
    ASSERT_EQ(depots.Open(), Level::Benign);
    addDepot("N1", "North");
    log.clear();

    // The message must be announced before the insert, since it is shown while Insert is still
    // running.
    script->expectMessage("closed for stocktaking", button::Ok);
    depots.ClearBuffer();
    depot.CODE = "N9";
    EXPECT_NE(depots.Insert(), Level::Benign);
    EXPECT_EQ(errors.Status().errorCode, int(ErrorCode::AccessDenied));
    EXPECT_EQ(errors.Status().errorText, "closed for stocktaking");
    EXPECT_EQ(depots.Records(), 1);   // nothing stored
    // A refusal does not skip the second hook: PostInsert still runs and receives the refusing
    // hook's code 6.
    EXPECT_EQ(log, (std::vector<std::string>{"PreInsert 1 0 code 0", "PostInsert code 6"}));

    // The change is made, then failed: the caller is told as for any failure.
    fetchDepot("N1");
    depot.NAME = "North Side";
    script->expectMessage("the audit log is full", button::Ok);
    EXPECT_NE(depots.Update(), Level::Benign);
    EXPECT_EQ(errors.Status().errorCode, int(ErrorCode::IoError));
    // The failure is visible both in the file manager's status and in the runtime's last error.
    EXPECT_EQ(lastError().code, ErrorCode::IoError);
    EXPECT_EQ(script->shown().size(), 2u);
}

// Stops the chain of callbacks after it; keeps the fetched record and
// compares it with the one being written.
struct TriggerComparing : TriggerLogger {
    using TriggerLogger::TriggerLogger;
    std::uint8_t PreInsert(long op, std::int64_t b, std::string &code, std::string &text) override
    {
        TriggerLogger::PreInsert(op, b, code, text);
        // Set in the first trigger's PreInsert, this keeps the second trigger out of the insert
        // altogether, as its empty log shows.
        StopOperation = 1;
        return 1;
    }
    std::uint8_t PreUpdate(std::int64_t a, std::int64_t b, std::string &code, std::string &text) override
    {
        TriggerLogger::PreUpdate(a, b, code, text);
        // PreviousBuffer must already hold a whole DepotRec, so SavePreviousBuffer has to be on
        // and a fetch done before an update; with an empty buffer this would read past its end.
        const DepotRec &before = *reinterpret_cast<const DepotRec *>(PreviousBuffer.data());
        const DepotRec &after = *reinterpret_cast<const DepotRec *>(Buffer);
        log.push_back(before.NAME.str() + " -> " + after.NAME.str());
        return 1;
    }
};

TEST_F(TriggerFiles, TheStopFlagEndsTheChainAndAnUpdateSeesTheRecordAsFetched)
{
    std::vector<std::string> second;
    // The order of these two declarations matters: the first one registered is called first, so
    // its stop flag can shut out the second.
    TriggerComparing first(depots, depot, log, "1:");
    TriggerLogger next(depots, depot, second, "2:");
    // A second registration would also double the lines in the log; the exact lists below rule
    // that out.
    EXPECT_FALSE(first.Setup(depots, depot));   // once only: still one registration
    ASSERT_EQ(depots.Open(), Level::Benign);
    log.clear();
    second.clear();
    addDepot("N1", "North");
    EXPECT_EQ(log, (std::vector<std::string>{"1:PreInsert 1 0 code 0", "1:PostInsert code 0"}));
    EXPECT_TRUE(second.empty());

    // Turned on after the insert, so the copy begins with the fetch that follows.
    first.SavePreviousBuffer = 1;
    fetchDepot("N1");
    ASSERT_EQ(first.PreviousBuffer.size(), sizeof(DepotRec));
    depot.CODE = "ZZ";
    EXPECT_EQ(depots.TryFetch(DepotCodeKey), Level::Notify);   // a miss keeps the copy
    // N1 is made the current record again after the miss. Only NAME is changed from here on, which
    // gives the logged pair "North -> North Side".
    fetchDepot("N1");
    depot.NAME = "North Side";
    log.clear();
    ASSERT_EQ(depots.Update(), Level::Benign);
    EXPECT_EQ(log, (std::vector<std::string>{"1:PreUpdate 1 0 code 0", "North -> North Side",
                                             "1:PostUpdate code 0"}));

    first.SavePreviousBuffer = 0;
    // Taken by value: with saving off, fetching S1 must leave the trigger's copy as it was, still
    // N1's bytes.
    const auto kept = first.PreviousBuffer;
    addDepot("S1", "South");
    fetchDepot("S1");
    EXPECT_EQ(first.PreviousBuffer, kept);
}

TEST_F(TriggerFiles, ADestroyedTriggerIsNeverCalledAndEachThreadHasItsOwn)
{
    ASSERT_EQ(depots.Open(), Level::Benign);
    {
        // The inner scope destroys the trigger before the insert below, which must then find no
        // hook.
        TriggerLogger gone(depots, depot, log);
    }
    addDepot("N1", "North");
    EXPECT_TRUE(log.empty());

    std::vector<std::string> logs[2];
    for (int round = 0; round < 20; ++round) {
        Scheduler sched;
        // The index is captured by value because the loop has moved on by the time the thread body
        // runs; the rest can be captured by reference because the round waits for both threads.
        for (int i = 0; i < 2; ++i)
            START([&, i] {
                TriggerLogger mine(depots, depot, logs[i]);
                // Lets the other thread build its trigger too, so both are registered when either
                // insert runs. If registrations were shared between threads, a log would get more
                // than two lines a round.
                YIELD();
                depots.ClearBuffer();
                // Codes run A0 to A19 and B0 to B19, so no insert meets a duplicate key.
                depot.CODE = std::string(i ? "B" : "A") + std::to_string(round);
                EXPECT_EQ(depots.Insert(), Level::Benign);
                // Keeps this trigger alive while the other thread does its insert.
                YIELD();
            });
        while (sched.liveThreads() > 0)
            sched.runUntilIdle();
        closeThreadConnections();
    }
    for (const auto &l : logs) {
        // 20 rounds with one insert each, and two hooks an insert, make 40 lines per thread. The
        // even positions are the PreInsert lines.
        EXPECT_EQ(l.size(), 40u);
        for (std::size_t k = 0; k < l.size(); k += 2)
            EXPECT_EQ(l[k], "PreInsert 1 0 code 0");
    }
    // N1 and the 2 times 20 threaded inserts make 41. Z1 follows once those triggers are gone, so
    // the two logs stay at 80 lines together.
    EXPECT_EQ(depots.Records(), 41);
    addDepot("Z1", "after");
    EXPECT_EQ(logs[0].size() + logs[1].size(), 80u);
}

// A trigger set up on one thread and destroyed on another takes its
// registration with it: the first thread's later operations reach nothing.
TEST_F(TriggerFiles, ATriggerDestroyedOnAnotherThreadLeavesNoRegistration)
{
    ASSERT_EQ(depots.Open(), Level::Benign);
    // Owned outside the thread body, so that the trigger can be built on one thread and destroyed
    // on another.
    std::unique_ptr<TriggerLogger> elsewhere;
    bool destroyed = false;
    Scheduler sched;
    START([&] {
        elsewhere = std::make_unique<TriggerLogger>(depots, depot, log);
        // The thread that registered the trigger stays alive through the destruction, so its own
        // insert afterwards is the one that would reach a leftover registration.
        while (!destroyed)
            YIELD();
        addDepot("W1", "West");
    });
    sched.runUntil([&] { return elsewhere != nullptr; });
    elsewhere.reset();
    destroyed = true;
    EXPECT_TRUE(sched.run());
    EXPECT_TRUE(log.empty());
    // Shows that the insert really took place, so the empty log means no hook was called.
    EXPECT_EQ(depots.Records(), 1);
}

// Refuses everything it is asked, so a call that reaches no hook shows by
// answering 1.
struct TriggerRefusingAll : TriggerManager {
    std::vector<std::string> log;
    std::uint8_t refuse(const char *hook) { return log.push_back(hook), 0; }
    std::uint8_t PreInsert(long, std::int64_t, std::string &, std::string &) override { return refuse("PreInsert"); }
    std::uint8_t PostInsert(std::string &, std::string &) override { return refuse("PostInsert"); }
    std::uint8_t PreFetch(long, std::string_view, std::string_view, std::int64_t, std::int64_t, std::string &,
                          std::string &) override
    {
        return refuse("PreFetch");
    }
    std::uint8_t PostFetch(long, std::string_view, std::string_view, std::int64_t, std::int64_t, std::string &,
                           std::string &) override
    {
        return refuse("PostFetch");
    }
};

TEST(TriggerDispatch, AViewOperationKeepsTheCallsInsideItFromTheHooks)
{
    // Setup is not called: the two dispatch functions are driven directly, with no file behind
    // them. The one trigger serves the whole table, so InView carries over from row to row and the
    // rows must stay in order.
    TriggerRefusingAll t;
    const struct {
        bool before;
        long op;
        bool marker;
        std::uint8_t result;
        const char *hook;   // "" = none
        // The value expected after the row's call: the marked fetch raises it to 1, the two
        // inserts inside leave it, and the marked completion brings it back to 0, after which
        // inserts reach their hooks again.
        std::uint8_t inView;
    } rows[] = {
        {true, 99, false, 1, "", 0},             // a number no hook knows
        {true, 17, true, 0, "PreFetch", 1},      // the view opens; its own hook runs
        {true, 1, false, 1, "", 1},              // inside it: nothing
        {false, 1, false, 1, "", 1},
        {false, 17, true, 0, "PostFetch", 0},    // the completion that carries the marker
        {true, 1, false, 0, "PreInsert", 0},
        {false, 1, false, 0, "PostInsert", 0},
    };
    for (const auto &r : rows) {
        t.log.clear();
        // A fresh block for each row, so only the trigger itself remembers that a view is open.
        CallbackParams block;
        block.viewMarker = r.marker;
        block.stop = true;
        std::string code = "0", text;
        const std::uint8_t got =
            r.before ? t.FunctionCalled(r.op, block, code, text) : t.FunctionDone(r.op, block, code, text);
        EXPECT_EQ(got, r.result) << r.op << (r.before ? " before" : " after");
        // An empty hook name means the log must be empty, not that it holds an empty entry.
        EXPECT_EQ(t.log, *r.hook ? std::vector<std::string>{r.hook} : std::vector<std::string>{}) << r.op;
        EXPECT_EQ(t.InView, r.inView) << r.op;
        EXPECT_TRUE(block.stop) << r.op;   // passed on as it came
    }
}

TEST_F(TriggerFiles, ACommaSeparatedFileHasNoCallbacksAndIsRefused)
{
    FileManager csv;
    DepotRec row{};
    csv.SetBuffer(row);
    csv.SetFile(depotFile, ManagedDriver::CommaSeparated);
    csv.SetErrors(&errors);
    csv.SetDataSet(ds.get());
    csv.Init();
    TriggerManager t;
    EXPECT_FALSE(t.Setup(csv, row));
    // A refused Setup leaves the trigger without a file, as if it had not been set up.
    EXPECT_EQ(t.File, nullptr);
    csv.Kill();
}

} // namespace
} // namespace tevo::testing
