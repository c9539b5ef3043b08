// The printer-queue service: the status bits and the remote-first order as
// tables, then the CUPS implementation against the tests' private CUPS
// (tools/cups-test-server.sh): its list, job counts and statuses with the
// queue stopped and started again, positions out of range, an unknown
// printer and a spooler that does not answer. Jobs are submitted and the
// queue stopped with the CUPS command-line tools, as an administrator
// would; what the queue prints is removed again, so the report tests that
// share the daemon read only their own PDFs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "runtime/system/printer_queues.h"
#include "runtime/system/trace.h"
#include "tests/runtime/support/private_cups.h"

namespace tevo {
namespace {

TEST(PrinterJobStatus, EachIppStateHasItsBits)
{
    const struct {
        int state;
        int bits;
    } cases[] = {
        {3, jobstatus::Spooling}, {4, jobstatus::Paused},  {5, jobstatus::Printing}, {6, jobstatus::Paused},
        {7, jobstatus::Deleted},  {8, jobstatus::Error},   {9, jobstatus::Printed},  {0, 0},
        {2, 0},                   {10, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(jobStatusBits(c.state), c.bits) << "state " << c.state;
}

TEST(PrinterList, RemoteDestinationsComeFirstEachGroupInItsOrder)
{
    const auto d = [](const char *name, bool remote) { return PrinterDestination{.name = name, .remote = remote}; };
    const std::vector<PrinterDestination> given{d("a", false), d("b", true), d("c", false), d("d", true)};
    std::vector<std::string> names;
    for (const auto &p : remoteFirst(given))
        names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"b", "d", "a", "c"}));
    EXPECT_EQ(deviceLine({.name = "Office", .makeAndModel = "Acme Laser", .deviceUri = "ipp://h/p"}),
              "Office,Acme Laser,ipp://h/p");
}

TEST(PrinterQueuesUnreachable, AnswerNothingAndTraceWhy)
{
    TraceCapture trace;
    auto queues = cupsPrinterQueues("127.0.0.1:1");
    EXPECT_TRUE(queues->destinations().empty());
    EXPECT_EQ(queues->activeJobs("any"), 0);
    EXPECT_EQ(queues->jobStatus("any", 1), 0);
    const auto lines = trace.lines();
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string &line : lines)
        EXPECT_NE(line.find("127.0.0.1:1 cannot be reached"), std::string::npos) << line;
}

int run(const std::string &command) { return std::system((command + " >/dev/null 2>&1").c_str()); }

struct PrivateQueues : ::testing::Test {
    static void SetUpTestSuite() { cups_ = &sample::PrivateCups::shared("printer_queues"); }
    void SetUp() override
    {
        if (!test::needService(cups_->state))
            return;
        queues = cupsPrinterQueues(std::getenv("CUPS_SERVER"));
    }
    // Runs until the printer's unfinished jobs number `count`.
    bool waitForJobs(int count)
    {
        return sample::PrivateCups::waitUntil([&] { return queues->activeJobs(cups_->printer) == count; });
    }

    std::shared_ptr<PrinterQueues> queues;
    static inline sample::PrivateCups *cups_ = nullptr;
};

