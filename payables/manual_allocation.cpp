// ManualPurchaseAllocation: the user divides a stored payment among its
// vendor's open payables documents by hand, row by row, in a plain list
// over the queue QTRN; "Accept All&ocations" hands back the rows given an
// amount, for the payment form to write inside its frame.
//
// Invariants:
//   - nothing is written and no record is held: the documents are read once,
//     unpaid ones of the vendor by TRN:CustomerOutstandingKey, through the
//     posting's Trans manager (a buffer of its own, so the payment form's
//     TRN is untouched); the writing step compares each balance again;
//   - amounts and balances in QTRN are in the payment's direction (credit
//     notes and payments negated), as AcceptedRow and the writing step take
//     them;
//   - the totals are the sums of the rows' amounts, and what remains is the
//     amount to allocate less the amounts allocated: a discount takes nothing
//     from the payment; no typed amount or one-step allocation leaves less
//     than nothing remaining;
//   - a typed amount has the sign of its document (invoices and refunds 0
//     or more, credit notes and payments 0 or less); a typed discount lies
//     between 0 and the balance less the payment allocated; a refused one
//     leaves the row as it was;
//   - a partial allocation earns no discount.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/defined_window.h"
#include "framework/filemanager.h"
#include "payables/allocation_rules.h"
#include "payables/allocation_run.h"
#include "payables/list_modules.h"
#include "payables/posting_files.h"
#include "payables/procedures.h"
#include "payables/report_frame.h"
#include "runtime/dialogs/cursor.h"
#include "runtime/dialogs/message.h"
#include "runtime/pictures/picture.h"
#include "runtime/values/queue.h"
#include "runtime/values/reflect.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/winevents.h"

namespace tevo::tevopays {

namespace {

#pragma pack(push, 1)
struct ManualRow {
    std::int32_t INVOICENUMBER;
    std::int32_t INVOICEDATE;
    String<1> INVOICETYPE;
    DecimalField<9, 6> INVOICETOTAL;
    DecimalField<9, 6> INVOICEBALANCE;
    DecimalField<9, 6> DISCOUNTALLOWABLE;
    String<1> DISPUTED;
    DecimalField<9, 6> PAYMENTALLOCATED;
    DecimalField<9, 6> DISCOUNTALLOCATED;
    std::int32_t SYSID;
};
#pragma pack(pop)

RecordLayout manualRowLayout()
{
    return layoutOf<ManualRow>(
        "QTRN", "QTRN",
        {field("QTRN:INVOICENUMBER", &ManualRow::INVOICENUMBER), field("QTRN:INVOICEDATE", &ManualRow::INVOICEDATE),
         field("QTRN:INVOICETYPE", &ManualRow::INVOICETYPE), field("QTRN:INVOICETOTAL", &ManualRow::INVOICETOTAL),
         field("QTRN:INVOICEBALANCE", &ManualRow::INVOICEBALANCE),
         field("QTRN:DISCOUNTALLOWABLE", &ManualRow::DISCOUNTALLOWABLE),
         field("QTRN:DISPUTED", &ManualRow::DISPUTED), field("QTRN:PAYMENTALLOCATED", &ManualRow::PAYMENTALLOCATED),
         field("QTRN:DISCOUNTALLOCATED", &ManualRow::DISCOUNTALLOCATED), field("QTRN:SYSID", &ManualRow::SYSID)});
}

constexpr FileId kFiles[] = {FileId::Trans, FileId::TERMS};
constexpr int kOneStepKeys[] = {key::Space, key::Enter, key::MouseLeft2};

constexpr std::string_view kList = "?INVOICELIST";
constexpr std::string_view kPaymentEntry = "?QTRN:PAYMENTALLOCATED";
constexpr std::string_view kDiscountEntry = "?QTRN:DISCOUNTALLOCATED";
constexpr std::string_view kDiscountPrompt = "?QTRN:DISCOUNTALLOCATED:PROMPT";

// Whether the row's document is owed back (a credit note or payment): its
// amounts are 0 or less.
bool owedBack(const ManualRow &r)
{
    return r.INVOICETYPE == std::string_view("C") || r.INVOICETYPE == std::string_view("P");
}

bool hasSignOf(const ManualRow &r, const Decimal &amount)
{
    return owedBack(r) ? !(amount > Decimal()) : !(amount < Decimal());
}

class ManualAllocation : public DefinedWindow {
public:
    ManualAllocation(std::int32_t paymentSysId, std::int32_t paymentDate, std::string_view vendor,
                     const Decimal &amount)
        : DefinedWindow("ManualPurchaseAllocation", payablesModule(), kManualAllocationModule, kPlainWindow),
          paymentSysId_(paymentSysId), paymentDate_(paymentDate), vendor_(vendor), rows_(manualRowLayout())
    {
        toAllocate_ = amount;
        w.bindVariable("LOC:AMOUNTTOBEALLOCATED", toAllocate_);
        w.bindVariable("LOC:AMOUNTALLOCATED", allocated_);
        w.bindVariable("LOC:DISCOUNTALLOCATED", discount_);
        w.bindVariable("REMAININGTOBEALLOCATED", remaining_);
        ManualRow &b = rows_.buffer();
        w.bindVariable("QTRN:INVOICENUMBER", b.INVOICENUMBER);
        w.bindVariable("QTRN:INVOICEBALANCE", b.INVOICEBALANCE);
        w.bindVariable("QTRN:DISCOUNTALLOWABLE", b.DISCOUNTALLOWABLE);
        w.bindVariable("QTRN:PAYMENTALLOCATED", b.PAYMENTALLOCATED);
        w.bindVariable("QTRN:DISCOUNTALLOCATED", b.DISCOUNTALLOCATED);
        w.bindQueue("QTRN", rows_);
    }

