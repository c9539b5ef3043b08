// The shared frame of the transaction logs and the due-date reports.
#include "payables/date_range_report.h"

#include <optional>

#include "dictionary/dictionary.h"
#include "dictionary/globals.h"
#include "payables/log_rules.h"
#include "payables/transaction_range.h"

namespace tevo::tevopays {

namespace {

// ValidateRecord's answers besides taking the row.
constexpr int kEndRun = 1;
constexpr int kSkip = Level::Cancel;

// Zero stands for a limit left open, so it becomes no value; a nonzero date is passed on as the
// limit.
std::optional<Value> bound(std::int32_t date) { return date == 0 ? std::nullopt : std::optional<Value>(Value(date)); }

} // namespace

// Only a reference to the reading is kept, so the DateReading must outlive the report.
DateRangeReport::DateRangeReport(std::string procedure, const DateReading &reading)
    : PayablesReport(std::move(procedure)), reading_(reading)
{
}

int DateRangeReport::OpenFiles()
{
    static constexpr FileId files[] = {FileId::CUSTOMER, FileId::Central, FileId::Trans};
    if (files_.open(files))
        return Level::Benign;
    // A failed open may leave some of the three files open, so they are closed before the failure
    // is answered.
    files_.close();
    return Level::Notify;
}

void DateRangeReport::CloseFiles() { files_.close(); }

int DateRangeReport::AskRange()
{
    PurchaseTransactionRange();
    return GlobalResponse;
}

void DateRangeReport::SetTitles()
{
    ReportTitle = Title();
    ReportSubTitle = dateRangeSubTitle(Range.FromDate, Range.ToDate);
}

void DateRangeReport::SetUpProcess(Window &progress)
{
    step_.Init();
    const ViewDef view{&*Access::Trans,
                       {ViewJoin{&*Access::CUSTOMER, CUSTOMERRecord::CodeKey.index, {"TRN:CUSTOMER"}, false}}};
    process().Init(view, &*Relate::Trans, progress.feq(kProgressPctText), &Thermometer, &step_, reading_.dateField);
    process().AddSortOrder(reading_.key);
    process().AddRange(reading_.dateField, bound(Range.FromDate), bound(Range.ToDate));
    // The filter text names FromDate, so the name is bound before the filter is set. With no start
    // date it is bound as 0, while the range above gets no lower limit.
    process().Names().bindConstant("FromDate", Value(Range.FromDate));
    process().SetFilter(reading_.filter);
}

int DateRangeReport::RecordTest()
{
    switch (judgeDocument(Range, reading_.date(*TRN), TRN->CUSTOMER.view())) {
    case RangeVerdict::Take:
        return Level::Benign;
    case RangeVerdict::PastEnd:
        // Ending here is right only when the key delivers dates in ascending order; otherwise a
        // later row could still be in range, so the reading has the document merely skipped.
        return reading_.pastEndEnds ? kEndRun : kSkip;
    case RangeVerdict::OtherVendor:
        break;
    }
    return kSkip;
}

} // namespace tevo::tevopays
