// MonthEndDate and CalculateDueDate.
#include "utilities/dates.h"

#include "dictionary/dictionary.h"
#include "runtime/values/checked.h"
#include "storage/errors.h"

namespace tevo {

Date MonthEndDate(Date date, std::int32_t months)
{
    const int month = MONTH(date);
    if (month == 0)
        return 0;
    // DATE carries months beyond 1..12 into the year, so the first of the
    // month after the one wanted is one call, whatever `months` is.
    const Date nextFirst = DATE(int(month + std::int64_t(months) % 120000 + 1), 1, YEAR(date));
    return nextFirst == 0 ? 0 : nextFirst - 1;
}

Date dueDateBy(Date date, char calculatedFrom, int days)
{
    if (date == 0)
        return 0;
    switch (calculatedFrom) {
    case kFromInvoiceDate: return date + days;
    case kFromMonthEnd: {
        const Date end = MonthEndDate(date, 0);
        return end == 0 ? date : end + days;
    }
    default: return date;
    }
}

Date CalculateDueDate(Date date, std::int32_t terms)
{
    TERMSRecord &t = *TER;
    if (!assignChecked(t.CODE, terms)) {
        t = TERMSRecord{};
        return date;
    }
    OpenedFile file(Access::TERMS);
    if (!file.ok())
        return date;
    if (file->TryFetch(TERMSRecord::CodeKey.index) != Level::Benign) {
        // A document without terms is common and no fault; anything else is.
        const LastError why = lastError();
        if (why.code == ErrorCode::NotFound)
            file->ClearBuffer();
        else
            file->ReportFailure(ErrorId::FetchFailed, TERMSRecord::CodeKey.index, why);
        return date;
    }
    return dueDateBy(date, t.CALCULATEDFROM.view()[0], t.DAYS);
}

} // namespace tevo
