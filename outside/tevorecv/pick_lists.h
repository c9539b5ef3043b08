// The receivables pick list that job costing calls by the lookup protocol
// (dictionary/lookup.h, dictionary/pick_list.h): SelectCustomer over the
// CUSTOMER records that are not vendors (CUS:CLASS other than "V"), in
// order of name. It opens on the record the caller put into the buffer and
// leaves the chosen one there, answering 1; Close answers 2. (The sales
// persons' list, which job costing calls too, is a setup list:
// setup_lists.h.)
#pragma once

namespace tevo::tevorecv {

void SelectCustomer();

} // namespace tevo::tevorecv
