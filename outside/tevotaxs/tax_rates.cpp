// The tax rate tables' list and form (see tax_rates.h).
#include "outside/tevotaxs/tax_rates.h"

#include <map>
#include <string>

#include "dictionary/dictionary.h"
#include "dictionary/record_form.h"
#include "dictionary/record_list.h"
#include "outside/tevotaxs/tevotaxs.h"
#include "runtime/dialogs/message.h"
#include "runtime/values/strfuncs.h"

namespace tevo::tevotaxs {

namespace {

// Lists the tax rate tables and edits one of them, keeping a band's total rate in step with the
// component rates typed into it. The form's Init maps each component control to its band;
// TakeAccepted looks the accepted control up in that map, lets totalBand recompute the total in
// the TaxRates buffer and redisplays it. Init must therefore come first, as a control missing from
// the map goes to the base class.
constexpr std::string_view kTaxColumns[] = {"TAX:DESCRIPTION", "TAX:CODE"};

const RecordListSpec kTaxRates{"BrowseTaxRates", kBrowseTaxRatesModule, FileId::TaxRates,
                               TaxRatesRecord::DescriptionKey, "TAX:DESCRIPTION", kTaxColumns, UpdateTaxRate};

// Customers and vendors carry their tax code; no key leads to it.
constexpr ReferenceLink kTaxOfCustomers[] = {{"TAX:CODE", "CUS:TAX"}};
const Reference kTaxReferences[] = {{FileId::CUSTOMER, Reference::kFileOrder, kTaxOfCustomers}};

using Rates = DecimalField<5, 6>[kTaxBands];
// Pointers to the five rate arrays of a record, so that totalBand can loop over them. A further
// component needs an entry here as well as a larger kTaxComponents.
constexpr Rates TaxRatesRecord::*kComponents[kTaxComponents] = {&TaxRatesRecord::RATE1, &TaxRatesRecord::RATE2,
                                                                &TaxRatesRecord::RATE3, &TaxRatesRecord::RATE4,
                                                                &TaxRatesRecord::RATE5};

// Control names count bands from 1 and the code counts from 0: element("RATE2", 0) gives
// "?TAX:RATE2[1]".
std::string element(std::string_view field, int band)
{
    return "?TAX:" + std::string(field) + "[" + std::to_string(band + 1) + "]";
}

class UpdateTaxRateWindow : public RecordForm {
public:
    UpdateTaxRateWindow()
        : RecordForm("UpdateTaxRate", Library, kUpdateTaxRateModule, FileId::TaxRates,
                     {"Adding a Tax Rate Table", "Changing a Tax Rate Table"}, {"?TAX:CODE"}, kTaxReferences)
    {
    }

    int Init() override
    {
        if (int r = RecordForm::Init(); r != Level::Benign)
            return r;
        // The components' names, where system setup gives them.
        const std::string_view names[kTaxComponents] = {SDT->TAX1.view(), SDT->TAX2.view(), SDT->TAX3.view(),
                                                        SDT->TAX4.view(), SDT->TAX5.view()};
        for (int c = 0; c < kTaxComponents; ++c) {
            // A blank name in the setup record leaves the text the window already has.
            if (!CLIP(names[c]).empty())
                w.setProp(control("?TaxName" + std::to_string(c + 1)), Prop::Text, std::string(CLIP(names[c])));
            // Only the band is remembered, not the component, because totalBand adds up all five
            // again whichever one was typed.
            for (int b = 0; b < kTaxBands; ++b)
                bandOf_[control(element("RATE" + std::to_string(c + 1), b))] = b;
        }
        return Level::Benign;
    }

    int TakeAccepted() override
    {
        // OK's pass over the controls keeps the totals as they stand.
        if (const auto rate = bandOf_.find(w.field()); rate != bandOf_.end() && !w.inAcceptAll()) {
            const int band = rate->second;
            // The total is stored before it is displayed. On a refusal the typed rate stays in the
            // record beside the old total, so the two disagree until one of them is changed.
            if (totalBand(*TAX, band))
                w.display(control(element("TOTALRATE", band)));
            else
                MESSAGE("The rates of band " + std::to_string(band + 1) +
                            " add up to more than a total rate can hold (999.999999).",
                        "Tax Rate Table", MessageIcon::Exclamation);
            return Level::Benign;
        }
        return RecordForm::TakeAccepted();
    }

private:
    std::map<int, int> bandOf_;   // a component rate's entry -> its band
};

} // namespace

bool totalBand(TaxRatesRecord &rates, int band)
{
    // The sum is built in a Decimal and meets the field's limit only in trySet. Rates of 5, 2.5
    // and three zeros give 7.5; 600 and 500 give 1100, which does not fit, so the result is false.
    // The band must be 0 to 9, as it is not checked here.
    Decimal sum;
    for (const auto component : kComponents)
        sum = sum + (rates.*component)[band].value();
    return rates.TOTALRATE[band].trySet(sum);
}

void BrowseTaxRates() { runRecordList(kTaxRates, Library); }
void UpdateTaxRate() { runWindow<UpdateTaxRateWindow>(); }

} // namespace tevo::tevotaxs
