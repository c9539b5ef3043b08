// The AP-to-GL proof reports over the interface rows in ARNomTrn, joined
// to the account's description in NOMCOA: APGLPostingDetailReport (every
// row, by date, type and document, one group per document) and
// APGLPostingSummaryReport (one line per account and department). Both end
// with "Total Posted" and the sums of the debit and credit columns, and,
// while no discounts-taken account is set, with the discounts of the rows'
// payments and refunds that no row carries; both change nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "payables/interface_claims.h"
#include "payables/report_frame.h"
#include "runtime/values/decimal.h"

namespace tevo {

class APGLPostingReport : public PayablesReport {
public:
    enum class Kind { Detail, Summary };
    explicit APGLPostingReport(Kind kind);

    int TakeRecord() override;

    // The values of the row being printed.
    Decimal DebitAmount;
    Decimal CreditAmount;
    String<10> AccountDepartment;
    // What the totals are told of discounts the rows leave out of the ledger.
    std::string DiscountsNotPosted() const;

protected:
    int OpenFiles() override;
    void CloseFiles() override;
    void SetTitles() override;
    ReportDef Layout() override;
    void BindNames(Report &r) override;
    void SetUpProcess(Window &progress) override;

private:
    // A row's document, when it is a payment or refund whose discount no row
    // carries, counted once.
    void countDiscount(std::int32_t document);

    Kind kind_;
    // Keeps this program's interface build away while the rows are read.
    std::optional<InterfaceRunClaim> claim_;
    StepLongClass step_;
    std::set<std::int32_t> documentsSeen_;
    int discounts_ = 0;
    Decimal discountSum_;
};

void APGLPostingDetailReport();
void APGLPostingSummaryReport();

} // namespace tevo
