// The two allocation displays: the SALLOC rows of one payment (the
// documents it was allocated to) and of one document (the payments
// allocated to it). Each is a list of the common kind over SALLOC alone,
// ranged on the id it is called with, without update buttons, its caption
// made from its arguments. SALLOC has no unique key: the list finds a
// highlighted row again by its position.
#include <cstdint>
#include <string>

#include "dictionary/dictionary.h"
#include "dictionary/record_list.h"
#include "payables/list_modules.h"
#include "payables/procedures.h"
#include "payables/report_frame.h"
#include "runtime/pictures/picture.h"

namespace tevo::tevopays {

namespace {

// What tells the two displays apart.
struct DisplayShape {
    std::string_view procedure;
    std::string_view module;
    KeyId key;
    std::string_view boundName;      // the listed id, by name for expressions
    std::string_view listedField;    // ranged on the listed id
    std::string_view locatorField;
    std::span<const std::string_view> fields;
};

constexpr std::string_view kPaymentFields[] = {"SAL:INVOICENUMBER", "SAL:INVOICEDATE", "SAL:AMOUNT",
                                               "SAL:DISCOUNTALLOWED", "SAL:TYPE", "SAL:CUSTOMERREFERENCE"};
constexpr std::string_view kInvoiceFields[] = {"SAL:PAYMENTNUMBER", "SAL:PAYMENTDATE", "SAL:AMOUNT",
                                               "SAL:DISCOUNTALLOWED", "SAL:TYPE", "SAL:CUSTOMERREFERENCE"};

const DisplayShape kPaymentDisplay{"DisplayVendorPaymentAllocation", kPaymentAllocationModule,
                                   SALLOCRecord::PaymentKey, "RequiredPaymentSysId", "SAL:PAYMENTSYSID",
                                   "SAL:INVOICESYSID", kPaymentFields};
const DisplayShape kInvoiceDisplay{"DisplayVendorInvoicePaymentAllocation", kInvoiceAllocationModule,
                                   SALLOCRecord::InvoiceKey, "RequiredInvoiceSysId", "SAL:INVOICESYSID",
                                   "SAL:PAYMENTSYSID", kInvoiceFields};

class AllocationDisplay : public RecordList {
public:
    AllocationDisplay(const RecordListSpec &spec, const DisplayShape &shape, std::int32_t id, std::string caption)
        : RecordList(spec, payablesModule()), shape_(shape), id_(id), caption_(std::move(caption))
    {
    }

    int Init() override
    {
        list.Names().bind(shape_.boundName, id_);
        if (int r = RecordList::Init(); r != Level::Benign)
            return r;
        w.setProp(0, Prop::Text, Value(caption_));
        return Level::Benign;
    }

private:
    const DisplayShape &shape_;
    std::int32_t id_;
    std::string caption_;
};

void display(const DisplayShape &shape, std::int32_t id, std::string caption)
{
    const RecordListSpec spec{.procedure = shape.procedure,
                              .module = shape.module,
                              .file = FileId::SALLOC,
                              .key = shape.key,
                              .locatorField = shape.locatorField,
                              .fields = shape.fields,
                              .range = shape.listedField,
                              .rangeLimit = Value(id)};
    AllocationDisplay procedure(spec, shape, id, std::move(caption));
    procedure.Run();
}

// " <amount> on <date> from <vendor>", the amount and date as the lists
// show them.
std::string amountDateVendor(double amount, std::int32_t date, std::string_view vendor)
{
    const Decimal exact = Decimal::fromDouble(amount).value_or(Decimal());
    return FORMAT(Value(exact), "@n-15.2b") + " on " + FORMAT(Value(date), "@d17b") + " from " + std::string(vendor);
}

} // namespace

void DisplayVendorPaymentAllocation(std::int32_t paymentSysId, std::int32_t paymentDate, std::string_view vendor,
                                    double amount)
{
    display(kPaymentDisplay, paymentSysId,
            "Allocation for payment of " + amountDateVendor(amount, paymentDate, vendor));
}

void DisplayVendorInvoicePaymentAllocation(std::int32_t invoiceSysId, std::int32_t invoiceNumber,
                                           std::int32_t invoiceDate, std::string_view vendor, double amount)
{
    display(kInvoiceDisplay, invoiceSysId,
            "Allocation for Invoice " + std::to_string(invoiceNumber) + " for " +
                amountDateVendor(amount, invoiceDate, vendor));
}

} // namespace tevo::tevopays
