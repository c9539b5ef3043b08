// The window definitions of the tax stand-in: the list of tax rate tables
// and the form of one table, its ten bands a grid of entries ("TAX:RATE2[3]"
// is band 3's second component), the components' headings "?TaxName1" to
// "?TaxName5".
#include <string>

#include "dictionary/window_shapes.h"
#include "outside/tevotaxs/tax_rates.h"
#include "runtime/windows/windef.h"

namespace tevo::tevotaxs {

namespace {

using T = ControlType;

// Makes the list of tax tables with a shared builder and lays the form out here as a grid, bands
// down and components across. The same constants place headings and entries, so both move
// together, while kTaxBands and kTaxComponents set how far the loops run. The registrations at the
// end run the builders when this file's namespace-scope objects are initialised.
constexpr ColumnShape kTaxColumns[] = {{"Description", 124, 'L', "s30"}, {"Code", 32, 'R', "n_5"}};

constexpr int kWidth = 400, kHeight = 236;
constexpr int kRowHeight = 12, kFirstRow = 66;
// Columns stand four units apart: the limit runs from 34 to 98, the first rate from 102 to 144,
// the second starts at 148. kRateStep must stay larger than kRateW, or the rates overlap.
constexpr int kBandX = 12, kLimitX = 34, kLimitW = 64, kRateX = 102, kRateW = 42, kRateStep = 46;

ControlDef heading(std::string feq, std::string text, int x, int width)
{
    return {.type = T::String, .feq = std::move(feq), .text = std::move(text), .at = {x, kFirstRow - 12, width, 10}};
}

std::vector<ControlDef> generalTab()
{
    std::vector<ControlDef> out = {
        {.type = T::Prompt, .text = "Co&de:", .at = {12, 21, 60, 10}},
        entry("TAX:CODE", "@n_5b", 76, 20, 32, "Tax code", attr::Required),
        {.type = T::Prompt, .text = "&Description:", .at = {12, 35, 60, 10}},
        entry("TAX:DESCRIPTION", "@s30", 76, 34, 124, "Description of the tax rates"),
        heading("", "Band", kBandX, 20),
        heading("", "Upper Limit", kLimitX, kLimitW),
    };
    for (int c = 1; c <= kTaxComponents; ++c)
        out.push_back(heading("?TaxName" + std::to_string(c), "Tax " + std::to_string(c),
                              kRateX + (c - 1) * kRateStep, kRateW));
    // The total takes the column after the last component: with five, 102 + 5 * 46 = 332, ending
    // at 374 in a window 400 wide.
    out.push_back(heading("", "Total Rate", kRateX + kTaxComponents * kRateStep, kRateW));
    // With ten bands the last row stands at 66 + 9 * 12 = 174 and ends at 184, inside the sheet,
    // which ends at 214.
    for (int b = 1; b <= kTaxBands; ++b) {
        const int y = kFirstRow + (b - 1) * kRowHeight;
        const std::string n = "[" + std::to_string(b) + "]";
        out.push_back({.type = T::String, .text = std::to_string(b), .at = {kBandX, y, 20, 10}});
        out.push_back(entry("TAX:UPPERLIMIT" + n, "@n-15.2b", kLimitX, y, kLimitW,
                            "Upper limit of band " + std::to_string(b) + " (0 for none)"));
        for (int c = 1; c <= kTaxComponents; ++c)
            out.push_back(entry("TAX:RATE" + std::to_string(c) + n, "@n-9.4b", kRateX + (c - 1) * kRateStep, y, kRateW,
                                "Rate of tax " + std::to_string(c) + " in band " + std::to_string(b)));
        out.push_back(entry("TAX:TOTALRATE" + n, "@n-9.4b", kRateX + kTaxComponents * kRateStep, y, kRateW,
                            "Total rate of band " + std::to_string(b) + ": the sum of its rates"));
    }
    return out;
}

WindowDef updateTaxRateWindow()
{
    WindowDef d = productWindow("P1$QUICKWINDOW", "Tax Rate Table", kWidth, kHeight, "~UpdateTaxRate");
    d.controls = {{.type = T::Sheet, .feq = "?CurrentTab", .at = {4, 4, kWidth - 8, kHeight - 26},
                   .children = {{.type = T::Tab, .feq = "?Tab:1", .text = "General", .children = generalTab()}}}};
    // Must follow the assignment above, which replaces all controls. The buttons stand at 218,
    // four units below the sheet.
    okCancelHelp(d, kHeight - 18);
    return d;
}

const WindowDefRegistration kList(kBrowseTaxRatesModule, maintenanceListWindow({"Tax Rate Tables", 260, 188,
                                                                                "~BrowseTaxRates",
                                                                                "By Description", kTaxColumns}));
const WindowDefRegistration kForm(kUpdateTaxRateModule, updateTaxRateWindow());

} // namespace

} // namespace tevo::tevotaxs
