// The bar graph's figures and labels (vantry_graph.h), and the label
// methods of VantryClass that a filing hook calls.
#include "listenhance/vantry_graph.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "listenhance/vantry.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

// Places the bars and the two text rows below them; with no bars the default geometry is returned.
VantryGraphGeometry vantryGraphGeometry(int n, int width, int height, int rowHeight)
{
    VantryGraphGeometry g;
    if (n < 1)
        return g;
    if (n < 6) {
        // Few bars share the room evenly, a fifth of each share being gap. Four bars in a width of
        // 560 get 100 each: gap 20, bar 80.
        const int room = (width - 160) / n;
        g.gap = room / 5;
        g.barWidth = 4 * g.gap;
    } else {
        g.gap = 4;
        g.barWidth = (width - 80) / n - 4;
        // Narrow bars give up part of the gap. Forty bars in 560 have 12 each, which would leave 8
        // after a gap of 4, so the gap becomes 2 and the bar 10.
        if (g.barWidth < 10) {
            g.gap = 2;
            g.barWidth = (width - 80) / n - 2;
        }
    }
    g.pitch = g.barWidth + g.gap;
    const int rowPitch = std::max(16, rowHeight);
    // Reserves at least 50 below the bars, more when the text is tall. Height 300 and row height
    // 24 give a baseline of 244, rows at 248 and 272, and 4 free at the bottom.
    g.baseline = height - std::max(50, 4 + rowPitch + rowHeight + 4);
    g.countRow = g.baseline + 4;
    g.percentRow = g.countRow + rowPitch;
    g.left = (width - ((n - 1) * g.pitch + g.barWidth)) / 2 + 32;
    return g;
}

namespace {

// The lowest byte is red. The weights add up to 1000, so the result stays within 0 to 255.
int brightness(std::int32_t colour)
{
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    return (299 * r + 587 * g + 114 * b) / 1000;
}

} // namespace

// Keeps the text colour if its brightness differs enough from the background's, else takes white
// or black. Yellow (225) on white (255) differs by 30 and becomes black; red (76) on white stays.
std::int32_t vantryReadableColour(std::int32_t text, std::int32_t background)
{
    const int on = brightness(background);
    if (std::abs(brightness(text) - on) >= 125)
        return text;
    return on < 128 ? 0xFFFFFF : 0x000000;
}

// The early return also keeps a zero maximum out of the division. A value of 30 with maximum 120
// in a space of 200 gives 50.
int vantryBarHeight(const Decimal &value, const Decimal &maximum, int space)
{
    if (maximum.sign() <= 0 || value.sign() <= 0 || space <= 0)
        return 0;
    const long long h = (value * Decimal(space) / maximum).toInt64();
    return int(std::clamp<long long>(h, 0, space));
}

Decimal vantryShare(const Decimal &part, const Decimal &whole)
{
    if (whole.isZero())
        return Decimal(0);
    const Decimal share = Decimal::divide(part * Decimal(100), whole, 1);
    // Negative totals can push a share out of range: 150 and -50 make a whole of 100, so 150 and
    // -50 percent become 100 and 0.
    return std::clamp(share, Decimal(0), Decimal(100));
}

// Stores each category's share and returns the largest value. Counts are measured against the rows
// passed in, totals against their own sum, which needs a pass of its own first. The maximum starts
// at 0, so with only negative totals it stays 0 and vantryBarHeight draws no height.
Decimal vantryGraphShares(VantryGraphQueue &categories, bool totals, long rows)
{
    const auto valueOf = [totals](const VantryGraphCategory &c) {
        return totals ? c.TOTAL.value() : Decimal(c.COUNT);
    };
    Decimal whole(rows);
    if (totals) {
        whole = 0;
        for (std::size_t k = 1; k <= categories.records(); ++k)
            whole += static_cast<const VantryGraphCategory *>(categories.entry(k))->TOTAL.value();
    }
    Decimal maximum(0);
    for (std::size_t k = 1; k <= categories.records(); ++k) {
        categories.get(k);
        VantryGraphCategory &c = categories.buffer();
        const Decimal value = valueOf(c);
        maximum = std::max(maximum, value);
        c.PERCENT = vantryShare(value, whole);
        categories.put();
    }
    return maximum;
}

