// The vendor inquiry (see vendor_inquiry.h).
#include "payables/vendor_inquiry.h"

#include "dictionary/defined_window.h"
#include "dictionary/dictionary.h"
#include "framework/viewmanager.h"
#include "payables/kept_vendor.h"
#include "payables/procedures.h"
#include "payables/report_frame.h"
#include "payables/vendor_aging.h"
#include "payables/vendor_modules.h"
#include "payables/vendor_periods.h"
#include "dictionary/window_files.h"
#include "runtime/values/datetime.h"
#include "runtime/values/queue.h"
#include "runtime/values/reflect.h"
#include "runtime/values/strfuncs.h"
#include "utilities/single_record.h"

namespace tevo::tevopays {

namespace {

#pragma pack(push, 1)
// Shows one vendor's account: Init opens the files, loads the settings record and calls fill,
// which walks the vendor's Trans records through a view and hands each to take. take adds a row to
// the rows_ queue behind the list and its open balance to one of four buckets bound to the window.
// Buttons and double-clicks get back to the full Trans record through readHighlighted, as a row
// holds only part of it. Other procedures run while a KeptVendor is alive, because CUS->CODE
// decides what the next fill reads.
struct InvoiceRow {
    std::int32_t TRANSACTIONDATE;
    std::int32_t INVOICENUMBER;
    String<30> DESCRIPTION;
    String<4> TYPE;
    DecimalField<9, 6> TOTALAMOUNT;
    DecimalField<9, 6> BALANCE;
    String<1> DISPUTED;
    String<20> CUSTOMERREFERENCE;
    std::int32_t SALESORDERNO;
    std::int32_t SYSID;
};
#pragma pack(pop)

// fill sorts rows_ by two of the names given here, so renaming a field means changing its order
// string too.
RecordLayout invoiceRowLayout()
{
    return layoutOf<InvoiceRow>(
        "QINV", "QINV",
        {field("QINV:TRANSACTIONDATE", &InvoiceRow::TRANSACTIONDATE), field("QINV:INVOICENUMBER", &InvoiceRow::INVOICENUMBER),
         field("QINV:DESCRIPTION", &InvoiceRow::DESCRIPTION), field("QINV:TYPE", &InvoiceRow::TYPE),
         field("QINV:TOTALAMOUNT", &InvoiceRow::TOTALAMOUNT), field("QINV:BALANCE", &InvoiceRow::BALANCE),
         field("QINV:DISPUTED", &InvoiceRow::DISPUTED), field("QINV:CUSTOMERREFERENCE", &InvoiceRow::CUSTOMERREFERENCE),
         field("QINV:SALESORDERNO", &InvoiceRow::SALESORDERNO), field("QINV:SYSID", &InvoiceRow::SYSID)});
}

constexpr FileId kFiles[] = {FileId::CUSTOMER, FileId::SYSDATA, FileId::SlPerson, FileId::Trans};

class Inquiry : public DefinedWindow {
public:
    Inquiry()
        : DefinedWindow("VendorInquiry", payablesModule(), kVendorInquiryModule, kPlainWindow),
          rows_(invoiceRowLayout())
    {
        w.bindVariable("SHOWALL", showAll_);
        // Bucket n lives in buckets_[n - 1]: buckets_[0] is bound as PERIOD1 and buckets_[3] as
        // PERIOD4, the same shift take makes on the result of agingBucket.
        for (int b = 0; b < 4; ++b)
            w.bindVariable("PERIOD" + std::to_string(b + 1), buckets_[b]);
        w.bindQueue("QINV", rows_);
    }

    // The order matters: the files must be open before takeSettings reads SYSDATA, and
    // takeSettings must run before fill, which ages balances by the day limits in the SDT buffer.
    // A failed open returns Notify before the window is opened.
    int Init() override
    {
        if (int r = DefinedWindow::Init(); r != Level::Benign)
            return r;
        FirstField = control("?CLOSE");
        AddItem(control("?CLOSE"), closingAnswer());
        relateOf(FileId::Trans)->SetOpenRelated(true);
        if (!files_.open(kFiles))
            return Level::Notify;
        FilesOpened = true;
        showAll_ = 0;
        Open(w);
        takeSettings();
        fill();
        SetAlerts();
        return Level::Benign;
    }

    int Kill() override
    {
        const int r = DefinedWindow::Kill();
        files_.close();
        FilesOpened = false;
        return r;
    }

