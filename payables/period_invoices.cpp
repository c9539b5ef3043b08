// DisplayPeriodPurchaseInvoices: one vendor's invoices and credit notes of
// one period of one year, the documents behind a period figure of the
// vendor form and the inquiry, with the purchase form for Add, Edit and
// Delete.
//
// Invariants:
//   - read by TRN:CustomerPeriodKey ranged on the vendor's code, never by a
//     pass over the file; the period, year and invoice side are the filter
//     (the source is not: another ledger's document of that code shows);
//   - a row of any type but "I" shows its amount, shipping, tax and total
//     negated, as the credit it is;
//   - the caption names the period and the vendor in the CUSTOMER buffer.
#include <string>

#include "dictionary/defined_window.h"
#include "dictionary/dictionary.h"
#include "dictionary/record_list.h"
#include "framework/browse.h"
#include "framework/locator.h"
#include "payables/procedures.h"
#include "payables/report_frame.h"
#include "payables/vendor_modules.h"
#include "runtime/values/queue.h"
#include "runtime/values/reflect.h"
#include "runtime/values/strfuncs.h"

namespace tevo::tevopays {

namespace {

#pragma pack(push, 1)
struct PeriodRow {
    std::int32_t DATE;
    String<30> DESCRIPTION;
    std::int32_t SALESORDERNO;
    String<15> CUSTOMERREFERENCE;
    String<1> TYPE;
    DecimalField<9, 6> AMOUNT, SHIPPING, TAX, TOTAL;
    std::int32_t SYSID;
    String<10> CUSTOMER;
    std::int32_t YEAR;
    std::uint8_t PERIOD;
    std::int32_t INVOICENUMBER;
    std::uint8_t MARK;
    String<1024> VIEWPOSITION;
};
#pragma pack(pop)

RecordLayout periodRowLayout()
{
    return layoutOf<PeriodRow>(
        "Queue:Browse", "",
        {field("TRN:DATE", &PeriodRow::DATE), field("TRN:DESCRIPTION", &PeriodRow::DESCRIPTION),
         field("TRN:SALESORDERNO", &PeriodRow::SALESORDERNO),
         field("TRN:CUSTOMERREFERENCE", &PeriodRow::CUSTOMERREFERENCE), field("TRN:TYPE", &PeriodRow::TYPE),
         field("TransactionAmount", &PeriodRow::AMOUNT), field("TransactionShipping", &PeriodRow::SHIPPING),
         field("TransactionTax", &PeriodRow::TAX), field("TransactionTotal", &PeriodRow::TOTAL),
         field("TRN:SYSID", &PeriodRow::SYSID), field("TRN:CUSTOMER", &PeriodRow::CUSTOMER),
         field("TRN:YEAR", &PeriodRow::YEAR), field("TRN:PERIOD", &PeriodRow::PERIOD),
         field("TRN:INVOICENUMBER", &PeriodRow::INVOICENUMBER), field("MARK", &PeriodRow::MARK),
         field("VIEWPOSITION", &PeriodRow::VIEWPOSITION)});
}

// The row fields the view fills as they are stored.
constexpr std::string_view kStoredFields[] = {"TRN:DATE",  "TRN:DESCRIPTION", "TRN:SALESORDERNO",
                                              "TRN:CUSTOMERREFERENCE", "TRN:TYPE", "TRN:SYSID",
                                              "TRN:CUSTOMER", "TRN:YEAR", "TRN:PERIOD", "TRN:INVOICENUMBER"};

class PeriodList : public BrowseClass {
public:
    explicit PeriodList(TypedQueue<PeriodRow> &rows) : rows_(rows) {}

    void SetQueueRecord() override
    {
        BrowseClass::SetQueueRecord();
        const TransRecord &t = *TRN;
        const Decimal sign(CLIP(t.TYPE.view()) == "I" ? 1 : -1);
        PeriodRow &r = rows_.buffer();
        r.AMOUNT = t.AMOUNT.value() * sign;
        r.SHIPPING = t.SHIPPING.value() * sign;
        r.TAX = t.TAX.value() * sign;
        r.TOTAL = t.TOTAL.value() * sign;
    }

private:
    TypedQueue<PeriodRow> &rows_;
};

class PeriodInvoices : public DefinedWindow {
public:
    PeriodInvoices(std::string_view vendor, std::int32_t year, std::uint8_t period)
        : DefinedWindow("DisplayPeriodPurchaseInvoices", payablesModule(), kPeriodInvoicesModule, kQuickWindow),
          rows_(periodRowLayout())
    {
        RequiredCustomer = vendor;
        RequiredYear = year;
        RequiredPeriod = period;
    }

    int Init() override
    {
        if (int r = DefinedWindow::Init(); r != Level::Benign)
            return r;
        FirstField = control("?BROWSE:1");
        AddItem(control("?CLOSE"), closingAnswer());
        DictionaryRelate &trans = *relateOf(FileId::Trans);
        trans.SetOpenRelated(true);
        if (trans.Open() != Level::Benign)
            return Level::Notify;
        FilesOpened = true;
        wireList(list_, *this, w, rows_, FileId::Trans, true);
        Bindings &names = list_.Names();
        names.bind("RequiredCustomer", RequiredCustomer);
        names.bind("RequiredYear", RequiredYear);
        names.bindVariable("RequiredPeriod", FieldType::Byte, 1, 0, &RequiredPeriod);
        Open(w);
        w.setProp(0, Prop::Text,
                  Value("Sales Invoices and Credit Notes for Period-" + std::to_string(RequiredPeriod) + " for "
                        + CUS->NAME.str()));
        list_.AddSortOrder(nullptr, TransRecord::CustomerPeriodKey.index);
        list_.AddRange("TRN:CUSTOMER", Value(RequiredCustomer.str()));
        year_.Init(0, "TRN:YEAR", true, &list_);
        list_.AddLocator(&year_);
        list_.SetFilter("(TRN:Period = RequiredPeriod and TRN:Year = RequiredYear and TRN:InvoiceOrCash= 'I')");
        finishList(list_, *this, toolbar, w, kStoredFields, static_cast<void (*)()>(UpdatePurchaseInvoice), rows_,
                   enhancement_);
        return Level::Benign;
    }

    int Kill() override
    {
        const int r = DefinedWindow::Kill();
        if (FilesOpened)
            relateOf(FileId::Trans)->Close();
        FilesOpened = false;
        return r;
    }

private:
    String<10> RequiredCustomer;
    std::int32_t RequiredYear = 0;
    std::uint8_t RequiredPeriod = 0;
    TypedQueue<PeriodRow> rows_;
    PeriodList list_{rows_};
    ListEnhancement enhancement_;   // after the list: it goes first
    StepLocatorClass year_;
};

} // namespace

void DisplayPeriodPurchaseInvoices(std::string_view vendor, std::int32_t year, std::uint8_t period)
{
    runWindow<PeriodInvoices>(vendor, year, period);
}

} // namespace tevo::tevopays
