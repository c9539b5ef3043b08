// The layouts of the payables reports and the window definitions of the
// payables procedures (resources/tevopays/): each report's groups and bands
// on the common page (dictionary/report_page.h), which every report but the
// cheques shares.
//
// Names the layouts bind: the frame's ("ReportTitle", "ReportSubTitle",
// "PrintTimeDate", "CEN:USERNAME", "ReportOuterBreak") and each report's
// own, listed with its function.
#pragma once

#include <array>
#include <string_view>

#include "dictionary/report_page.h"
#include "runtime/reports/report_def.h"

namespace tevo {

// Numbers of the proof reports' controls that tests and procedures name.
namespace apgl {
inline constexpr int InvoiceNumber = 1, Date = 2, Type = 3, Debit = 4, Credit = 5, Account = 6, Department = 7,
                     Description = 8, TotalDebit = 9, TotalCredit = 10, DiscountsNotPosted = 11;
} // namespace apgl

// Binds besides the frame's: ARN:INVOICENUMBER, ARN:TRANSACTIONDATE,
// ARN:TRANSACTIONTYPE, ARN:ACCOUNTNUMBER, ARN:DEPARTMENT, COA:DESCRIPTION,
// DebitAmount, CreditAmount, DiscountsNotPosted (under the totals: blank, or
// the discounts of the rows' payments and refunds no row carries).
ReportDef apglPostingDetailLayout();
// The same names and AccountDepartment.
ReportDef apglPostingSummaryLayout();

// Window modules of the payables procedures.
inline constexpr std::string_view kCreateInterfaceModule = "tevopays$tevopays032";
inline constexpr std::string_view kDetailReportModule = "tevopays$tevopays033";
inline constexpr std::string_view kSummaryReportModule = "tevopays$tevopays034";
inline constexpr std::string_view kPostingRangeModule = "tevopays$tevopays035";
inline constexpr std::string_view kPostInterfaceModule = "tevopays$tevopays039";
inline constexpr std::string_view kPlainWindowLabel = "P1$WINDOW";
inline constexpr std::string_view kInvoiceLogModule = "tevopays$tevopays020";
inline constexpr std::string_view kPaymentLogModule = "tevopays$tevopays021";
inline constexpr std::string_view kDepositSlipModule = "tevopays$tevopays022";
inline constexpr std::string_view kDueDateModule = "tevopays$tevopays023";
inline constexpr std::string_view kDueDateSummaryModule = "tevopays$tevopays024";
inline constexpr std::string_view kVendorCodeListModule = "tevopays$tevopays025";
inline constexpr std::string_view kVendorDetailsModule = "tevopays$tevopays026";
inline constexpr std::string_view kSummaryAgedModule = "tevopays$tevopays027";
inline constexpr std::string_view kDetailAgedModule = "tevopays$tevopays028";
inline constexpr std::string_view kVendorRangeModule = "tevopays$tevopays029";
inline constexpr std::string_view kTransactionRangeModule = "tevopays$tevopays030";
inline constexpr std::string_view kDepositRangeModule = "tevopays$tevopays031";
inline constexpr std::string_view kStatementsModule = "tevopays$tevopays040";
inline constexpr std::string_view kStatementRangeModule = "tevopays$tevopays041";

// --- aged payables reports and vendor statements

// Numbers of the aged reports' and statements' controls. The age headings
// are the ones the procedure rewrites from the periods when the report
// opens; a layout without one of them lacks it.
namespace aged {
inline constexpr int InvoiceNumber = 1, Date = 2, Type = 3, Total = 4, Balance = 5, Days = 6, Reference = 7,
                     Order = 8, Description = 9, VendorCode = 10, VendorName = 11, FooterName = 12,
                     Telephone = 13, Contact = 14, Outstanding = 15, Period1 = 16, GrandOutstanding = 20,
                     GrandPeriod1 = 21, Heading1 = 25, StatementDate = 29, Address1 = 30, GrandHeading1 = 40;
} // namespace aged

// Binds besides the frame's: TRN:INVOICENUMBER, TRN:DATE, TRN:TYPE,
// TRN:CUSTOMERREFERENCE, TRN:SALESORDERNO, TRN:DESCRIPTION, CUS:CODE,
// CUS:NAME, CUS:TELEPHONE, CUS:CONTACT, TransactionTotal,
// TransactionBalance, DaysOutstanding, TotalOutstanding, Period1..4,
// GrandTotalOutstanding, GrandTotalPeriod1..4 and VendorBreak (the inner
// group's break).
ReportDef summaryAgedLayout();
ReportDef detailAgedLayout();
// The same, without the report totals, and CUS:ADDRESS1..4, CUS:ZIP,
// CEN:ADDRESS1..5, CEN:TELEPHONE, CEN:FAX and StatementDate.
ReportDef vendorStatementsLayout();

// --- purchase transaction logs and due-date reports

// Numbers of the transaction logs' controls.
namespace translog {
inline constexpr int InvoiceNumber = 1, Date = 2, Type = 3, Total = 4, Code = 5, Name = 6, Description = 7,
                     DayTotal = 8, PeriodTotal = 9;
} // namespace translog
// Numbers of the due-date reports' controls.
namespace duedate {
inline constexpr int InvoiceNumber = 1, DueDate = 2, Type = 3, Total = 4, Balance = 5, Reference = 6,
                     OrderNumber = 7, Description = 8, DateBalance = 9, TotalDue = 10, GroupDate = 11, Count = 12;
} // namespace duedate
// The controls of PurchaseTransactionRange that procedures and tests name.
namespace transactionrange {
inline constexpr std::string_view FromCode = "?FromCustomerCode", ToCode = "?ToCustomerCode",
                                  FromLookup = "?LookupFromCustomer", ToLookup = "?LookupToCustomer",
                                  FromDate = "?FromDate", ToDate = "?ToDate";
} // namespace transactionrange

// A transaction log named `name`, breaking on TRN:DATE, with the headings
// of its number, total, code and name columns. Binds TRN:INVOICENUMBER,
// TRN:DATE, TRN:TYPE, CUS:CODE, CUS:NAME, TRN:DESCRIPTION, TransactionTotal.
ReportDef transactionLogLayout(std::string_view name, const std::array<std::string_view, 4> &headings);
// The due-date reports, breaking on TRN:DUEDATE. Bind TRN:INVOICENUMBER,
// TRN:DUEDATE, TRN:TYPE, TRN:CUSTOMERREFERENCE, TRN:SALESORDERNO,
// TRN:DESCRIPTION, TransactionTotal, TransactionBalance.
ReportDef dueDateLayout();
ReportDef dueDateSummaryLayout();

// --- payment deposit slip and vendor lists

// Numbers of the payment list's controls.
namespace depositslip {
inline constexpr int PaymentNumber = 1, Reference = 2, Total = 3, Vendor = 4, VendorName = 5, Description = 6,
                     TotalPaid = 7;
} // namespace depositslip
// Numbers of the vendor lists' controls: the code list's line, then the
// details page's values and its comments.
namespace vendorlists {
inline constexpr int Code = 1, Name = 2, Telephone = 3, Fax = 4, Contact = 5;
inline constexpr int DetailFirst = 11, Comments = 40, CommentsBox = 41;
} // namespace vendorlists

// Binds besides the frame's: TRN:DATE, TRN:INVOICENUMBER,
// TRN:CUSTOMERREFERENCE, TRN:DESCRIPTION, CUS:CODE, CUS:NAME,
// TransactionTotal.
ReportDef paymentDepositSlipLayout();
// Binds CUS:CODE, CUS:NAME, CUS:TELEPHONE, CUS:FAX, CUS:CONTACT.
ReportDef vendorCodeListLayout();
// Binds those and the vendor's address, terms, bank fields and
// CUS:Comments.
ReportDef vendorDetailsLayout();

} // namespace tevo
