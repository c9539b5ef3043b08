// Fixed metrics, alignment and word wrap of report text.
#include "runtime/reports/measure.h"

#include <algorithm>

#include "runtime/values/strfuncs.h"

namespace tevo {

int ReportFixedMeasurer::charWidth(const ReportFont &font)
{
    return font.size * (font.bold() ? 8 : 7);
}

int ReportFixedMeasurer::width(std::string_view text, const ReportFont &font) const
{
    return int(text.size()) * charWidth(font);
}

int ReportFixedMeasurer::lineHeight(const ReportFont &font) const
{
    return font.size * 17;
}

namespace {

// The part of a number that stands left of its decimal point: up to the
// last '.', or the whole text when it has none.
std::string_view beforePoint(std::string_view text)
{
    const auto dot = text.rfind('.');
    if (dot != std::string_view::npos)
        return text.substr(0, dot);
    // Without a point the number ends at its last digit; a trailing sign or
    // "CR" stands right of where the point would be.
    std::size_t end = text.size();
    while (end > 0 && !(text[end - 1] >= '0' && text[end - 1] <= '9'))
        --end;
    return end == 0 ? text : text.substr(0, end);
}

} // namespace

int alignedX(const ReportMeasurer &m, std::string_view text, const ReportFont &font,
             const ReportRect &box, ReportAlign align, int indent)
{
    switch (align) {
    case ReportAlign::Left:
        return box.x + indent;
    case ReportAlign::Right:
        return box.right() - indent - m.width(text, font);
    case ReportAlign::Center:
        return box.x + (box.width - m.width(text, font)) / 2 + indent;
    case ReportAlign::Decimal: {
        // The digits after the point stay inside the box, however small
        // the indent: a point at the very edge would print them over
        // whatever stands to the right.
        const std::string_view before = beforePoint(text);
        const int whole = m.width(before, font);
        const int after = m.width(text, font) - whole;
        return box.right() - std::max(indent, after) - whole;
    }
    }
    return box.x;
}

namespace {

void wrapLine(const ReportMeasurer &m, std::string_view line, const ReportFont &font, int width,
              std::vector<std::string> &out)
{
    line = CLIP(line);
    if (width <= 0 || m.width(line, font) <= width) {
        out.emplace_back(line);
        return;
    }
    while (!line.empty()) {
        // The longest prefix that fits, measured by growing it a word at a time.
        std::size_t fit = 0, lastBreak = 0;
        while (fit < line.size() && m.width(line.substr(0, fit + 1), font) <= width) {
            ++fit;
            if (fit < line.size() && line[fit] == ' ')
                lastBreak = fit;
        }
        if (fit == line.size()) {
            out.emplace_back(CLIP(line));
            return;
        }
        std::size_t cut = lastBreak > 0 ? lastBreak : (fit > 0 ? fit : 1);
        out.emplace_back(CLIP(line.substr(0, cut)));
        line = line.substr(cut);
        while (!line.empty() && line.front() == ' ')
            line.remove_prefix(1);
    }
}

} // namespace

std::vector<std::string> wrapText(const ReportMeasurer &m, std::string_view text,
                                  const ReportFont &font, int width)
{
    std::vector<std::string> out;
    // Blanks and line ends at the end make no lines of their own.
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    if (text.empty())
        return out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        wrapLine(m, text.substr(start, end - start), font, width, out);
        if (end == text.size())
            break;
        start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return out;
}

} // namespace tevo
