// The purchase document list and its procedure (see purchase_list.h).
#include "payables/purchase_list.h"

#include <algorithm>
#include <string>

#include "dictionary/defined_window.h"
#include "dictionary/dictionary.h"
#include "dictionary/list_enhancement.h"
#include "dictionary/record_list.h"
#include "payables/list_modules.h"
#include "payables/procedures.h"
#include "payables/report_frame.h"
#include "runtime/values/reflect.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo::tevopays {

namespace {

// The tabs' orders, in tab order: the key and its locator's entry.
struct TabOrder {
    KeyId key;
    std::string_view locatorEntry;
    // A pointer to member lets one constant table serve each list object, which supplies its own
    // locator through this->*.
    EntryLocatorClass PurchaseInvoiceList::*locator;
};
// The position in this table is the order's number: SetUp adds the sort orders in this sequence
// and ResetSort picks one by the tab in front. Moving an entry means moving its tab on the sheet
// as well.
const TabOrder kTabs[] = {
    {TransRecord::SourceDateKey, "?TRN:DATE", &PurchaseInvoiceList::byDate},
    {TransRecord::SourceNumberKey, "?TRN:INVOICENUMBER", &PurchaseInvoiceList::byNumber},
    {TransRecord::SourceCustomerReference, "?TRN:CUSTOMERREFERENCE", &PurchaseInvoiceList::byReference},
};

// The row fields read from Trans as they are.
constexpr std::string_view kTransFields[] = {"TRN:INVOICENUMBER", "TRN:DATE",          "TRN:CUSTOMER",
                                             "TRN:DESCRIPTION",   "TRN:CUSTOMERREFERENCE", "TRN:TYPE",
                                             "TRN:SALESORDERNO",  "TRN:SYSID",          "TRN:SOURCE",
                                             "TRN:INVOICEORCASH"};

// Runs the list in its window. Init opens the files and then wires the list, Kill releases only
// what Init managed to open, and TakeAccepted adds the payment allocation button to the base's
// handling.
class BrowsePurchaseInvoicesWindow : public DefinedWindow {
public:
    explicit BrowsePurchaseInvoicesWindow(ProcedureCall form)
        : DefinedWindow("BrowsePurchaseInvoices", payablesModule(), kPurchaseListModule, kQuickWindow), form_(form)
    {
    }

    int Init() override;
    int Kill() override;
    int TakeAccepted() override;

private:
    static constexpr FileId kOpened[] = {FileId::Jobs, FileId::NOMCOA, FileId::Trans};

    ProcedureCall form_;
    PurchaseInvoiceList list_;
    ListEnhancement enhancement_;   // after the list: it goes first
    int opened_ = 0;   // how many of kOpened Init opened
};

int BrowsePurchaseInvoicesWindow::Init()
{
    // A refusal by the base leaves before any file is opened, so opened_ is still 0 and Kill has
    // nothing to close.
    if (int r = DefinedWindow::Init(); r != Level::Benign)
        return r;
    const int browse = beginList();
    for (FileId f : {FileId::Trans, FileId::Jobs})
        accessOf(f)->UseFile();
    relateOf(FileId::Trans)->SetOpenRelated(true);
    for (FileId f : kOpened) {
        if (relateOf(f)->Open() != Level::Benign)   // reported by the manager
            return Level::Notify;
        // Counted only after a successful open: if NOMCOA refuses, opened_ is 1 and Kill closes
        // Jobs alone.
        ++opened_;
    }
    FilesOpened = true;
    wireList(list_, *this, w, list_.rows, FileId::Trans, true);
    Open(w);
    // SetUp looks up the sheet and the locator entries as controls of the window, so it has to
    // follow Open(w).
    list_.SetUp(w);
    // The same number registers the update form on the next line; the two must agree for the list
    // to reach form_.
    list_.AskProcedure = 1;
    SetUpdateForm(1, form_);
    list_.AddToolbarTarget(toolbar);
    toolbar.HelpButton = control("?Help");
    enhancement_.bind(*this, list_, list_.rows, w);
    SetAlerts();
    // The latest documents first: the list opens at its end.
    w.post(event::ScrollBottom, browse);
    return Level::Benign;
}

int BrowsePurchaseInvoicesWindow::Kill()
{
    const int r = DefinedWindow::Kill();
    // Closes in reverse of the opening order: with opened_ at 3 the indexes run 2, 1, 0, that is
    // Trans, NOMCOA, Jobs.
    for (int i = opened_; i-- > 0;)
        relateOf(kOpened[i])->Close();
    // Zeroed so that a second Kill closes no file twice.
    opened_ = 0;
    FilesOpened = false;
    return r;
}

int BrowsePurchaseInvoicesWindow::TakeAccepted()
{
    const int r = DefinedWindow::TakeAccepted();
    if (r != Level::Benign || eventLabel() != "?DisplayInvoicePaymentAllocation")
        return r;
    Update();   // the highlighted document into the buffer
    const TransRecord &t = *TRN;
    // Passes the stored total, not the list's signed one: a credit note stored as 50.00 goes over
    // as 50.00 although its row shows -50.00.
    DisplayVendorInvoicePaymentAllocation(t.SYSID, t.INVOICENUMBER, t.DATE, t.CUSTOMER.str(),
                                          Decimal(t.TOTAL).toDouble());
    Reset();
    return Level::Benign;
}

} // namespace

