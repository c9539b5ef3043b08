// The priming of new payment terms.
#include "utilities/form_rules.h"

#include "utilities/dates.h"

namespace tevo {

void primeTerms(TERMSRecord &terms) { terms.CALCULATEDFROM = std::string_view(&kFromInvoiceDate, 1); }

} // namespace tevo