std::string vantryPercentText(const Decimal &percent, int pitch)
{
    return pitch > 25 ? percent.toString(1) : percent.toString(0);
}

// Drops the ordering prefix that numbered puts on and adds a suffix only if it is a number other
// than zero: " 3 =March" with "12" gives "March 12", with "0" it gives "March" and a blank.
std::string vantryGraphLabel(std::string_view name, std::string_view suffix)
{
    if (name.size() >= 4 && name[2] == ' ' && name[3] == '=')
        name.remove_prefix(4);
    std::string label(CLIP(name));
    label += ' ';
    const std::optional<Decimal> n = Decimal::parse(suffix);
    if (n && !n->isZero())
        label += CLIP(suffix);
    return label;
}

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                      "July",    "August",   "September", "October", "November", "December"};
// Day 1 is Sunday, as vantryDayLabel looks up the name at day - 1.
constexpr std::array<std::string_view, 7> kDays = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                                   "Saturday"};

// "nn =" right-aligned, so labels kept in text order read in calendar order.
std::string numbered(int n, std::string_view name)
{
    char head[8];
    std::snprintf(head, sizeof head, "%2d =", n);
    return head + std::string(name);
}

// The leading zero lets vantryHourBand compare hours as text: "04" sorts before "10", which "4"
// would not.
std::string twoDigits(int n)
{
    char text[12];   // room for any int, though hours take two
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// a and b compared as text, the shorter padded with blanks.
int comparePadded(std::string_view a, std::string_view b)
{
    const std::size_t n = std::max(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        // Compared as unsigned, so that characters above 127 sort after the plain letters instead
        // of before them.
        const auto ca = static_cast<unsigned char>(i < a.size() ? a[i] : ' ');
        const auto cb = static_cast<unsigned char>(i < b.size() ? b[i] : ' ');
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return 0;
}

} // namespace

std::optional<std::string> vantryMonthLabel(int month)
{
    if (month < 1 || month > 12)
        return std::nullopt;
    return numbered(month, kMonths[std::size_t(month - 1)]);
}

std::optional<std::string> vantryDayLabel(int day)
{
    if (day < 1 || day > 7)
        return std::nullopt;
    return numbered(day, kDays[std::size_t(day - 1)]);
}

// The hour must have two digits: "13" with bands of 4 gives "12:00-15:59", but "4" sorts after
// "23" and finds no band. An hours value of zero or less gives none either, as the loop would
// never advance.
std::optional<std::string> vantryHourBand(std::string_view hour, int hours)
{
    for (int start = 0; hours > 0 && start < 24; start += hours) {
        const std::string low = twoDigits(start), high = twoDigits(start + hours - 1);
        if (comparePadded(hour, low) >= 0 && comparePadded(hour, high) <= 0)
            return low + ":00-" + high + ":59";
    }
    return std::nullopt;
}

// --- the label methods

void VantryClass::GetMonthName(std::int16_t month, std::string &text)
{
    // A month outside 1 to 12 leaves the caller's text as it was.
    if (std::optional<std::string> label = vantryMonthLabel(month))
        text = *label;
}

void VantryClass::GetDayName(std::int16_t day, std::string &text)
{
    if (std::optional<std::string> label = vantryDayLabel(day))
        text = *label;
}

// The text is both the hour read and the label written. A label passed in again falls into its own
// band and stays the same.
void VantryClass::Get4HrString(std::string &text)
{
    if (std::optional<std::string> band = vantryHourBand(text, 4))
        text = *band;
}

// Same exchange with bands of six hours: "13" becomes "12:00-17:59".
void VantryClass::Get6HrString(std::string &text)
{
    if (std::optional<std::string> band = vantryHourBand(text, 6))
        text = *band;
}

} // namespace tevo
