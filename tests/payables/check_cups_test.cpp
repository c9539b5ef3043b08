// Cheques through the system's printers: a private CUPS daemon whose PDF
// queue writes each job as a file (tools/cups-test-server.sh), read back
// with pdftotext. The alignment cheque goes straight to the program's
// printer; a run's cheque is printed from the preview. A queue that does
// not start fails them (private_cups.h says when they are skipped instead).
#include <gtest/gtest.h>

#include <string>

#include "payables/print_checks.h"
#include "runtime/dialogs/standard.h"
#include "tests/payables/support/cheque_fixture.h"
#include "tests/runtime/support/private_cups.h"

namespace tevo::testing {
namespace {

struct ChequesThroughCups : ChequeData {
    static void SetUpTestSuite() { cups_ = &sample::PrivateCups::shared("payables_cups"); }
    void SetUp() override
    {
        ChequeData::SetUp();
        if (!test::needService(cups_->state))
            return;
        setPrintSender({});   // the system's printers, not the recorder
    }
    void TearDown() override
    {
        programPrinter().printer.clear();
        ChequeData::TearDown();
    }

    static inline sample::PrivateCups *cups_ = nullptr;
};

TEST_F(ChequesThroughCups, TheAlignmentChequeAndARunsChequeComeOutOfThePrinter)
{
    programPrinter().printer = cups_->printer;
    bool ended = false;
    drv.start([&] {
        PrintChecks(0);
        ended = true;
    });
    drv.settle();
    ASSERT_TRUE(ended);
    const std::string alignment = cups_->nextPdf();
    ASSERT_FALSE(alignment.empty()) << "the queue wrote no PDF into " << cups_->pdfDir;
    EXPECT_EQ(sample::pdfPages(alignment), 1);
    EXPECT_NE(alignment.find("999999"), std::string::npos);
    EXPECT_NE(alignment.find("99,999,999.99"), std::string::npos);
    EXPECT_NE(alignment.find("Ninety-Nine Million"), std::string::npos);

    document("250.00");
    Call call;
    toPreview(1, "77", call);
    ASSERT_TRUE(drv.isOpen(kPreview));
    drv.press(drv.window(kPreview), "?PrintPage");
    drv.press(drv.window(kPreview), "?Close");
    drv.settle();
    ASSERT_TRUE(call.ended);
    EXPECT_TRUE(call.printed.delivered);
    const std::string cheque = cups_->nextPdf();
    ASSERT_FALSE(cheque.empty()) << "the queue wrote no PDF for the run's cheque";
    EXPECT_NE(cheque.find("000077"), std::string::npos);
    EXPECT_NE(cheque.find("Two Hundred Fifty and 00/100"), std::string::npos);
    EXPECT_NE(cheque.find("Cheque Payee Ltd"), std::string::npos);
}

} // namespace
} // namespace tevo::testing
