// The ten payables reports in one table, for the checks that span them:
// each by its procedure's name with its range window, the limits of a run
// that prints (one vendor, one date, one due-date window, one deposit
// date), and which rows lie inside those limits by the report's key; and
// the report data set crowded with a few hundred documents and customers
// around every report's limits. A report is run as the menu runs it,
// through its range window, to its preview.
#pragma once

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "payables/aged_reports.h"
#include "payables/deposit_slip.h"
#include "payables/vendor_lists.h"
#include "tests/payables/support/report_run.h"
#include "tests/payables/support/transaction_reports.h"

namespace tevo::testing {

// One report: how to make it, its range window, the limits it runs under
// (set as the range values the window then shows) and which documents lie
// inside them by its key; the vendor lists, whose key bounds nothing, read
// every vendor instead (inside is nullptr).
struct EveryReportRow {
    const char *procedure;
    const char *rangeWindow;
    std::function<std::unique_ptr<PayablesReport>()> make;
    std::function<void()> limits;
    std::function<bool(const TransRecord &)> inside;
};

struct EveryReport : ReportData {
    static constexpr std::int32_t kDay = kToday - 2;   // the date and the deposit date read
    static constexpr std::int32_t kDueFrom = kToday + 3, kDueTo = kToday + 8;

    // A code as the code key compares it: in capitals, without trailing
    // blanks.
    static std::string codeAsKeyed(std::string_view code)
    {
        std::string out(code);
        while (!out.empty() && out.back() == ' ')
            out.pop_back();
        for (char &c : out)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return out;
    }
    static bool payableOfSide(const TransRecord &t, const char *side)
    {
        return t.SOURCE.str() == "P" && t.INVOICEORCASH.str() == side;
    }

    static const std::vector<EveryReportRow> &reports()
    {
        using Aged = tevopays::AgedPayablesReport;
        using Lists = tevopays::VendorListReport;
        const auto oneVendor = [] {
            StatementDate = kToday;
            FromCustomerCode = "BETA02";
            ToCustomerCode = "BETA02";
        };
        const auto ofBeta02 = [](const TransRecord &t) {
            return t.SOURCE.str() == "P" && t.PAID == 0 && codeAsKeyed(t.CUSTOMER.view()) == "BETA02";
        };
        const auto oneDate = [] {
            FromDate = ToDate = kDay;
            FromCustomerCode.clear();
            ToCustomerCode.clear();
        };
        const auto dueWindow = [] {
            FromDate = kDueFrom;
            ToDate = kDueTo;
            FromCustomerCode.clear();
            ToCustomerCode.clear();
        };
        const auto dueInside = [](const TransRecord &t) {
            return payableOfSide(t, "I") && t.PAID == 0 && t.DUEDATE >= kDueFrom && t.DUEDATE <= kDueTo;
        };
        const auto aged = [](Aged::Kind kind) { return [kind] { return std::make_unique<Aged>(kind); }; };
        const auto list = [](Lists::Kind kind) { return [kind] { return std::make_unique<Lists>(kind); }; };
        const auto dated = [](std::size_t i) { return datedReports()[i].make; };
        static const std::vector<EveryReportRow> all = {
            {"SummaryAPAgedReport", "StatementDateAndVendorRange", aged(Aged::Kind::Summary), oneVendor, ofBeta02},
            {"DetailAPAgedReport", "StatementDateAndVendorRange", aged(Aged::Kind::Detail), oneVendor, ofBeta02},
            {"VendorStatements", "StatementDateAndVendorRange", aged(Aged::Kind::Statements), oneVendor, ofBeta02},
            {"PurchaseInvoiceTransactionLog", kRangeWindow, dated(0), oneDate,
             [](const TransRecord &t) { return payableOfSide(t, "I") && t.DATE == kDay; }},
            {"PurchasePaymentTransactionLog", kRangeWindow, dated(1), oneDate,
             [](const TransRecord &t) { return payableOfSide(t, "C") && t.DATE == kDay; }},
            {"PayablesDueDateReport", kRangeWindow, dated(2), dueWindow, dueInside},
            {"PayablesDueDateSummaryReport", kRangeWindow, dated(3), dueWindow, dueInside},
            {"PayablesPaymentDepositSlip", "PayablesDepositRange",
             [] { return std::make_unique<tevopays::PaymentDepositSlip>(); },
             [] {
                 DepositDate = kDay;
                 DepositBankCode = 1;
             },
             [](const TransRecord &t) { return payableOfSide(t, "C") && t.TYPE.str() == "P" && t.DATE == kDay; }},
            {"VendorCodeList", "VendorRange", list(Lists::Kind::Codes), oneVendor, nullptr},
            {"VendorDetailsReport", "VendorRange", list(Lists::Kind::Details), oneVendor, nullptr},
        };
        return all;
    }

    // A few hundred documents around every report's limits: vendors before
    // and after BETA02 (and BETA02 in small letters), the four types, dates
    // and due dates on each side of the ones read, paid ones and
    // receivables ones; and customers among the vendors.
    void crowdTheFile()
    {
        static const char *const vendors[] = {"AAA", "ACME01", "BETA01", "beta02", "BETA02", "BETA03", "C100", "ZED"};
        static const char *const types[] = {"I", "C", "P", "R"};
        std::int32_t sysId = 100;
        for (const char *code : {"AAA", "BETA01", "BETA03", "ZED"})
            vendor(code, (std::string(code) + " Traders").c_str(), sysId++, "0", "");
        for (int n = 0; n < 40; ++n)
            addPartner(("CU" + std::to_string(n)).c_str(), "A Customer", "C", 200 + n);
        for (int i = 0; i < 320; ++i) {
            const char *type = types[(i / 8) % 4];
            const bool owed = type[0] == 'I' || type[0] == 'C';
            ReportDocument d{vendors[i % 8], 10000 + i, type, (i * 7) % 9 - 2, owed ? (i * 5) % 16 - 2 : 0,
                             "3.00", "3.00"};
            d.paid = std::uint8_t(i % 6 == 0);
            d.bank = std::uint8_t(1 + i % 2);
            if (i % 13 == 0)
                d.source = "S";
            addDocument(d, 1000 + i);
        }
    }

    // Runs the report under its row's limits through its range window to
    // its preview, and closes the preview; whether it previewed.
    bool runToPreview(const EveryReportRow &row, PayablesReport &report)
    {
        row.limits();
        ReportRun run;
        run.start(*drv, report, row.rangeWindow);
        const bool previewed = run.toPreview(*drv, row.rangeWindow);
        run.close(*drv, report);
        return previewed;
    }
};

} // namespace tevo::testing
