// The cheque run driven through the program's menu as a bookkeeper drives
// it: payments of two vendors tagged in the payments list (a refund
// refused), the unpaid tab, "&Print Checks" with a spoiled attempt and a
// second one accepted, and the list opened again. After each step the data
// set is read as another program reads it: tags and flags, the payments'
// balances, paid flags and cheque numbers, the documents they settled and
// their allocation rows, the vendors, "LastCheck", the printer's jobs and
// the books' invariants.
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/dialogs/message_box.h"
#include "runtime/values/strfuncs.h"
#include "scenarios/support/cheque_books.h"
#include "tests/payables/support/posting_fixture.h"

namespace tevo::testing {
namespace {

struct ChequeScenario : ChequeBooks {
    std::map<std::int32_t, std::int32_t> id;   // document ids by number

    void SetUp() override
    {
        ChequeBooks::SetUp();
        // ACME's payment 5002 is older than its invoice 7003: a run that
        // walks ACME's open documents from the oldest meets it on the way.
        id = storePosted({document("ACME", "I", 7001, "300", 30), document("BOLT", "I", 7004, "120", 30),
                          document("ACME", "P", 5002, "100", 25), document("ACME", "C", 7002, "50", 20),
                          document("ACME", "I", 7003, "200", 15), document("BOLT", "R", 5004, "30", 10),
                          document("ACME", "P", 5001, "450", 2), document("BOLT", "P", 5003, "80", 2)});
    }
    Window &frame() { return drv.window("MainMenu"); }

    // The payments list opened from the menu; tags left are kept.
    Window &openList()
    {
        const int before = drv.isOpen(kList) ? drv.window(kList).id() : 0;
        if (before != 0 || !tagRows().empty())
            script->expectMessage("Remove Tags on all Transactions?", button::No, "Initialize Tags");
        drv.chooseMenu(frame(), "&Payables|&2. Payments to Vendors");
        Window *opened = nullptr;
        if (!drv.waitUntil([&] { return drv.isOpen(kList) && (opened = &drv.window(kList))->id() != before; }))
            throw std::runtime_error("the payments list did not open");
        return *opened;
    }
    // The cheque run started on the list from its unpaid tab, no alignment
    // cheque, up to its start number.
    void startRun(Window &list)
    {
        drv.chooseTab(list, kUnpaidTab);
        script->expectMessage("Print alignment Check?", button::No, "Align checks in printer");
        drv.press(list, "?PrintChecks");
        ASSERT_TRUE(drv.waitUntil([this] { return drv.isOpen(kStartWindow); }));
    }

