// The tax library's pick list (see pick_lists.h).
#include "outside/tevotaxs/pick_lists.h"

#include "dictionary/dictionary.h"
#include "dictionary/pick_list.h"
#include "outside/tevotaxs/tevotaxs.h"

namespace tevo::tevotaxs {

namespace {

// Offers the tax rate tables by description, with the code beside it, through a constant spec
// given to runPickList; the spec has no filter, so it leaves no table out.
constexpr PickColumn kTaxColumns[] = {{"TAX:DESCRIPTION", "Description", 124, "s30"}, {"TAX:CODE", "Code", 32, "n_5"}};

const PickListSpec kTaxRates{"BrowseTaxRates", "Tax Rate Tables", FileId::TaxRates, TaxRatesRecord::DescriptionKey,
                             "TAX:DESCRIPTION", kTaxColumns};

} // namespace

void BrowseTaxRates() { runPickList(kTaxRates, Library); }

} // namespace tevo::tevotaxs
