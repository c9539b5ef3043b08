// The payment list and the two vendor lists by every way out, one table
// over the three: previewed headless (the progress window closed and its
// place kept under the procedure's name), printed from the preview on a
// private CUPS queue and written as a PDF, each read back as text; limits
// that accept nothing give one "No Records" box and no preview; Cancel in
// the range window gives nothing at all; Cancel in the progress window
// after some records previews and prints nothing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "payables/deposit_slip.h"
#include "payables/vendor_lists.h"
#include "runtime/dialogs/standard.h"
#include "runtime/qt/qt_print.h"
#include "runtime/qt/qt_report_render.h"
#include "tests/payables/support/report_fixture.h"
#include "tests/payables/support/report_run.h"
#include "tests/runtime/support/private_cups.h"

namespace tevo::testing {
namespace {

// One of the three reports: how to make it, its range window, the limits
// of a run that prints (and the texts it shows) and of one that prints
// nothing.
struct ListRoute {
    const char *procedure;
    const char *rangeWindow;
    std::function<std::unique_ptr<PayablesReport>()> make;
    std::function<void()> printing;
    std::function<void()> nothing;
    std::vector<const char *> texts;
};

const std::vector<ListRoute> &listRoutes()
{
    static const std::vector<ListRoute> routes = {
        {"PayablesPaymentDepositSlip", "PayablesDepositRange",
         [] { return std::make_unique<tevopays::PaymentDepositSlip>(); },
         [] {
             DepositDate = ReportData::kToday;
             DepositBankCode = 1;
         },
         [] { DepositDate = ReportData::kToday - 400; },
         {"Payables Payment List for", "Account: 1 Main Account", "Payment#", "Delta Paints", "Total Paid", "60.00"}},
        {"VendorCodeList", "VendorRange",
         [] { return std::make_unique<tevopays::VendorListReport>(tevopays::VendorListReport::Kind::Codes); },
         [] {
             FromCustomerCode.clear();
             ToCustomerCode.clear();
         },
         [] {
             FromCustomerCode = "X";
             ToCustomerCode = "XZ";
         },
         {"Vendor Code List", "Telephone", "Acme Corporation", "Zeta Hardware", "Ann Archer"}},
        {"VendorDetailsReport", "VendorRange",
         [] { return std::make_unique<tevopays::VendorListReport>(tevopays::VendorListReport::Kind::Details); },
         [] {
             FromCustomerCode = "ACME01";
             ToCustomerCode = "ACME01";
         },
         [] {
             FromCustomerCode = "X";
             ToCustomerCode = "XZ";
         },
         {"Vendor Details", "Credit Limit:", "Acme Corporation", "Acme Corporation House", "Account#:"}},
    };
    return routes;
}

struct ListRoutes : ReportData {
    // Starts the report; its range window is then open.
    void start(PayablesReport &report, const ListRoute &route) { runs.start(*drv, report, route.rangeWindow); }
    void continueRange(const ListRoute &route) { drv->press(drv->window(route.rangeWindow), "?Continue"); }

    // The text of pages written as a PDF.
    std::string pdfTextOf(const PageModel &m)
    {
        const std::string pdf = folder + "/list.pdf";
        std::string error;
        EXPECT_TRUE(writePdf(m, pdf, &error)) << error;
        return sample::pdfText(pdf);
    }

