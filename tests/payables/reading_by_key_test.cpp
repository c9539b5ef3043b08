// Reading by key over the report data set: the open payables documents
// (TRN:SOURCE "P", TRN:PAID 0, fixed terms of TRN:SourceOutstandingKey)
// of the vendors between two codes, compared as the code key compares
// them; the process reads only those documents (RowsRead), never the other
// vendors', paid or receivables documents before and after them.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "dictionary/globals.h"
#include "framework/process.h"
#include "tests/payables/support/report_fixture.h"

namespace tevo::testing {
namespace {

struct ReadingByKey : ReportData {
    // The invoice numbers a pass between the codes took, sorted, and the
    // rows it read.
    std::vector<std::int32_t> pass(std::optional<Value> from, std::optional<Value> to, std::int64_t &read)
    {
        std::vector<std::int32_t> numbers;
        drv->start([&] {
            ASSERT_EQ(Relate::Trans->Open(), Level::Benign);
            ASSERT_EQ(Relate::CUSTOMER->Open(), Level::Benign);
            ProcessClass process;
            process.Init(ViewDef{&*Access::Trans,
                                 {ViewJoin{&*Access::CUSTOMER, CUSTOMERRecord::CodeKey.index, {"TRN:CUSTOMER"}, false}}},
                         &*Relate::Trans, 0, nullptr);
            process.AddSortOrder(TransRecord::SourceOutstandingKey.index);
            process.AddRange("TRN:CUSTOMER", from, to);
            TRN->SOURCE = "P";
            TRN->PAID = 0;
            EXPECT_EQ(process.Reset(), Level::Benign);
            while (process.Next() == Level::Benign) {
                EXPECT_EQ(CUS->CODE.str(), TRN->CUSTOMER.str()) << "the vendor joined";
                numbers.push_back(TRN->INVOICENUMBER);
            }
            read = process.RowsRead();
            process.Kill();
            Relate::CUSTOMER->Close();
            Relate::Trans->Close();
        });
        drv->settle();
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }
};

TEST_F(ReadingByKey, TheVendorCodesBetweenTheBoundsAfterTheFixedTerms)
{
    const std::vector<std::int32_t> acme = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009};
    std::vector<std::int32_t> acmeBoth = acme;
    acmeBoth.push_back(2001);
    const struct {
        const char *what;
        std::optional<Value> from, to;
        std::vector<std::int32_t> numbers;
    } cases[] = {
        {"a code typed in small letters", Value("acme01"), Value("acme01"), acme},
        {"A to AZ encloses a code with small letters", Value("A"), Value("AZ"), acmeBoth},
        {"open below", std::nullopt, Value("b"), acmeBoth},
        {"open above", Value("d"), std::nullopt, {5001, 5002, 6001}},
        {"one vendor among others", Value("BETA02"), Value("BETA02 "), {3001, 3002, 3003}},
        {"From after To", Value("Z"), Value("A"), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::int64_t read = -1;
        EXPECT_EQ(pass(c.from, c.to, read), c.numbers);
        EXPECT_EQ(read, std::int64_t(c.numbers.size())) << "documents outside the codes were read";
    }
}

} // namespace
} // namespace tevo::testing