    int TakeAccepted() override
    {
        const std::string_view label = eventLabel();
        if (label == "?SHOWALL") {
            Update();
            fill();
        } else if (label == "?CREATEINVOICE" || label == "?CREATEPAYMENT") {
            // Blanks the Trans buffer, which still holds whatever fill or readHighlighted read
            // last, so that a new document does not start from an old one.
            TRN->operator=(TransRecord{});
            Update();
            {
                // The inner block ends the life of kept before Reset and fill run: fill ranges on
                // CUS->CODE, and the form called here may leave another vendor in that buffer.
                KeptVendor kept;
                const InquiryCalls &calls = inquiryCalls();
                GlobalRequest = Request::Insert;
                (label == "?CREATEINVOICE" ? calls.newInvoice : calls.newPayment)(
                    CUS->CODE.str(), SDT->CURRENTAPYEAR, std::uint8_t(SDT->CURRENTAPPERIOD));
            }
            Reset(false);
            fill();
        } else if (label == "?ALLOCATION") {
            Update();
            readHighlighted();
            KeptVendor kept;
            const TransRecord &t = *TRN;
            // The stored TOTAL is passed on as it is, without the sign that take gives the amounts
            // in the list.
            const double total = t.TOTAL.value().toDouble();
            if (CLIP(t.TYPE.view()) == "P")
                inquiryCalls().paymentAllocation(t.SYSID, t.DATE, t.CUSTOMER.str(), total);
            else
                inquiryCalls().invoiceAllocation(t.SYSID, t.INVOICENUMBER, t.DATE, t.CUSTOMER.str(), total);
        } else {
            return DefinedWindow::TakeAccepted();
        }
        return Level::Benign;
    }

    // The period figures are tried first, then a double-click on the list, which arrives as an
    // alerted key; whatever is left goes to the base class.
    int TakeFieldEvent() override
    {
        const Event &e = w.event();
        if (takePeriodDoubleClick(w, e))
            return Level::Benign;
        if (e.code == event::AlertKey && e.key == key::MouseLeft2 && e.control == control("?INVOICELIST")) {
            openDocument();
            return Level::Benign;
        }
        return DefinedWindow::TakeFieldEvent();
    }

private:
    // The state picture and the zip prompt and picture as the settings
    // give them; a blank setting leaves the definition's.
    void takeSettings()
    {
        if (loadSingleRecord(*Access::SYSDATA, false) != Level::Benign)
            return;
        const SYSDATARecord &s = *SDT;
        if (!CLIP(s.STATEPICTURE.view()).empty())
            w.setProp(control("?CUS:ADDRESS4"), Prop::Picture, Value(s.STATEPICTURE.str()));
        if (!CLIP(s.ZIPPROMPT.view()).empty())
            w.setProp(control("?CUS:ZIP:PROMPT"), Prop::Text, Value(s.ZIPPROMPT.str()));
        if (!CLIP(s.ZIPPICTURE.view()).empty())
            w.setProp(control("?CUS:ZIP"), Prop::Picture, Value(s.ZIPPICTURE.str()));
        // Three day limits divide the balances into four buckets, so there is one more prompt than
        // there are limits.
        const AgingDays days = agingDays();
        for (int b = 1; b <= 4; ++b)
            w.setProp(control("?PERIOD" + std::to_string(b) + ":PROMPT"), Prop::Text, Value(bucketLabel(b, days)));
    }

    // The bucket prompts and the sums in fill both take their limits from here, so a heading and
    // its figure agree. SDT must already hold the settings record.
    static AgingDays agingDays()
    {
        return agingPeriodsInEffect({SDT->DAYSPURCHASEPERIOD1, SDT->DAYSPURCHASEPERIOD2, SDT->DAYSPURCHASEPERIOD3});
    }

    // The vendor's payables documents (all, or those not paid) by key, by
    // date and number, their balances aged.
    void fill()
    {
        // take only adds, so rows and sums have to start empty; otherwise a refill would count
        // each balance twice.
        rows_.free();
        for (auto &b : buckets_)
            b = Decimal();
        ViewManager view;
        view.Init(ViewDef{accessOf(FileId::Trans), {}}, relateOf(FileId::Trans));
        view.AddSortOrder(TransRecord::CustomerOutstandingKey.index);
        view.AddRange("TRN:CUSTOMER", Value(CUS->CODE.str()));
        view.Names().bindConstant("Payables", Value(std::string(Payables)));
        view.Names().bindConstant("TrueValue", Value(Decimal(TrueValue)));
        view.Names().bindConstant("FalseValue", Value(Decimal(FalseValue)));
        if (showAll_ == 0)
            view.SetFilter("TRN:Paid = FalseValue");
        // The key ranges on source as well as customer, and the source comes from the record
        // buffer. It must be set before view.Reset, or the range would use the source of the last
        // record held there.
        TRN->SOURCE = Payables;
        const SortOrder order = rows_.order("QINV:TRANSACTIONDATE,QINV:INVOICENUMBER");
        const AgingDays days = agingDays();
        // Date and limits are read once, so that every row of a fill is aged alike.
        const Date today = TODAY();
        if (view.Reset() == Level::Benign)
            while (view.Next() == Level::Benign)
                take(*TRN, order, days, today);
        view.Kill();
        w.display();
        // A refill rebuilds the queue, so the highlight returns to the first row; an empty list
        // gets none.
        if (rows_.records() > 0)
            w.setProp(control("?INVOICELIST"), Prop::Selected, Value(Decimal(1)));
    }

