// The receivables pick lists that job costing calls by the lookup protocol
// (dictionary/lookup.h, dictionary/pick_list.h): SelectCustomer over the
// CUSTOMER records that are not vendors (CUS:CLASS other than "V") and
// BrowseSalesPerson over SlPerson, both in order of name. Each opens on
// the record the caller put into the buffer and leaves the chosen one
// there, answering 1; Close answers 2. The menu starts BrowseSalesPerson
// as a plain list of the sales persons (Close answers 1).
#pragma once

namespace tevo::tevorecv {

void SelectCustomer();
void BrowseSalesPerson();

} // namespace tevo::tevorecv
