// The printed list's geometry (vantry_print_layout.h).
#include "listenhance/vantry_print_layout.h"

#include <algorithm>
#include <functional>

#include "runtime/values/strfuncs.h"

namespace tevo {

// The result is in dialog units. Each bordered column adds one, the last one too, although place()
// gives that column no rule: bordered widths 40 and 60 make 102.
long vantryPrintSum(const std::vector<VantryPrintColumn> &columns)
{
    long t = 0;
    for (const VantryPrintColumn &c : columns)
        t += c.width + (c.border ? 1 : 0);
    return t;
}

long vantryPrintedWidth(long widest, long title, long tuned) { return title > widest ? title : tuned; }

ReportAlign vantryValueAlign(std::string_view justify)
{
    // A code padded with trailing blanks, such as "R ", would otherwise match none of the tests
    // and fall through to Left.
    justify = CLIP(justify);
    if (justify == "C")
        return ReportAlign::Center;
    if (justify == "R")
        return ReportAlign::Right;
    if (justify == "D")
        return ReportAlign::Decimal;
    return ReportAlign::Left;
}

ReportAlign vantryTitleAlign(std::string_view justify)
{
    const ReportAlign a = vantryValueAlign(justify);
    return a == ReportAlign::Decimal ? ReportAlign::Right : a;
}

namespace {

// The places of columns whose widths (thousandths) are `widths`, indents
// `scale`d from dialog units, each left of the next.
VantryPrintLayout place(const std::vector<VantryPrintColumn> &columns, const std::vector<int> &widths,
                        const std::function<int(int)> &scale)
{
    VantryPrintLayout out;
    int x = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const VantryPrintColumn &c = columns[i];
        VantryPrintPlace p;
        p.x = x;
        p.width = std::max(0, widths[i]);
        p.valueAlign = vantryValueAlign(c.fjust);
        p.titleAlign = vantryTitleAlign(c.hjust);
        // Capping the indent at the width keeps the room left for text, width minus indent, from
        // going below 0 when PrintBrowse cuts texts to it.
        p.valueIndent = std::min(p.width, scale(c.foffset));
        p.titleIndent = std::min(p.width, scale(c.hoffset));
        p.rule = c.border && i + 1 < columns.size();
        out.columns.push_back(p);
        // Advancing by the clamped width rather than the raw one makes each column start exactly
        // where the one before it ends.
        x += p.width;
    }
    return out;
}

} // namespace

VantryPrintLayout vantryPrintLayout(const std::vector<VantryPrintColumn> &columns, int maxSize, int minSize)
{
    const long n = long(columns.size());
    if (n == 0)
        return {};
    const long t = vantryPrintSum(columns);
    for (int s = maxSize; s >= std::max(minSize, 1); s -= 2) {
        const long u = 2L * s;
        // The room left over is split evenly among the columns. With t = 400 and four columns,
        // size 14 needs 11200 of the 9800 and is passed over, while size 12 needs 9600 and gives
        // each column 50 more. The division drops the remainder, so less than one thousandth per
        // column counts as no gap and the next smaller size is tried.
        const long g = (kVantryPrintWidth - t * u) / n;
        if (g <= 0)
            continue;
        std::vector<int> widths;
        for (const VantryPrintColumn &c : columns)
            widths.push_back(int(c.width * u + g));
        VantryPrintLayout out = place(columns, widths, [u](int offset) { return int(offset * u); });
        out.size = s;
        out.unit = int(u);
        out.gap = int(g);
        out.shadeWidth = int(t * u + g * n);
        return out;
    }
    // Nothing fits: the smaller size, every column shrunk in proportion so
    // that together they end at the page's width exactly.
    const int s = std::max(1, std::min(maxSize, minSize));
    long sum = 0;
    for (const VantryPrintColumn &c : columns)
        sum += std::max(0L, c.width);
    const auto share = [&](const VantryPrintColumn &c) { return sum > 0 ? std::max(0L, c.width) : 1L; };
    if (sum == 0)
        sum = n;
    std::vector<int> widths;
    long before = 0, edge = 0;
    for (const VantryPrintColumn &c : columns) {
        before += share(c);
        // Each edge is rounded from the running sum, not each width on its own, so rounding errors
        // don't add up. Three equal columns get edges 3266, 6533 and 9800, thus widths 3266, 3267
        // and 3267. The wider type keeps the product from overflowing where long has 32 bits.
        const long next = long(static_cast<long long>(kVantryPrintWidth) * before / sum);
        widths.push_back(int(next - edge));
        edge = next;
    }
    VantryPrintLayout out = place(columns, widths, [sum](int offset) {
        return int(static_cast<long long>(offset) * kVantryPrintWidth / sum);
    });
    out.fits = false;
    out.size = s;
    out.unit = 2 * s;
    out.gap = 0;
    out.shadeWidth = kVantryPrintWidth;
    return out;
}

std::string vantryFontDisplay(std::string_view face, int size)
{
    return std::string(CLIP(face)) + " " + std::to_string(size) + " Point";
}

std::string vantryRecordsText(long rows) { return std::to_string(rows) + " Records"; }

std::string vantryCutToWidth(const ReportMeasurer &m, std::string_view text, const ReportFont &font, int width)
{
    if (m.width(text, font) <= width)
        return std::string(text);
    // The widths grow with the length: the longest start that fits.
    std::size_t lo = 0, hi = text.size();
    while (lo < hi) {
        // Rounding up is what ends the search: with lo = 3 and hi = 4, rounding down would test 3
        // again and never move lo. If not even the first character fits, lo stays 0 and the text
        // comes back empty.
        const std::size_t mid = (lo + hi + 1) / 2;
        if (m.width(text.substr(0, mid), font) <= width)
            lo = mid;
        else
            hi = mid - 1;
    }
    return std::string(text.substr(0, lo));
}

} // namespace tevo