// Ties each member of PurchaseListRow to the name the list knows it by, in the order of the
// struct. The TRN: names must match kTransFields, which SetUp uses for both the file field and the
// row field.
RecordLayout purchaseListRowLayout()
{
    using R = PurchaseListRow;
    return layoutOf<R>("Queue:Browse", "",
                       {field("TRN:INVOICENUMBER", &R::INVOICENUMBER), field("TRN:DATE", &R::DATE),
                        field("TRN:CUSTOMER", &R::CUSTOMER), field("TRN:DESCRIPTION", &R::DESCRIPTION),
                        field("TRN:CUSTOMERREFERENCE", &R::CUSTOMERREFERENCE), field("TRN:TYPE", &R::TYPE),
                        field("TransactionTotal", &R::TransactionTotal),
                        field("TransactionBalance", &R::TransactionBalance),
                        field("TRN:SALESORDERNO", &R::SALESORDERNO), field("RequiredSource", &R::RequiredSource),
                        field("RequiredInvoiceOrCash", &R::RequiredInvoiceOrCash), field("TRN:SYSID", &R::SYSID),
                        field("TRN:SOURCE", &R::SOURCE), field("TRN:INVOICEORCASH", &R::INVOICEORCASH),
                        field("MARK", &R::MARK), field("VIEWPOSITION", &R::VIEWPOSITION)});
}

PurchaseInvoiceList::PurchaseInvoiceList() : rows(purchaseListRowLayout()) {}

void PurchaseInvoiceList::SetUp(Window &w)
{
    w_ = &w;
    sheet_ = w.feq("?CurrentTab");
    Names().bind("RequiredSource", RequiredSource);
    Names().bind("RequiredInvoiceOrCash", RequiredInvoiceOrCash);
    Names().bind("TransactionTotal", TransactionTotal);
    Names().bind("TransactionBalance", TransactionBalance);
    // The ranges below set a limit for TRN:INVOICEORCASH only. Without this line the orders would
    // follow whatever source the Trans buffer happened to hold.
    TRN->SOURCE = RequiredSource;
    for (const TabOrder &tab : kTabs) {
        // AddRange and AddLocator name no order and go with the one just added, so the calls for a
        // tab must stay together.
        AddSortOrder(tab.key.index);
        AddRange("TRN:INVOICEORCASH", Value(RequiredInvoiceOrCash.str()));
        EntryLocatorClass &locator = this->*tab.locator;
        // substr(1) drops the leading question mark, turning the control name "?TRN:DATE" into the
        // field name "TRN:DATE".
        locator.Init(w.feq(tab.locatorEntry), tab.locatorEntry.substr(1), true, this);
        AddLocator(&locator);
    }
    for (std::string_view f : kTransFields)
        AddField(f, f);
}

void PurchaseInvoiceList::SetQueueRecord()
{
    BrowseClass::SetQueueRecord();
    const TransRecord &t = *TRN;
    // Any type other than "I" flips both amounts: a total of 120.00 with a balance of 20.00
    // becomes -120.00 and -20.00, and an amount stored negative comes out positive.
    const bool invoice = t.TYPE == "I";
    TransactionTotal = invoice ? Decimal(t.TOTAL) : -Decimal(t.TOTAL);
    TransactionBalance = invoice ? Decimal(t.BALANCE) : -Decimal(t.BALANCE);
    // These four columns are not in kTransFields, so they are put into the row here by hand.
    PurchaseListRow &row = rows.buffer();
    row.TransactionTotal = TransactionTotal;
    row.TransactionBalance = TransactionBalance;
    row.RequiredSource = RequiredSource;
    row.RequiredInvoiceOrCash = RequiredInvoiceOrCash;
}

int PurchaseInvoiceList::ResetSort(bool force)
{
    // Until SetUp has stored the window and the sheet there is no tab to ask, and the base's own
    // choice of order stands.
    if (!w_ || !sheet_)
        return BrowseClass::ResetSort(force);
    return SetSort(tabInFront(*w_, sheet_), force);
}

int browsePurchaseInvoices(ProcedureCall form) { return runWindow<BrowsePurchaseInvoicesWindow>(form); }

// Drops the returned answer; callers find it in GlobalResponse.
void BrowsePurchaseInvoices()
{
    ProcedureCall form = &UpdatePurchaseInvoice;
    browsePurchaseInvoices(form);
}

} // namespace tevo::tevopays
