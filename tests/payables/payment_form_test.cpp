// The payment form driven headless over the posting books: a new payment
// starts with the allocation method of the settings and is stored,
// allocated and posted on OK (by hand: the allocation window first, its
// rows written with the payment); OK's refusals leave the form open with
// nothing stored, and so does a completion whose write is refused; a
// delete is confirmed and takes the allocation back.
// The books' invariants are checked after each.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "framework/requests.h"
#include "payables/payment_save.h"
#include "payables/posting_files.h"
#include "payables/procedures.h"
#include "runtime/dialogs/message_box.h"
#include "runtime/windows/headless.h"
#include "tests/payables/support/allocation_fixture.h"
#include "tests/payables/support/refuse_from.h"
#include "tests/utilities/windows_fixture.h"

namespace tevo::testing {
namespace {

// Two threads share this fixture: the test drives the windows through drv while the form runs on
// its own thread and reports back through response, where -1 means it has not returned yet.
struct PaymentFormBooks : AllocationBooks {
    std::unique_ptr<Headless> drv;
    int response = -1;

    void SetUp() override
    {
        // The base goes first because the driver is built on *sched; TearDown runs the other way
        // round.
        AllocationBooks::SetUp();
        drv = std::make_unique<Headless>(*sched);
    }
    void TearDown() override
    {
        drv.reset();
        AllocationBooks::TearDown();
    }

    // The form on a thread of its own, the payment in TRN, the settings'
    // bank account and allocation method as given.
    void open(std::uint8_t request, const TransRecord &doc, const char *method = "", std::uint8_t bank = kBooksBank)
    {
        // Reset before the thread starts, so that ended() cannot take an earlier form's result for
        // this one's.
        response = -1;
        // The record and the numbers are captured by value because the thread may still use them
        // after open() has returned. The method is copied as a pointer only, so its text must
        // outlive the form, as literals do.
        drv->start([=, this] {
            SDT->DEFAULTBANKACCOUNTNO = bank;
            SDT->DEFAULTPURCHASEALLOCATIONMETHOD = method;
            *TRN = doc;
            GlobalRequest = request;
            // An empty new record names no vendor, so ACME is passed in; a change or a delete
            // passes none, its payment being the one in TRN.
            tevopays::UpdatePurchasePayment(request == Request::Insert ? "ACME" : "", 0, 0);
            response = GlobalResponse;
        });
    }
    // Assert this before looking at response or at what a closing form stored, since until then
    // the form's thread may still be at work.
    bool ended() { return drv->waitUntil([this] { return response != -1; }); }

