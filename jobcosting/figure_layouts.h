// The layouts of the job reports that print a job's figures: the three
// profitability reports (one layout, given the row of its grouping), the
// job card, the jobs over budget and the job recovery report. Each is the
// common page (dictionary/report_page.h) with its own groups and bands;
// the definitions stand in resources/tevojobs_figures.cpp.
//
// Names the layouts bind besides the frame's: the job's fields they show
// ("JOB:JOBNUMBER" ...), "Completed", and each report's own values, listed
// with its function. The inner group of a grouped report breaks on
// "GroupBreak", the group's code as its key orders it (upper case, no
// trailing blanks), so one code is one group whatever its spelling.
#pragma once

#include <string_view>

#include "runtime/reports/report_def.h"

namespace tevo::tevojobs {

// Numbers of the profitability reports' controls.
namespace profit {
inline constexpr int JobNumber = 1, Description = 2, Start = 3, Completion = 4, Income = 5, Expenditure = 6,
                     Profit = 7, Ninth = 8, Completed = 9, GroupCaption = 10, GroupName = 11, FooterName = 12,
                     GroupExpenditure = 13, GroupIncome = 14, GroupProfit = 15, TotalExpenditure = 16,
                     TotalIncome = 17, TotalProfit = 18, NinthCaption = 19;
} // namespace profit

// What sets one profitability report apart: its group's caption and the
// name its header and footer show, and its ninth column.
struct ProfitLayout {
    std::string_view procedure;
    std::string_view groupCaption;   // "Customer:"
    std::string_view groupName;      // "CUS:NAME"
    std::string_view ninthCaption;   // "Type"
    std::string_view ninthUse;       // "JOB:JOBTYPE"
    std::string_view ninthPicture;   // "@s3"
};
// Binds JOB:JOBNUMBER, JOB:DESCRIPTION, JOB:STARTDATE, JOB:COMPLETIONDATE,
// JOB:INCOME, JOB:EXPENDITURE, JobProfit, the ninth column's and the group
// name's field, Completed and GroupBreak.
ReportDef jobProfitLayout(const ProfitLayout &row);

// Numbers of the over-budget report's controls.
namespace overbudget {
inline constexpr int JobNumber = 1, Description = 2, Start = 3, Completion = 4, Budget = 5, Expenditure = 6,
                     Variance = 7, Type = 8, Completed = 9, GroupCaption = 10, GroupName = 11, FooterName = 12,
                     GroupExpenditure = 13, GroupBudget = 14, GroupVariance = 15, TotalExpenditure = 16,
                     TotalBudget = 17, TotalVariance = 18;
} // namespace overbudget
// Binds JOB:JOBNUMBER, JOB:DESCRIPTION, JOB:STARTDATE, JOB:COMPLETIONDATE,
// JOB:BUDGETEDEXPENDITURE, JOB:EXPENDITURE, ExpenditureVariance,
// JOB:JOBTYPE, Completed, CUS:NAME and GroupBreak.
ReportDef jobsOverBudgetLayout();

// Numbers of the recovery report's controls.
namespace recovery {
inline constexpr int JobNumber = 1, Description = 2, Income = 3, Expenditure = 4, ActualRate = 5,
                     ExpectedRate = 6, Completed = 7, GroupCaption = 10, GroupName = 11, FooterName = 12, GroupExpenditure = 13,
                     GroupIncome = 14, CustomerActual = 15, CustomerExpected = 16, TotalExpenditure = 17,
                     TotalIncome = 18, TotalActual = 19, TotalExpected = 20;
} // namespace recovery
// Binds JOB:JOBNUMBER, JOB:DESCRIPTION, JOB:INCOME, JOB:EXPENDITURE,
// ActualRecoveryRate, ExpectedRecoveryRate, Completed, CUS:NAME,
// ActualCustomerRecovery, ExpectedCustomerRecovery, ActualTotalRecovery,
// ExpectedTotalRecovery and GroupBreak.
ReportDef jobRecoveryLayout();

// The job card: a group per job (its header empty, set to start a new page
// or not when the report opens) and four detail bands printed in turn for
// each job. The comments band is hidden until a job has comments to show;
// the contents of the two transaction bands are hidden until the job's
// lines print, so hidden they leave a gap of their heights. A fifth, one
// line of words, comes before the lines of documents the ledger does not
// hold yet.
namespace card {
inline constexpr std::string_view JobHeader = "?JOBHEADER";
inline constexpr std::string_view Card = "?CARD";
inline constexpr std::string_view Comments = "?COMMENTS";
inline constexpr std::string_view TranHeader = "?TRANHEADER";
inline constexpr std::string_view TranLine = "?TRANLINE";
inline constexpr std::string_view Untransferred = "?UNTRANSFERRED";
inline constexpr std::string_view UntransferredText = "Not yet transferred to the general ledger:";
inline constexpr int CardHeight = 3708, TranHeaderHeight = 260, TranLineHeight = 167;

inline constexpr int JobNumber = 1, Description = 2, Start = 3, Completion = 4, Customer = 5, Completed = 6,
                     Type = 7, Salesperson = 8, ClosingLine = 9, CommentsText = 10;
// The figures' table: row r (0 Income ... 5 Labor Units), column c (0
// actual, 1 budget, 2 variance, 3 percentage, 4 last transaction) is
// Table + r * 5 + c.
inline constexpr int Table = 20;
// The transaction header's controls from TranHeading (seven captions and the
// line), the transaction line's from TranDate.
inline constexpr int TranHeading = 60, TranDate = 70, TranType = 71, TranAnalysis = 72, TranAmount = 73,
                     TranInvoice = 74, TranDescription = 75, TranVendor = 76, UntransferredCaption = 80;
inline constexpr int TranHeadingCount = 8;
} // namespace card
// Binds the job's fields, CUS:NAME, Completed, the card's figures
// (ActualProfit ... VarPercentLaborUnits), JOB:Comments, the line's
// NTN:TRANSACTIONDATE, NTN:TRANSACTIONTYPE, NTN:JOBANALYSIS,
// NTN:INVOICENUMBER, NTN:DESCRIPTION, NTN:CUSTOMERVENDOR,
// JobTransactionAmount, and JobBreak (the job's number as its key orders it).
ReportDef jobCardLayout();

} // namespace tevo::tevojobs