    struct Open {
        std::int32_t number;
        const char *balance;
        int paid;
        const char *reference;
    };
    void expectDocuments(const std::vector<Open> &expected)
    {
        for (const Open &e : expected) {
            SCOPED_TRACE(e.number);
            const TransRecord t = doc(id.at(e.number));
            EXPECT_EQ(t.BALANCE.value(), dec(e.balance));
            EXPECT_EQ(t.PAID, e.paid);
            EXPECT_EQ(CLIP(t.CUSTOMERREFERENCE.str()), e.reference);
        }
    }
    // Before the posting every document is as stored.
    void expectNothingPosted()
    {
        expectDocuments({{7001, "300", 0, ""}, {7002, "50", 0, ""}, {7003, "200", 0, ""}, {7004, "120", 0, ""},
                         {5001, "450", 0, ""}, {5002, "100", 0, ""}, {5003, "80", 0, ""}, {5004, "30", 0, ""}});
        EXPECT_TRUE(allocationRows().empty());
    }
    // The tags as they are while the run's three payments are tagged.
    void expectTagged()
    {
        EXPECT_EQ(tagRows(), (std::vector<std::int32_t>{id.at(5001), id.at(5003), id.at(5002)}));
        std::vector<std::int32_t> flags = {id.at(5001), id.at(5002), id.at(5003)};
        std::sort(flags.begin(), flags.end());
        EXPECT_EQ(flagged(), flags);
    }
    // The pages of a job: cheque numbers and the payments they pay, in
    // tag order.
    void expectCheques(const PageModel &m, std::int32_t first)
    {
        const std::int32_t payments[] = {5001, 5003, 5002};
        ASSERT_EQ(m.count(), 3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            char number[8];
            std::snprintf(number, sizeof number, "%06d", first + i);
            EXPECT_NE(m.pages[i].findText(number), nullptr);
            EXPECT_NE(m.pages[i].findText("Cheque " + std::to_string(payments[i])), nullptr);
        }
    }
};

TEST_F(ChequeScenario, ThreePaymentsAreTaggedPrintedTwiceAndPostedWithTheBooksRightAfterEachStep)
{
    const CUSTOMERRecord acmeBefore = vendor("ACME"), boltBefore = vendor("BOLT");
    const BankRecord bankBefore = read<BankRecord>(FileId::Bank).front();
    const std::size_t ledgerLines = read<NOMTRANRecord>(FileId::NOMTRAN).size();

    startProgram();
    Window &list = openList();

    // Tags: three payments in the order they are to be paid; the refund
    // refused.
    for (const std::int32_t number : {5001, 5003, 5002})
        tag(list, number);
    expectTagged();
    EXPECT_EQ(listed(list), (std::vector<std::string>{"5001 ~Tagged.ico", "5002 ~Tagged.ico", "5003 ~Tagged.ico",
                                                      "5004 ~UnTagged.ico"}));
    script->expectMessage("Only payments can be tagged for checks.", button::Ok);
    tag(list, 5004);
    expectTagged();
    expectNothingPosted();
    checkInvariants();

    // The cheque run from the unpaid tab: no alignment cheque.
    startRun(list);
    EXPECT_EQ(drv.shows(drv.window(kStartWindow), "?STARTCHECKNO"), "000001") << "no LastCheck yet";

    // Attempt 1, spoiled by a paper jam: its numbers are used, nothing is
    // posted.
    printAttempt("100");
    ASSERT_EQ(jobs.size(), 1u);
    expectCheques(jobs[0].first, 100);
    EXPECT_EQ(lastCheck(), "103");
    expectTagged();
    expectNothingPosted();
    checkInvariants();
    drv.press(drv.window(kPaperJam), "?No");

    // Attempt 2 proposes the numbers after the spoiled cheques; accepted.
    ASSERT_TRUE(drv.waitUntil([this] { return drv.isOpen(kStartWindow); }));
    EXPECT_EQ(drv.shows(drv.window(kStartWindow), "?STARTCHECKNO"), "000103");
    printAttempt("200");
    ASSERT_EQ(jobs.size(), 2u);
    expectCheques(jobs[1].first, 200);
    EXPECT_EQ(lastCheck(), "203");
    expectNothingPosted();
    drv.press(drv.window(kPaperJam), "?Yes");
    ASSERT_TRUE(drv.waitUntil([this] { return !drv.isOpen(kPaperJam) && tagRows().empty(); }));
    drv.settle();

    // Posted: each payment settles what it can of its vendor's open
    // documents from the oldest; the payment tagged beside it is left for
    // its own cheque, which leaves its money on account.
    EXPECT_TRUE(flagged().empty());
    EXPECT_EQ(listed(list), (std::vector<std::string>{"5002 ~UnTagged.ico", "5004 ~UnTagged.ico"}))
        << "the unpaid tab, by vendor: the paid payments gone, the tags off";
    expectDocuments({{7001, "0", 1, ""},
                     {7002, "0", 1, ""},
                     {7003, "0", 1, ""},
                     {7004, "40", 0, ""},
                     {5001, "0", 1, "000200"},
                     {5003, "0", 1, "000201"},
                     {5002, "100", 0, "000202"},
                     {5004, "30", 0, ""}});
    EXPECT_EQ(allocationRows(), (std::vector<std::string>{"5001>7001 300.00/0.00", "5001>7002 -50.00/0.00",
                                                          "5001>7003 200.00/0.00", "5003>7004 80.00/0.00"}));
    const CUSTOMERRecord acme = vendor("ACME"), bolt = vendor("BOLT");
    EXPECT_EQ(acme.VALUEOFINVOICES.value(), acmeBefore.VALUEOFINVOICES.value()) << "the payments moved it when they were stored";
    EXPECT_EQ(acme.NOOFINVOICES.value(), acmeBefore.NOOFINVOICES.value() - dec("3"));
    EXPECT_EQ(bolt.VALUEOFINVOICES.value(), boltBefore.VALUEOFINVOICES.value());
    EXPECT_EQ(bolt.NOOFINVOICES.value(), boltBefore.NOOFINVOICES.value()) << "its invoice is still open";
    EXPECT_EQ(read<BankRecord>(FileId::Bank).front().BALANCE.value(), bankBefore.BALANCE.value());
    EXPECT_EQ(read<NOMTRANRecord>(FileId::NOMTRAN).size(), ledgerLines) << "the ledger carries each payment once";
    EXPECT_EQ(lastCheck(), "203");
    EXPECT_EQ(jobs.size(), 2u);
    checkInvariants();

    // Opened again: no tags are left, so nothing is asked.
    drv.press(list, "?Close");
    ASSERT_TRUE(drv.waitUntil([this] { return !drv.isOpen(kList); }));
    drv.press(openList(), "?Close");
    drv.chooseMenu(frame(), "?Exit");
    ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
    EXPECT_TRUE(script->shown().size() == 2u) << "only the refund's refusal and the alignment question";
}

// Two bookkeepers run cheques at once, each from a list of their own on a
// thread of its own: the second tags its payment and opens its start number
// while the first's paper-jam question waits. Each posts the cheques it
// printed, under numbers that never repeat.
TEST_F(ChequeScenario, TwoRunsAtOnceEachPostTheirOwnChequesUnderNumbersThatNeverRepeat)
{
    startProgram();
    Window &first = openList();
    tag(first, 5001);
    tag(first, 5002);
    startRun(first);
    printAttempt("100");

    Window &second = openList();
    tag(second, 5003);
    startRun(second);
    EXPECT_EQ(drv.shows(drv.window(kStartWindow), "?STARTCHECKNO"), "000102") << "after the first run's cheques";

    // The first run posts while the second waits at its start number.
    drv.press(drv.window(kPaperJam), "?Yes");
    ASSERT_TRUE(drv.waitUntil([this] { return tagRows() == std::vector<std::int32_t>{id.at(5003)}; }));
    expectDocuments({{5001, "0", 1, "000100"}, {5002, "100", 0, "000101"}, {5003, "80", 0, ""}});
    checkInvariants();

    printAttempt("102");
    drv.press(drv.window(kPaperJam), "?Yes");
    ASSERT_TRUE(drv.waitUntil([this] { return tagRows().empty(); }));
    drv.settle();
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(numbersPrinted(jobs[0].first, {"000100", "000101", "000102"}),
              (std::vector<std::string>{"000100", "000101"}));
    EXPECT_EQ(numbersPrinted(jobs[1].first, {"000100", "000101", "000102"}), std::vector<std::string>{"000102"});
    EXPECT_NE(jobs[1].first.pages[0].findText("Cheque 5003"), nullptr);
    expectDocuments({{5001, "0", 1, "000100"}, {5002, "100", 0, "000101"}, {5003, "0", 1, "000102"},
                     {7004, "40", 0, ""}});
    EXPECT_TRUE(flagged().empty());
    EXPECT_EQ(lastCheck(), "103");
    checkInvariants();

    drv.press(second, "?Close");
    drv.press(first, "?Close");
    drv.chooseMenu(frame(), "?Exit");
    ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
}

// The tag file is one for every user, so two runs printing before either
// posts print each other's tags too. The first to post pays the payments
// under its numbers; the other's posting fails with its box and pays
// nothing a second time; no number printed is proposed again.
TEST_F(ChequeScenario, TwoRunsThatPrintedTheSameChequesPayEachPaymentOnce)
{
    startProgram();
    Window &first = openList();
    tag(first, 5001);
    Window &second = openList();
    tag(second, 5003);
    startRun(first);
    printAttempt("100");
    Window &firstJam = drv.window(kPaperJam);
    startRun(second);
    EXPECT_EQ(drv.shows(drv.window(kStartWindow), "?STARTCHECKNO"), "000102");
    printAttempt("102");
    ASSERT_EQ(jobs.size(), 2u);
    const std::vector<std::string> all = {"000100", "000101", "000102", "000103"};
    EXPECT_EQ(numbersPrinted(jobs[0].first, all), (std::vector<std::string>{"000100", "000101"}));
    EXPECT_EQ(numbersPrinted(jobs[1].first, all), (std::vector<std::string>{"000102", "000103"}));
    EXPECT_EQ(lastCheck(), "104");

    // The first run says its cheques printed well and posts; then the
    // second. The numbers the second printed stay used.
    drv.press(firstJam, "?Yes");
    ASSERT_TRUE(drv.waitUntil([this] { return tagRows().empty(); }));
    expectDocuments({{5001, "100", 0, "000100"}, {5003, "0", 1, "000101"}, {7004, "40", 0, ""}});
    EXPECT_EQ(lastCheck(), "104");
    script->expectMessage("*** These checks DID NOT post correctly. ***", button::Ok, "*** Transaction Error! ***");
    drv.press(drv.window(kPaperJam), "?Yes");
    drv.settle();
    expectDocuments({{5001, "100", 0, "000100"}, {5003, "0", 1, "000101"}, {7004, "40", 0, ""}});
    EXPECT_TRUE(flagged().empty());
    EXPECT_EQ(lastCheck(), "104");
    checkInvariants();

    drv.press(second, "?Close");
    drv.press(first, "?Close");
    drv.chooseMenu(frame(), "?Exit");
    ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
}

// Other windows work on the same books between a run's printing and its
// posting: a tag added there is neither paid nor numbered and stays for the
// next run; a printed payment deleted there fails the whole posting with
// its box, every cheque to be printed again. The tags left are removed when
// the list opens and the user says so.
TEST_F(ChequeScenario, WhatAnotherWindowDoesBetweenPrintingAndPostingIsKeptAndFailsNothingSilently)
{
    startProgram();
    Window &list = openList();
    const int listId = list.id();
    tag(list, 5003);
    startRun(list);
    printAttempt("100");

    // While the paper-jam question waits, a second list tags 5002; it
    // keeps the tag it finds.
    Window &second = openList();
    tag(second, 5002);
    drv.press(second, "?Close");
    ASSERT_TRUE(drv.waitUntil([&] { return drv.window(kList).id() == listId; }));
    EXPECT_EQ(tagRows(), (std::vector<std::int32_t>{id.at(5003), id.at(5002)}));

    drv.press(drv.window(kPaperJam), "?Yes");
    ASSERT_TRUE(drv.waitUntil([this] { return tagRows() == std::vector<std::int32_t>{id.at(5002)}; }));
    drv.settle();
    expectDocuments({{5003, "0", 1, "000100"}, {5002, "100", 0, ""}, {7004, "40", 0, ""}, {7001, "300", 0, ""}});
    EXPECT_EQ(flagged(), std::vector<std::int32_t>{id.at(5002)}) << "tagged after the printing: left for the next run";
    EXPECT_EQ(lastCheck(), "101");
    checkInvariants();

    // The next run prints 5002 and 5001; another window deletes 5002 before
    // the posting.
    tag(list, 5001);
    startRun(list);
    EXPECT_EQ(drv.shows(drv.window(kStartWindow), "?STARTCHECKNO"), "000101");
    printAttempt("101");
    ASSERT_EQ(jobs.size(), 2u);
    EXPECT_EQ(numbersPrinted(jobs[1].first, {"000101", "000102"}), (std::vector<std::string>{"000101", "000102"}));
    deletePayment(id.at(5002));
    checkInvariants();
    const std::vector<std::string> rowsBefore = allocationRows();
    script->expectMessage("*** These checks DID NOT post correctly. ***", button::Ok, "*** Transaction Error! ***");
    drv.press(drv.window(kPaperJam), "?Yes");
    drv.settle();
    EXPECT_EQ(script->shown().size(), 4u) << "the failure was told";
    expectDocuments({{5003, "0", 1, "000100"}, {5001, "450", 0, ""}, {7004, "40", 0, ""}, {7001, "300", 0, ""}});
    EXPECT_EQ(allocationRows(), rowsBefore);
    EXPECT_EQ(tagRows(), std::vector<std::int32_t>{id.at(5001)});
    EXPECT_EQ(flagged(), std::vector<std::int32_t>{id.at(5001)});
    EXPECT_EQ(lastCheck(), "103") << "its printed numbers are never proposed again";
    checkInvariants();

    // Opened again with a tag left: "Yes" removes every tag.
    drv.press(list, "?Close");
    ASSERT_TRUE(drv.waitUntil([this] { return !drv.isOpen(kList); }));
    script->expectMessage("Remove Tags on all Transactions?", button::Yes, "Initialize Tags");
    drv.chooseMenu(frame(), "&Payables|&2. Payments to Vendors");
    ASSERT_TRUE(drv.waitUntil([this] { return drv.isOpen(kList); }));
    EXPECT_TRUE(tagRows().empty());
    EXPECT_TRUE(flagged().empty());
    expectDocuments({{5001, "450", 0, ""}});
    checkInvariants();
    drv.press(drv.window(kList), "?Close");
    drv.chooseMenu(frame(), "?Exit");
    ASSERT_TRUE(drv.waitUntil([this] { return sched.liveThreads() == 0; }));
}

} // namespace
} // namespace tevo::testing
