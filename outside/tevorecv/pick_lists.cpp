// The receivables pick lists (see pick_lists.h).
#include "outside/tevorecv/pick_lists.h"

#include "dictionary/dictionary.h"
#include "dictionary/pick_list.h"
#include "outside/tevorecv/tevorecv.h"

namespace tevo::tevorecv {

namespace {

constexpr PickColumn kCustomerColumns[] = {{"CUS:NAME", "Name", 124, "s30"}, {"CUS:CODE", "Code", 48, "s10"}};
constexpr PickColumn kSalesPersonColumns[] = {{"SLP:NAME", "Name", 124, "s30"}, {"SLP:CODE", "Code", 28, "s5"}};

const PickListSpec kCustomers{"SelectCustomer", "Select a Customer", FileId::CUSTOMER, CUSTOMERRecord::NameKey,
                              "CUS:NAME", kCustomerColumns, "CUS:CLASS <> 'V'"};
const PickListSpec kSalesPersons{"BrowseSalesPerson", "Sales Persons", FileId::SlPerson, SlPersonRecord::NameKey,
                                 "SLP:NAME", kSalesPersonColumns};

} // namespace

void SelectCustomer() { runPickList(kCustomers, Library); }
void BrowseSalesPerson() { runPickList(kSalesPersons, Library); }

} // namespace tevo::tevorecv
