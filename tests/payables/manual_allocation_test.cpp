// The manual allocation window driven headless over the posting books
// (support/allocation_fixture.h): what it lists and totals, the one-step
// allocation on its keys, typed amounts with their refusals, what Accept
// and Cancel hand back, and the rows it hands back written by the payment
// form's writing step inside a frame, the books checked after.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/iniclass.h"
#include "payables/allocation_run.h"
#include "payables/procedures.h"
#include "payables/tevopays.h"
#include "runtime/dialogs/message_box.h"
#include "runtime/pictures/picture.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/headless.h"
#include "runtime/windows/winevents.h"
#include "tests/payables/support/allocation_fixture.h"
#include "tests/utilities/list_rows.h"

namespace tevo::testing {
namespace {

// A control's text without the blanks around it.
std::string shown(const std::string &s) { return std::string(CLIP(LEFT(s))); }

constexpr const char *kManualProcedure = "ManualPurchaseAllocation";
constexpr const char *kInvoiceList = "?INVOICELIST";
constexpr const char *kPayEntry = "?QTRN:PAYMENTALLOCATED";
constexpr const char *kDiscEntry = "?QTRN:DISCOUNTALLOCATED";
// The refusals are compared with what the window says, so they have to match its wording.
constexpr const char *kNotEnoughMessage = "There is not enough remaining for that allocation";
constexpr const char *kTooMuchDiscountMessage = "The discount cannot be more than what is left to pay on the invoice.";
constexpr const char *kWrongSignMessage = "The amount allocated must have the sign of the document's balance.";

// Runs the allocation window under the headless driver and keeps what it hands back. open() starts
// the procedure and returns while its window is still up; a test then selects, types or presses
// keys, and looks at `ended` and `answer` once the window is gone.
struct ManualAllocationWindow : AllocationBooks {
    INIClass ini;
    std::unique_ptr<Headless> drv;
    // Without a value after a cancel, and an empty vector after an Accept with nothing allocated,
    // so a test can tell the two apart.
    std::optional<std::vector<AcceptedRow>> answer;
    bool ended = false;

    void SetUp() override
    {
        // The base comes first because it supplies the folder, the scheduler and the error handler
        // used below. INIT is given pointers to `errors` and `ini`, so both have to outlive the
        // matching KILL in TearDown.
        AllocationBooks::SetUp();
        ASSERT_TRUE(ini.Init(folder + "/tevomain.INI", INIClass::kSettingsFile, 0));
        tevopays::INIT(&errors, &ini);
        drv = std::make_unique<Headless>(*sched);
        addTerms(1, "I", 10, "2");   // 2% within 10 days of the invoice
    }
    void TearDown() override
    {
        // gtest runs TearDown even when an assertion in SetUp has failed, and then there may be no
        // driver yet. Otherwise the steps undo SetUp in reverse order: the driver goes before the
        // program's state, and that before the books.
        if (drv)
            drv->settle();
        drv.reset();
        tevopays::KILL();
        AllocationBooks::TearDown();
    }

    // The window on `amount` of payment p (stored or not).
    Window &open(const TransRecord &p, const Decimal &amount)
    {
        // Cleared on each call because one test opens several windows in turn and must not read
        // the result of the one before.
        ended = false;
        answer.reset();
        // p and amount are captured by value: callers pass temporaries, and the procedure goes on
        // running after open() has returned. The two assignments are reached only when the window
        // has closed.
        drv->start([this, p, amount] {
            answer = tevopays::ManualPurchaseAllocation(p.SYSID, p.INVOICENUMBER, p.DATE, p.CUSTOMER.str(), amount);
            ended = true;
        });
        return drv->window(kManualProcedure);
    }

