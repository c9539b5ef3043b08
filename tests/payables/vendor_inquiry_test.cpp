// The vendor inquiry: its kinds, buckets and labels as plain functions, and
// its window driven headless over one vendor's documents among others'
// (another vendor's, a receivables row carrying the code, a code in other
// letters), with Show All, and the vendor it keeps across a form that
// chooses another vendor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payables/vendor_aging.h"
#include "payables/vendor_inquiry.h"
#include "runtime/values/datetime.h"
#include "tests/payables/support/vendor_fixture.h"

namespace tevo::testing {
namespace {

using tevopays::AgingDays;

// The limits shared by the plain function tests and by the settings the window tests store, so
// both expect the same buckets.
constexpr AgingDays kDays{30, 60, 90};

TEST(VendorAging, KindsBucketsAndLabels)
{
    // The side and the type decide the kind together: P is a payment on side C but no kind at all
    // on side I. The sign is the factor for the amounts, so credits and payments count against
    // invoices and refunds.
    const struct {
        const char *side, *type;
        const char *text;   // nullptr: no kind
        int sign;
    } kinds[] = {{"I", "I", "Inv", 1}, {"I", "C", "Cred", -1}, {"C", "P", "Pmnt", -1},
                 {"C", "R", "Rfnd", 1}, {"I", "P", nullptr, 0}, {"", "", nullptr, 0}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(std::string(k.side) + "/" + k.type);
        const auto kind = tevopays::documentKind(k.side, k.type);
        // Checks that a kind exists exactly where a text is given; the kind may be read only after
        // that, since an empty optional has no value.
        ASSERT_EQ(kind.has_value(), k.text != nullptr);
        if (kind) {
            EXPECT_EQ(kind->text, k.text);
            EXPECT_EQ(kind->sign, k.sign);
        }
    }

    const std::int32_t today = DATE(6, 30, 2026);
    // The ages stand on both sides of each limit. A limit opens the next bucket: 29 days is still
    // bucket 1, 30 is already bucket 2, and 90 belongs to the last. A date after today goes into
    // bucket 1.
    const struct {
        int age;   // days before today; negative: after
        int bucket;
    } ages[] = {{-3, 1}, {0, 1}, {29, 1}, {30, 2}, {59, 2}, {60, 3}, {89, 3}, {90, 4}, {400, 4}};
    for (const auto &a : ages)
        EXPECT_EQ(tevopays::agingBucket(today - a.age, today, kDays), a.bucket) << "age " << a.age;

    const std::vector<std::string> labels = {tevopays::bucketLabel(1, kDays), tevopays::bucketLabel(2, kDays),
                                             tevopays::bucketLabel(3, kDays), tevopays::bucketLabel(4, kDays)};
    EXPECT_EQ(labels, (std::vector<std::string>{"0-30Days:", "30-60Days:", "60-90Days:", "Over90"}));
    // A limit of one digit is padded to two places, which is where the blank in "0- 7Days:" comes
    // from.
    EXPECT_EQ(tevopays::bucketLabel(1, {7, 14, 21}), "0- 7Days:");
}

// Fixture for the window tests: a fixed today, one settings record, two vendors and seven
// documents, plus helpers that open the inquiry and turn its list and bucket figures into plain
// strings to compare.
struct Inquiry : VendorWindows {
    static constexpr std::int32_t kToday = 46203;   // a fixed day for the ages

