// The receivables pick list (see pick_lists.h).
#include "outside/tevorecv/pick_lists.h"

#include "dictionary/dictionary.h"
#include "dictionary/pick_list.h"
#include "outside/tevorecv/tevorecv.h"

namespace tevo::tevorecv {

namespace {

// Describes the customer list as constant data (columns, key order and filter) and hands it to
// runPickList; what the list shows is changed in the spec, while SelectCustomer only starts it.
constexpr PickColumn kCustomerColumns[] = {{"CUS:NAME", "Name", 124, "s30"}, {"CUS:CODE", "Code", 48, "s10"}};

const PickListSpec kCustomers{"SelectCustomer", "Select a Customer", FileId::CUSTOMER, CUSTOMERRecord::NameKey,
                              "CUS:NAME", kCustomerColumns, "CUS:CLASS <> 'V'"};

} // namespace

void SelectCustomer() { runPickList(kCustomers, Library); }

} // namespace tevo::tevorecv
