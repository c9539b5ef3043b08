// What a page model would show wrong on paper, measured by the measurer
// the renderers print with: a text over another text, a text past the box
// it was given, a text crossed by a rule or a box's edge, and anything
// outside the printable area. Each fault is a line of text naming the page,
// the items and where they are.
//
// A text's ink is its line from where it starts (x) to where it ends by the
// measurer, and from its top to one line height below. Texts and rules
// must stand kPaperGap apart: two texts that only touch read as one. Rules
// across the page mark its width: no text stands past their ends. The
// first rule across from the top closes the title block: no blank band
// wider than kPaperTitleRoom lies between the block's last text and it.
#pragma once

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "runtime/reports/measure.h"
#include "runtime/reports/page.h"

namespace tevo::testing {

// What most printers cannot print at the edges of a sheet: a quarter inch.
inline constexpr int kPrintableMargin = 250;
// The least room between two texts, or a text and a rule, on one line:
// about a blank of eight points, so two columns never read as one word.
inline constexpr int kPaperGap = 30;
// The most blank between a title block and the rule under it.
inline constexpr int kPaperTitleRoom = 300;

struct PaperInk {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

inline PaperInk paperInk(const PageText &t, const ReportMeasurer &m)
{
    return {t.x, t.box.y, t.x + m.width(t.text, t.font), t.box.y + m.lineHeight(t.font)};
}

inline std::string paperName(const PageText &t)
{
    return "\"" + t.text + "\"" + (t.feq != 0 ? " (" + std::to_string(t.feq) + ")" : std::string());
}

inline std::string paperAt(const PaperInk &i)
{
    return "[" + std::to_string(i.x0) + ".." + std::to_string(i.x1) + " x " + std::to_string(i.y0) + ".." +
           std::to_string(i.y1) + "]";
}

// Every fault of every page, in page order.
inline std::vector<std::string> paperFaults(const PageModel &model, const ReportMeasurer &m)
{
    std::vector<std::string> out;
    const int right = model.width - kPrintableMargin, bottom = model.height - kPrintableMargin;
    const auto outside = [&](int x0, int y0, int x1, int y1) {
        return std::min(x0, x1) < kPrintableMargin || std::min(y0, y1) < kPrintableMargin ||
               std::max(x0, x1) > right || std::max(y0, y1) > bottom;
    };
    for (std::size_t p = 0; p < model.pages.size(); ++p) {
        const std::string page = "page " + std::to_string(p + 1) + ": ";
        std::vector<const PageText *> texts;
        std::vector<PaperInk> inks;
        // Rules as segments: upright (x, y0..y1) and across (y, x0..x1).
        struct Segment {
            bool upright;
            int at, from, to;
        };
        std::vector<Segment> rules;
        const auto addLine = [&](int x1, int y1, int x2, int y2) {
            if (x1 == x2)
                rules.push_back({true, x1, std::min(y1, y2), std::max(y1, y2)});
            else if (y1 == y2)
                rules.push_back({false, y1, std::min(x1, x2), std::max(x1, x2)});
        };
        for (const PageItem &item : model.pages[p].items) {
            if (const auto *t = std::get_if<PageText>(&item)) {
                texts.push_back(t);
                inks.push_back(paperInk(*t, m));
                continue;
            }
            const ReportRect b = itemBounds(item);
            if (outside(b.x, b.y, b.right(), b.bottom()))
                out.push_back(page + "an item at " + std::to_string(b.x) + "," + std::to_string(b.y) +
                              " lies outside the printable area");
            if (const auto *l = std::get_if<PageLine>(&item)) {
                addLine(l->x1, l->y1, l->x2, l->y2);
            } else if (const auto *box = std::get_if<PageBox>(&item)) {
                const ReportRect &r = box->box;
                addLine(r.x, r.y, r.right(), r.y);
                addLine(r.x, r.bottom(), r.right(), r.bottom());
                addLine(r.x, r.y, r.x, r.bottom());
                addLine(r.right(), r.y, r.right(), r.bottom());
            }
        }
        int ruledFrom = model.width, ruledTo = 0;
        for (const Segment &r : rules)
            if (!r.upright) {
                ruledFrom = std::min(ruledFrom, r.from);
                ruledTo = std::max(ruledTo, r.to);
            }
        int titleRule = model.height;
        for (const Segment &r : rules)
            if (!r.upright && r.from == ruledFrom && r.to == ruledTo)
                titleRule = std::min(titleRule, r.at);
        int titleEnd = -1;
        for (const PaperInk &i : inks)
            if (i.y1 <= titleRule)
                titleEnd = std::max(titleEnd, i.y1);
        if (ruledTo > 0 && titleEnd >= 0 && titleRule - titleEnd > kPaperTitleRoom)
            out.push_back(page + "a blank band of " + std::to_string(titleRule - titleEnd) + " lies between " +
                          std::to_string(titleEnd) + " and the rule under the title at " + std::to_string(titleRule));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const PageText &t = *texts[i];
            const PaperInk &a = inks[i];
            if (outside(a.x0, a.y0, a.x1, a.y1))
                out.push_back(page + paperName(t) + " at " + paperAt(a) + " lies outside the printable area");
            else if (ruledTo > 0 && (a.x0 < ruledFrom || a.x1 > ruledTo))
                out.push_back(page + paperName(t) + " at " + paperAt(a) + " stands past the rules across, " +
                              std::to_string(ruledFrom) + ".." + std::to_string(ruledTo));
            if (t.box.width > 0 && (a.x0 < t.box.x || a.x1 > t.box.right()))
                out.push_back(page + paperName(t) + " at " + paperAt(a) + " is cut by its box " +
                              std::to_string(t.box.x) + ".." + std::to_string(t.box.right()));
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                const PaperInk &b = inks[j];
                if (a.y0 < b.y1 && b.y0 < a.y1 && a.x0 < b.x1 + kPaperGap && b.x0 < a.x1 + kPaperGap)
                    out.push_back(page + paperName(t) + " at " + paperAt(a) + " runs into " + paperName(*texts[j]) +
                                  " at " + paperAt(b));
            }
            for (const Segment &r : rules) {
                const bool crossed =
                    r.upright ? (a.y0 < r.to && r.from < a.y1 && a.x0 - kPaperGap < r.at && r.at < a.x1 + kPaperGap)
                              : (a.x0 < r.to && r.from < a.x1 && a.y0 < r.at && r.at < a.y1);
                if (crossed)
                    out.push_back(page + paperName(t) + " at " + paperAt(a) + " is crossed by the rule at " +
                                  (r.upright ? "x " : "y ") + std::to_string(r.at));
            }
        }
    }
    return out;
}

} // namespace tevo::testing
