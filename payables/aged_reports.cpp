// The aged payables reports and the vendor statements (see aged_reports.h).
#include "payables/aged_reports.h"

#include "dictionary/dictionary.h"
#include "dictionary/globals.h"
#include "payables/report_layouts.h"
#include "payables/report_signs.h"
#include "runtime/values/strfuncs.h"

namespace tevo::tevopays {

namespace {

// Prints the summary, the detailed report and the vendor statements from one pass over the open
// payables documents, with a row of kKinds holding what differs between them. PrepareRun and
// SetUpProcess fix the selection, RecordTest drops documents outside the date or vendor limits,
// and TakeRecord signs, ages and totals each remaining one before printing it. BindNames ties the
// report's names to this object's members, so those members must be up to date before a line is
// printed.
struct KindRow {
    const char *procedure;
    const char *title;
    ReportDef (*layout)();
    // False for the statements, whose report totals then stay at the zero PrepareRun gives them.
    bool reportTotals;
};

// Summary, Detail, Statements.
const KindRow kKinds[] = {
    {"SummaryAPAgedReport", "Summary Aged AP Report", summaryAgedLayout, true},
    {"DetailAPAgedReport", "Detailed Aged AP Report", detailAgedLayout, true},
    {"VendorStatements", "", vendorStatementsLayout, false},
};

// The enum value is the index, so the rows must keep the order of Kind: Statements is 2 and takes
// the third row.
const KindRow &row(AgedPayablesReport::Kind kind) { return kKinds[int(kind)]; }

// A code as the code key compares it.
std::string keyed(std::string_view code) { return UPPER(CLIP(code)); }

// A blank limit is none.
std::optional<Value> bound(const String<10> &code)
{
    if (CLIP(code.view()).empty())
        return std::nullopt;
    return Value(code.str());
}

} // namespace

// The base class is built before kind_ is set, so the procedure name is looked up from the
// parameter.
AgedPayablesReport::AgedPayablesReport(Kind kind) : PayablesReport(row(kind).procedure), kind_(kind) {}

AgingPeriods AgedPayablesReport::periods() const
{
    // Returns before the settings record is read, in step with OpenFiles, which does not open
    // SYSDATA for the statements.
    if (kind_ == Kind::Statements)
        return kStatementPeriods;
    return agingPeriodsInEffect({SDT->DAYSPURCHASEPERIOD1, SDT->DAYSPURCHASEPERIOD2, SDT->DAYSPURCHASEPERIOD3});
}

int AgedPayablesReport::OpenFiles()
{
    // The statements take nothing from the settings.
    std::vector<RelationManager *> files = {&*Relate::Central, &*Relate::Trans};
    if (kind_ != Kind::Statements)
        files.push_back(&*Relate::SYSDATA);
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (const int r = files[i]->Open(); r != Level::Benign) {
            // Leaves either all files open or none. If the third fails, i is 2 and the loop closes
            // files 1 and 0; the last test wraps i round, but the return follows at once.
            while (i-- > 0)
                files[i]->Close();
            return r;
        }
    }
    return Level::Benign;
}

void AgedPayablesReport::CloseFiles()
{
    // Must test the same condition as OpenFiles, so that SYSDATA is closed only when it was
    // opened.
    if (kind_ != Kind::Statements)
        Relate::SYSDATA->Close();
    Relate::Trans->Close();
    Relate::Central->Close();
}

int AgedPayablesReport::AskRange()
{
    StatementDateAndVendorRange();
    return GlobalResponse;
}

int AgedPayablesReport::PrepareRun()
{
    // These two values in the Trans buffer narrow the run to unpaid payables documents.
    // SetUpProcess adds only the key and the vendor range, so they have to be in place before the
    // records are read.
    TRN->SOURCE = Payables;
    TRN->PAID = FalseValue;
    clearVendorTotals();
    GrandTotalOutstanding = Decimal();
    GrandTotalPeriod.fill(Decimal());
    firstDocument_ = true;
    return Level::Benign;
}

void AgedPayablesReport::clearVendorTotals()
{
    TotalOutstanding = Decimal();
    Period.fill(Decimal());
    DaysOutstanding = 0;
}

void AgedPayablesReport::SetTitles()
{
    ReportTitle = row(kind_).title;
    ReportSubTitle.clear();
}

ReportDef AgedPayablesReport::Layout() { return row(kind_).layout(); }

