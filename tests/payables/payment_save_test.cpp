// Payments completed and deleted as the payment form does it (savePayment):
// one table of steps over one set of books, each stored, allocated, moved
// out of the bank and posted in one frame, or refused with nothing written;
// then completions whose frame cannot begin or whose writing fails part
// way. The books' invariants are checked after every step.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/requests.h"
#include "payables/payment_save.h"
#include "payables/posting_files.h"
#include "runtime/dialogs/message_box.h"
#include "runtime/values/packed.h"
#include "storage/transaction.h"
#include "tests/payables/support/allocation_fixture.h"
#include "tests/payables/support/refuse_from.h"

namespace tevo::testing {
namespace {

// Drives savePayment as a form would: a payment is typed, its totals are worked out, it goes into
// the shared record TRN and the request is sent, with the stored copy as entry for a change or
// delete. The table's steps run in order on the same books and find each other's payments by name
// in pays, so a step's figures rest on those before it. The failure tests block the frame or one
// kind of write instead, and check that files and bank are unchanged and, for a new payment, that
// TRN still holds what was typed.
struct PaymentSaves : AllocationBooks {
    // The payments of the steps by name, as last stored (or as typed).
    std::map<std::string, TransRecord> pays;
    // Invoices by name, as first created. Their balances go out of date once payments are
    // allocated, so balanceOf reads the file again by SYSID.
    std::map<std::string, TransRecord> docs;

    // Reads the file on every call, so two calls around a step give what the step moved. An
    // account that is not found reads as zero.
    Decimal bank()
    {
        for (const BankRecord &b : all<BankRecord>(FileId::Bank))
            if (b.CODE == kBooksBank)
                return b.BALANCE;
        return Decimal();
    }

    // Works on its own copy, so the caller's record keeps what was typed and allocation results
    // have to be read from the file or TRN. A new payment has no entry; a change passes the copy
    // the form started from.
    SaveResult complete(std::uint8_t request, TransRecord now, AllocationMethod method,
                        std::vector<AcceptedRow> rows = {}, const TransRecord *entry = nullptr)
    {
        // TOTAL follows AMOUNT, and BALANCE is what earlier allocations leave open: a payment of
        // 25 with nothing paid, changed to 35, goes in with a balance of 35.
        now.TOTAL = now.AMOUNT.value();
        now.BALANCE = Decimal(now.TOTAL) - Decimal(now.AMOUNTPAID);
        *TRN = now;
        const SaveResult r = savePayment({request, entry, method, std::move(rows)});
        if (checkAfterEach)
            checkInvariants();
        return r;
    }

    // The payment to delete is named by the entry alone; TRN is not loaded here, and no method or
    // rows are given.
    SaveResult remove(const TransRecord &entry)
    {
        const SaveResult r = savePayment({Request::Delete, &entry});
        if (checkAfterEach)
            checkInvariants();
        return r;
    }

