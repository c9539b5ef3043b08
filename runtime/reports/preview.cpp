// Page navigation, zoom steps and page selection of the print preview.
#include "runtime/reports/preview.h"

#include <algorithm>
#include <array>

#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

// Keeps which page and zoom a preview shows, and turns a choice of pages into the numbers to
// print. Page moves end in goTo and percentages in setZoom, so each limit is checked in one place.
// pagesToPrint takes the page count and current page from the state and leaves typed text to
// parseList. The steps must stay ascending, as zoomIn takes the first larger one and zoomOut
// searches from the end.
constexpr std::array<int, 8> kZoomSteps{25, 50, 75, 100, 150, 200, 300, 400};

} // namespace

// pages_ is declared before current_, so it is already set when current_ reads it.
PreviewState::PreviewState(int pageCount)
    : pages_(std::max(0, pageCount)), current_(pages_ > 0 ? 1 : 0)
{
}

bool PreviewState::goTo(int page)
{
    // With no pages this refuses every number: 0 is below 1, and 1 is above pages_.
    if (page < 1 || page > pages_ || page == current_)
        return false;
    current_ = page;
    return true;
}

bool PreviewState::setZoom(int percent)
{
    if (percent < kMinZoom || percent > kMaxZoom)
        return false;
    mode_ = ZoomMode::Percent;
    percent_ = percent;
    return true;
}

bool PreviewState::zoomIn(double shownPercent)
{
    // The half percent of slack keeps a fitted scale from stepping to what looks like the same
    // size: from 99.8 the next step is 150, not 100.
    for (int step : kZoomSteps)
        if (step > shownPercent + 0.5)
            return setZoom(step);
    return false;
}

bool PreviewState::zoomOut(double shownPercent)
{
    for (auto it = kZoomSteps.rbegin(); it != kZoomSteps.rend(); ++it)
        if (*it < shownPercent - 0.5)
            return setZoom(*it);
    return false;
}

int PreviewState::zoomSetting() const
{
    switch (mode_) {
    case ZoomMode::FitPage:
        return 0;
    case ZoomMode::FitWidth:
        return -1;
    default:
        return percent_;
    }
}

bool PreviewState::setZoomSetting(int setting)
{
    if (setting == 0)
        fitPage();
    else if (setting == -1)
        fitWidth();
    else
        return setZoom(setting);
    return true;
}

double PreviewState::shownPercent(int viewWidth, int viewHeight, int pageWidth, int pageHeight,
                                  double dpi) const
{
    // A zero page size or dpi must leave here, since the divisions below would be by zero.
    if (mode_ == ZoomMode::Percent || pageWidth <= 0 || pageHeight <= 0 || dpi <= 0)
        return percent_;
    // Pixels of the page at 100%.
    const double w = pageWidth * dpi / 1000.0, h = pageHeight * dpi / 1000.0;
    // A page 8500 wide at 96 dpi is 816 pixels, so a 408 pixel view gives 0.5, shown as 50
    // percent.
    double fit = viewWidth / w;
    if (mode_ == ZoomMode::FitPage)
        fit = std::min(fit, viewHeight / h);
    return std::clamp(fit * 100.0, double(kMinZoom), double(kMaxZoom));
}

namespace {

bool fail(std::string *error, std::string why)
{
    if (error)
        *error = std::move(why);
    return false;
}

// A page number at `pos`, moving past it.
bool readNumber(std::string_view s, std::size_t &pos, int &out)
{
    const std::size_t start = pos;
    long long v = 0;
    while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9' && v < 1000000000)
        v = v * 10 + (s[pos++] - '0');
    out = int(v);
    return pos > start;
}

void skipBlanks(std::string_view s, std::size_t &pos)
{
    while (pos < s.size() && s[pos] == ' ')
        ++pos;
}

bool parseList(std::string_view s, int pages, std::vector<int> &out, std::string *error)
{
    std::size_t pos = 0;
    for (;;) {
        skipBlanks(s, pos);
        int from = 0, to = 0;
        if (!readNumber(s, pos, from))
            return fail(error, "Type page numbers or ranges such as 1-3, 5.");
        to = from;
        skipBlanks(s, pos);
        if (pos < s.size() && s[pos] == '-') {
            ++pos;
            skipBlanks(s, pos);
            // readNumber leaves 0 in `to` when no digit follows, so an open end is filled in here:
            // with 10 pages, 8- covers 8 to 10.
            if (!readNumber(s, pos, to))
                to = pages;
            skipBlanks(s, pos);
        }
        if (from < 1 || to > pages || from > to)
            return fail(error, "The report has pages 1 to " + std::to_string(pages) + ".");
        for (int p = from; p <= to; ++p)
            if (std::find(out.begin(), out.end(), p) == out.end())
                out.push_back(p);
        // Only the end of the text after a number finishes the list; a trailing comma goes round
        // again and fails for want of a number.
        if (pos == s.size())
            return true;
        if (s[pos] != ',')
            return fail(error, "Type page numbers or ranges such as 1-3, 5.");
        ++pos;
    }
}

} // namespace

std::optional<std::vector<int>> pagesToPrint(PrintScope scope, const PreviewState &state,
                                             std::string_view list, std::string *error)
{
    std::vector<int> out;
    if (state.pageCount() == 0) {
        fail(error, "There is no page to print.");
        return std::nullopt;
    }
    if (scope == PrintScope::Current) {
        out.push_back(state.current());
        return out;
    }
    list = trimBoth(list);
    if (scope == PrintScope::All || list.empty()) {
        for (int p = 1; p <= state.pageCount(); ++p)
            out.push_back(p);
        return out;
    }
    if (!parseList(list, state.pageCount(), out, error))
        return std::nullopt;
    return out;
}

} // namespace tevo
