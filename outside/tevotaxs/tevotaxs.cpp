// The tax stand-in's module and its banded tax calculation.
#include "outside/tevotaxs/tevotaxs.h"

#include <optional>

#include "dictionary/dictionary.h"
#include "dictionary/tevobase.h"
#include "outside/tevotaxs/tax_rates.h"
#include "storage/errors.h"

namespace tevo::tevotaxs {

namespace {

// The files whose access managers INIT gives the error manager in use (the
// rate tables, and the customers that refer to them); the dictionary's
// library is the one it imports from.
constexpr FileId kFiles[] = {FileId::TaxRates, FileId::CUSTOMER};
LibraryModule lib{".\\tevotaxs.INI", kFiles, {{tevobase::INIT, tevobase::KILL}}};

TaxCalculation &injected()
{
    static TaxCalculation calculation;
    return calculation;
}

// The TaxRates record of a code, read without disturbing the thread's
// buffer; nullopt when there is none or it cannot be read (reported).
std::optional<TaxRatesRecord> ratesOf(std::int32_t code)
{
    OpenedFile file(Access::TaxRates);
    if (!file.ok())
        return std::nullopt;
    const FileManager::Snapshot kept = file->SaveBuffer();
    TAX->CODE = code;
    std::optional<TaxRatesRecord> rates;
    if (file->TryFetch(TaxRatesRecord::CodeKey.index) == Level::Benign) {
        rates = *TAX;
    } else if (const LastError why = lastError(); why.code != ErrorCode::NotFound) {
        file->ReportFailure(ErrorId::FetchFailed, TaxRatesRecord::CodeKey.index, why);
    }
    file->RestoreBuffer(kept);
    return rates;
}

} // namespace

TEVO_LIBRARY(lib)

Decimal taxOnBands(const TaxRatesRecord &rates, const Decimal &amount)
{
    int inUse = 0;
    for (int b = 0; b < kTaxBands; ++b)
        if (!rates.UPPERLIMIT[b].value().isZero() || !rates.TOTALRATE[b].value().isZero())
            inUse = b + 1;
    if (inUse == 0)
        return Decimal();
    const Decimal size = amount.abs();
    int band = inUse - 1;
    for (int b = 0; b < inUse; ++b) {
        const Decimal limit = rates.UPPERLIMIT[b].value();
        if (limit.isZero() || size <= limit) {
            band = b;
            break;
        }
    }
    return Decimal::divide(amount * rates.TOTALRATE[band].value(), Decimal(100), 6);
}

double CalculateTax(double amount, std::int32_t taxCode)
{
    if (const TaxCalculation &calculation = injected())
        return calculation(amount, taxCode);
    if (taxCode == 0)
        return 0;
    const std::optional<Decimal> value = Decimal::fromDouble(amount, 6);
    if (!value)
        return 0;
    const std::optional<TaxRatesRecord> rates = ratesOf(taxCode);
    return rates ? taxOnBands(*rates, *value).toDouble() : 0;
}

void setTaxCalculation(TaxCalculation calculation) { injected() = std::move(calculation); }

} // namespace tevo::tevotaxs
