// The payables range values and the module the payables reports use.
#include "payables/report_frame.h"

#include "dictionary/code_range.h"
#include "dictionary/tevobase.h"

namespace tevo {

// Holds the limits that payables reports run on and decides which library module they report
// through. Range windows fill the shared values, PayablesRange::current copies them for one run,
// and excludesVendor tests codes against that copy alone. A report takes its module when it is
// constructed, so a later setPayablesModule does not alter that choice.
String<10> FromCustomerCode;
String<10> ToCustomerCode;
std::int32_t FromDate = 0;
std::int32_t ToDate = 0;
std::int32_t DepositDate = 0;
std::uint8_t DepositBankCode = 0;
std::int32_t StatementDate = 0;

namespace {
const LibraryModule *moduleInUse = nullptr;
} // namespace

const LibraryModule &payablesModule() { return moduleInUse ? *moduleInUse : tevobase::Library; }

// Passing null brings back tevobase's module.
void setPayablesModule(const LibraryModule *module) { moduleInUse = module; }

PayablesRange PayablesRange::current()
{
    PayablesRange r;
    r.FromCustomerCode = tevo::FromCustomerCode;
    r.ToCustomerCode = tevo::ToCustomerCode;
    r.FromDate = tevo::FromDate;
    r.ToDate = tevo::ToDate;
    r.DepositDate = tevo::DepositDate;
    r.DepositBankCode = tevo::DepositBankCode;
    r.StatementDate = tevo::StatementDate;
    return r;
}

bool PayablesRange::excludesVendor(std::string_view code) const
{
    return !codeWithin(code, FromCustomerCode.view(), ToCustomerCode.view());
}

PayablesReport::PayablesReport(std::string procedure) : ReportFrame(std::move(procedure), payablesModule()) {}

} // namespace tevo
