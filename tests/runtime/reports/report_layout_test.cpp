// The sample invoice report laid out with fixed metrics, checked page by
// page: headers and footers on every page, groups with their subtotals,
// hidden rows counted, a wrapping memo that pushes the rows below it down,
// the overflow to a second page, and the logo file present or missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include "runtime/pictures/picture.h"
#include "tests/runtime/support/report_sample.h"

namespace tevo {
namespace {

using sample::Row;

std::vector<const PageText *> withFeq(const Page &page, int feq)
{
    std::vector<const PageText *> out;
    for (const PageText *t : page.texts())
        if (t->feq == feq)
            out.push_back(t);
    return out;
}

std::string amount(const Decimal &d)
{
    return std::string(trimBoth(FORMAT(d, "@n-15.2b")));
}

// Runs the sample in a folder of its own, with or without LOGO.GIF there.
class SampleReport : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = std::filesystem::temp_directory_path()
               / ("report_layout_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_);
    }
    void TearDown() override
    {
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    static void writeLogo()
    {
        // The smallest GIF: one white pixel.
        static const unsigned char gif[] = {
            0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xFF,
            0xFF, 0xFF, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2C,
            0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00,
            0x3B};
        std::ofstream("LOGO.GIF", std::ios::binary).write(reinterpret_cast<const char *>(gif), sizeof gif);
    }
    PageModel layOut()
    {
        sample::Run run(measurer_);
        return run.run(rows_);
    }

    ReportFixedMeasurer measurer_;
    std::vector<Row> rows_ = sample::rows();
    std::filesystem::path dir_, old_;
};

TEST_F(SampleReport, EveryPageHasTheHeaderAndFooterAtTheirPlaces)
{
    const PageModel model = layOut();
    ASSERT_EQ(model.count(), 2);
    EXPECT_EQ(model.width, 8500);
    EXPECT_EQ(model.height, 11000);
    for (int p = 0; p < model.count(); ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const Page &page = model.pages[std::size_t(p)];
        // Company name: Arial 24 bold, centred in its 5313-wide box at 500+1563.
        const PageText *company = page.findText("Harbour Supplies Ltd");
        ASSERT_TRUE(company);
        EXPECT_EQ(company->font.face, "Arial");
        EXPECT_EQ(company->font.size, 24);
        EXPECT_TRUE(company->font.bold());
        EXPECT_EQ(company->box, (ReportRect{2063, 521, 5313, 417}));
        EXPECT_EQ(company->x, 2063 + (5313 - 20 * 24 * 8) / 2);
        const PageText *title = page.findText("Invoices by Vendor");
        ASSERT_TRUE(title);
        EXPECT_EQ(title->box.y, 979);
        EXPECT_EQ(title->font.size, 10);
        const PageText *subtitle = page.findText("March 2025");
        ASSERT_TRUE(subtitle);
        EXPECT_EQ(subtitle->box.y, 1167);

        const PageText *stamp = page.findText("Printed at 09:30 on 03/14/2025");
        ASSERT_TRUE(stamp);
        EXPECT_EQ(stamp->x, 750);
        EXPECT_EQ(stamp->box.y, 10552);
        const PageText *label = page.findText("Page:");
        ASSERT_TRUE(label);
        EXPECT_EQ(label->x, 6604);
        const auto number = withFeq(page, sample::PageNoFeq);
        ASSERT_EQ(number.size(), 1u);
        EXPECT_EQ(number[0]->text, std::to_string(p + 1));
        EXPECT_EQ(number[0]->x, 6969);
        EXPECT_EQ(number[0]->box.y, 10552);
    }
}

TEST_F(SampleReport, BodyBandsStayInTheBodyAndOverflowToTheNextPage)
{
    const PageModel model = layOut();
    ASSERT_EQ(model.count(), 2);
    for (const Page &page : model.pages) {
        int top = 1 << 30;
        for (const PageText *t : page.texts()) {
            if (t->box.y < 2500 || t->box.y >= 10500)
                continue;   // page header and footer
            EXPECT_GE(t->box.y, 3000) << t->text;
            EXPECT_LE(t->box.bottom(), 10500) << t->text;
            top = std::min(top, t->box.y);
        }
        EXPECT_EQ(top, 3000);   // the body starts at its top on every page
    }
    // Page 1 opens with the first vendor's heading, then the first date and row.
    const Page &first = model.pages[0];
    EXPECT_EQ(first.findText("ACME")->box.y, 3000);
    EXPECT_EQ(first.findText("Invoice#")->box.y, 3250);
    EXPECT_EQ(withFeq(first, sample::DateFeq)[0]->box.y, 3521);
    EXPECT_EQ(first.findText("Parts order 1001")->box.y, 3688);
    // The row that did not fit on page 1 is the first row of page 2.
    const auto rows1 = withFeq(first, sample::DescriptionFeq);
    const auto rows2 = withFeq(model.pages[1], sample::DescriptionFeq);
    ASSERT_FALSE(rows1.empty());
    ASSERT_FALSE(rows2.empty());
    EXPECT_EQ(rows1.back()->text, "Parts order 1027");
    EXPECT_GT(rows1.back()->box.bottom() + 167, 10500);
    EXPECT_EQ(rows2.front()->text, "Parts order 1028");
    EXPECT_EQ(rows2.front()->box.y, 3000);
    EXPECT_EQ(rows1.size() + rows2.size(), rows_.size() - 2);   // two printed hidden
}

TEST_F(SampleReport, GroupsCloseWithTheirSubtotalsAndTheLastRecordsValues)
{
    // Expected subtotals from the rows themselves, hidden rows included.
    std::map<std::pair<std::string, Date>, Decimal> byDay;
    std::map<std::string, Decimal> byVendor;
    std::map<std::string, int> countByVendor;
    Decimal grand;
    for (const Row &r : rows_) {
        byDay[{r.vendor, r.date}] += r.amount;
        byVendor[r.vendorName] += r.amount;
        ++countByVendor[r.vendorName];
        grand += r.amount;
    }
    const PageModel model = layOut();
    std::vector<const PageText *> dayTotals, vendorNames, vendorTotals, vendorCounts, grands;
    for (const Page &page : model.pages) {
        for (const PageText *t : withFeq(page, sample::DayTotalFeq))
            dayTotals.push_back(t);
        for (const PageText *t : withFeq(page, sample::VendorFooterNameFeq))
            vendorNames.push_back(t);
        for (const PageText *t : withFeq(page, sample::VendorTotalFeq))
            vendorTotals.push_back(t);
        for (const PageText *t : withFeq(page, sample::VendorCountFeq))
            vendorCounts.push_back(t);
    }
    ASSERT_EQ(dayTotals.size(), byDay.size());
    std::size_t i = 0;
    for (const auto &[key, sum] : byDay)
        EXPECT_EQ(dayTotals[i++]->text, amount(sum));

    // Each vendor footer prints after the next vendor's first row was read,
    // and still names its own vendor.
    const std::vector<std::string> names = {"Acme Hardware", "Bolts and Nuts Co", "Crane Hire"};
    ASSERT_EQ(vendorNames.size(), names.size());
    for (std::size_t v = 0; v < names.size(); ++v) {
        EXPECT_EQ(vendorNames[v]->text, names[v]);
        EXPECT_EQ(vendorTotals[v]->text, amount(byVendor[names[v]]));
        EXPECT_EQ(vendorCounts[v]->text, std::to_string(countByVendor[names[v]]));
    }

    // Grand totals once, on the last page, after the last vendor footer.
    const Page &last = model.pages.back();
    ASSERT_EQ(withFeq(model.pages[0], sample::GrandTotalFeq).size(), 0u);
    const auto total = withFeq(last, sample::GrandTotalFeq);
    ASSERT_EQ(total.size(), 1u);
    EXPECT_EQ(total[0]->text, amount(grand));
    EXPECT_GT(total[0]->box.y, vendorTotals.back()->box.y);
    EXPECT_EQ(withFeq(last, sample::GrandCountFeq)[0]->text, "48");
    EXPECT_EQ(withFeq(last, sample::GrandAverageFeq)[0]->text,
              amount(Decimal::divide(grand, 48, 2)));
    // Decimal alignment: the point sits 250 in from the box's right edge.
    EXPECT_EQ(total[0]->x + measurer_.width(total[0]->text.substr(0, total[0]->text.find('.')),
                                            total[0]->font),
              5000 + 1500 - 250);
}

TEST_F(SampleReport, HiddenBandRowsCountButDoNotShow)
{
    const PageModel model = layOut();
    for (const Page &page : model.pages) {
        EXPECT_FALSE(page.findText(rows_[9].description));
        EXPECT_FALSE(page.findText(rows_[30].description));
    }
    // The first vendor's second day has 8 invoices, one of them hidden.
    const auto counts = withFeq(model.pages[0], sample::DayCountFeq);
    ASSERT_GE(counts.size(), 2u);
    EXPECT_EQ(counts[1]->text, "8");
}

TEST_F(SampleReport, MemoWrapsWithinItsBoxAndPushesTheNextRowDown)
{
    const PageModel model = layOut();
    const auto lines = withFeq(model.pages[0], sample::MemoFeq);
    ASSERT_EQ(lines.size(), 3u);
    const int lh = measurer_.lineHeight(lines[0]->font);
    std::string joined;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_LE(measurer_.width(lines[k]->text, lines[k]->font), 2800);
        EXPECT_EQ(lines[k]->box.y, lines[0]->box.y + int(k) * lh);
        joined += (k ? " " : "") + lines[k]->text;
    }
    EXPECT_EQ(joined, rows_[3].memo);
    EXPECT_EQ(lines[0]->box.y, model.pages[0].findText("Parts order 1004")->box.y + 167);
    EXPECT_EQ(model.pages[0].findText("Parts order 1005")->box.y, lines[0]->box.y + 3 * lh);
}

TEST_F(SampleReport, LogoPrintsWhenTheFileIsThereAndIsLeftOutWhenNot)
{
    const PageModel without = layOut();
    writeLogo();
    const PageModel with = layOut();
    ASSERT_EQ(with.count(), without.count());
    for (int p = 0; p < with.count(); ++p) {
        int images = 0;
        for (const PageItem &item : with.pages[std::size_t(p)].items)
            if (const auto *img = std::get_if<PageImage>(&item)) {
                ++images;
                EXPECT_EQ(img->box, (ReportRect{583, 563, 0, 1400}));
                EXPECT_EQ(std::filesystem::path(img->path).filename(), "LOGO.GIF");
            }
        EXPECT_EQ(images, 1);
        EXPECT_EQ(with.pages[std::size_t(p)].items.size(),
                  without.pages[std::size_t(p)].items.size() + 1);
    }
}

} // namespace
} // namespace tevo
