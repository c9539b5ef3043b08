// The parts every library's report layouts are built from: texts, bound
// fields, rules across the page, totals and bands, each at its place in
// thousandths of an inch from its band's top left. Shared by every layout
// file of resources/ so that a page is put together one way.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/reports/report_def.h"

namespace tevo::report_parts {

inline constexpr int kPageWidth = 7000;
// Amounts of a line: blank when 0, so a line shows only what it holds.
inline constexpr const char *kAmount = "@n-15.2b";
// A total prints 0.00: the figure a total line exists for is never left
// out, so a total that came to nothing does not read as one missing.
inline constexpr const char *kTotal = "@n-15.2";

inline ReportControl text(int x, int y, std::string label)
{
    ReportControl c;
    c.at = {x, y, 0, 0};
    c.text = std::move(label);
    return c;
}

inline ReportControl field(int feq, int x, int y, int width, std::string use, std::string picture,
                           ReportAlign align = ReportAlign::Left)
{
    ReportControl c;
    c.feq = feq;
    c.at = {x, y, width, 0};
    c.use = std::move(use);
    c.picture = std::move(picture);
    c.align = align;
    return c;
}

inline ReportControl rule(int y)
{
    ReportControl c;
    c.kind = ReportControlKind::Line;
    c.at = {0, y, kPageWidth, 0};
    return c;
}

// A framed rectangle, and an upright line `height` long, from (x, y).
inline ReportControl box(int x, int y, int width, int height)
{
    ReportControl c;
    c.kind = ReportControlKind::Box;
    c.at = {x, y, width, height};
    return c;
}

inline ReportControl upright(int x, int y, int height)
{
    ReportControl c;
    c.kind = ReportControlKind::Line;
    c.at = {x, y, 0, height};
    return c;
}

inline ReportControl sum(int feq, int x, int y, std::string use, TotalReset reset)
{
    ReportControl c = field(feq, x, y, 1000, std::move(use), kTotal, ReportAlign::Decimal);
    c.total = TotalKind::Sum;
    c.reset = reset;
    return c;
}

inline ReportBand band(std::string name, BandKind kind, std::string_view group, int height,
                       std::vector<ReportControl> controls = {})
{
    ReportBand b;
    b.name = std::move(name);
    b.kind = kind;
    b.group = std::string(group);
    b.at = {0, 0, kPageWidth, height};
    b.controls = std::move(controls);
    return b;
}

} // namespace tevo::report_parts
