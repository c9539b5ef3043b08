// The payables reports' frame: the shared report frame
// (dictionary/report_frame.h) under payables' module, with the payables
// range values.
//
// Invariants:
//   - the range values are process-wide and kept from run to run; a run
//     reads only its own copy (Range), taken when its range window
//     answered 1;
//   - until the library's start-up names its own module, payables reports
//     through tevobase's.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/report_frame.h"

namespace tevo {

// --- the range values, shared by every report of the process
extern String<10> FromCustomerCode;
extern String<10> ToCustomerCode;
extern std::int32_t FromDate;
extern std::int32_t ToDate;
extern std::int32_t DepositDate;
extern std::uint8_t DepositBankCode;
extern std::int32_t StatementDate;
// Constants the reports bind by name.
inline constexpr std::uint8_t FalseValue = 0;
inline constexpr std::string_view Payables = "P";
inline constexpr std::uint8_t TrueValue = 1;
inline constexpr std::string_view ClassVendor = "V";

// The range values of one run, copied from the process-wide ones when its
// range window answers 1. The run's filters, record tests, titles and
// printed values read this copy only, so a range window completed on another
// thread meanwhile never changes a run halfway.
struct PayablesRange {
    String<10> FromCustomerCode;
    String<10> ToCustomerCode;
    std::int32_t FromDate = 0;
    std::int32_t ToDate = 0;
    std::int32_t DepositDate = 0;
    std::uint8_t DepositBankCode = 0;
    std::int32_t StatementDate = 0;

    // The process-wide values as they stand now.
    static PayablesRange current();
    // Whether a vendor code lies outside the From and To codes (a blank one
    // is no limit). Codes compare as the code key does: ignoring case and
    // trailing blanks.
    bool excludesVendor(std::string_view code) const;
};

// The library module whose error and INI managers the payables procedures
// use (its ErrorsInUse and IniInUse when they start). Until the library's
// start-up names its own, tevobase's.
const LibraryModule &payablesModule();
void setPayablesModule(const LibraryModule *module);

class PayablesReport : public ReportFrame {
public:
    explicit PayablesReport(std::string procedure);

    // The run's range values, taken when the range window answered 1.
    PayablesRange Range;

protected:
    void TakeLimits() override { Range = PayablesRange::current(); }
};

} // namespace tevo
