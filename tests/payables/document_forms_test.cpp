// The detail line form and the audit details driven headless on the
// posting books: a line form writes nothing (its line is left in the
// buffer for the invoice form to stage), starts a new line from the
// document, follows the amount with its tax, and confirms a delete without
// a window; the audit details show the buffer's stamps and change nothing.
// The tax is a stand-in: code 1 is 10 percent.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "framework/requests.h"
#include "outside/tevotaxs/tevotaxs.h"
#include "payables/procedures.h"
#include "runtime/dialogs/message_box.h"
#include "runtime/windows/headless.h"
#include "tests/payables/support/document_fixture.h"

namespace tevo::testing {
namespace {

struct DocumentForms : DocumentBooks {
    std::unique_ptr<Headless> drv;
    int response = -1;
    TransDtlRecord lineLeft;     // the thread's TDT when the form returned
    TransRecord documentLeft;    // and its TRN

    void SetUp() override
    {
        DocumentBooks::SetUp();
        drv = std::make_unique<Headless>(*sched);
        tevotaxs::setTaxCalculation([](double amount, std::int32_t code) { return code == 1 ? amount / 10 : 0.0; });
    }
    void TearDown() override
    {
        tevotaxs::setTaxCalculation({});
        drv.reset();
        DocumentBooks::TearDown();
    }

    // Runs the procedure on a thread of its own with the document in TRN
    // and the line in TDT, as the invoice form calls it.
    void run(std::uint8_t request, const TransRecord &doc, const TransDtlRecord &line,
             const std::function<void()> &procedure)
    {
        response = -1;
        drv->start([=, this] {
            *TRN = doc;
            *TDT = line;
            GlobalRequest = request;
            procedure();
            response = GlobalResponse;
            lineLeft = *TDT;
            documentLeft = *TRN;
        });
    }
    bool ended() { return drv->waitUntil([this] { return response != -1; }); }
};

TransRecord documentOf(const char *type)
{
    TransRecord t = paperDocument("I", type);
    t.SYSID = 501;
    t.INVOICENUMBER = 7501;
    t.TAXCODE = 1;
    return t;
}

struct DetailCase {
    const char *name;
    const char *type;           // of the document
    std::uint8_t request;
    const char *amountTyped;    // "" for none
    const char *press;          // "?OK" or "?Cancel"
    int response;
    const char *amount, *tax, *side;
};
void PrintTo(const DetailCase &c, std::ostream *os) { *os << c.name; }

const DetailCase kDetailCases[] = {
    {"a new line of an invoice takes what is left", "I", Request::Insert, "", "?OK", 1, "50", "5", "C"},
    {"a new line of a credit note is a debit", "C", Request::Insert, "", "?OK", 1, "50", "5", "D"},
    {"a new line offered a negative remainder keeps it", "I", Request::Insert, "", "?OK", 1, "-20", "-2", "C"},
    {"a changed amount takes its tax", "I", Request::Change, "80", "?OK", 1, "80", "8", "C"},
    {"a cancelled change puts the line back", "I", Request::Change, "80", "?Cancel", 2, "30", "3", "C"},
};

struct DetailLineForm : DocumentForms, ::testing::WithParamInterface<DetailCase> {};

TEST_P(DetailLineForm, LeavesTheLineToTheInvoiceFormAndWritesNothing)
{
    const DetailCase &c = GetParam();
    const TransRecord doc = documentOf(c.type);
    TransDtlRecord line;
    if (c.request == Request::Change) {
        line = detail(5010, "OPS", "Toner", "30", "J1");
        line.TAXCODE = 1;
        line.TAXAMOUNT = dec("3");
        line.SYSID = 77;
        line.INVOICESYSID = doc.SYSID;
    }
    const double offered = c.amount[0] == '-' ? -20.0 : 50.0;
    const std::map<std::string, std::string> before = books();
    if (c.press == std::string_view("?Cancel") && c.amountTyped[0] != '\0')
        script->expectMessage("", button::No);   // the cancel query: discard
    run(c.request, doc, line, [offered] { tevopays::UpdatePurchaseInvoiceDetail(offered); });
    Window &w = drv->window("UpdatePurchaseInvoiceDetail");
    if (c.amountTyped[0] != '\0')
        drv->type(w, "?TDT:AMOUNT", c.amountTyped);
    drv->press(w, c.press);
    ASSERT_TRUE(ended());
    EXPECT_EQ(response, c.response);
    EXPECT_EQ(lineLeft.AMOUNT.value(), dec(c.amount));
    EXPECT_EQ(lineLeft.TAXAMOUNT.value(), dec(c.tax));
    EXPECT_EQ(lineLeft.DRCR, c.side);
    if (c.request == Request::Insert) {
        EXPECT_NE(lineLeft.SYSID, 0) << "a new line draws its id";
        EXPECT_EQ(lineLeft.INVOICESYSID, doc.SYSID);
        EXPECT_EQ(lineLeft.INVOICENUMBER, doc.INVOICENUMBER);
        EXPECT_EQ(lineLeft.DESCRIPTION, "Paper and toner");
        EXPECT_EQ(lineLeft.ACCOUNTNUMBER, 0) << "a new line's codes start blank";
    }
    expectSameBooks(before);
    EXPECT_TRUE(all<TransDtlRecord>(FileId::TransDtl).empty()) << "the line form writes no line";
}
INSTANTIATE_TEST_SUITE_P(Cases, DetailLineForm, ::testing::ValuesIn(kDetailCases));

TEST_F(DocumentForms, ADeletedLineIsConfirmedWithoutAWindowAndNothingIsWritten)
{
    TransDtlRecord line = detail(5010, "OPS", "Toner", "30", "J1");
    line.SYSID = 77;
    for (const int answer : {button::No, button::Yes}) {
        script->expectMessage("", answer);
        run(Request::Delete, documentOf("I"), line, [] { tevopays::UpdatePurchaseInvoiceDetail(0); });
        ASSERT_TRUE(ended());
        EXPECT_EQ(response, answer == button::Yes ? 1 : 2);
        EXPECT_EQ(lineLeft.SYSID, 77);
    }
    EXPECT_FALSE(drv->isOpen("UpdatePurchaseInvoiceDetail"));
    EXPECT_TRUE(all<TransDtlRecord>(FileId::TransDtl).empty());
}

TEST_F(DocumentForms, TheAuditDetailsShowTheStampsAndChangeNothing)
{
    TransRecord doc = documentOf("I");
    doc.ENTEREDBY = "CLERK";
    doc.LASTCHANGED.CHANGEDBY = "AUDITOR";
    doc.POSTINGNUMBER = 0;
    run(Request::None, doc, {}, [] { tevopays::APAuditDetails(); });
    Window &w = drv->window("APAuditDetails");
    EXPECT_EQ(drv->shows(w, "?TRN:ENTEREDBY").substr(0, 5), "CLERK");
    EXPECT_EQ(drv->shows(w, "?TRN:CHANGEDBY").substr(0, 7), "AUDITOR");
    EXPECT_EQ(drv->shows(w, "?TRN:POSTINGNUMBER").find_first_not_of(' '), std::string::npos)
        << "no run shows blank";
    drv->press(w, "?CLOSE");
    ASSERT_TRUE(ended());
    EXPECT_EQ(response, 1);
    EXPECT_EQ(std::memcmp(&documentLeft, &doc, sizeof doc), 0);
    EXPECT_TRUE(all<TransRecord>(FileId::Trans).empty());
}

} // namespace
} // namespace tevo::testing