    int Init() override
    {
        if (int r = DefinedWindow::Init(); r != Level::Benign)
            return r;
        AddItem(control("?CANCEL"), Response::Cancelled);
        AddItem(control("?ACCEPT"), Response::Completed);
        FirstField = control(kList);
        if (postingFiles().open(kFiles) != Level::Benign)
            return Level::Notify;
        FilesOpened = true;
        totals();
        Open(w);
        WaitCursor wait;
        w.setProp(0, Prop::Text,
                  Value("Payment Allocation for " + FORMAT(Value(toAllocate_.value()), "@n-15.2b") + " from " +
                        vendor_));
        load();
        select(1);
        SetAlerts();
        return Level::Benign;
    }

    int Kill() override
    {
        const int r = DefinedWindow::Kill();
        if (FilesOpened)
            postingFiles().close(kFiles);
        FilesOpened = false;
        return r;
    }

    int TakeFieldEvent() override
    {
        const Event &e = w.event();
        if (e.code == event::AlertKey && e.control == control(kList)) {
            for (int k : kOneStepKeys)
                if (e.key == k) {
                    oneStep();
                    return Level::Benign;
                }
        }
        return DefinedWindow::TakeFieldEvent();
    }

    int TakeNewSelection() override
    {
        if (w.field() == control(kList)) {
            select(selectedRow());
            return Level::Benign;
        }
        return DefinedWindow::TakeNewSelection();
    }

    int TakeAccepted() override
    {
        const int f = w.field();
        if (f == control(kPaymentEntry) || f == control(kDiscountEntry)) {
            typed(f == control(kDiscountEntry));
            return Level::Benign;
        }
        return DefinedWindow::TakeAccepted();
    }

    // The rows given an amount, in list order.
    std::vector<AcceptedRow> accepted() const
    {
        std::vector<AcceptedRow> out;
        for (std::size_t i = 1; i <= rows_.records(); ++i) {
            const auto &r = *static_cast<const ManualRow *>(rows_.entry(i));
            if (!r.PAYMENTALLOCATED.value().isZero() || !r.DISCOUNTALLOCATED.value().isZero())
                out.push_back({r.SYSID, r.INVOICENUMBER, r.INVOICEBALANCE.value(), r.PAYMENTALLOCATED.value(),
                               r.DISCOUNTALLOCATED.value()});
        }
        return out;
    }

private:
    // The vendor's unpaid payables documents, the payment itself left out.
    void load()
    {
        FileManager &trans = postingFiles().file(FileId::Trans);
        TransRecord &doc = postingFiles().trans();
        rows_.free();
        trans.ClearBuffer();
        doc.SOURCE = "P";
        doc.CUSTOMER = vendor_;
        if (trans.SetAt(TransRecord::CustomerOutstandingKey.index) != Level::Benign)
            return;
        while (trans.TryNext() == Level::Benign) {
            if (!(doc.SOURCE == std::string_view("P")) || !(doc.CUSTOMER == std::string_view(vendor_)) ||
                doc.PAID != 0)
                break;
            if (doc.SYSID == paymentSysId_ || allocationSign(doc) == 0)
                continue;
            const Decimal sign(allocationSign(doc));
            ManualRow &r = rows_.buffer();
            r = ManualRow{};
            r.INVOICENUMBER = doc.INVOICENUMBER;
            r.INVOICEDATE = doc.DATE;
            r.INVOICETYPE = doc.TYPE.view();
            r.INVOICETOTAL = doc.TOTAL.value() * sign;
            r.INVOICEBALANCE = openBalance(doc);
            r.DISCOUNTALLOWABLE = earnedDiscount(doc, terms_.of(doc.PAYMENTTERMS), paymentDate_);
            r.DISPUTED = doc.DISPUTED != 0 ? "Y" : "";
            r.SYSID = doc.SYSID;
            rows_.add();
        }
    }

