// The tax stand-in: what this system calls of the tax library. Its start-up,
// INIT and KILL follow the library protocol (dictionary/library.h: INIT
// gives the error manager in use to TaxRates and CUSTOMER, whose records
// refer to the rates, and passes on to tevobase; both act once per load),
// and the tax on an amount under a tax code.
#pragma once

#include <cstdint>
#include <functional>

#include "dictionary/library.h"
#include "dictionary/records_jobs_tax.h"
#include "runtime/values/decimal.h"

namespace tevo::tevotaxs {

TEVO_LIBRARY_NAMES

// The tax on an amount under a rate table. The bands in use are 1 to the
// last one with an upper limit or a rate; the first of them whose upper
// limit is 0 (none) or not below the amount's size applies, and an amount
// above every limit takes the last band in use. Tax = amount x total rate
// (a percentage) / 100, rounded half away from zero to 6 places, with the
// amount's sign. A table with no band in use gives 0.
Decimal taxOnBands(const TaxRatesRecord &rates, const Decimal &amount);

// The tax in money on an amount under the TaxRates record of taxCode; 0 for
// code 0, a code not on file, or an amount that is not a number. Leaves the
// calling thread's TaxRates buffer as it was.
double CalculateTax(double amount, std::int32_t taxCode);

// Replaces the calculation CalculateTax answers with (tests of callers that
// need a rate of their own); an empty function restores the rate tables.
using TaxCalculation = std::function<double(double amount, std::int32_t taxCode)>;
void setTaxCalculation(TaxCalculation calculation);

} // namespace tevo::tevotaxs