    void SetUp() override
    {
        VendorWindows::SetUp();
        setToday(kToday);
        // The settings go both into the file and into the shared SDT buffer, so the two agree when
        // a test starts. Year 2026 and period 6 are what the inquiry is expected to hand on when
        // it creates an invoice.
        SYSDATARecord s;
        s.DAYSPURCHASEPERIOD1 = kDays.p1;
        s.DAYSPURCHASEPERIOD2 = kDays.p2;
        s.DAYSPURCHASEPERIOD3 = kDays.p3;
        s.CURRENTAPYEAR = 2026;
        s.CURRENTAPPERIOD = 6;
        store(FileId::SYSDATA, s);
        *SDT = s;
        addPartner("ACME", "Acme Paper", "V", 1);
        addPartner("BOLT", "bolt Fixings", "V", 2);
        // Ages of 29 and 30 days put documents 1 and 2 on either side of the first limit. Document
        // 3 has the code in small letters and a balance smaller than its total, 4 is paid, 5 has
        // another source, 6 another vendor, and 7 is dated three days ahead.
        document(1, "ACME", "P", "I", "I", -29, "100", "100", 0);
        document(2, "ACME", "P", "I", "C", -30, "20", "20", 0);
        document(3, "acme", "P", "C", "P", -95, "50", "10", 0);
        document(4, "ACME", "P", "I", "I", -5, "70", "0", 1);
        document(5, "ACME", "S", "I", "I", -1, "999", "999", 0);
        document(6, "BOLT", "P", "I", "I", -1, "888", "888", 0);
        document(7, "ACME", "P", "I", "I", 3, "5", "5", 0);
    }
    void TearDown() override
    {
        // The table of calls outlives a test, so a call replaced by one test has to be put back or
        // the next would still run the replacement.
        tevopays::inquiryCalls() = tevopays::standardInquiryCalls();
        setToday(0);
        VendorWindows::TearDown();
    }

    // Stores one document. fromToday counts days from the fixed today, negative for the past, and
    // the number is 100 + id, so id 3 is listed as 103. The amounts must be valid decimal text,
    // because the parse result is used unchecked.
    void document(std::int32_t id, const char *vendor, const char *source, const char *side, const char *type,
                  int fromToday, const char *total, const char *balance, std::uint8_t paid)
    {
        TransRecord t;
        t.SYSID = id;
        t.INVOICENUMBER = 100 + id;
        t.CUSTOMER = vendor;
        t.SOURCE = source;
        t.INVOICEORCASH = side;
        t.TYPE = type;
        t.DATE = kToday + fromToday;
        t.DESCRIPTION = "Document " + std::to_string(id);
        t.TOTAL = *Decimal::parse(total);
        t.BALANCE = *Decimal::parse(balance);
        t.PAID = paid;
        store(FileId::Trans, t);
    }