    ReportRun runs;
    const int &result = runs.result;
    const bool &ended = runs.ended;
};

// The files the reports read, byte for byte.
template <class R>
std::string listFileBytes(const std::vector<R> &records)
{
    std::string out;
    for (const R &r : records)
        out.append(reinterpret_cast<const char *>(&r), sizeof r);
    return out;
}

TEST_F(ListRoutes, EachReportPreviewsAndReadsBackFromItsPdf)
{
    sample::ensureGuiApp();
    const std::string trans = listFileBytes(stored<TransRecord>(FileId::Trans));
    const std::string vendors = listFileBytes(stored<CUSTOMERRecord>(FileId::CUSTOMER));
    const std::string banks = listFileBytes(stored<BankRecord>(FileId::Bank));
    for (const ListRoute &route : listRoutes()) {
        SCOPED_TRACE(route.procedure);
        route.printing();
        const auto report = route.make();
        start(*report, route);
        ASSERT_TRUE(runs.toPreview(*drv, route.rangeWindow));
        EXPECT_FALSE(drv->isOpen("Report Progress..."));
        runs.close(*drv, *report);
        EXPECT_EQ(result, 1);
        EXPECT_FALSE(programIni.TryFetch(route.procedure, "XPos").empty()) << "the progress window's place";
        const std::string text = pdfTextOf(report->Pages);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(sample::pdfPages(text), report->Pages.count());
        for (const char *shown : route.texts)
            EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
        EXPECT_NE(text.find("Harbour Books Ltd"), std::string::npos);
        EXPECT_NE(text.find("Page: 1"), std::string::npos);
    }
    EXPECT_TRUE(script->shown().empty());
    // No report writes.
    EXPECT_EQ(listFileBytes(stored<TransRecord>(FileId::Trans)), trans);
    EXPECT_EQ(listFileBytes(stored<CUSTOMERRecord>(FileId::CUSTOMER)), vendors);
    EXPECT_EQ(listFileBytes(stored<BankRecord>(FileId::Bank)), banks);
}

TEST_F(ListRoutes, LimitsThatAcceptNothingSayNoRecordsOnceAndPreviewNothing)
{
    std::size_t told = 0;
    for (const ListRoute &route : listRoutes()) {
        SCOPED_TRACE(route.procedure);
        route.nothing();
        script->expectMessage("There are no records available to process.", button::Ok, "No Records");
        const auto report = route.make();
        start(*report, route);
        continueRange(route);
        ASSERT_TRUE(drv->waitUntil([&] { return ended; }));
        EXPECT_EQ(result, 2);
        EXPECT_EQ(script->shown().size(), ++told);
        EXPECT_TRUE(report->Pages.pages.empty());
        EXPECT_FALSE(drv->isOpen("Print Preview"));
    }
}

TEST_F(ListRoutes, CancelInTheRangeWindowOrTheProgressWindowGivesNothing)
{
    for (int i = 0; i < 12; ++i)
        addDocument({"BETA02", 8100 + i, "P", 0, 0, "1.00", "1.00", 0, 1}, 300 + i);
    std::vector<std::string> printed;
    const PrintSender kept = setPrintSender([&](const PageModel &, const PrintJob &job, std::string *) {
        printed.push_back(job.documentName);
        return true;
    });
    for (const ListRoute &route : listRoutes()) {
        SCOPED_TRACE(route.procedure);
        route.printing();
        FromCustomerCode.clear();
        ToCustomerCode.clear();

        // The range window cancelled: no progress window, no message.
        const auto cancelled = route.make();
        start(*cancelled, route);
        drv->press(drv->window(route.rangeWindow), "?Cancel");
        drv->settle();
        EXPECT_TRUE(ended);
        EXPECT_EQ(result, 2);
        EXPECT_FALSE(drv->isOpen("Report Progress..."));
        EXPECT_TRUE(cancelled->Pages.pages.empty());

        // The progress window cancelled once a few records are in.
        const auto report = route.make();
        report->OneRecordPerTick = true;
        start(*report, route);
        continueRange(route);
        ASSERT_TRUE(drv->waitUntil([&] { return report->process().RecordsProcessed >= 2; }));
        ASSERT_TRUE(drv->isOpen("Report Progress..."));
        drv->press(drv->window("Report Progress..."), "?Progress:Cancel");
        drv->settle();
        EXPECT_TRUE(ended);
        EXPECT_EQ(result, 2);
        EXPECT_FALSE(drv->isOpen("Print Preview"));
        EXPECT_TRUE(report->Pages.pages.empty());
    }
    setPrintSender(kept);
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(script->shown().empty());
}

// The system's printers: a private CUPS daemon whose PDF queue writes each
// job as a file. Skipped, saying why, where none can be started.
struct ListRoutesThroughCups : sample::PrintingOnPrivateCups<ListRoutes> {};

TEST_F(ListRoutesThroughCups, EachReportPrintsFromItsPreview)
{
    for (const ListRoute &route : listRoutes()) {
        SCOPED_TRACE(route.procedure);
        route.printing();
        const auto report = route.make();
        start(*report, route);
        ASSERT_TRUE(runs.toPreview(*drv, route.rangeWindow));
        drv->press(drv->window("Print Preview"), "?PrintPage");
        runs.close(*drv, *report);
        const std::string text = cups_->nextPdf();
        ASSERT_FALSE(text.empty()) << "the queue wrote no PDF into " << cups_->pdfDir;
        EXPECT_EQ(sample::pdfPages(text), 1);
        for (const char *shown : route.texts)
            EXPECT_NE(text.find(shown), std::string::npos) << shown << " in\n" << text;
    }
}

} // namespace
} // namespace tevo::testing