    std::vector<std::string> rows(Window &w) { return listRows(w, kInvoiceList); }
    // The cells of a row from the column "Invoice Balance" on.
    std::string amountsOf(Window &w, int row)
    {
        // Rows count from 1 as in selectRow, and at() throws for a row that is not listed.
        // Skipping four bars passes number, date, type and total, so a row ending in
        // "I|100.00|100.00|2.00|||" gives "100.00|2.00|||".
        const std::string cells = rows(w).at(std::size_t(row - 1));
        std::size_t at = 0;
        for (int bars = 0; bars < 4; ++bars)
            at = cells.find('|', at) + 1;
        return cells.substr(at);
    }
    // "allocated|discount|remaining" as the totals show them.
    std::string totals(Window &w)
    {
        // An amount of zero is shown blank, so "||500.00" means nothing allocated, no discount and
        // 500.00 remaining.
        return shown(drv->shows(w, "?LOC:AMOUNTALLOCATED")) + "|" + shown(drv->shows(w, "?LOC:DISCOUNTALLOCATED")) +
               "|" + shown(drv->shows(w, "?REMAININGTOBEALLOCATED"));
    }
    bool discountEnabled(Window &w)
    {
        // The entry and its prompt have to be enabled together; one of them alone counts as
        // disabled.
        return w.prop(w.feq("?QTRN:DISCOUNTALLOCATED"), Prop::Disable).number().isZero() &&
               w.prop(w.feq("?QTRN:DISCOUNTALLOCATED:PROMPT"), Prop::Disable).number().isZero();
    }
    void accept(Window &w)
    {
        // The result is there only after settle() has let the procedure finish, so tests read
        // `answer` after this call.
        drv->press(w, "?ACCEPT");
        drv->settle();
        ASSERT_TRUE(ended);
    }
};

// The documents of ACME these tests list, oldest first: an invoice of 100
// earning 2 within its terms, a credit note of 30, a disputed invoice of 40
// and an earlier payment of 20 left on account.
struct ManualListed {
    // Kept as records because the invoice numbers are given out while the books are filled, and
    // tests need them to recognise rows.
    TransRecord invoice, note, disputed, earlier;
};

// Stores the four documents with dates that fix their order in the list: rows 1 to 4 are the
// invoice, the credit note, the disputed invoice and the earlier payment. The tests select rows by
// these numbers, so a change here moves theirs too.
ManualListed manualListed(ManualAllocationWindow &t)
{
    ManualListed l;
    l.invoice = t.document("I", "100", t.day - 3, 1);
    l.note = t.document("C", "30", t.day - 2);
    l.disputed = t.document("I", "40", t.day - 1);
    // document() has already stored the invoice, so the mark is set on the copy and written back
    // with restore().
    l.disputed.DISPUTED = 1;
    t.restore(l.disputed);
    l.earlier = t.newPayment("20", t.day - 1);
    t.complete(l.earlier);
    return l;
}

TEST_F(ManualAllocationWindow, ListsTheVendorsOpenDocumentsUnderItsTitle)
{
    const ManualListed l = manualListed(*this);
    TransRecord p = newPayment("500", day);
    Window &w = open(p, dec("500"));
    // The amount is padded to the width of its picture, hence the run of blanks in the title.
    EXPECT_EQ(w.prop(0, Prop::Text).text(), "Payment Allocation for          500.00 from ACME");
    const std::string date = FORMAT(Value(day - 3), "@d17b");
    // Each row has nine cells. The credit note and the payment are listed with negative balances,
    // the invoice may earn 2% of 100 = 2.00, and the Y marks the disputed document. The last two
    // cells are blank because nothing has been allocated yet.
    EXPECT_EQ(rows(w), (std::vector<std::string>{
                           std::to_string(l.invoice.INVOICENUMBER) + "|" + date + "|I|100.00|100.00|2.00|||",
                           std::to_string(l.note.INVOICENUMBER) + "|" + FORMAT(Value(day - 2), "@d17b") +
                               "|C|-30.00|-30.00||||",
                           std::to_string(l.disputed.INVOICENUMBER) + "|" + FORMAT(Value(day - 1), "@d17b") +
                               "|I|40.00|40.00||Y||",
                           std::to_string(l.earlier.INVOICENUMBER) + "|" + FORMAT(Value(day - 1), "@d17b") +
                               "|P|-20.00|-20.00||||",
                       }));
    EXPECT_EQ(shown(drv->shows(w, "?LOC:AMOUNTTOBEALLOCATED")), "500.00");
    EXPECT_EQ(totals(w), "||500.00");
    EXPECT_EQ(shown(drv->shows(w, "?QTRN:INVOICENUMBER")), std::to_string(l.invoice.INVOICENUMBER));
    EXPECT_TRUE(discountEnabled(w)) << "the first row is an invoice";
    // The entries follow the selected row, so moving to the credit note has to disable the
    // discount and show that document's balance.
    drv->selectRow(w, kInvoiceList, 2);
    EXPECT_FALSE(discountEnabled(w)) << "a credit note earns no discount";
    EXPECT_EQ(shown(drv->shows(w, "?QTRN:INVOICEBALANCE")), "-30.00");
    drv->press(w, "?CANCEL");
    drv->settle();
    ASSERT_TRUE(ended);
    // A cancel gives no value at all, not an empty list.
    EXPECT_FALSE(answer.has_value());
}

TEST_F(ManualAllocationWindow, ItsWindowShowsTheColumnsTotalsAndButtonsAsNamed)
{
    Window &w = open(newPayment("10", day), dec("10"));
    const WindowDef &d = w.definition();
    EXPECT_EQ(d.caption, "Sales Payment Manual Allocation");
    EXPECT_EQ(d.at.width, 425);
    EXPECT_EQ(d.at.height, 247);
    EXPECT_EQ(d.help, "~ManualPurchaseAllocation");
    // Headers and pictures in the order of the columns; amountsOf() counts on the first four
    // staying in front.
    const std::pair<const char *, const char *> columns[] = {
        {"Invoice#", "@n_8b"},          {"Date", "@d17b"},
        {"Type", "@s1"},                {"Invoice Total", "@n-15.2b"},
        {"Invoice Balance", "@n-15.2b"}, {"Disc. Allowable", "@n-15.2b"},
        {"Disp.", "@s1"},               {"Payment Allocated", "@n-15.2b"},
        {"Disc. Allocated", "@n-15.2b"},
    };
    const ListModel *l = w.list(w.feq(kInvoiceList));
    ASSERT_EQ(l->columnCount(), 9);
    for (std::size_t i = 0; i < 9; ++i) {
        EXPECT_EQ(l->columns().columns[i].header.value_or(""), columns[i].first);
        EXPECT_EQ(l->columns().columns[i].picture, columns[i].second);
    }
    // Collects the texts in the order the window holds its controls, so a prompt or button that is
    // added, lost or moved fails the comparison.
    std::vector<std::string> texts;
    for (int feq : w.controls())
        if (const ControlType t = w.at(feq).type; t == ControlType::Prompt || t == ControlType::Button)
            texts.push_back(w.prop(feq, Prop::Text).text());
    EXPECT_EQ(texts, (std::vector<std::string>{"Amount to be Allocated:", "Amount  Allocated:", "Discount  Allocated:",
                                               "Remaining to be Allocated:", "Invoice Number:", "Invoice Balance:",
                                               "Discount Allowable:", "Payment Allocated:", "Discount Allocated:",
                                               "Accept All&ocations", "&Cancel"}));
    // These values are computed or looked up, so the user must not be able to type over them; just
    // the two allocated amounts are entries.
    for (const char *shownOnly : {"?LOC:AMOUNTTOBEALLOCATED", "?LOC:AMOUNTALLOCATED", "?LOC:DISCOUNTALLOCATED",
                                  "?REMAININGTOBEALLOCATED", "?QTRN:INVOICENUMBER", "?QTRN:INVOICEBALANCE",
                                  "?QTRN:DISCOUNTALLOWABLE"})
        EXPECT_NE(w.at(w.feq(shownOnly)).type, ControlType::Entry) << shownOnly;
    drv->press(w, "?CANCEL");
    drv->settle();
    EXPECT_TRUE(ended);
}

TEST_F(ManualAllocationWindow, ThePaymentItselfAndPaidDocumentsAreNotListed)
{
    const ManualListed l = manualListed(*this);
    // This payment is open but belongs to another vendor, so the vendor alone keeps it out of the
    // list.
    TransRecord other = newPayment("100", day);
    other.CUSTOMER = "BOLT";
    complete(other);
    // An older invoice settled by a payment of its amount: both are paid.
    const TransRecord settled = document("I", "15", day - 4);
    // The payment has the amount of the invoice dated the same day, so the automatic allocation
    // brings both balances to zero; the two assertions below make sure of it before the list is
    // tested.
    TransRecord settling = newPayment("15", day - 4);
    automatic(settling);
    ASSERT_EQ(stored(settled.SYSID).PAID, 1);
    ASSERT_EQ(settling.PAID, 1);
    // The earlier payment opened again: it is left out of its own list.
    Window &w = open(l.earlier, dec("20"));
    // Of the four documents the opened payment is missing, which leaves the invoice, the credit
    // note and the disputed invoice.
    const std::vector<std::string> listedRows = rows(w);
    ASSERT_EQ(listedRows.size(), 3u);
    // The test is on the start of the row, with the bar included so that number 12 would not match
    // a row of number 123. The casts give the braced list one pointer type.
    for (const std::string &r : listedRows)
        for (const TransRecord *absent : {&l.earlier, &settled, static_cast<const TransRecord *>(&settling),
                                           static_cast<const TransRecord *>(&other)})
            EXPECT_NE(r.rfind(std::to_string(absent->INVOICENUMBER) + "|", 0), 0u) << r;
    drv->close(w);
    drv->settle();
    ASSERT_TRUE(ended);
    EXPECT_FALSE(answer.has_value()) << "closing is cancelling";
}

// A key pressed on a row and what the window must show after it. Blank cells stand for zero, as in
// totals().
struct OneStepMove {
    int row;
    int key;
    const char *amounts;   // of the row, from "Invoice Balance" on
    const char *totals;    // allocated|discount|remaining
};

// Steps build on each other inside one window. `accepted` lists the rows that still hold an
// allocation at the end, so a row allocated and then cleared is left out.
struct ManualOneStepCase {
    const char *what;
    const char *amount;
    std::vector<OneStepMove> steps;
    std::vector<std::pair<const char *, const char *>> accepted;   // payment and discount allocated, by row
};

TEST_F(ManualAllocationWindow, OneStepAllocatesOrClearsTheSelectedRow)
{
    manualListed(*this);
    // In the first case the invoice of 100 takes 98 and a discount of 2, which leaves 500 - 98 =
    // 402, and the same key again clears both. With only 50 to give, the 98 is out of reach, so
    // the invoice takes the 50 and no discount. Negative documents go the other way: -30 raises
    // 500 to 530, and -20 then to 550.
    const ManualOneStepCase cases[] = {
        {"the whole invoice less its discount, then cleared",
         "500",
         {{1, key::Space, "100.00|2.00||98.00|2.00", "98.00|2.00|402.00"},
          {1, key::Space, "100.00|2.00|||", "||500.00"}},
         {}},
        {"too little left: what remains without the discount",
         "50",
         {{1, key::Enter, "100.00|2.00||50.00|", "50.00||"}},
         {{"50", "0"}}},
        {"a credit note and an earlier payment raise what remains",
         "500",
         {{2, key::MouseLeft2, "-30.00|||-30.00|", "-30.00||530.00"},
          {4, key::Space, "-20.00|||-20.00|", "-50.00||550.00"}},
         {{"-30", "0"}, {"-20", "0"}}},
        {"a disputed invoice is allocated like any other",
         "500",
         {{3, key::Enter, "40.00||Y|40.00|", "40.00||460.00"}},
         {{"40", "0"}}},
        {"nothing remaining gives an invoice nothing",
         "0",
         {{1, key::Space, "100.00|2.00|||", "||"}},
         {}},
    };
    // All cases share the same stored documents. That works because the window only hands rows
    // back and writes nothing, so each case starts from untouched balances.
    for (const ManualOneStepCase &c : cases) {
        SCOPED_TRACE(c.what);
        Window &w = open(newPayment(c.amount, day), dec(c.amount));
        for (const OneStepMove &s : c.steps) {
            // The key acts on the selected row, so the selection comes first.
            drv->selectRow(w, kInvoiceList, s.row);
            drv->key(w, kInvoiceList, s.key);
            EXPECT_EQ(amountsOf(w, s.row), s.amounts);
            EXPECT_EQ(totals(w), s.totals);
            EXPECT_EQ(w.list(w.feq(kInvoiceList))->selected(), s.row) << "the row stays selected";
        }
        accept(w);
        ASSERT_TRUE(answer.has_value());
        // Compared as whole lists, so a row too many, a row missing and a wrong order fail as well
        // as a wrong amount.
        std::vector<std::pair<Decimal, Decimal>> got, want;
        for (const AcceptedRow &r : *answer)
            got.emplace_back(r.paymentAllocated, r.discountAllocated);
        for (const auto &[pay, disc] : c.accepted)
            want.emplace_back(dec(pay), dec(disc));
        EXPECT_EQ(got, want);
    }
}

TEST_F(ManualAllocationWindow, AVendorWithNothingOpenGivesAnEmptyListAndNoRows)
{
    // No document is stored for the vendor in this test, so there is no row to select and nothing
    // to earn a discount on.
    Window &w = open(newPayment("75", day), dec("75"));
    EXPECT_TRUE(rows(w).empty());
    EXPECT_FALSE(discountEnabled(w));
    EXPECT_EQ(totals(w), "||75.00");
    // With no row to hold it, the typed 10 must vanish: the entry goes blank again and the totals
    // do not move.
    drv->type(w, kPayEntry, "10");
    EXPECT_EQ(shown(drv->shows(w, kPayEntry)), "") << "no row took it";
    EXPECT_EQ(totals(w), "||75.00");
    accept(w);
    // Accept still gives a value here, with no rows in it, where Cancel would give none.
    ASSERT_TRUE(answer.has_value());
    EXPECT_TRUE(answer->empty());
    EXPECT_EQ(script->problems(), "");
}

// One typed amount with its outcome. When `message` is not empty the amount is refused, and the
// two expected texts show the row and totals as they were before it.
struct TypedStep {
    int row;
    const char *entry;     // "?QTRN:PAYMENTALLOCATED" or "?QTRN:DISCOUNTALLOCATED"
    const char *text;
    const char *message;   // "" when taken
    const char *amounts;   // of the row afterwards, from "Invoice Balance" on
    const char *totals;
};

TEST_F(ManualAllocationWindow, TypedAmountsAreCheckedByTheirOwnChange)
{
    const TransRecord a = document("I", "100", day - 3, 1);
    const TransRecord b = document("I", "30", day - 2);
    const TransRecord note = document("C", "50", day - 1);
    // One window runs through all steps, each starting from what the last one left. A payment is
    // refused by its increase and not by its size: raising row 1 from 98 to 120 needs 22 and only
    // 12 remain, while raising row 2 from 40 to 52 needs exactly the 12. A discount never uses up
    // the remaining amount; it is limited by the invoice, so 98 + 2 = 100 is taken and 98 + 3 is
    // not.
    const TypedStep steps[] = {
        {1, kPayEntry, "98", "", "100.00|2.00||98.00|", "98.00||52.00"},
        {1, kDiscEntry, "1", "", "100.00|2.00||98.00|1.00", "98.00|1.00|52.00"},
        {2, kPayEntry, "60", kNotEnoughMessage, "30.00||||", "98.00|1.00|52.00"},
        // Above the invoice's balance is the user's to decide.
        {2, kPayEntry, "40", "", "30.00|||40.00|", "138.00|1.00|12.00"},
        {1, kPayEntry, "120", kNotEnoughMessage, "100.00|2.00||98.00|1.00", "138.00|1.00|12.00"},
        {2, kPayEntry, "52", "", "30.00|||52.00|", "150.00|1.00|"},
        // Nothing remains: a discount raised still goes in, one beyond what
        // is left to pay does not.
        {1, kDiscEntry, "2", "", "100.00|2.00||98.00|2.00", "150.00|2.00|"},
        {1, kDiscEntry, "3", kTooMuchDiscountMessage, "100.00|2.00||98.00|2.00", "150.00|2.00|"},
        {1, kDiscEntry, "-1", kWrongSignMessage, "100.00|2.00||98.00|2.00", "150.00|2.00|"},
        {3, kPayEntry, "10", kWrongSignMessage, "-50.00||||", "150.00|2.00|"},
        {3, kPayEntry, "-50", "", "-50.00|||-50.00|", "100.00|2.00|50.00"},
        {2, kPayEntry, "-1", kWrongSignMessage, "30.00|||52.00|", "100.00|2.00|50.00"},
        // Lowered: a discount takes nothing from the payment either way.
        {1, kDiscEntry, "0", "", "100.00|2.00||98.00|", "100.00||50.00"},
        {1, kPayEntry, "0", "", "100.00|2.00|||", "2.00||148.00"},
        {1, kPayEntry, "100", "", "100.00|2.00||100.00|", "102.00||48.00"},
    };
    Window &w = open(newPayment("150", day), dec("150"));
    for (const TypedStep &s : steps) {
        SCOPED_TRACE(std::string(s.entry) + " of row " + std::to_string(s.row) + " typed " + s.text);
        drv->selectRow(w, kInvoiceList, s.row);
        // The answer to the box has to be ready before the typing, because the box comes up while
        // type() is running.
        if (*s.message)
            script->expectMessage(s.message, button::Ok);
        drv->type(w, s.entry, s.text);
        // Checked at each step, so that a box nobody expected is reported under the step that
        // raised it.
        EXPECT_EQ(script->problems(), "");
        EXPECT_EQ(amountsOf(w, s.row), s.amounts);
        EXPECT_EQ(totals(w), s.totals);
    }
    accept(w);
    ASSERT_TRUE(answer.has_value());
    ASSERT_EQ(answer->size(), 3u);
    // The fields are document, number, balance when listed, payment and discount. The balance
    // stays as it was loaded: the second invoice keeps 30 although 52 was allocated to it.
    const AcceptedRow want[] = {{a.SYSID, a.INVOICENUMBER, dec("100"), dec("100"), Decimal()},
                                {b.SYSID, b.INVOICENUMBER, dec("30"), dec("52"), Decimal()},
                                {note.SYSID, note.INVOICENUMBER, dec("-50"), dec("-50"), Decimal()}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const AcceptedRow &got = answer->at(i);
        EXPECT_EQ(got.sysId, want[i].sysId);
        EXPECT_EQ(got.number, want[i].number);
        EXPECT_EQ(got.loadedBalance, want[i].loadedBalance);
        EXPECT_EQ(got.paymentAllocated, want[i].paymentAllocated);
        EXPECT_EQ(got.discountAllocated, want[i].discountAllocated);
    }
}

TEST_F(ManualAllocationWindow, TheAcceptedRowsAreWrittenSaveOneChangedSinceTheyWereListed)
{
    const TransRecord a = document("I", "100", day - 3, 1);
    const TransRecord b = document("I", "60", day - 2);
    const TransRecord note = document("C", "30", day - 1);
    TransRecord p = newPayment("200", day);
    // The window opens before the payment is stored; complete() stores it further down, together
    // with its allocations.
    Window &w = open(p, p.BALANCE.value());
    for (int row : {1, 2, 3}) {
        drv->selectRow(w, kInvoiceList, row);
        drv->key(w, kInvoiceList, key::Space);
    }
    // 98 + 60 - 30 = 128 allocated, with a discount of 2 on the first invoice, leaves 200 - 128 =
    // 72.
    EXPECT_EQ(totals(w), "128.00|2.00|72.00");
    accept(w);
    ASSERT_TRUE(answer.has_value());
    ASSERT_EQ(answer->size(), 3u);
    // Meanwhile another user's payment takes 10 off the second invoice.
    onAnotherThread([&] {
        TransRecord q = newPayment("10", day);
        complete(q, [&](const TransRecord &pay) {
            // The 60 is still the true balance at this moment, so this row is written and the
            // invoice drops to 50. The rows accepted earlier go on holding 60.
            const AcceptedRow some{b.SYSID, b.INVOICENUMBER, dec("60"), dec("10"), Decimal()};
            return writeAcceptedRows(pay, std::span(&some, 1));
        });
    });
    // Makes sure the other payment has gone through before the accepted rows are written; without
    // it the refusal below would not be tested.
    ASSERT_EQ(stored(b.SYSID).BALANCE.value(), dec("50"));
    // Each row carries the balance it was listed with. For the second invoice that is 60 against
    // 50 stored now, so the row is left out with a message while the other two are written.
    const AllocationOutcome out =
        complete(p, [&](const TransRecord &pay) { return writeAcceptedRows(pay, *answer); });
    ASSERT_TRUE(out.written);
    EXPECT_EQ(out.messages, std::vector<std::string>{tevo::someoneHasChanged(b.INVOICENUMBER)});
    // 98 - 30 = 68 without the row that was left out, and so the payment keeps 200 - 68 = 132
    // open.
    EXPECT_EQ(out.totals.allocated, dec("68"));
    EXPECT_EQ(out.totals.discount, dec("2"));
    EXPECT_EQ(out.totals.documentsPaid, 2);
    EXPECT_EQ(stored(a.SYSID).PAID, 1);
    EXPECT_EQ(stored(note.SYSID).PAID, 1);
    EXPECT_EQ(stored(b.SYSID).BALANCE.value(), dec("50"));
    EXPECT_EQ(p.BALANCE.value(), dec("132"));
    EXPECT_EQ(rowsOf(p.SYSID).size(), 2u);
    // Leaving out one row must not leave the books half written, so documents, vendor and ledger
    // are checked together at the end.
    checkInvariants();
}

} // namespace
} // namespace tevo::testing
