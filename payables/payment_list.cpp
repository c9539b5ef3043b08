// The vendor payments list and its procedure (see payment_list.h).
#include "payables/payment_list.h"

#include <limits>
#include <string>

#include "dictionary/defined_window.h"
#include "dictionary/dictionary.h"
#include "dictionary/opened_file.h"
#include "dictionary/record_list.h"
#include "payables/check_tags.h"
#include "payables/list_modules.h"
#include "payables/procedures.h"
#include "payables/report_frame.h"
#include "dictionary/window_files.h"
#include "runtime/dialogs/message.h"
#include "runtime/values/reflect.h"
#include "runtime/windows/window.h"

namespace tevo::tevopays {

namespace {

// Besides the first order's range: what keeps every other order to the
// payables payments and refunds, literals so that SQL decides it.
constexpr std::string_view kPaymentsOnly = "TRN:Source = 'P' and TRN:InvoiceOrCash = 'C'";

// The tabs' orders, in tab order: the key and what it is ranged on. The
// first is ranged on the source and side; the vendor tabs on the paid
// flag (-1: not ranged on it).
struct TabOrder {
    KeyId key;
    bool rangedOnSide;
    int paid;
};
const TabOrder kTabs[] = {
    {TransRecord::SourceNumberKey, true, -1},
    {TransRecord::BankDateKey, false, -1},
    {TransRecord::ByPaid, false, 1},
    {TransRecord::ByPaid, false, 0},
};
// The tab whose payments the cheque run pays.
constexpr int kUnpaidTab = 4;

// The row fields read from the view as they are.
constexpr std::string_view kViewFields[] = {"TRN:INVOICENUMBER", "TRN:DATE", "TRN:CUSTOMER", "TRN:DESCRIPTION",
                                            "TRN:TYPE",          "TRN:SYSID", "TRN:TAGGED"};

class BrowseVendorPaymentsWindow : public DefinedWindow {
public:
    explicit BrowseVendorPaymentsWindow(ProcedureCall form)
        : DefinedWindow("BrowseVendorPayments", payablesModule(), kPaymentListModule, kQuickWindow), form_(form)
    {
    }

    int Init() override;
    int Kill() override;
    int TakeAccepted() override;

private:
    static constexpr FileId kOpened[] = {FileId::Tag2Prnt, FileId::Bank, FileId::Trans};

    void takeLeftTags();
    void removeAllTags();
    void findNextTag();
    void tag();
    void displayAllocation();

