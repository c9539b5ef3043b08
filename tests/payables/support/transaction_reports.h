// Running the transaction logs and the due-date reports headless on the
// report data set: each report by its procedure's name, started on a
// thread of its own with its range window answered by Continue (the limits
// being what the range values hold), and its pages read back as previewed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "payables/due_date_reports.h"
#include "payables/report_layouts.h"
#include "payables/transaction_logs.h"
#include "tests/payables/support/report_fixture.h"

namespace tevo::testing {

struct DatedReport {
    const char *procedure;
    std::function<std::unique_ptr<PayablesReport>()> make;
};

inline const std::vector<DatedReport> &datedReports()
{
    using tevopays::DueDateReport;
    static const std::vector<DatedReport> all = {
        {"PurchaseInvoiceTransactionLog",
         [] { return std::make_unique<tevopays::PurchaseTransactionLog>(tevopays::kInvoiceLog); }},
        {"PurchasePaymentTransactionLog",
         [] { return std::make_unique<tevopays::PurchaseTransactionLog>(tevopays::kPaymentLog); }},
        {"PayablesDueDateReport", [] { return std::make_unique<DueDateReport>(DueDateReport::Kind::Detail); }},
        {"PayablesDueDateSummaryReport",
         [] { return std::make_unique<DueDateReport>(DueDateReport::Kind::Summary); }},
    };
    return all;
}

inline constexpr const char *kRangeWindow = "PurchaseTransactionRange";
inline constexpr const char *kPreviewWindow = "Print Preview";
inline constexpr const char *kProgressWindow = "Report Progress...";
inline constexpr const char *kNoRecords = "There are no records available to process.";

// Limits of a run and the numbers of the documents it lists, in order.
struct RangeCase {
    const char *name;
    std::int32_t from, to;
    const char *fromCode, *toCode;
    std::vector<std::string> listed;
};

struct DatedReports : ReportData {
    int answer = 0;   // what the last report started answered

    // Starts the report; `ended` turns true when its procedure returns.
    void start(PayablesReport &report, bool &ended)
    {
        ended = false;
        answer = 0;
        drv->start([&] {
            answer = report.Run();
            ended = true;
        });
    }
    // Starts the report and continues its range window as it stands.
    void startAndContinue(PayablesReport &report, bool &ended)
    {
        start(report, ended);
        ASSERT_TRUE(drv->isOpen(kRangeWindow));
        drv->press(window(kRangeWindow), "?Continue");
    }
    // The report's pages as previewed, the preview closed again.
    PageModel preview(PayablesReport &report)
    {
        bool ended = false;
        startAndContinue(report, ended);
        EXPECT_TRUE(drv->waitUntil([&] { return drv->isOpen(kPreviewWindow); }));
        EXPECT_FALSE(drv->isOpen(kProgressWindow));
        if (drv->isOpen(kPreviewWindow))
            drv->press(window(kPreviewWindow), "?Close");
        drv->settle();
        EXPECT_TRUE(ended);
        return report.Pages;
    }
    PageModel preview(const char *procedure)
    {
        for (const DatedReport &r : datedReports())
            if (std::string(r.procedure) == procedure) {
                auto report = r.make();
                return preview(*report);
            }
        ADD_FAILURE() << "no report " << procedure;
        return {};
    }

    // Runs the report under each case's limits; the texts of control
    // `numbers` are the documents listed.
    void expectListed(const char *procedure, int numbers, const std::vector<RangeCase> &cases)
    {
        for (const RangeCase &c : cases) {
            SCOPED_TRACE(c.name);
            FromDate = c.from;
            ToDate = c.to;
            FromCustomerCode = c.fromCode;
            ToCustomerCode = c.toCode;
            EXPECT_EQ(column(preview(procedure), numbers), c.listed);
        }
    }

    // The texts of numbered controls of every page, in printed order.
    static std::vector<std::string> column(const PageModel &m, int feq)
    {
        std::vector<std::string> out;
        for (const Page &p : m.pages)
            for (const PageText *t : p.texts())
                if (t->feq == feq)
                    out.push_back(t->text);
        return out;
    }
    // The heights of the page's rules from `top` to below `bottom`.
    static std::vector<int> ruleHeights(const Page &p, int top = 0, int bottom = 11000)
    {
        std::vector<int> out;
        for (const PageItem &item : p.items)
            if (const auto *line = std::get_if<PageLine>(&item); line && line->y1 >= top && line->y1 < bottom)
                out.push_back(line->y1);
        return out;
    }
    // The rules of the body, between the page header and the page footer.
    static std::vector<int> bodyRules(const Page &p) { return ruleHeights(p, kBodyTop, kBodyBottom); }
    // Each heading at its x on the common page's body, at page height y.
    static void expectHeadings(const Page &p, int y, const std::vector<std::pair<std::string, int>> &headings)
    {
        for (const auto &[text, x] : headings) {
            const PageText *h = p.findText(text);
            ASSERT_NE(h, nullptr) << text;
            EXPECT_EQ(h->box.x, 500 + x) << text;
            EXPECT_EQ(h->box.y, y) << text;
        }
    }
    static std::string day(int age) { return FORMAT(Value(kToday - age), "@d17b"); }
};

} // namespace tevo::testing
