// The customers, sales persons and customer types (see setup_lists.h).
#include "outside/tevorecv/setup_lists.h"

#include <cstdint>
#include <limits>

#include "dictionary/dictionary.h"
#include "dictionary/record_form.h"
#include "dictionary/record_list.h"
#include "outside/tevorecv/tevorecv.h"

namespace tevo::tevorecv {

namespace {

namespace Req = tevo::Request;

// Runs three setup lists and the three forms that edit their rows. Each RecordListSpec gives the
// columns, the key and the form procedure, and runRecordList works from it. Each form passes its
// base class RecordForm a table of references, which pairs the code in its own record with the
// fields of other files that hold the same code. Only the customer form adds behaviour: it primes
// the class of a new record and draws its id when the insert is completed.
constexpr std::string_view kCustomerColumns[] = {"CUS:NAME",    "CUS:CODE",        "CUS:TELEPHONE",
                                                 "CUS:CONTACT", "CUS:SALESPERSON", "CUS:TYPE"};
constexpr std::string_view kSalesPersonColumns[] = {"SLP:NAME", "SLP:CODE"};
constexpr std::string_view kTypeColumns[] = {"TYP:CODE", "TYP:DESCRIPTION"};

// The pick list in pick_lists.cpp carries the same filter text in a spec of its own, so a change
// to which customers are shown has to be made in both places.
const RecordListSpec kCustomers{.procedure = "BrowseCustomers",
                                .module = kBrowseCustomersModule,
                                .file = FileId::CUSTOMER,
                                .key = CUSTOMERRecord::NameKey,
                                .locatorField = "CUS:NAME",
                                .fields = kCustomerColumns,
                                .form = UpdateCustomer,
                                .filter = "CUS:CLASS <> 'V'"};
const RecordListSpec kSalesPersons{"BrowseSalesPerson", kBrowseSalesPersonModule, FileId::SlPerson,
                                   SlPersonRecord::NameKey, "SLP:NAME", kSalesPersonColumns, UpdateSalesPerson};
const RecordListSpec kTypes{"BrowseTypes", kBrowseTypesModule, FileId::Types, TypesRecord::CodeKey, "TYP:CODE",
                            kTypeColumns, UpdateType};

constexpr ReferenceLink kJobsOfCustomer[] = {{"CUS:CODE", "JOB:CUSTOMER"}};
constexpr ReferenceLink kDocumentsOfCustomer[] = {{"CUS:CODE", "TRN:CUSTOMER"}};
// In each link the first field belongs to the customer and the second to the file that refers to
// it. A new file holding customer codes needs a row here, or a delete will not look at it.
const Reference kCustomerReferences[] = {
    {FileId::Jobs, JobsRecord::CustomerKey.index, kJobsOfCustomer},
    {FileId::Trans, TransRecord::CustomerPeriodKey.index, kDocumentsOfCustomer},
};
constexpr ReferenceLink kJobsOfSalesPerson[] = {{"SLP:CODE", "JOB:SALESPERSON"}};
constexpr ReferenceLink kCustomersOfSalesPerson[] = {{"SLP:CODE", "CUS:SALESPERSON"}};
const Reference kSalesPersonReferences[] = {
    {FileId::Jobs, JobsRecord::SalespersonKey.index, kJobsOfSalesPerson},
    {FileId::CUSTOMER, CUSTOMERRecord::SalesPersonKey.index, kCustomersOfSalesPerson},
};
constexpr ReferenceLink kCustomersOfType[] = {{"TYP:CODE", "CUS:TYPE"}};
constexpr ReferenceLink kSubTypesOfType[] = {{"TYP:CODE", "SUB:TYPE"}};
const Reference kTypeReferences[] = {
    {FileId::CUSTOMER, CUSTOMERRecord::TypeKey.index, kCustomersOfType},
    {FileId::SubTypes, SubTypesRecord::CodeKey.index, kSubTypesOfType},
};

// The id after the highest on file; 0 when none is left or the file
// cannot be read (the insert then fails and says so).
std::int32_t nextCustomerId()
{
    OpenedFile customers(Access::CUSTOMER);
    if (!customers.ok())
        return 0;
    // The customer being added sits in the same CUSTOMER buffer that the search below overwrites.
    // It is saved here and put back before returning, or the insert would store the fields of
    // whichever record was read last.
    const FileManager::Snapshot kept = customers->SaveBuffer();
    constexpr std::int32_t kLast = std::numeric_limits<std::int32_t>::max();
    // The search starts from the largest possible id and steps back, so the record it meets has
    // the highest id on file. With ids 3, 8 and 12 it reads 12 and next becomes 13; with no
    // customer on file there is nothing to step back to and next stays 1. If the id read is
    // already the largest, adding 1 would overflow, so the answer is 0.
    CUS->SYSID = kLast;
    std::int32_t next = 1;
    if (customers->SetAt(CUSTOMERRecord::SysIdKey.index, 1) == Level::Benign &&
        customers->TryPrevious() == Level::Benign)
        next = CUS->SYSID < kLast ? CUS->SYSID + 1 : 0;
    customers->RestoreBuffer(kept);
    return next;
}

class UpdateCustomerWindow : public RecordForm {
public:
    UpdateCustomerWindow()
        : RecordForm("UpdateCustomer", Library, kUpdateCustomerModule, FileId::CUSTOMER,
                     {"Adding a Customer", "Changing a Customer"}, {"?CUS:CODE"}, kCustomerReferences)
    {
    }
    // The filter of BrowseCustomers leaves out class V, so a record primed with C appears in the
    // list once it is stored.
    void PrimeFields() override { CUS->CLASS = "C"; }
    // The id is drawn as the record is stored, so two users adding at once
    // do not both take the same one from the form's opening.
    int TakeCompleted() override
    {
        // The id has to be in the record before the base class completes the form and stores it.
        // Only an insert draws one; a change keeps the id the customer already has.
        if (Request == Req::Insert)
            CUS->SYSID = nextCustomerId();
        return RecordForm::TakeCompleted();
    }
};

// Needs no overrides: the titles, the control of the code that is fixed once stored, and the
// references from jobs and customers are all passed to the base class.
class UpdateSalesPersonWindow : public RecordForm {
public:
    UpdateSalesPersonWindow()
        : RecordForm("UpdateSalesPerson", Library, kUpdateSalesPersonModule, FileId::SlPerson,
                     {"Adding a Sales Person", "Changing a Sales Person"}, {"?SLP:CODE"}, kSalesPersonReferences)
    {
    }
};

// Like the sales person form, this only configures RecordForm; its references keep a type from
// being deleted while customers or sub-types use it.
class UpdateTypeWindow : public RecordForm {
public:
    UpdateTypeWindow()
        : RecordForm("UpdateType", Library, kUpdateTypeModule, FileId::Types,
                     {"Adding a Customer Type", "Changing a Customer Type"}, {"?TYP:CODE"}, kTypeReferences)
    {
    }
};

} // namespace

void BrowseCustomers() { runRecordList(kCustomers, Library); }
// The list reaches this through the form member of kCustomers, so the signature must stay one
// without parameters; the record to edit is passed in the shared buffer.
void UpdateCustomer() { runWindow<UpdateCustomerWindow>(); }
void BrowseSalesPerson() { runRecordList(kSalesPersons, Library); }
void UpdateSalesPerson() { runWindow<UpdateSalesPersonWindow>(); }
void BrowseTypes() { runRecordList(kTypes, Library); }
void UpdateType() { runWindow<UpdateTypeWindow>(); }

} // namespace tevo::tevorecv