TEST_F(PrivateQueues, ListsEveryLocalQueueWithItsMakeAndDevice)
{
    ASSERT_EQ(run("lpadmin -p tevo-aside -v ipp://127.0.0.1:9/ipp/print -D Aside"), 0);
    const auto list = queues->destinations();
    run("lpadmin -x tevo-aside");
    std::vector<std::string> names;
    for (const auto &d : list)
        names.push_back(d.name);
    // None is shared by another machine: the spooler's own order, by name.
    EXPECT_EQ(names, (std::vector<std::string>{"tevo-aside", cups_->printer}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[0].remote || list[1].remote);
    EXPECT_NE(list[1].makeAndModel.find("PDF"), std::string::npos) << list[1].makeAndModel;
    EXPECT_EQ(list[1].deviceUri.rfind("cups-pdf:/", 0), 0u) << list[1].deviceUri;
    EXPECT_EQ(list[0].deviceUri, "ipp://127.0.0.1:9/ipp/print");
    EXPECT_EQ(deviceLine(list[0]), "tevo-aside," + list[0].makeAndModel + ",ipp://127.0.0.1:9/ipp/print");
}

TEST_F(PrivateQueues, CountsAndStatusesFollowTheQueueStoppedAndStarted)
{
    const std::string title = "queue_status_" + std::to_string(::getpid());
    ASSERT_EQ(run("cupsdisable " + cups_->printer), 0);
    struct Restart {
        const std::string &printer;
        ~Restart()
        {
            run("cupsenable " + printer);
        }
    } restart{cups_->printer};

    std::string said;
    const int first = cups_->submit(title, said);
    ASSERT_GT(first, 0) << said;
    const int second = cups_->submit(title, said);
    ASSERT_GT(second, 0) << said;
    ASSERT_TRUE(waitForJobs(2));
    EXPECT_EQ(queues->jobStatus(cups_->printer, 1), jobstatus::Spooling);
    ASSERT_EQ(run("lp -i " + std::to_string(second) + " -H hold"), 0);
    EXPECT_EQ(queues->jobStatus(cups_->printer, 2), jobstatus::Paused);
    for (int outside : {0, -1, 3})
        EXPECT_EQ(queues->jobStatus(cups_->printer, outside), 0) << outside;

    // Started again: the waiting job prints, the held one stays held.
    ASSERT_EQ(run("cupsenable " + cups_->printer), 0);
    EXPECT_TRUE(waitForJobs(1));
    EXPECT_EQ(queues->jobStatus(cups_->printer, 1), jobstatus::Paused);
    ASSERT_EQ(run("cancel " + std::to_string(second)), 0);
    EXPECT_TRUE(waitForJobs(0));
    EXPECT_EQ(queues->jobStatus(cups_->printer, 1), 0);
    cups_->removePrinted(title);
}

TEST_F(PrivateQueues, JobsByIdKeepTheirStatusOnceFinishedAndOnlyMineWhenAsked)
{
    const std::string title = "queue_ids_" + std::to_string(::getpid());
    const auto before = queues->jobs(cups_->printer, true);
    const int highest = before.empty() ? 0 : before.back().id;
    ASSERT_EQ(run("cupsdisable " + cups_->printer), 0);
    struct Restart {
        const std::string &printer;
        ~Restart() { run("cupsenable " + printer); }
    } restart{cups_->printer};
    std::string said;
    const int held = cups_->submit(title, said);
    ASSERT_GT(held, highest) << said;
    const int printed = cups_->submit(title, said);
    ASSERT_GT(printed, held) << said;
    ASSERT_EQ(run("lp -i " + std::to_string(held) + " -H hold"), 0);
    EXPECT_EQ(queues->jobStatusById(cups_->printer, held), jobstatus::Paused);
    EXPECT_EQ(queues->jobStatusById(cups_->printer, printed), jobstatus::Spooling);

    // The newest of mine above the highest seen before: the one printed last.
    const auto mine = queues->jobs(cups_->printer, true);
    ASSERT_FALSE(mine.empty());
    EXPECT_EQ(mine.back().id, printed);
    EXPECT_EQ(mine.back().title, title);
    EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end(),
                               [](const PrinterJob &a, const PrinterJob &b) { return a.id < b.id; }));

    // Finished jobs stay listed with their end: completed, cancelled.
    ASSERT_EQ(run("cupsenable " + cups_->printer), 0);
    ASSERT_EQ(run("cancel " + std::to_string(held)), 0);
    sample::PrivateCups::waitUntil([&] { return queues->jobStatusById(cups_->printer, printed) == jobstatus::Printed; });
    EXPECT_EQ(queues->jobStatusById(cups_->printer, printed), jobstatus::Printed);
    EXPECT_EQ(queues->jobStatusById(cups_->printer, held), jobstatus::Deleted);
    EXPECT_EQ(queues->jobStatusById(cups_->printer, printed + 1000), 0);
    EXPECT_TRUE(queues->jobs("no-such-printer", false).empty());
    cups_->removePrinted(title);
}

TEST_F(PrivateQueues, AnUnknownPrinterAnswersNoneAndSaysSo)
{
    TraceCapture trace;
    EXPECT_EQ(queues->activeJobs("no-such-printer"), 0);
    EXPECT_EQ(queues->jobStatus("no-such-printer", 1), 0);
    const auto lines = trace.lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("knows no printer \"no-such-printer\""), std::string::npos) << lines[0];
}

} // namespace
} // namespace tevo