    std::vector<TransRecord> payments()
    {
        std::vector<TransRecord> out;
        // Invoices share the Trans file with payments, so they are filtered out here and a size of
        // 1 means one payment.
        for (const TransRecord &t : all<TransRecord>(FileId::Trans))
            if (t.INVOICEORCASH == "C")
                out.push_back(t);
        return out;
    }
};

struct NewPaymentCase {
    const char *name;
    const char *setting;     // SDT:DEFAULTPURCHASEALLOCATIONMETHOD
    const char *reference;   // typed
    bool invoicePaid;        // the open invoice of 60 was allocated
    const char *description; // stored, its start
};
// gtest prints the case through this when a test fails, instead of the raw bytes of the struct.
void PrintTo(const NewPaymentCase &c, std::ostream *os) { *os << c.name; }

// The payment typed is 60 against an open invoice of 60, so Auto settles both in full, while None
// leaves both unpaid. A typed reference goes in front of the description, as in "CHQ 12 Pmnt:".
const NewPaymentCase kNewPayments[] = {
    {"no method set starts Auto", "", "", true, "Pmnt:"},
    {"an unknown method starts Auto", "X", "", true, "Pmnt:"},
    {"None in the settings allocates nothing", "N", "CHQ 12", false, "CHQ 12 Pmnt:"},
};

struct NewPayments : PaymentFormBooks, ::testing::WithParamInterface<NewPaymentCase> {};

TEST_P(NewPayments, AreStoredAllocatedAndPostedOnOk)
{
    const NewPaymentCase &c = GetParam();
    const TransRecord inv = document("I", "60", day);
    open(Request::Insert, TransRecord{}, c.setting);
    Window &w = drv->window("UpdatePurchasePayment");
    EXPECT_EQ(w.prop(0, Prop::Text).text(), "Adding a Purchase Payment");
    drv->type(w, "?TRN:CUSTOMERREFERENCE", c.reference);
    drv->type(w, "?TRN:AMOUNT", "60");
    drv->press(w, "?OK");
    ASSERT_TRUE(ended());
    EXPECT_EQ(response, Response::Completed);
    const std::vector<TransRecord> stored = payments();
    ASSERT_EQ(stored.size(), 1u);
    const TransRecord &p = stored.front();
    EXPECT_EQ(p.TYPE, "P");
    EXPECT_EQ(p.BANKTYPE, "P");
    EXPECT_EQ(byValue(p.BANKACCOUNT), kBooksBank);
    EXPECT_EQ(p.TOTAL.value(), dec("60"));
    // rfind from position 0 is a starts-with test; what follows the expected start is left
    // unchecked.
    EXPECT_EQ(p.DESCRIPTION.str().rfind(c.description, 0), 0u) << p.DESCRIPTION.str();
    // The local vector hides the fixture's stored(), hence this->.
    EXPECT_EQ(this->stored(inv.SYSID).PAID, c.invoicePaid ? 1 : 0);
    EXPECT_EQ(p.PAID, c.invoicePaid ? 1 : 0);
    // Holds for None too: posting does not depend on an allocation having been made.
    EXPECT_FALSE(linesOf(p.SYSID).empty()) << "the payment is posted";
    checkInvariants();
}
INSTANTIATE_TEST_SUITE_P(Cases, NewPayments, ::testing::ValuesIn(kNewPayments));

struct RefusalCase {
    const char *name;
    bool change;           // of an allocated payment of 60 (else a new one)
    const char *control;   // typed into
    const char *typed;
    std::uint8_t bank;     // the settings' bank account
    const char *message;
};
void PrintTo(const RefusalCase &c, std::ostream *os) { *os << c.name; }

// 59.99 is one cent below the 60.00 already allocated, the nearest amount that must be refused.
const RefusalCase kRefusals[] = {
    {"a vendor not on file", false, "?TRN:CUSTOMER", "NOBODY", kBooksBank,
     "There is no vendor with the code NOBODY."},
    {"a bank account not on file", false, "?TRN:AMOUNT", "10", 9, "Bank account 9 is not on file."},
    {"a negative amount", false, "?TRN:AMOUNT", "-5", kBooksBank, "The amount cannot be negative."},
    {"an allocated payment lowered below what it allocated", true, "?TRN:AMOUNT", "59.99", kBooksBank,
     "This payment has been allocated: its vendor and type cannot change and its amount cannot be less than 60.00."},
    {"an allocated payment moved to another vendor", true, "?TRN:CUSTOMER", "BOLT", kBooksBank,
     "This payment has been allocated: its vendor and type cannot change"},
};

struct OkRefusals : PaymentFormBooks, ::testing::WithParamInterface<RefusalCase> {};

TEST_P(OkRefusals, LeaveTheFormOpenWithNothingStored)
{
    const RefusalCase &c = GetParam();
    // In the change cases this invoice takes the whole payment, which is what makes that payment
    // an allocated one.
    document("I", "60", day);
    TransRecord entry{};
    if (c.change) {
        TransRecord p = newPayment("60", day + 1);
        *TRN = p;
        // savePayment takes the payment from TRN, so TRN has to be filled just before the call.
        ASSERT_EQ(savePayment({Request::Insert, nullptr, AllocationMethod::Auto}), SaveResult::Saved);
        // Read back from the file, because p is a copy from before the save and lacks the
        // allocation figures the form has to start from.
        entry = stored(p.SYSID);
    }
    // Taken after the setup's own save and before the form opens, so a write at any point from
    // opening to cancelling would show.
    const std::vector<std::string> before = allocationFiles();
    open(c.change ? Request::Change : Request::Insert, entry, "A", c.bank);
    Window &w = drv->window("UpdatePurchasePayment");
    drv->type(w, c.control, c.typed);
    // The answer is scripted before the press, since the box comes up while OK is being handled.
    script->expectMessage(c.message, button::Ok);
    drv->press(w, "?OK");
    // ended() cannot be used here, because a refused OK does not end the form.
    drv->settle();
    EXPECT_EQ(script->openBoxes(), 0u);
    EXPECT_TRUE(drv->isOpen("UpdatePurchasePayment")) << "the form stays open";
    EXPECT_EQ(allocationFiles(), before);
    // The typed value is still in the form, so Cancel asks about saving it; No must drop it
    // without a write.
    script->expectMessage("Do you want to save the changes?", button::No);
    drv->press(w, "?Cancel");
    ASSERT_TRUE(ended());
    EXPECT_EQ(response, Response::Cancelled);
    EXPECT_EQ(allocationFiles(), before);
    checkInvariants();
}
INSTANTIATE_TEST_SUITE_P(Cases, OkRefusals, ::testing::ValuesIn(kRefusals));

TEST_F(PaymentFormBooks, ADeleteIsConfirmedAndTakesTheAllocationBack)
{
    const TransRecord inv = document("I", "60", day);
    TransRecord p = newPayment("60", day + 1);
    *TRN = p;
    ASSERT_EQ(savePayment({Request::Insert, nullptr, AllocationMethod::Auto}), SaveResult::Saved);
    // Without this the check for 0 after the delete would also pass if nothing had ever been
    // allocated.
    ASSERT_EQ(stored(inv.SYSID).PAID, 1);
    // Scripted before open(), as the delete asks without any key or button from the test.
    script->expectMessage("delete the highlighted record", button::Yes);
    open(Request::Delete, stored(p.SYSID));
    ASSERT_TRUE(ended());
    EXPECT_EQ(response, Response::Completed);
    EXPECT_FALSE(drv->isOpen("UpdatePurchasePayment"));
    EXPECT_TRUE(payments().empty());
    EXPECT_EQ(stored(inv.SYSID).PAID, 0);
    EXPECT_TRUE(rowsOf(p.SYSID).empty());
    checkInvariants();
}

// Manual: OK opens the allocation window before the frame; what it accepts
// is written with the payment, and a cancelled window leaves the payment
// stored, posted and open for all of its amount.
struct ManualCase {
    const char *name;
    bool accept;
};
void PrintTo(const ManualCase &c, std::ostream *os) { *os << c.name; }

const ManualCase kManualCases[] = {{"accepted", true}, {"cancelled", false}};

struct ManualPayments : PaymentFormBooks, ::testing::WithParamInterface<ManualCase> {};

TEST_P(ManualPayments, WriteWhatTheWindowAcceptedWithThePayment)
{
    const ManualCase &c = GetParam();
    // The two amounts differ so that the balance tells which row was used: 100 - 70 leaves 30,
    // where the first invoice would leave 40.
    const TransRecord first = document("I", "60", day), second = document("I", "70", day + 1);
    open(Request::Insert, TransRecord{}, "M");
    Window &form = drv->window("UpdatePurchasePayment");
    drv->type(form, "?TRN:AMOUNT", "100");
    drv->press(form, "?OK");
    Window &manual = drv->window("ManualPurchaseAllocation");
    EXPECT_TRUE(payments().empty()) << "nothing is stored while the window is open";
    // Rows count from 1, so this is the invoice of 70.
    drv->selectRow(manual, "?INVOICELIST", 2);
    // The row is marked in both cases, so the cancelled one also proves that a mark made before
    // Cancel is thrown away.
    drv->key(manual, "?INVOICELIST", key::Space);
    drv->press(manual, c.accept ? "?ACCEPT" : "?CANCEL");
    ASSERT_TRUE(ended());
    // Completed in both cases: cancelling the allocation window does not cancel the payment.
    EXPECT_EQ(response, Response::Completed);
    const std::vector<TransRecord> stored = payments();
    ASSERT_EQ(stored.size(), 1u);
    const TransRecord &p = stored.front();
    EXPECT_EQ(p.BALANCE.value(), dec(c.accept ? "30" : "100"));
    EXPECT_EQ(p.AMOUNTPAID.value(), dec(c.accept ? "70" : "0"));
    EXPECT_EQ(this->stored(second.SYSID).PAID, c.accept ? 1 : 0);
    EXPECT_EQ(this->stored(first.SYSID).PAID, 0) << "the row not allocated keeps its balance";
    EXPECT_EQ(rowsOf(p.SYSID).size(), c.accept ? 1u : 0u);
    EXPECT_FALSE(linesOf(p.SYSID).empty()) << "the payment is posted";
    checkInvariants();
}
INSTANTIATE_TEST_SUITE_P(Cases, ManualPayments, ::testing::ValuesIn(kManualCases));

// A completion the bank account's write refuses leaves the form open with
// what was typed; OK again, once the write goes through, stores it.
TEST_F(PaymentFormBooks, ACompletionNotDoneKeepsTheFormOpenWithWhatWasTyped)
{
    const TransRecord inv = document("I", "60", day);
    // Refuses from the first update on, so the first OK cannot get past the bank account.
    RefuseFrom refuse(FileOp::Update, 1);
    response = -1;
    // open() is not used, because the callback has to be attached on the form's thread before the
    // form runs.
    drv->start([&, this] {
        SDT->DEFAULTBANKACCOUNTNO = kBooksBank;
        SDT->DEFAULTPURCHASEALLOCATIONMETHOD = "A";
        *TRN = TransRecord{};
        GlobalRequest = Request::Insert;
        // The posting's managers are the form thread's own.
        FileManager &banks = postingFiles().file(FileId::Bank);
        // A failed ASSERT leaves only this lambda: response stays -1 and the form never opens.
        ASSERT_EQ(banks.Open(), Level::Benign);
        // Only the bank file refuses. Whatever the completion wrote to other files before that has
        // to be undone for the comparison with before to hold.
        banks.Driver()->indexed()->callbacks().add(&refuse);
        tevopays::UpdatePurchasePayment("ACME", 0, 0);
        response = GlobalResponse;
        banks.Driver()->indexed()->callbacks().remove(&refuse);
        banks.Close();
    });
    Window &w = drv->window("UpdatePurchasePayment");
    drv->type(w, "?TRN:DESCRIPTION", "First try");
    drv->type(w, "?TRN:AMOUNT", "60");
    const std::vector<std::string> before = allocationFiles();
    // Two boxes in this order: the file layer's about the failed write, then the form's own.
    script->expectMessage("Bank", button::Ok);
    script->expectMessage("The payment was not saved: bank account 2 could not be written", button::Ok);
    drv->press(w, "?OK");
    drv->settle();
    EXPECT_EQ(script->openBoxes(), 0u);
    ASSERT_TRUE(drv->isOpen("UpdatePurchasePayment"));
    EXPECT_EQ(allocationFiles(), before);
    EXPECT_EQ(trimmed(drv->shows(w, "?TRN:DESCRIPTION")), "First try");
    EXPECT_EQ(trimmed(drv->shows(w, "?TRN:AMOUNT")), "60.00");
    // An allocation still counted against the invoice of 60 would show a balance of nothing
    // instead.
    EXPECT_EQ(trimmed(drv->shows(w, "?TRN:BALANCE")), "60.00") << "the allocation taken back shows nothing of it";
    checkInvariants();

    // Puts the first refused update out of reach, so writes go through while the callback stays
    // attached to the form thread's file.
    refuse.from = 1000000;
    // Nothing is typed again, so this OK must save what the form kept.
    drv->press(w, "?OK");
    ASSERT_TRUE(ended());
    EXPECT_EQ(response, Response::Completed);
    // One payment, not two: the refused try left no record behind.
    ASSERT_EQ(payments().size(), 1u);
    EXPECT_EQ(payments().front().DESCRIPTION, "First try");
    EXPECT_EQ(stored(inv.SYSID).PAID, 1);
    checkInvariants();
}

} // namespace
} // namespace tevo::testing