    // The record already has its SYSID when returned, which lets pay look the payment up after
    // complete has saved a copy of it.
    TransRecord typed(const char *type, const char *amount, Date date)
    {
        TransRecord p = newPayment(amount, date);
        p.TYPE = type;
        p.BANKTYPE = type;
        return p;
    }
};

// The runner calls meanwhile, act and expect in that order and takes its before-figures between
// the first two, so the other user's write is not counted as the step's. An empty meanwhile or
// expect is skipped.
struct Step {
    const char *name;
    std::function<void(PaymentSaves &)> meanwhile;   // another user's change first
    std::function<SaveResult(PaymentSaves &)> act;
    SaveResult result;
    const char *message;          // the box the step shows; none: no box
    const char *bankMoved;        // by the step
    std::function<void(PaymentSaves &)> expect;
};

// A new payment "name" of `amount` by `method`, stored in pays.
std::function<SaveResult(PaymentSaves &)> pay(const char *name, const char *type, const char *amount, int dayOffset,
                                              AllocationMethod method,
                                              std::function<std::vector<AcceptedRow>(PaymentSaves &)> rows = {})
{
    // Captures are copied because the lambda runs after pay has returned. rows is called only then
    // too, so a manual step sees the balances earlier steps have left.
    return [=](PaymentSaves &t) {
        TransRecord p = t.typed(type, amount, t.day + dayOffset);
        const SaveResult r = t.complete(Request::Insert, p, method, rows ? rows(t) : std::vector<AcceptedRow>{});
        // Once saved, the stored record replaces the typed one, bringing PAID, AMOUNTPAID and
        // BALANCE as the allocation left them.
        t.pays[name] = isStored(r) ? t.stored(p.SYSID) : p;
        return r;
    };
}

// A change of the stored payment "name" made by `edit`, by `method`.
std::function<SaveResult(PaymentSaves &)> change(const char *name, std::function<void(TransRecord &)> edit,
                                                 AllocationMethod method)
{
    return [=](PaymentSaves &t) {
        // Reading the entry fresh keeps it equal to the file, so the change is not taken for a
        // stale one. The stale step below therefore does without this helper.
        const TransRecord entry = t.stored(t.pays[name].SYSID);
        TransRecord now = entry;
        edit(now);
        const SaveResult r = t.complete(Request::Change, now, method, {}, &entry);
        // Read again whatever the result, so pays shows what the file holds and not what was asked
        // for.
        t.pays[name] = t.stored(entry.SYSID);
        return r;
    };
}

// pays keeps its last copy after the delete, so later checks can still look for the SYSID.
std::function<SaveResult(PaymentSaves &)> removal(const char *name)
{
    return [=](PaymentSaves &t) { return t.remove(t.stored(t.pays[name].SYSID)); };
}

Decimal balanceOf(PaymentSaves &t, const char *doc) { return t.stored(t.docs[doc].SYSID).BALANCE; }

// The rows cannot be reordered or removed singly: payments made in one are changed, used up or
// deleted in later ones.
const Step kSteps[] = {
    {"a payment of 100 allocated automatically pays the oldest invoice and part of the next", {},
     pay("auto", "P", "100", 5, AllocationMethod::Auto), SaveResult::Saved, nullptr, "-100",
     [](PaymentSaves &t) {
         // The 100 settles the 60 in full and puts the other 40 on the 70, leaving 30; hence two
         // allocation rows and a payment that is itself PAID.
         EXPECT_EQ(balanceOf(t, "i60"), Decimal());
         EXPECT_EQ(balanceOf(t, "i70"), dec("30"));
         EXPECT_EQ(t.pays["auto"].PAID, 1);
         EXPECT_EQ(t.rowsOf(t.pays["auto"].SYSID).size(), 2u);
     }},
    {"a refund is stored, never allocated and moves no bank balance", {},
     pay("refund", "R", "40", 5, AllocationMethod::Auto), SaveResult::Saved, nullptr, "0",
     [](PaymentSaves &t) {
         EXPECT_TRUE(t.rowsOf(t.pays["refund"].SYSID).empty());
         EXPECT_EQ(t.pays["refund"].BALANCE.value(), dec("40"));
     }},
    {"a payment with method None stays open and moves the bank", {},
     pay("none", "P", "25", 6, AllocationMethod::None), SaveResult::Saved, nullptr, "-25",
     [](PaymentSaves &t) {
         EXPECT_TRUE(t.rowsOf(t.pays["none"].SYSID).empty());
         EXPECT_EQ(t.pays["none"].PAID, 0);
     }},
    {"a manual payment writes the rows accepted before its frame", {},
     pay("manual", "P", "30", 6, AllocationMethod::Manual,
         [](PaymentSaves &t) {
             // Read when the step runs, so the accepted row carries the open balance of 30 left by
             // the automatic payment.
             const TransRecord d = t.stored(t.docs["i70"].SYSID);
             return std::vector<AcceptedRow>{{d.SYSID, d.INVOICENUMBER, Decimal(d.BALANCE), dec("30"), Decimal()}};
         }),
     SaveResult::Saved, nullptr, "-30",
     [](PaymentSaves &t) {
         EXPECT_EQ(balanceOf(t, "i70"), Decimal());
         EXPECT_EQ(t.pays["manual"].PAID, 1);
     }},
    {"a change of description moves nothing", {}, change("none", [](TransRecord &p) { p.DESCRIPTION = "Renamed"; },
                                                      AllocationMethod::None),
     SaveResult::Saved, nullptr, "0", [](PaymentSaves &t) { EXPECT_EQ(t.pays["none"].DESCRIPTION, "Renamed"); }},
    {"a change of amount re-allocated automatically moves the bank by the difference", {},
     change("none", [](TransRecord &p) { p.AMOUNT = dec("35"); }, AllocationMethod::Auto), SaveResult::Saved,
     nullptr, "-10",
     [](PaymentSaves &t) {
         // The bank had already moved by 25, so raising the payment to 35 takes only 10 more. The
         // allocation covers the full 35, and i50 falls from 50 to 15.
         EXPECT_EQ(balanceOf(t, "i50"), dec("15"));
         EXPECT_EQ(t.pays["none"].PAID, 1);
         EXPECT_EQ(t.pays["none"].AMOUNTPAID.value(), dec("35"));
     }},
    {"a change from a copy another user has since changed is refused",
     [](PaymentSaves &t) {
         // Only the file's copy changes here; pays keeps the older one, which act then offers as
         // its entry.
         TransRecord meanwhile = t.stored(t.pays["refund"].SYSID);
         meanwhile.CUSTOMERREFERENCE = "Elsewhere";
         t.restore(meanwhile);
     },
     [](PaymentSaves &t) {
         const TransRecord entry = t.pays["refund"];   // the form's copy, from before
         TransRecord now = entry;
         now.AMOUNT = dec("41");
         return t.complete(Request::Change, now, AllocationMethod::None, {}, &entry);
     },
     SaveResult::Stale, "Someone has changed ", "0",
     [](PaymentSaves &t) { EXPECT_EQ(t.stored(t.pays["refund"].SYSID).TOTAL.value(), dec("40")); }},
    {"deleting an allocated payment puts its documents back", {}, removal("none"), SaveResult::Saved, nullptr, "35",
     [](PaymentSaves &t) {
         EXPECT_EQ(balanceOf(t, "i50"), dec("50"));
         EXPECT_TRUE(t.rowsOf(t.pays["none"].SYSID).empty());
     }},
    {"deleting an unallocated refund moves no bank", {}, removal("refund"), SaveResult::Saved, nullptr, "0",
     [](PaymentSaves &t) {
         for (const TransRecord &d : t.all<TransRecord>(FileId::Trans))
             EXPECT_NE(byValue(d.SYSID), byValue(t.pays["refund"].SYSID));
     }},
    {"an older open payment", {}, pay("older", "P", "20", 1, AllocationMethod::None), SaveResult::Saved, nullptr, "-20",
     {}},
    {"a later payment uses the older one up before the open invoice", {},
     pay("user", "P", "30", 8, AllocationMethod::Auto), SaveResult::Saved, nullptr, "-30",
     [](PaymentSaves &t) {
         // The older payment's 20 and the new 30 together settle the 50. The bank moves by 30
         // only, since the 20 left it when the older payment was stored.
         EXPECT_EQ(t.stored(t.pays["older"].SYSID).PAID, 1);
         EXPECT_EQ(balanceOf(t, "i50"), Decimal());
     }},
    {"deleting the payment used up is refused", {}, removal("older"), SaveResult::Refused,
     "was used by the allocation of payment", "0",
     [](PaymentSaves &t) { EXPECT_EQ(t.stored(t.pays["older"].SYSID).PAID, 1); }},
    {"deleting the payment that used it up reopens both and counts the invoice", {}, removal("user"), SaveResult::Saved,
     nullptr, "30",
     [](PaymentSaves &t) {
         EXPECT_EQ(t.stored(t.pays["older"].SYSID).PAID, 0);
         EXPECT_EQ(t.stored(t.pays["older"].SYSID).BALANCE.value(), dec("20"));
         EXPECT_EQ(balanceOf(t, "i50"), dec("50"));
     }},
};

TEST_F(PaymentSaves, EachStepIsWholeOrRefusedWithNothingWritten)
{
    // The dates rise by a day each, which makes i60 the oldest and sets the order in which Auto
    // settles them.
    docs["i60"] = document("I", "60", day);
    docs["i70"] = document("I", "70", day + 1);
    docs["i50"] = document("I", "50", day + 2);
    for (const Step &s : kSteps) {
        SCOPED_TRACE(s.name);
        if (s.message)
            script->expectMessage(s.message, button::Ok);
        if (s.meanwhile)
            s.meanwhile(*this);
        const Decimal bankBefore = bank();
        const std::vector<std::string> before = allocationFiles();
        const SaveResult r = s.act(*this);
        EXPECT_EQ(r, s.result);
        EXPECT_EQ(bank() - bankBefore, dec(s.bankMoved));
        if (!isStored(r)) {
            EXPECT_EQ(allocationFiles(), before) << "nothing written";
        }
        if (s.expect)
            s.expect(*this);
        EXPECT_EQ(script->openBoxes(), 0u);
    }
}

// The completion's failures: the payment as typed stays in TRN for the form,
// and the books are as before.
TEST_F(PaymentSaves, AFrameThatCannotBeginStoresNothing)
{
    // This gives the automatic payment something to settle: if any allocation stayed in TRN, its
    // balance would be 0 and not 60.
    document("I", "60", day);
    const std::vector<std::string> before = allocationFiles();
    const Decimal bankBefore = bank();
    // The other program holds a frame on the same folder until letGo, so the save cannot begin its
    // own. Its rollback leaves nothing in the files compared later.
    OtherProgram other(folder, [](DataSet &theirs, const OtherProgram::Keep &keep) {
        keep(logout(theirs, 5).ok());
        rollback(theirs);
    });
    ASSERT_TRUE(other.took());
    script->expectMessage("The payment was not saved: ", button::Ok);
    const TransRecord p = typed("P", "60", day + 1);
    EXPECT_EQ(complete(Request::Insert, p, AllocationMethod::Auto), SaveResult::NotSaved);
    EXPECT_EQ(other.letGo(), 0);
    EXPECT_EQ(byValue(TRN->SYSID), byValue(p.SYSID));
    EXPECT_EQ(TRN->BALANCE.value(), dec("60")) << "what was typed stays";
    EXPECT_EQ(allocationFiles(), before);
    EXPECT_EQ(bank(), bankBefore);
}

// A write refused part way, on a new payment's completion or on the delete
// of an allocated one: the file layer's box, then the form's.
struct RefusedWrite {
    const char *name;
    FileId file;
    FileOp op;
    // True deletes a payment that was stored and allocated first; false completes a new one.
    bool deleting;
    std::vector<std::pair<const char *, int>> boxes;   // text part, button
};
void PrintTo(const RefusedWrite &c, std::ostream *os) { *os << c.name; }

// A ledger line fails inside the posting, which adds a box of its own between the file layer's and
// the form's; the other cases show two.
const RefusedWrite kRefusedWrites[] = {
    {"the bank account's write", FileId::Bank, FileOp::Update, false,
     {{"Bank", button::Ok}, {"The payment was not saved: bank account 2 could not be written", button::Ok}}},
    {"a ledger line of the posting", FileId::NOMTRAN, FileOp::Insert, false,
     {{"NOMTRAN", button::Ok}, {"was not posted", button::Ok},
      {"The payment was not saved: it could not be posted", button::Ok}}},
    {"a document put back by the delete", FileId::Trans, FileOp::Update, true,
     {{"Trans", button::Ok}, {"was not deleted: document", button::Ok}}},
    {"an allocation row's removal", FileId::SALLOC, FileOp::Delete, true,
     {{"SALLOC", button::Ok}, {"was not deleted: the allocation to document", button::Ok}}},
};

// PaymentSaves already brings in the Test base, so only the parameter interface is added;
// TestWithParam would bring in a second one.
struct WritesRefused : PaymentSaves, ::testing::WithParamInterface<RefusedWrite> {};

TEST_P(WritesRefused, TakeTheWholeCompletionOrDeleteBack)
{
    const RefusedWrite &c = GetParam();
    document("I", "60", day);
    TransRecord p = typed("P", "60", day + 1);
    // Stored before any refusal is in place. p then becomes the stored record, as a delete passes
    // that for its entry.
    if (c.deleting) {
        ASSERT_EQ(complete(Request::Insert, p, AllocationMethod::Auto), SaveResult::Saved);
        p = stored(p.SYSID);
    }
    // Taken after the set-up, so the comparison covers the refused operation alone.
    const std::vector<std::string> before = allocationFiles();
    const Decimal bankBefore = bank();
    const std::vector<std::string> ledger = linesOf(p.SYSID);
    FileManager &file = postingFiles().file(c.file);
    ASSERT_EQ(file.Open(), Level::Benign);
    RefuseFrom refuse(c.op, 1);
    file.Driver()->indexed()->callbacks().add(&refuse);
    for (const auto &[text, answer] : c.boxes)
        script->expectMessage(text, answer);
    checkAfterEach = false;   // checked once the refusal is gone
    EXPECT_EQ(c.deleting ? remove(p) : complete(Request::Insert, p, AllocationMethod::Auto), SaveResult::NotSaved);
    // The callback was registered by the address of a local object, so it has to come off before
    // refuse goes out of scope.
    file.Driver()->indexed()->callbacks().remove(&refuse);
    file.Close();
    EXPECT_EQ(script->openBoxes(), 0u);
    EXPECT_EQ(allocationFiles(), before);
    EXPECT_EQ(bank(), bankBefore);
    EXPECT_EQ(linesOf(p.SYSID), ledger);
    // Settling the invoice of 60 would have made the payment PAID with a balance of 0; these
    // figures show that nothing of the allocation stays in TRN.
    if (!c.deleting) {
        EXPECT_EQ(TRN->PAID, 0) << "the form keeps the payment as typed";
        EXPECT_EQ(TRN->BALANCE.value(), dec("60"));
    }
    checkInvariants();
}
INSTANTIATE_TEST_SUITE_P(Cases, WritesRefused, ::testing::ValuesIn(kRefusedWrites));

} // namespace
} // namespace tevo::testing