void AgedPayablesReport::BindNames(Report &r)
{
    for (const char *name : {"TRN:INVOICENUMBER", "TRN:DATE", "TRN:TYPE", "TRN:CUSTOMERREFERENCE", "TRN:SALESORDERNO",
                             "TRN:DESCRIPTION", "CUS:CODE", "CUS:NAME", "CUS:TELEPHONE", "CUS:CONTACT",
                             "CUS:ADDRESS1", "CUS:ADDRESS2", "CUS:ADDRESS3", "CUS:ADDRESS4", "CUS:ZIP",
                             "CEN:ADDRESS1", "CEN:ADDRESS2", "CEN:ADDRESS3", "CEN:ADDRESS4", "CEN:ADDRESS5",
                             "CEN:TELEPHONE", "CEN:FAX"})
        r.bind(name, dictionaryField(name));
    r.bind("TransactionTotal", [this] { return Value(TransactionTotal); });
    r.bind("TransactionBalance", [this] { return Value(TransactionBalance); });
    r.bind("DaysOutstanding", [this] { return Value(DaysOutstanding); });
    r.bind("TotalOutstanding", [this] { return Value(TotalOutstanding); });
    r.bind("GrandTotalOutstanding", [this] { return Value(GrandTotalOutstanding); });
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        // The index is captured by value because the function is called later, when the loop
        // variable no longer exists.
        r.bind("Period" + n, [this, i] { return Value(Period[i]); });
        r.bind("GrandTotalPeriod" + n, [this, i] { return Value(GrandTotalPeriod[i]); });
    }
    r.bind("VendorBreak", [this] { return Value(VendorBreak); });
    // Takes the date as it stands now, unlike the functions above, which read their member when
    // called; the range must be filled in before this.
    r.bindValue("StatementDate", Value(Range.StatementDate));
    // The age headings follow the periods the run buckets by, over the
    // vendors' figures and the report's totals alike; the statements' are
    // fixed words and have no numbers.
    const std::array<std::string, 4> headings = ageHeadings(periods());
    for (int i = 0; i < 4; ++i) {
        // Both sets of heading ids are reached by adding i, so each must stay four consecutive
        // numbers in the layouts.
        r.setText(aged::Heading1 + i, headings[std::size_t(i)]);
        r.setText(aged::GrandHeading1 + i, headings[std::size_t(i)]);
    }
}

void AgedPayablesReport::SetUpProcess(Window &progress)
{
    step_.Init(StepFlag::NoCase);
    const ViewDef view{&*Access::Trans,
                       {ViewJoin{&*Access::CUSTOMER, CUSTOMERRecord::CodeKey.index, {"TRN:CUSTOMER"}, false}}};
    process().Init(view, &*Relate::Trans, progress.feq(kProgressPctText), &Thermometer, &step_, "TRN:CUSTOMER");
    process().AddSortOrder(TransRecord::SourceOutstandingKey.index);
    // A blank code gives no bound, so that end of the vendor range stays open.
    process().AddRange("TRN:CUSTOMER", bound(Range.FromCustomerCode), bound(Range.ToCustomerCode));
    Access::Trans->SetQuickScan(true);
}

int AgedPayablesReport::RecordTest()
{
    // A statement date of 0 sets no limit. Otherwise a document dated on that day is kept and a
    // later one is left out.
    if (Range.StatementDate != 0 && TRN->DATE > Range.StatementDate)
        return Level::Cancel;
    return Range.excludesVendor(TRN->CUSTOMER.view()) ? Level::Cancel : Level::Benign;
}

int AgedPayablesReport::TakeRecord()
{
    const std::string vendor = keyed(TRN->CUSTOMER.view());
    // The codes "abc" and "ABC " both become "ABC" and so share one set of totals. The first
    // document skips the comparison, as PrepareRun has already cleared the totals.
    if (!firstDocument_ && vendor != VendorBreak)
        clearVendorTotals();
    firstDocument_ = false;
    VendorBreak = vendor;

    const std::string_view type = TRN->TYPE.view();
    TransactionTotal = signedByType(TRN->TOTAL.value(), type, kOwedSigns);
    TransactionBalance = signedByType(TRN->BALANCE.value(), type, kOwedSigns);
    DaysOutstanding = ageInDays(Range.StatementDate, TRN->DATE);

    // Buckets count from 1, and 0 means the document falls in none of them: bucket 3 adds to
    // Period[2], while 0 adds to no period. The balance still goes into TotalOutstanding below, so
    // the four periods need not add up to the total.
    const int bucket = agingBucket(DaysOutstanding, periods());
    if (bucket != 0) {
        Period[std::size_t(bucket - 1)] += TransactionBalance;
        if (row(kind_).reportTotals)
            GrandTotalPeriod[std::size_t(bucket - 1)] += TransactionBalance;
    }
    TotalOutstanding += TransactionBalance;
    if (row(kind_).reportTotals)
        GrandTotalOutstanding += TransactionBalance;

    PayablesReport::TakeRecord();
    // Printed after the sums, since the bound names read the members and would otherwise show the
    // previous document's figures. It runs for the summary too; the layout decides what appears.
    report()->print("?DETAIL");
    return Level::Benign;
}

void SummaryAPAgedReport()
{
    // Each call builds its own report object, so no totals carry over from one run to the next.
    AgedPayablesReport r(AgedPayablesReport::Kind::Summary);
    r.Run();
}

void DetailAPAgedReport()
{
    AgedPayablesReport r(AgedPayablesReport::Kind::Detail);
    r.Run();
}

void VendorStatements()
{
    AgedPayablesReport r(AgedPayablesReport::Kind::Statements);
    r.Run();
}

} // namespace tevo::tevopays
