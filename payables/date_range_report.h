// The frame the transaction logs and the due-date reports share: Trans
// joined to its vendor in CUSTOMER, its limits asked in
// PurchaseTransactionRange, read in the order of one key whose fixed terms
// the report puts into TRN before the run, the date term between the run's
// dates, the filter "<date> >= FromDate" and the record tests of
// judgeDocument. A report says which key and date, what a document past the
// end date does, its fixed terms, titles, layout and per-document values.
//
// Invariants: every limit the run applies (the view's bounds, the filter's
// FromDate, the record tests, the subtitle) is read from Range, the run's
// own copy, never from the process-wide values the window edits.
#pragma once

#include <cstdint>
#include <string_view>

#include "dictionary/records_documents.h"
#include "payables/report_frame.h"
#include "dictionary/window_files.h"

namespace tevo::tevopays {

struct DateReading {
    int key;                          // the order of Trans
    std::string_view dateField;       // its date term, also the step field
    std::string_view filter;          // the start date's test
    // The same date in the record (read by value: the record is packed).
    std::int32_t (*date)(const TransRecord &);
    bool pastEndEnds;                 // the first document past the end date ends the run
};

class DateRangeReport : public PayablesReport {
public:
    DateRangeReport(std::string procedure, const DateReading &reading);

protected:
    int OpenFiles() override;
    void CloseFiles() override;
    int AskRange() override;
    // The fixed terms of the order into TRN; the date term its start.
    int PrepareRun() override = 0;
    // The title; the subtitle names the run's dates.
    void SetTitles() override;
    virtual std::string_view Title() const = 0;
    void SetUpProcess(Window &progress) override;
    int RecordTest() override;

private:
    const DateReading &reading_;
    StepLongClass step_;
    WindowFiles files_;
};

} // namespace tevo::tevopays
