// The tax rate tables: BrowseTaxRates, the list of TaxRates in order of
// description, which the menu starts to keep the tables and the vendor
// form calls as a pick list (dictionary/record_list.h), and UpdateTaxRate,
// the form of one table (dictionary/record_form.h): its code, description
// and ten bands of an upper limit, five component rates (named by SYSDATA's
// TAX1 to TAX5) and a total rate.
//
// A band's total rate follows its components: a rate of the band typed and
// accepted makes the total the sum of the five (a sum the total cannot hold
// is refused with a message and the total left as it was); a total typed
// afterwards, or in a band without components, is kept as typed, and OK's
// pass over the controls changes no total. A new
// table's id is numbered by the file (TAX:SysIdKey); its code cannot be
// changed once stored. A table that a customer or vendor (CUS:TAX) uses
// is not deleted: the delete is refused with the referential-integrity
// message naming the file.
#pragma once

#include <string_view>

#include "dictionary/records_jobs_tax.h"

namespace tevo::tevotaxs {

inline constexpr std::string_view kBrowseTaxRatesModule = "tevotaxs$tevotaxs001";
inline constexpr std::string_view kUpdateTaxRateModule = "tevotaxs$tevotaxs002";

inline constexpr int kTaxBands = 10;
inline constexpr int kTaxComponents = 5;

// Band `band` (from 0) of a table: its total rate := the sum of its five
// component rates; false, the total unchanged, when the sum does not fit.
bool totalBand(TaxRatesRecord &rates, int band);

void BrowseTaxRates();
void UpdateTaxRate();

} // namespace tevo::tevotaxs