    ProcedureCall form_;
    PaymentList list_;
    ListEnhancement enhancement_;   // after the list: it goes first
    std::int32_t nextTag_ = 1;
    WindowFiles files_;
};

int BrowseVendorPaymentsWindow::Init()
{
    if (int r = DefinedWindow::Init(); r != Level::Benign)
        return r;
    beginList();
    takeLeftTags();
    accessOf(FileId::Trans)->UseFile();
    relateOf(FileId::Trans)->SetOpenRelated(true);
    if (!files_.open(kOpened))   // reported by the manager
        return Level::Notify;
    FilesOpened = true;
    if (Access::Tag2Prnt->Records() > 0)
        findNextTag();
    wireList(list_, *this, w, list_.rows, FileId::Trans, true,
             {ViewJoin{&*Access::Bank, BankRecord::CodeKey.index, {"TRN:BANKACCOUNT"}, false}});
    Open(w);
    list_.SetUp(w);
    finishList(list_, *this, toolbar, w, kViewFields, form_, list_.rows, enhancement_);
    return Level::Benign;
}

int BrowseVendorPaymentsWindow::Kill()
{
    const int r = DefinedWindow::Kill();
    files_.close();
    FilesOpened = false;
    return r;
}

// Tags left in Tag2Prnt from earlier runs: removed when the user says so,
// else the list's tags go on numbering above them.
void BrowseVendorPaymentsWindow::takeLeftTags()
{
    std::int64_t left = 0;
    {
        OpenedFile tags(FileId::Tag2Prnt);
        if (!tags.ok())
            return;
        left = tags->Records();
    }
    if (left <= 0)
        return;
    if (MESSAGE("Remove Tags on all Transactions?", "Initialize Tags", MessageIcon::Question,
                button::Yes | button::No, button::No)
        == button::Yes)
        removeAllTags();
}

// Every tag off, under the tag file held exclusively so that no tag is
// added meanwhile; the file is emptied only when every document lost its
// tag, so that rows and flags stay one to one.
void BrowseVendorPaymentsWindow::removeAllTags()
{
    DictionaryAccess &tags = *Access::Tag2Prnt;
    tags.Mode = OpenMode::Exclusive;
    const int opened = tags.Open();
    tags.Mode = OpenMode::Shared;
    if (opened != Level::Benign) {
        STOP(tags.ErrorManager().Status().errorText + " Exclusive access to Tag File Required");
        return;
    }
    if (!UntagTrans() || tags.Empty() != Level::Benign)
        MESSAGE("Not all tags were removed, so the tag file was kept.", "Initialize Tags", MessageIcon::Exclamation);
    tags.Close();
}

// The next tag number: one above the highest in the file.
void BrowseVendorPaymentsWindow::findNextTag()
{
    DictionaryAccess &tags = *Access::Tag2Prnt;
    T2P->TAGID = std::numeric_limits<std::int32_t>::max();
    if (tags.SetAt(Tag2PrntRecord::ByTagId.index) != Level::Benign || tags.TryPrevious() != Level::Benign) {
        STOP(tags.ErrorManager().Status().errorText + " Finding Last Tag");
        return;
    }
    nextTag_ = T2P->TAGID + 1;
}

int BrowseVendorPaymentsWindow::TakeAccepted()
{
    const int r = DefinedWindow::TakeAccepted();
    if (r != Level::Benign)
        return r;
    const std::string_view label = eventLabel();
    if (label == "?Tag")
        tag();
    else if (label == "?DisplayPaymentAllocation")
        displayAllocation();
    else if (label == "?PrintChecks")
        checkRun();
    else
        return r;
    Reset(true);
    return Level::Benign;
}

void BrowseVendorPaymentsWindow::tag()
{
    if (!list_.UpdateBuffer())   // no row, or the document is gone
        return;
    toggleTag(nextTag_);
    w.select(list_.ListControl);
}

void BrowseVendorPaymentsWindow::displayAllocation()
{
    if (!list_.UpdateBuffer())
        return;
    const TransRecord &t = *TRN;
    DisplayVendorPaymentAllocation(t.SYSID, t.DATE, t.CUSTOMER.str(), Decimal(t.TOTAL).toDouble());
}

} // namespace

RecordLayout paymentListRowLayout()
{
    using R = PaymentListRow;
    return layoutOf<R>("Queue:Browse", "",
                       {field("TRN:INVOICENUMBER", &R::INVOICENUMBER), field("TagIcon", &R::TagIcon),
                        field("TRN:DATE", &R::DATE), field("PaidText", &R::PaidText),
                        field("TRN:CUSTOMER", &R::CUSTOMER), field("TRN:DESCRIPTION", &R::DESCRIPTION),
                        field("BNK:DESCRIPTION", &R::BankDescription), field("TRN:TYPE", &R::TYPE),
                        field("PaymentTotal", &R::PaymentTotal), field("PaymentBalance", &R::PaymentBalance),
                        field("Dispute", &R::Dispute), field("TRN:SYSID", &R::SYSID),
                        field("TRN:TAGGED", &R::TAGGED), field("MARK", &R::MARK),
                        field("VIEWPOSITION", &R::VIEWPOSITION)});
}

PaymentList::PaymentList() : rows(paymentListRowLayout()) {}

void PaymentList::SetUp(Window &w)
{
    w_ = &w;
    sheet_ = w.feq("?CurrentTab");
    printChecks_ = w.feq("?PrintChecks");
    Names().bind("PaidText", PaidText);
    Names().bind("PaymentTotal", PaymentTotal);
    Names().bind("PaymentBalance", PaymentBalance);
    Names().bind("Dispute", Dispute);
    Names().bind("RequiredSource", RequiredSource);
    Names().bind("RequiredInvoiceOrCash", RequiredInvoiceOrCash);
    TRN->SOURCE = RequiredSource;
    StepLocatorClass *vendorLocator = byVendor;
    for (const TabOrder &tab : kTabs) {
        AddSortOrder(tab.key.index);
        if (tab.rangedOnSide) {
            AddRange("TRN:INVOICEORCASH", Value(RequiredInvoiceOrCash.str()));
            continue;
        }
        SetFilter(kPaymentsOnly);
        if (tab.paid >= 0) {
            AddRange("TRN:PAID", Value(tab.paid));
            vendorLocator->Init(0, "TRN:CUSTOMER", true, this);
            AddLocator(vendorLocator++);
        }
    }
    AddField("BNK:DESCRIPTION", "BNK:DESCRIPTION");
}

void PaymentList::SetQueueRecord()
{
    BrowseClass::SetQueueRecord();
    const TransRecord &t = *TRN;
    const bool refund = t.TYPE == "R";
    PaidText = t.PAID != 0 ? "Yes" : "No";
    Dispute = t.DISPUTED != 0 ? "Y" : "";
    PaymentTotal = refund ? -Decimal(t.TOTAL) : Decimal(t.TOTAL);
    PaymentBalance = refund ? -Decimal(t.BALANCE) : Decimal(t.BALANCE);
    PaymentListRow &row = rows.buffer();
    row.TagIcon = t.TAGGED != 0 ? kTaggedIcon : kUntaggedIcon;
    row.PaidText = PaidText;
    row.Dispute = Dispute;
    row.PaymentTotal = PaymentTotal;
    row.PaymentBalance = PaymentBalance;
}

int PaymentList::ResetSort(bool force)
{
    if (!w_ || !sheet_)
        return BrowseClass::ResetSort(force);
    const int order = tabInFront(*w_, sheet_);
    if (printChecks_)
        w_->enable(printChecks_, order == kUnpaidTab);
    return SetSort(order, force);
}

int browseVendorPayments(ProcedureCall form) { return runWindow<BrowseVendorPaymentsWindow>(form); }

void BrowseVendorPayments()
{
    ProcedureCall form = static_cast<void (*)()>(UpdatePurchasePayment);
    browseVendorPayments(form);
}

} // namespace tevo::tevopays
