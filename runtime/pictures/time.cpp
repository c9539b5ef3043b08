// Time pictures (@T1..@T8): one layout per style (picture_layout.h) for
// formatting; one reader for every time picture, since typed times look
// alike whatever the picture ("17:30", "1730", "5:30pm", "17:30:05").
// @T7 and @T8 take their style from the picture settings. Hundredths are
// never shown; they are cut, not rounded, as a clock does.
//
// Invariants: output is the layout's full width, blank for time 0 (with or
// without 'b'), a row of '#' outside 1..8,640,000; reading gives a real
// clock time (hours 0-23, minutes and seconds 0-59) or nullopt.
#include "runtime/pictures/picture_fields.h"
#include "runtime/pictures/picture_layout.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

const char *const layouts[] = {"", "H:m", "Hm", "h:mX", "H:m:s", "Hms", "h:m:sX"};
constexpr int LastOwnStyle = 6;

const char *layoutOf(const TimeSpec &p)
{
    if (p.style == 7)
        return layouts[settingStyle(pictureSettings().shortTime, 'T', LastOwnStyle, 1)];
    if (p.style == 8)
        return layouts[settingStyle(pictureSettings().longTime, 'T', LastOwnStyle, 4)];
    return layouts[p.style];
}

// "h", "hmm" or "hhmmss" style digits, or parts separated by ':'.
bool readClock(std::string_view s, int &h, int &m, int &sec)
{
    int parts[3] = {0, 0, 0};
    int count = 0, len = 0;
    if (s.find(':') == std::string_view::npos) {
        if (s.empty() || s.size() > 6
            || s.find_first_not_of("0123456789") != std::string_view::npos)
            return false;
        // Split from the right: the last pairs are seconds and minutes.
        const std::size_t hourLen = s.size() <= 2 ? s.size() : 2 - s.size() % 2;
        std::string_view rest = s.substr(hourLen);
        parts[count++] = std::stoi(std::string(s.substr(0, hourLen)));
        for (; !rest.empty(); rest.remove_prefix(2))
            parts[count++] = (rest[0] - '0') * 10 + (rest[1] - '0');
    } else {
        for (const char c : s) {
            if (c == ':') {
                if (len == 0 || ++count > 2)
                    return false;
                len = 0;
            } else if (c >= '0' && c <= '9' && len < 2) {
                parts[count] = parts[count] * 10 + (c - '0');
                ++len;
            } else {
                return false;
            }
        }
        if (len == 0)
            return false;
    }
    h = parts[0];
    m = parts[1];
    sec = parts[2];
    return m < 60 && sec < 60;
}

} // namespace

TimeSpec parseTimeSpec(std::string_view body)
{
    return TimeSpec{parseStyledSpec(body, 8, "time style")};
}

int widthOf(const TimeSpec &p) { return layoutWidth(layoutOf(p)); }

std::string formOf(const TimeSpec &p) { return layoutForm(layoutOf(p)); }

std::string formatValue(const TimeSpec &p, const Value &v)
{
    const char *layout = layoutOf(p);
    long long ticks = 0;
    if (std::optional<std::string> text =
            unusualText(v, layoutWidth(layout), 1, TimeTicksPerDay, ticks))
        return *text;
    const Time t = static_cast<Time>(ticks);
    CalendarParts parts;
    parts.hour = hours(t);
    parts.minute = minutes(t);
    parts.second = seconds(t);
    return writeLayout(layout, parts);
}

std::optional<Value> deformatText(const TimeSpec &, std::string_view text)
{
    std::string s = UPPER(trimBoth(text));
    if (s.empty())
        return Value(0);
    int half = 0;                 // 1 morning, 2 afternoon
    for (const char *suffix : {"AM", "PM", "A", "P"}) {
        const std::string_view x = suffix;
        if (s.size() > x.size() && s.compare(s.size() - x.size(), x.size(), x) == 0) {
            half = x[0] == 'A' ? 1 : 2;
            s.resize(s.size() - x.size());
            break;
        }
    }
    int h = 0, m = 0, sec = 0;
    if (!readClock(trimBoth(s), h, m, sec))
        return std::nullopt;
    if (half != 0) {
        if (h < 1 || h > 12)
            return std::nullopt;
        h = h % 12 + (half == 2 ? 12 : 0);
    } else if (h > 23) {
        return std::nullopt;
    }
    return Value(TIME(h, m, sec));
}

} // namespace tevo

