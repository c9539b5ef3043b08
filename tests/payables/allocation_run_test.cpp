// The automatic run and the manual writing step on the posting books, each
// inside a frame as the payment form holds one (support/allocation_fixture.h),
// the invariants checked after each.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "payables/allocation_run.h"
#include "payables/posting_files.h"
#include "storage/callbacks.h"
#include "tests/payables/support/allocation_fixture.h"

namespace tevo::testing {
namespace {

// Refuses every operation `op` on the file it is added to.
struct RefuseInRun : FileCallback {
    explicit RefuseInRun(FileOp o) : op(o) {}
    FileOp op;
    // False refuses the operation and true lets it go on, so reads and other writes of the same
    // file still work while one kind of write fails.
    bool called(CallbackCall &call) override { return call.op != op; }
    bool done(CallbackCall &) override { return true; }
};

using AllocationRun = AllocationBooks;



// The payment of 100 settles the 60 of the older invoice and has 40 left for the 70 of the younger
// one, which keeps 30 open. A document that is only partly paid does not count in documentsPaid.
TEST_F(AllocationRun, APaymentPaysTheOldestFirstAndLeavesTheRestOpen)
{
    TransRecord first = document("I", "60", day);
    TransRecord second = document("I", "70", day + 1);
    ASSERT_EQ(countMoved(), 2);
    TransRecord p = newPayment("100", day + 5);
    const AllocationOutcome out = automatic(p);
    ASSERT_TRUE(out.written);
    EXPECT_EQ(out.totals.allocated, dec("100"));
    EXPECT_EQ(out.totals.documentsPaid, 1);
    EXPECT_EQ(stored(first.SYSID).PAID, 1);
    EXPECT_EQ(+stored(first.SYSID).PAYMENTDATE, day + 5);
    EXPECT_EQ(stored(second.SYSID).BALANCE.value(), dec("30"));
    EXPECT_EQ(stored(second.SYSID).PAID, 0);
    // The run also brings the caller's own record up to date, not only the stored one, so p can be
    // read here without loading it again.
    EXPECT_EQ(p.BALANCE.value(), Decimal());
    EXPECT_EQ(p.PAID, 1);
    ASSERT_EQ(rowsOf(p.SYSID).size(), 2u);
    EXPECT_EQ(rowsOf(p.SYSID)[1].AMOUNT.value(), dec("40"));
    // Two documents were posted and one of them is now paid, so the count of open ones stands at
    // 1; the partly paid invoice still counts.
    EXPECT_EQ(countMoved(), 1);
}

TEST_F(AllocationRun, ACreditNoteAndAnEarlierPaymentAreUsedUpAndCountOnlyTheNote)
{
    TransRecord earlier = newPayment("20", day - 2);
    complete(earlier);   // method "N": stored and posted, nothing allocated
    TransRecord note = document("C", "50", day - 1);
    TransRecord inv = document("I", "120", day);
    TransRecord p = newPayment("50", day + 3);
    // The earlier payment (20) and the credit note (50), older than the
    // invoice, raise what remains for it to 120.
    ASSERT_EQ(stored(earlier.SYSID).BALANCE.value(), dec("20"));
    const AllocationOutcome out = automatic(p);
    ASSERT_TRUE(out.written);
    // The shares are added with their signs: -20 for the earlier payment, -50 for the note and 120
    // for the invoice make 50, the new payment's own money.
    EXPECT_EQ(out.totals.allocated, dec("50"));
    EXPECT_EQ(out.totals.documentsPaid, 2);   // the note and the invoice, not the payment
    for (const TransRecord &d : {stored(earlier.SYSID), stored(note.SYSID), stored(inv.SYSID)}) {
        EXPECT_EQ(d.PAID, 1) << d.SYSID;
        EXPECT_EQ(d.AMOUNTPAID.value(), d.TOTAL.value()) << d.SYSID;
    }
    EXPECT_EQ(p.PAID, 1);
}

TEST_F(AllocationRun, DisputedDocumentsOtherVendorsAndPaidOnesAreLeft)
{
    TransRecord disputed = invoice();
    disputed.DISPUTED = 1;
    // The oldest date of all, so the run would come to this invoice first if a dispute did not
    // keep it out.
    disputed.DATE = day - 5;
    ASSERT_TRUE(post(disputed));
    TransRecord bolt = invoice();
    bolt.CUSTOMER = "BOLT";
    ASSERT_TRUE(post(bolt));
    document("I", "40", day);
    TransRecord p = newPayment("100", day);
    const AllocationOutcome out = automatic(p);
    ASSERT_TRUE(out.written);
    EXPECT_EQ(out.totals.allocated, dec("40"));
    EXPECT_EQ(stored(disputed.SYSID).BALANCE.value(), disputed.TOTAL.value());
    EXPECT_EQ(stored(bolt.SYSID).BALANCE.value(), bolt.TOTAL.value());
    EXPECT_EQ(p.BALANCE.value(), dec("60"));   // money on account
    EXPECT_EQ(p.PAID, 0);
    // A payment of 0 reads no document and is paid at once.
    TransRecord again = newPayment("0", day + 1);
    // The first payment is older and still has 60 on account, so a run that read documents would
    // use it up. That it keeps its 60 shows that a payment of 0 stops before the reading.
    const AllocationOutcome second = automatic(again);
    EXPECT_EQ(second.totals.allocated, Decimal());
    EXPECT_EQ(again.PAID, 1);
    EXPECT_EQ(stored(p.SYSID).BALANCE.value(), dec("60"));
}

// An earlier payment tagged for the cheque run waits for a cheque of its
// open balance: a later payment's run passes over it, as over a disputed
// document, instead of using it up.
TEST_F(AllocationRun, AnEarlierPaymentTaggedForAChequeIsLeftToItsCheque)
{
    const TransRecord waiting = taggedPayment("30", day - 3);
    document("I", "40", day);
    TransRecord p = newPayment("100", day);
    const AllocationOutcome out = automatic(p);
    ASSERT_TRUE(out.written);
    EXPECT_EQ(out.totals.allocated, dec("40"));
    const TransRecord now = stored(waiting.SYSID);
    EXPECT_EQ(now.BALANCE.value(), dec("30"));
    EXPECT_EQ(now.PAID, 0);
    EXPECT_EQ(now.TAGGED, 1);
    // 100 less the 40 of the invoice. Had the waiting 30 been used up, 130 would have been there
    // to give and 90 would be left.
    EXPECT_EQ(p.BALANCE.value(), dec("60"));
}

TEST_F(AllocationRun, APaymentAllocatedBeyondItsTotalGivesNothingAway)
{
    const TransRecord inv = document("I", "60", day);
    // Allocated by hand beyond its total: 10 below nothing.
    TransRecord p = newPayment("100", day);
    // Balance and amount paid are moved together, so that they still add up to the total of 100.
    p.BALANCE = dec("-10");
    p.AMOUNTPAID = dec("110");
    AllocationOutcome out;
    inOneFrame([&] {
        add(FileId::Trans, p);
        out = allocateAutomatically(p);
        return out.written;
    });
    // Having nothing to give is a success and not a failure: the frame is kept and the payment
    // stays stored, with no SALLOC row.
    EXPECT_TRUE(out.written);
    EXPECT_EQ(out.totals.allocated, Decimal());
    EXPECT_EQ(stored(inv.SYSID).BALANCE.value(), dec("60"));
    EXPECT_TRUE(rowsOf(p.SYSID).empty());
}

TEST_F(AllocationRun, APartialPaymentEarnsNoDiscountAndTheSettlingOneEarnsItOnce)
{
    // Ten days from the invoice date, so both payments below, made on day + 10, fall on the last
    // day that earns the discount.
    addTerms(3, "I", 10, "2");
    TransRecord inv = document("I", "1000", day, 3);
    TransRecord half = newPayment("500", day + 10);
    AllocationOutcome out = automatic(half);
    ASSERT_TRUE(out.written);
    EXPECT_EQ(out.totals.discount, Decimal());
    EXPECT_EQ(stored(inv.SYSID).BALANCE.value(), dec("500"));
    // 2 per cent of 1000 is 20, and 500 is still open, so 480 is exactly what settles the invoice
    // with its discount. The first payment of 500 was short of the 980 needed then.
    TransRecord rest = newPayment("480", day + 10);
    out = automatic(rest);
    ASSERT_TRUE(out.written);
    EXPECT_EQ(out.totals.discount, dec("20"));
    // The same 20 is booked on both sides, on the payment that earned it and on the invoice it was
    // granted for.
    EXPECT_EQ(rest.PAYMENTDISCOUNT.value(), dec("20"));
    EXPECT_EQ(rest.PAID, 1);
    EXPECT_EQ(stored(inv.SYSID).PAID, 1);
    EXPECT_EQ(stored(inv.SYSID).PAYMENTDISCOUNT.value(), dec("20"));
}

TEST_F(AllocationRun, ADocumentHeldElsewhereIsToldAndPassedOver)
{
    const TransRecord held = document("I", "60", day);
    const TransRecord next = document("I", "70", day + 1);
    // Another workstation holds the oldest invoice past the run's wait.
    OtherProgram other(folder, [&](DataSet &theirs, const OtherProgram::Keep &keep) {
        RecordFile f(theirs, dictionaryFile(FileId::Trans).decl);
        if (!f.open().ok())
            return keep(false);
        // The key value has to be in the record buffer before get() reads by that key.
        reinterpret_cast<TransRecord *>(f.record())->SYSID = held.SYSID;
        // Comes before get(), so that the read which fetches the record also holds it.
        f.hold(0);
        keep(f.get(TransRecord::SysIdKey.index).ok());
    });
    // The run must not start before the other side has the record, or it would find the invoice
    // free and pay it.
    ASSERT_TRUE(other.took());
    script->expectMessage("Trans", button::Ok, "Record In Use");
    TransRecord p = newPayment("100", day + 2);
    const AllocationOutcome out = automatic(p);
    EXPECT_EQ(other.letGo(), 0);
    ASSERT_TRUE(out.written);
    // Nothing is set aside for the held invoice: all 100 is there for the next one, which takes 70
    // and leaves 30 on account.
    EXPECT_EQ(out.totals.allocated, dec("70"));
    EXPECT_EQ(stored(held.SYSID).BALANCE.value(), dec("60"));
    EXPECT_EQ(stored(next.SYSID).PAID, 1);
    EXPECT_EQ(p.BALANCE.value(), dec("30"));
}

TEST_F(AllocationRun, AFailedWriteIsAnsweredAndTheCallerTakesEverythingBack)
{
    document("I", "60", day);
    const std::vector<TransRecord> before = all<TransRecord>(FileId::Trans);
    FileManager &rows = postingFiles().file(FileId::SALLOC);
    // The callback hangs on this file's driver, so the file is opened before the callback is added
    // and closed only after it is removed.
    ASSERT_EQ(rows.Open(), Level::Benign);
    RefuseInRun refuse(FileOp::Insert);
    rows.Driver()->indexed()->callbacks().add(&refuse);
    script->expectMessage("SALLOC", button::Ok);
    TransRecord p = newPayment("100", day);
    const AllocationOutcome out = automatic(p);
    // The driver was given the address of a local object, so it has to be taken off before the
    // test returns.
    rows.Driver()->indexed()->callbacks().remove(&refuse);
    rows.Close();
    EXPECT_FALSE(out.written);
    // A failed run answers with empty totals, although it had worked out a share before the row
    // was refused.
    EXPECT_EQ(out.totals.allocated, Decimal());
    const std::vector<TransRecord> after = all<TransRecord>(FileId::Trans);
    // The list was taken before the payment was made, so equal sizes mean that the payment itself
    // was taken back too.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(std::memcmp(after.data(), before.data(), sizeof(TransRecord) * after.size()), 0);
    EXPECT_TRUE(all<SALLOCRecord>(FileId::SALLOC).empty());
}

TEST_F(AllocationRun, TheManualWritingPassesOverAChangedDocumentAndCountsTheOthers)
{
    TransRecord a = document("I", "60", day);
    TransRecord b = document("I", "70", day);
    TransRecord note = document("C", "30", day);
    // b changes through another connection after the window loaded it.
    TransRecord bNow = stored(b.SYSID);
    bNow.DESCRIPTION = "Changed elsewhere";
    bNow.TOTAL = dec("75");
    bNow.BALANCE = dec("75");
    // The invoice was posted with 70 and is now stored with 75, so the fixture's check of the
    // books after each step is switched off first.
    checkAfterEach = false;
    restore(bNow);
    // After id and number come the open amount as the window loaded it, the money allocated and
    // the discount. For a, 58 and 2 settle the 60. For b, the 70 no longer agrees with the stored
    // 75.
    const std::vector<AcceptedRow> rows = {
        {a.SYSID, a.INVOICENUMBER, dec("60"), dec("58"), dec("2")},
        {b.SYSID, b.INVOICENUMBER, dec("70"), dec("70"), Decimal()},
        {note.SYSID, note.INVOICENUMBER, dec("-30"), dec("-30"), Decimal()},
        {999, 9999, dec("10"), Decimal(), Decimal()},   // nothing allocated: not read
    };
    TransRecord p = newPayment("100", day);
    AllocationOutcome out;
    inOneFrame([&] {
        add(FileId::Trans, p);
        out = writeAcceptedRows(p, rows);
        return out.written;
    });
    // A document that was changed elsewhere is reported in messages and passed over; it does not
    // make the writing fail.
    ASSERT_TRUE(out.written);
    EXPECT_EQ(out.messages, std::vector<std::string>{"Someone has changed " + std::to_string(b.INVOICENUMBER)
                                                     + " Cannot update it"});
    // 58 for a less 30 for the note; the 70 meant for b is not in it. The payment therefore keeps
    // 100 less 28, which is 72, and the discount of 2 does not lower it.
    EXPECT_EQ(out.totals.allocated, dec("28"));
    EXPECT_EQ(out.totals.discount, dec("2"));
    EXPECT_EQ(out.totals.documentsPaid, 2);
    EXPECT_EQ(stored(b.SYSID).BALANCE.value(), dec("75"));
    EXPECT_EQ(stored(a.SYSID).PAYMENTDISCOUNT.value(), dec("2"));
    EXPECT_EQ(stored(p.SYSID).BALANCE.value(), dec("72"));
    EXPECT_EQ(stored(p.SYSID).PAYMENTDISCOUNT.value(), dec("2"));
    EXPECT_EQ(rowsOf(p.SYSID).size(), 2u);
}

} // namespace
} // namespace tevo::testing
