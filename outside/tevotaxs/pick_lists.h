// The tax library's pick list that the vendor form calls by the lookup
// protocol (dictionary/lookup.h, dictionary/pick_list.h): BrowseTaxRates
// over TaxRates in order of description. It opens on the record the caller
// put into the buffer and leaves the chosen one there, answering 1; Close
// answers 2. The menu starts it as a plain list of the tax rate tables
// (Close answers 1).
#pragma once

namespace tevo::tevotaxs {

void BrowseTaxRates();

} // namespace tevo::tevotaxs