    // Turns one Trans record into a list row and ages its balance. With a sign of -1, a stored
    // balance of 40.00 is listed as -40.00 and brings a bucket of 100.00 down to 60.00. A record
    // documentKind does not recognise is listed with a blank type and its stored sign, but is left
    // out of the buckets.
    void take(const TransRecord &t, const SortOrder &order, const AgingDays &days, Date today)
    {
        const std::optional<DocumentKind> kind = documentKind(t.INVOICEORCASH.view(), t.TYPE.view());
        const Decimal sign(kind ? kind->sign : 1);
        InvoiceRow &r = rows_.buffer();
        r = InvoiceRow{};
        r.TRANSACTIONDATE = t.DATE;
        r.INVOICENUMBER = t.INVOICENUMBER;
        r.DESCRIPTION = t.DESCRIPTION.view();
        r.TYPE = kind ? kind->text : std::string_view();
        r.TOTALAMOUNT = t.TOTAL.value() * sign;
        r.BALANCE = t.BALANCE.value() * sign;
        r.DISPUTED = t.DISPUTED != 0 ? "Y" : "";
        r.CUSTOMERREFERENCE = t.CUSTOMERREFERENCE.view();
        r.SALESORDERNO = t.SALESORDERNO;
        r.SYSID = t.SYSID;
        rows_.add(order);
        if (kind && !t.BALANCE.value().isZero()) {
            DecimalField<9, 6> &bucket = buckets_[agingBucket(t.DATE, today, days) - 1];
            bucket = bucket.value() + r.BALANCE.value();
        }
    }

    // The highlighted entry's document into the Trans buffer (cleared when
    // it is gone); false when there is none.
    bool readHighlighted()
    {
        TRN->operator=(TransRecord{});
        // Queue rows count from 1, so a selection below 1 means that no row is highlighted.
        const int row = int(w.prop(control("?INVOICELIST"), Prop::Selected).number().toInt64());
        if (row < 1 || !rows_.get(std::size_t(row)))
            return false;
        TRN->SYSID = rows_.buffer().SYSID;
        // The document is read again by its SYSID, because it may have changed or gone since the
        // list was filled.
        if (Access::Trans->TryFetch(TransRecord::SysIdKey.index) != Level::Benign) {
            TRN->operator=(TransRecord{});
            return false;
        }
        return true;
    }

    // Does nothing when no document can be read. The form is chosen by INVOICEORCASH, whereas the
    // allocation button goes by TYPE.
    void openDocument()
    {
        if (!readHighlighted())
            return;
        KeptVendor kept;
        GlobalRequest = Request::Change;
        (CLIP(TRN->INVOICEORCASH.view()) == "I" ? inquiryCalls().openInvoice : inquiryCalls().openPayment)();
    }

    TypedQueue<InvoiceRow> rows_;
    std::uint8_t showAll_ = 0;
    DecimalField<9, 6> buckets_[4];
    WindowFiles files_;
};

} // namespace

// The casts pick one overload each of UpdatePurchaseInvoice and UpdatePurchasePayment. The entries
// follow the member order of InquiryCalls; the invoice and payment entries of a pair have the same
// type, so swapping them would still compile.
InquiryCalls standardInquiryCalls()
{
    return {static_cast<void (*)(std::string_view, std::int32_t, std::uint8_t)>(UpdatePurchaseInvoice),
            static_cast<void (*)(std::string_view, std::int32_t, std::uint8_t)>(UpdatePurchasePayment),
            static_cast<void (*)()>(UpdatePurchaseInvoice),
            static_cast<void (*)()>(UpdatePurchasePayment),
            DisplayVendorPaymentAllocation,
            DisplayVendorInvoicePaymentAllocation};
}

// One table, built on the first call and shared by the whole program: an entry replaced through
// this reference stays replaced for later inquiries until it is set back.
InquiryCalls &inquiryCalls()
{
    static InquiryCalls calls = standardInquiryCalls();
    return calls;
}

void VendorInquiry() { runWindow<Inquiry>(); }

} // namespace tevo::tevopays