    int selectedRow() { return int(w.prop(control(kList), Prop::Selected).number().toInt64()); }

    // The row into the buffer and the entries; the discount only for an
    // invoice.
    void select(int row)
    {
        const bool found = row >= 1 && rows_.get(std::size_t(row));
        if (!found)
            rows_.buffer() = ManualRow{};
        else
            w.setProp(control(kList), Prop::Selected, Value(Decimal(row)));
        const bool invoice = found && rows_.buffer().INVOICETYPE == std::string_view("I");
        w.setProp(control(kDiscountEntry), Prop::Disable, invoice ? 0 : 1);
        w.setProp(control(kDiscountPrompt), Prop::Disable, invoice ? 0 : 1);
        w.display();
    }

    // The buffer's amounts replace those of the stored row.
    void store(const ManualRow &before)
    {
        const ManualRow &now = rows_.buffer();
        allocated_ = allocated_.value() + now.PAYMENTALLOCATED.value() - before.PAYMENTALLOCATED.value();
        discount_ = discount_.value() + now.DISCOUNTALLOCATED.value() - before.DISCOUNTALLOCATED.value();
        rows_.put();
        totals();
    }

    void totals()
    {
        remaining_ = toAllocate_.value() - allocated_.value();
        w.display();
    }

    // Allocated: cleared. Else what it needs less its discount when that
    // remains, or what remains without the discount.
    void oneStep()
    {
        const int row = selectedRow();
        if (row < 1 || !rows_.get(std::size_t(row)))
            return;
        const ManualRow before = rows_.buffer();
        ManualRow &r = rows_.buffer();
        if (!r.PAYMENTALLOCATED.value().isZero() || !r.DISCOUNTALLOCATED.value().isZero()) {
            r.PAYMENTALLOCATED = Decimal();
            r.DISCOUNTALLOCATED = Decimal();
        } else {
            const Decimal needed = r.INVOICEBALANCE.value() - r.DISCOUNTALLOWABLE.value();
            const Decimal remaining = remaining_.value();
            if (!(remaining < needed)) {
                r.PAYMENTALLOCATED = needed;
                r.DISCOUNTALLOCATED = r.DISCOUNTALLOWABLE.value();
            } else if (remaining > Decimal()) {
                r.PAYMENTALLOCATED = remaining;
            }
        }
        store(before);
        select(row);
    }

    // A typed payment or discount allocated of the selected row.
    void typed(bool discount)
    {
        const int row = selectedRow();
        const ManualRow now = rows_.buffer();
        if (row < 1 || !rows_.get(std::size_t(row))) {
            // No row to take it (an empty list): the entry shows nothing again.
            rows_.buffer() = ManualRow{};
            w.display();
            return;
        }
        const ManualRow before = rows_.buffer();
        ManualRow &r = rows_.buffer();
        if (discount)
            r.DISCOUNTALLOCATED = now.DISCOUNTALLOCATED.value();
        else
            r.PAYMENTALLOCATED = now.PAYMENTALLOCATED.value();
        if (const std::string_view refusal = refused(before, r, discount); !refusal.empty()) {
            rows_.buffer() = before;
            w.display();
            MESSAGE(refusal);
            return;
        }
        store(before);
        select(row);
    }

    // Why the row cannot take its new amount; "" when it can.
    std::string_view refused(const ManualRow &before, const ManualRow &r, bool discount) const
    {
        const Decimal amount = discount ? r.DISCOUNTALLOCATED.value() : r.PAYMENTALLOCATED.value();
        if (!hasSignOf(r, amount))
            return "The amount allocated must have the sign of the document's balance.";
        if (discount) {
            if (amount < Decimal() || amount > r.INVOICEBALANCE.value() - r.PAYMENTALLOCATED.value())
                return "The discount cannot be more than what is left to pay on the invoice.";
            return {};
        }
        if (remaining_.value() < amount - before.PAYMENTALLOCATED.value())
            return "There is not enough remaining for that allocation";
        return {};
    }

    const std::int32_t paymentSysId_;
    const Date paymentDate_;
    const std::string vendor_;
    TypedQueue<ManualRow> rows_;
    TermsCache terms_;
    DecimalField<9, 6> toAllocate_, allocated_, discount_, remaining_;
};

} // namespace

std::optional<std::vector<AcceptedRow>> ManualPurchaseAllocation(std::int32_t paymentSysId, std::int32_t,
                                                                std::int32_t paymentDate, std::string_view vendor,
                                                                const Decimal &amountToBeAllocated)
{
    ManualAllocation procedure(paymentSysId, paymentDate, vendor, amountToBeAllocated);
    if (procedure.Run() != Response::Completed)
        return std::nullopt;
    return procedure.accepted();
}

} // namespace tevo::tevopays
