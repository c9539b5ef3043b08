// The AP-to-GL proof reports over the interface rows in ARNomTrn, joined
// to the account's description in NOMCOA: APGLPostingDetailReport (every
// row, by date, type and document, one group per document) and
// APGLPostingSummaryReport (one line per account and department). Both end
// with "Total Posted" and the sums of the debit and credit columns; both
// change nothing.
#pragma once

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

protected:
    int OpenFiles() override;
    void CloseFiles() override;
    void SetTitles() override;
    ReportDef Layout() override;
    void BindNames(Report &r) override;
    void SetUpProcess(Window &progress) override;

private:
    Kind kind_;
    StepLongClass step_;
};

void APGLPostingDetailReport();
void APGLPostingSummaryReport();

} // namespace tevo