    // Runs the inquiry on a thread of its own and returns its window. The procedure takes no
    // argument, so the vendor is fetched into the CUS buffer first, with the file held open around
    // the call. The response is recorded only once the inquiry has returned, so it is valid after
    // the window is closed. A failing ASSERT here leaves the lambda, not the test.
    Window &open(const char *code)
    {
        drv->start([this, code] {
            OpenedFile customers(Access::CUSTOMER);
            CUS->CODE = code;
            ASSERT_EQ(customers->Fetch(CUSTOMERRecord::CodeKey.index), Level::Benign);
            tevopays::VendorInquiry();
            response = GlobalResponse;
        });
        return window("VendorInquiry");
    }
    // Invoice number, type, total and balance of each row.
    std::vector<std::string> listed(Window &w)
    {
        std::vector<std::string> out;
        for (const std::string &row : listRows(w, "?INVOICELIST")) {
            std::vector<std::string> cells;
            // Splits the row at each bar. The test is <= so that an empty last cell is kept: "a|"
            // gives "a" and "", which keeps the cell indexes below valid.
            for (std::size_t at = 0, next; at <= row.size(); at = next + 1) {
                next = row.find('|', at);
                if (next == std::string::npos)
                    next = row.size();
                cells.push_back(row.substr(at, next - at));
            }
            // Trimming removes the blank left by an empty balance, so a fully paid invoice reads
            // "104 Inv 70.00".
            out.push_back(trimmed(cells[1] + " " + cells[3] + " " + cells[4] + " " + cells[5]));
        }
        return out;
    }
    std::vector<std::string> buckets(Window &w)
    {
        std::vector<std::string> out;
        for (int b = 1; b <= 4; ++b) {
            const std::string n = std::to_string(b);
            // A bucket without a figure comes out as its label alone, such as "60-90Days:".
            out.push_back(trimmed(drv->shows(w, "?PERIOD" + n + ":PROMPT") + " " + trimmed(drv->shows(w, "?PERIOD" + n))));
        }
        return out;
    }
};

TEST_F(Inquiry, TheVendorsPayablesDocumentsByDateAgedIntoFourBuckets)
{
    Window &w = open("ACME");
    // Oldest first, with payments and credits negated. The paid document 104 is missing until Show
    // All is checked.
    EXPECT_EQ(listed(w), (std::vector<std::string>{"103 Pmnt -50.00 -10.00", "102 Cred -20.00 -20.00",
                                                    "101 Inv 100.00 100.00", "107 Inv 5.00 5.00"}));
    // The balances are aged, not the totals: 100.00 + 5.00 = 105.00 in the first bucket, and
    // payment 103 adds -10.00 to the last although its total is 50.00.
    EXPECT_EQ(buckets(w), (std::vector<std::string>{"0-30Days: 105.00", "30-60Days: -20.00", "60-90Days:",
                                                     "Over90 -10.00"}));

    drv->check(w, "?SHOWALL", true);
    EXPECT_EQ(listed(w), (std::vector<std::string>{"103 Pmnt -50.00 -10.00", "102 Cred -20.00 -20.00",
                                                    "101 Inv 100.00 100.00", "104 Inv 70.00", "107 Inv 5.00 5.00"}));
    EXPECT_EQ(buckets(w)[0], "0-30Days: 105.00") << "a paid document with no balance ages nothing";
    drv->press(w, "?CLOSE");
    drv->settle();
    EXPECT_EQ(response, 1);
}

// A data set whose aging periods were never set (all 0) buckets and labels
// as a new data set's 30, 60 and 90 days, never "0- 0Days:".
TEST_F(Inquiry, PeriodsNeverSetBucketAndLabelAsThoseOfANewDataSet)
{
    // The record is loaded before the zeros are set, so Update rewrites the stored settings with
    // only the periods changed. This happens before the inquiry is called, so it opens on the
    // zeros.
    drv->start([this] {
        OpenedFile settings(Access::SYSDATA);
        ASSERT_EQ(loadSingleRecord(*Access::SYSDATA, false), Level::Benign);
        SDT->DAYSPURCHASEPERIOD1 = SDT->DAYSPURCHASEPERIOD2 = SDT->DAYSPURCHASEPERIOD3 = 0;
        ASSERT_EQ(Access::SYSDATA->Update(), Level::Benign);
        OpenedFile customers(Access::CUSTOMER);
        CUS->CODE = "ACME";
        ASSERT_EQ(customers->Fetch(CUSTOMERRecord::CodeKey.index), Level::Benign);
        tevopays::VendorInquiry();
        response = GlobalResponse;
    });
    Window &w = window("VendorInquiry");
    // The same figures as with 30, 60 and 90 stored.
    EXPECT_EQ(buckets(w), (std::vector<std::string>{"0-30Days: 105.00", "30-60Days: -20.00", "60-90Days:",
                                                     "Over90 -10.00"}));
    drv->press(w, "?CLOSE");
    drv->settle();
    EXPECT_EQ(response, 1);
}

// A form called from the inquiry that leaves another vendor in the buffer
// (the invoice form's vendor lookup): the inquiry still shows, lists and
// creates for its own.
TEST_F(Inquiry, TheInquiryKeepsItsVendorAcrossTheFormsItCalls)
{
    // Static, so the lambda below can use it without a capture; cleared because a static keeps its
    // contents if the test is run again in the same process.
    static std::vector<std::string> createdFor;
    createdFor.clear();
    // Stands in for the invoice form: it notes what it was called with, then leaves BOLT in the
    // CUS buffer and reports completion, as a form with a vendor lookup could.
    tevopays::inquiryCalls().newInvoice = [](std::string_view vendor, std::int32_t year, std::uint8_t period) {
        createdFor.push_back(std::string(vendor) + " " + std::to_string(year) + "/" + std::to_string(period));
        OpenedFile customers(Access::CUSTOMER);
        CUS->CODE = "BOLT";
        customers->Fetch(CUSTOMERRecord::CodeKey.index);
        GlobalResponse = Response::Completed;
    };
    Window &w = open("ACME");
    drv->press(w, "?CREATEINVOICE");
    // The second press is the one that matters: the first call has left BOLT in the buffer, so the
    // inquiry must have gone back to ACME for this one to name it again.
    drv->press(w, "?CREATEINVOICE");
    EXPECT_EQ(createdFor, (std::vector<std::string>{"ACME 2026/6", "ACME 2026/6"}));
    EXPECT_EQ(trimmed(drv->shows(w, "?CUS:CODE")), "ACME");
    EXPECT_EQ(trimmed(drv->shows(w, "?CUS:NAME")), "Acme Paper");
    EXPECT_EQ(listed(w).size(), 4u);
    EXPECT_EQ(listed(w)[2], "101 Inv 100.00 100.00");
    drv->press(w, "?CLOSE");
    drv->settle();
}

// A period figure's double-click lists the vendor's invoice-side documents
// of that period of the current payables year, credits negated.
TEST_F(Inquiry, APeriodFigureOpensThePeriodsDocuments)
{
    // Document 11 is the plain match, and each of the others differs from it in one field: 12 in
    // type, 14 in period, 15 in year, 16 in source and 17 in vendor; 13 is a payment, so both its
    // side and its type differ.
    const struct {
        std::int32_t id;
        const char *vendor, *source, *side, *type;
        std::uint8_t period;
        std::int32_t year;
    } documents[] = {
        {11, "ACME", "P", "I", "I", 5, 2026}, {12, "ACME", "P", "I", "C", 5, 2026}, {13, "ACME", "P", "C", "P", 5, 2026},
        {14, "ACME", "P", "I", "I", 4, 2026}, {15, "ACME", "P", "I", "I", 5, 2025}, {16, "ACME", "S", "I", "I", 5, 2026},
        {17, "BOLT", "P", "I", "I", 5, 2026},
    };
    for (const auto &d : documents) {
        TransRecord t;
        t.SYSID = d.id;
        t.INVOICENUMBER = 100 + d.id;
        t.CUSTOMER = d.vendor;
        t.SOURCE = d.source;
        t.INVOICEORCASH = d.side;
        t.TYPE = d.type;
        t.PERIOD = d.period;
        t.YEAR = d.year;
        // The dates rise with the id, from 29 to 23 days back, while period and year are set apart
        // from them; documents of other periods lie among these dates, so the date alone could not
        // select the rows.
        t.DATE = kToday - 40 + d.id;
        t.DESCRIPTION = "Document " + std::to_string(d.id);
        t.AMOUNT = Decimal(100);
        t.TAX = Decimal(10);
        t.TOTAL = Decimal(110);
        store(FileId::Trans, t);
    }
    Window &inquiry = open("ACME");
    drv->chooseTab(inquiry, "&Revenue and Sales Period Analysis");
    drv->key(inquiry, "?CUS:PERIODSALES[5]", key::MouseLeft2);
    Window &period = window("DisplayPeriodPurchaseInvoices");
    EXPECT_EQ(period.prop(0, Prop::Text).text(), "Sales Invoices and Credit Notes for Period-5 for Acme Paper");
    std::vector<std::string> shown;
    // Drops the first cell of each row and compares the rest.
    for (const std::string &row : listRows(period, "?BROWSE:1"))
        shown.push_back(row.substr(row.find('|') + 1));
    // On the credit the amount, the tax and the total are all negated. Document 16 is expected
    // too, so the source does not limit this list.
    EXPECT_EQ(shown, (std::vector<std::string>{"Document 11|||I|100.00||10.00|110.00",
                                               "Document 12|||C|-100.00||-10.00|-110.00",
                                               "Document 16|||I|100.00||10.00|110.00"}));
    drv->press(period, "?CLOSE");
    // The inquiry must still show its own vendor after the period window has closed.
    EXPECT_EQ(trimmed(drv->shows(inquiry, "?CUS:CODE")), "ACME");
    drv->press(inquiry, "?CLOSE");
    drv->settle();
}

} // namespace
} // namespace tevo::testing
