// Date pictures (@D1..@D18): one layout per style (picture_layout.h) drives
// both formatting and reading back. @D17 and @D18 take their style from the
// picture settings.
//
// Invariants: output is the layout's full width, blank for date 0 (with or
// without 'b'), a row of '#' for a day number outside 1 January 1801 to
// 31 December 9999; reading gives a real calendar date or nullopt, never
// a normalised one (31/04 is refused, not read as 1 May).
#include <cstring>
#include <vector>

#include "runtime/pictures/picture_fields.h"
#include "runtime/pictures/picture_layout.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

const char *const layouts[] = {
    "",      "M/D/y", "M/D/Y", "A D,Y", "F d, Y", "D/M/y", "D/M/Y", "D A y", "D A Y",
    "y/M/D", "Y/M/D", "yMD",   "YMD",   "M/y",    "M/Y",   "y/M",   "Y/M",
};
constexpr int LastOwnStyle = 16;

constexpr int FirstYear = 1801;
constexpr int LastYear = 9999;

const char *layoutOf(const DateSpec &p)
{
    if (p.style == 17)
        return layouts[settingStyle(pictureSettings().shortDate, 'D', LastOwnStyle, 2)];
    if (p.style == 18)
        return layouts[settingStyle(pictureSettings().longDate, 'D', LastOwnStyle, 4)];
    return layouts[p.style];
}

bool isField(char c) { return c != '\0' && std::strchr("MDdyYAF", c) != nullptr; }

// A two-digit year in the hundred years from 80 years before this year.
int windowYear(int yy)
{
    int now = YEAR(TODAY());
    if (now <= 0)
        now = 2000;
    int year = now / 100 * 100 + yy;
    if (year > now + 19)
        year -= 100;
    else if (year < now - 80)
        year += 100;
    return year;
}

// Month 1..12 named by a word: three letters or more of its English name.
int monthByName(std::string_view word)
{
    if (word.size() < 3)
        return 0;
    for (int m = 0; m < 12; ++m) {
        const std::string_view name = monthName(m + 1);
        if (word.size() <= name.size() && equalsNoCase(word, name.substr(0, word.size())))
            return m + 1;
    }
    return 0;
}

bool allDigits(std::string_view s)
{
    return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

int digitsValue(std::string_view s)
{
    int n = 0;
    for (const char c : s)
        n = n * 10 + (c - '0');
    return n;
}

// The text cut into runs of digits and runs of letters; other characters
// separate them and must be ordinary date separators.
std::optional<std::vector<std::string_view>> tokens(std::string_view s)
{
    std::vector<std::string_view> out;
    auto kind = [](char c) {
        if (c >= '0' && c <= '9')
            return 1;
        return upperChar(c) != lowerChar(c) ? 2 : 0;
    };
    for (std::size_t i = 0; i < s.size();) {
        const int k = kind(s[i]);
        if (k == 0) {
            if (std::strchr("/-., ", s[i]) == nullptr)
                return std::nullopt;
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < s.size() && kind(s[j]) == k)
            ++j;
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// One run of digits for a layout of numbers only ("591031", "10311959"):
// two digits for each field, the rest (two or four) for the year.
std::optional<std::vector<std::string_view>> splitDigits(std::string_view run,
                                                         const std::string &fields)
{
    const int yearLen = static_cast<int>(run.size()) - 2 * (static_cast<int>(fields.size()) - 1);
    if (yearLen != 2 && yearLen != 4)
        return std::nullopt;
    std::vector<std::string_view> out;
    std::size_t at = 0;
    for (const char f : fields) {
        const std::size_t len = (f == 'y' || f == 'Y') ? static_cast<std::size_t>(yearLen) : 2;
        out.push_back(run.substr(at, len));
        at += len;
    }
    return out;
}

} // namespace

DateSpec parseDateSpec(std::string_view body)
{
    return DateSpec{parseStyledSpec(body, 18, "date style")};
}

int widthOf(const DateSpec &p) { return layoutWidth(layoutOf(p)); }

std::string formOf(const DateSpec &p) { return layoutForm(layoutOf(p)); }

std::string formatValue(const DateSpec &p, const Value &v)
{
    const char *layout = layoutOf(p);
    long long day = 0;
    if (std::optional<std::string> text =
            unusualText(v, layoutWidth(layout), FirstDate, DATE(12, 31, LastYear), day))
        return *text;
    const Date d = static_cast<Date>(day);
    return writeLayout(layout, CalendarParts{YEAR(d), MONTH(d), DAY(d)});
}

namespace {

// The calendar fields a text gives in the layout's order, before they are
// checked against the calendar; none when the text is not in the layout's
// form (a field of letters where digits go, three digits for a day, a word
// that names no month).
struct TypedDate {
    int month = 0, day = 1, year = 0;
};

std::optional<TypedDate> readFields(const DateSpec &p, std::string_view s)
{
    std::string fields;
    for (const char *c = layoutOf(p); *c; ++c)
        if (isField(*c))
            fields += *c;

    std::optional<std::vector<std::string_view>> parts = tokens(s);
    if (parts && parts->size() == 1 && allDigits(parts->front()) && fields.size() > 1
        && fields.find_first_of("AF") == std::string::npos)
        parts = splitDigits(parts->front(), fields);
    if (!parts || parts->size() != fields.size())
        return std::nullopt;

    TypedDate d;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::string_view t = (*parts)[i];
        const bool digits = allDigits(t);
        switch (fields[i]) {
        case 'M': case 'A': case 'F':
            d.month = digits ? (t.size() <= 2 ? digitsValue(t) : 0) : monthByName(t);
            if (d.month == 0 && (!digits || t.size() > 2))
                return std::nullopt;
            break;
        case 'D': case 'd':
            if (!digits || t.size() > 2)
                return std::nullopt;
            d.day = digitsValue(t);
            break;
        default:        // y, Y
            if (!digits || (t.size() != 2 && t.size() != 4))
                return std::nullopt;
            d.year = t.size() == 2 ? windowYear(digitsValue(t)) : digitsValue(t);
            break;
        }
    }
    return d;
}

bool inCalendar(const TypedDate &d)
{
    return d.month >= 1 && d.month <= 12 && d.year >= FirstYear && d.year <= LastYear && d.day >= 1
           && d.day <= daysInMonth(d.month, d.year);
}

} // namespace

std::optional<Value> deformatText(const DateSpec &p, std::string_view text)
{
    const std::string_view s = trimBoth(text);
    if (s.empty())
        return Value(0);
    const std::optional<TypedDate> d = readFields(p, s);
    if (!d || !inCalendar(*d))
        return std::nullopt;
    return Value(DATE(d->month, d->day, d->year));
}

std::string calendarRefusal(const DateSpec &p, std::string_view text)
{
    const std::optional<TypedDate> d = readFields(p, trimBoth(text));
    if (!d || inCalendar(*d))
        return {};
    if (d->year < FirstYear || d->year > LastYear)
        return "Enter a year from " + std::to_string(FirstYear) + " to " + std::to_string(LastYear);
    if (d->month < 1 || d->month > 12)
        return "Enter a month from 1 to 12";
    return "Day " + std::to_string(d->day) + " does not exist in " + monthName(d->month) + " "
           + std::to_string(d->year);
}

} // namespace tevo
