// The shared long read of a list's rows: the percentage kept within 0 to
// 100, a key check that takes key events alone and leaves the window's
// other events queued, a read that lets the program's other threads run
// while it goes on, and the list's buffer back on its highlighted row.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <tuple>

#include "listenhance/vantry_rows.h"
#include "runtime/threads/clock.h"
#include "runtime/threads/threads.h"
#include "runtime/windows/headless.h"
#include "tests/listenhance/vantry_fixture.h"

namespace tevo::testing {
namespace {

TEST(VantryPercent, StaysWithinNoneAndAll)
{
    const std::vector<std::tuple<long, long, int>> cases{
        {0, 0, 0}, {5, 0, 0}, {1, -4, 0}, {0, 3, 0}, {1, 3, 33}, {3, 3, 100}, {7, 3, 100}, {2'000'000'000, 2'100'000'000, 95}};
    for (const auto &[rows, expected, percent] : cases)
        EXPECT_EQ(vantryPercent(rows, expected), percent) << rows << " of " << expected;
}

struct RowsRead : ::testing::Test {
    ManualClock clock;
    Scheduler sched{&clock};
    Headless drv{sched};
};

TEST_F(RowsRead, TheKeyCheckTakesOnlyKeysAndTheWindowsEventsStayQueued)
{
    std::vector<int> keys, left;
    VantryReadResult result;
    std::string bufferAfter;
    drv.start([&] {
        PeopleList p;
        for (const char *name : {"Ann", "Bob", "Cid", "Dee"})
            p.add(name, "", 1, "");
        p.bind();
        p.w->list(p.list())->select(2);
        POST(event::User + 1);
        postEvent(0, Event{.code = event::AlertKey, .key = 'X'});
        POST(event::User + 2);
        postEvent(0, Event{.code = event::PreAlertKey, .key = 27});
        VantryRowReader reader(p.v);
        EXPECT_EQ(reader.expected(), 4);
        VantryProgress progress(p.w.get());
        progress.open();
        result = reader.read([](long) { return true; }, &progress, [&](int key) {
            keys.push_back(key);
            return key != 27;
        });
        bufferAfter = p.rows.buffer().NAME.str();
        while (auto e = takeWaitingEvent())
            if (e->code >= event::User)
                left.push_back(e->code);
    });
    EXPECT_EQ(keys, (std::vector<int>{'X', 27}));
    EXPECT_EQ(result.end, VantryReadEnd::Stopped);
    EXPECT_EQ(result.rows, 0);
    EXPECT_EQ(left, (std::vector<int>{event::User + 1, event::User + 2})) << "other events stay, in order";
    EXPECT_EQ(bufferAfter.substr(0, 3), "Bob") << "the highlighted row is back in the buffer";
}

TEST_F(RowsRead, OtherThreadsRunWhileTheRowsAreRead)
{
    // Two rows take long to handle, as a slow file or a busy taker would:
    // each moves the scheduler's clock on by the read's interval of 50 ms.
    // The read must then hand the other threads a turn on its own, before
    // the next row, and never while no interval has passed.
    constexpr int kRows = 60;
    constexpr long kSlowRows[] = {10, 40};
    int turnsDuringRead = 0;
    bool reading = false, done = false;
    std::vector<int> percents, turnsAtRow;
    VantryReadResult result;
    START([&] {
        while (!done) {
            if (reading)
                ++turnsDuringRead;
            YIELD();
        }
    });
    drv.start([&] {
        PeopleList p;
        for (int i = 0; i < kRows; ++i)
            p.add("Row", "", i, "");
        p.bind();
        POST(event::User + 5);   // the list window's own event: not handled during the read
        VantryRowReader reader(p.v);
        VantryProgress progress(p.w.get());
        progress.open();
        reading = true;
        result = reader.read([&](long row) {
            turnsAtRow.push_back(turnsDuringRead);
            if (std::find(std::begin(kSlowRows), std::end(kSlowRows), row) != std::end(kSlowRows))
                clock.advance(Millis(50));
            Window &w = drv.window("Progress...");
            percents.push_back(int(w.prop(w.feq(kVantryProgressBar), Prop::Progress).number().toInt64()));
            return row > 0;
        }, &progress);
        reading = false;
        progress.close();
        EXPECT_TRUE(takeWaitingEvent([](const Event &e) { return e.code == event::User + 5; }).has_value());
        done = true;
    });
    drv.settle();
    EXPECT_EQ(result.end, VantryReadEnd::Done);
    EXPECT_EQ(result.rows, kRows);
    // The turns the other thread had before each row: none before the
    // first slow row was done, one from then, two after the second.
    std::vector<int> expected;
    for (long row = 1; row <= kRows; ++row)
        expected.push_back(row <= kSlowRows[0] ? 0 : row <= kSlowRows[1] ? 1 : 2);
    EXPECT_EQ(turnsAtRow, expected);
    ASSERT_EQ(percents.size(), std::size_t(kRows));
    EXPECT_EQ(percents.front(), 1);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_FALSE(drv.isOpen("Progress..."));
}

} // namespace
} // namespace tevo::testing
