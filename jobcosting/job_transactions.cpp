// BrowseJobTransactions: the ledger lines posted against one job for one
// kind of job transaction (income "I", labor "L", materials "M"), read-only.
//
// Invariants (besides RecordList's):
//   - the rows are the NOMTRAN lines of `NTN:JobAnalysisKey` whose job
//     number and kind are the ones asked (a range on the key's first two
//     terms), by analysis code, date and invoice number; nothing is added,
//     changed, deleted or picked;
//   - TransactionAmount is the line's amount signed for the kind
//     (transactionAmount), blank for a kind that is none of the three;
//   - the title and the seventh column's heading name the kind; the
//     heading is changed through the list's format, nothing else of it.
#include <string>

#include "dictionary/dictionary.h"
#include "dictionary/record_list.h"
#include "jobcosting/job_figures.h"
#include "jobcosting/job_modules.h"
#include "jobcosting/procedures.h"
#include "jobcosting/tevojobs.h"
#include "runtime/windows/listformat.h"

namespace tevo::tevojobs {

namespace {

constexpr std::string_view kColumns[] = {"NTN:JOBANALYSIS",   "NTN:TRANSACTIONDATE", "NTN:DESCRIPTION",
                                         "NTN:TRANSACTIONTYPE", "TransactionAmount", "NTN:INVOICENUMBER",
                                         "NTN:CUSTOMERVENDOR", "NTN:ACCOUNTNUMBER",  "NTN:DEPARTMENT",
                                         "NTN:POSTDATE"};
constexpr RowValue kValues[] = {{"TransactionAmount", FieldType::Decimal, 9, 6},
                                {"RequiredJobTransactionType", FieldType::String, 1}};
constexpr int kPartyColumn = 6;   // from 0

struct KindTexts {
    std::string_view type, title, party;
};
constexpr KindTexts kKinds[] = {{"I", "Income Transactions for Job ", "Customer"},
                                {"L", "Labor Transactions for Job ", "Vendor"},
                                {"M", "Materials Transactions for Job ", "Vendor"}};

const KindTexts *kindOf(std::string_view type)
{
    for (const KindTexts &k : kKinds)
        if (k.type == type)
            return &k;
    return nullptr;
}

class JobTransactionList : public RecordList {
public:
    JobTransactionList(const RecordListSpec &spec, std::string_view type, std::string_view jobNumber)
        : RecordList(spec, Library), type_(type), jobNumber_(jobNumber)
    {
    }

    int Init() override
    {
        NTN->JOBNUMBER = jobNumber_;   // the range's first term, as the buffer holds it
        amount_ = rowValue("TransactionAmount");
        rowValue("RequiredJobTransactionType").setText(type_);
        return RecordList::Init();
    }

    void ListOpened() override
    {
        if (const KindTexts *kind = kindOf(type_)) {
            w.setProp(0, Prop::Text, Value(std::string(kind->title) + jobNumber_));
            setPartyHeading(kind->party);
        }
    }

    void SetQueueRecord() override
    {
        const std::optional<Decimal> signedAmount =
            transactionAmount(type_, Decimal(NTN->AMOUNT), NTN->DRCR.view());
        if (signedAmount)
            amount_.set(Value(*signedAmount));
    }

private:
    void setPartyHeading(std::string_view heading)
    {
        const int browse = control("?Browse:1");
        auto format = ListFormat::parse(w.prop(browse, Prop::Format).text());
        if (!format || format.value->columns.size() <= std::size_t(kPartyColumn))
            return;
        format.value->columns[std::size_t(kPartyColumn)].header = std::string(heading);
        if (auto text = format.value->toString())
            w.setProp(browse, Prop::Format, Value(*text.value));
    }

    std::string type_, jobNumber_;
    FieldRef amount_;
};

} // namespace

void BrowseJobTransactions(std::string_view type, std::string_view jobNumber)
{
    const RecordListSpec spec{.procedure = "BrowseJobTransactions",
                              .module = kBrowseJobTransactionsModule,
                              .file = FileId::NOMTRAN,
                              .key = NOMTRANRecord::JobAnalysisKey,
                              .locatorField = "NTN:JOBANALYSIS",
                              .fields = kColumns,
                              .range = "NTN:JOBTRANSACTIONTYPE",
                              .rangeLimit = Value(std::string(type)),
                              .rowValues = kValues};
    runWindow<JobTransactionList>(spec, type, jobNumber);
}

} // namespace tevo::tevojobs
