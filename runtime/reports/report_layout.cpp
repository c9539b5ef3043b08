// Laying one band of a report out into page items: the text each control
// shows, alignment, wrapped text that grows its band, lines, boxes and
// images. Items come out relative to the band's top left corner. A box
// that encloses the bottom of a growing text grows with it.
#include "runtime/reports/engine.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "runtime/values/strfuncs.h"

namespace tevo {

const Picture *Report::picture(const std::string &text)
{
    if (CLIP(text).empty())
        return nullptr;
    auto it = pictures_.find(text);
    if (it == pictures_.end())
        it = pictures_.emplace(text, std::make_unique<Picture>(text)).first;
    return it->second.get();
}

std::string Report::controlText(int b, int c, bool lastRecord)
{
    const ReportControl &ctl = def_.bands[std::size_t(b)].controls[std::size_t(c)];
    const auto &row = resolved_[std::size_t(b)];
    Value v;
    if (ctl.special == ReportSpecial::PageNumber) {
        v = Value(pageNo_);
    } else if (ctl.total != TotalKind::None) {
        const ReportTotals::Total *t = totals_.find(b, c);
        v = t ? ReportTotals::result(*t) : Decimal();
    } else if (!ctl.use.empty()) {
        v = valueOf(b, c, lastRecord);
    } else {
        return std::string(CLIP(ctl.text));
    }
    // Parsed when the report started, or now for a control made since.
    const Picture *p = std::size_t(c) < row.size() ? row[std::size_t(c)].picture : picture(ctl.picture);
    std::string shown = p ? p->format(v) : v.text();
    // Trimmed in place: the text laid out is this string.
    shown.resize(CLIP(shown).size());
    if (v.isNumber() || (p && p->kind() == PictureKind::Numeric)) {
        const std::string_view kept = trimBoth(shown);
        shown.erase(0, std::size_t(kept.data() - shown.data()));
    }
    return shown;
}

namespace {

// An image file as it stands in the working directory now; "" when missing.
std::string existingFile(const std::string &name)
{
    std::error_code ec;
    const std::filesystem::path path(std::string(trimBoth(name)));
    if (path.empty() || !std::filesystem::is_regular_file(path, ec))
        return {};
    return std::filesystem::absolute(path, ec).string();
}

// Lines of a multi-line text that its box shows: all of them when it grows
// or has no height, else as many as fit (at least one).
std::size_t shownLines(const ReportControl &c, std::size_t lines, int lineHeight)
{
    if (c.resize || c.at.height <= 0 || lineHeight <= 0)
        return lines;
    return std::min(lines, std::size_t(std::max(1, c.at.height / lineHeight)));
}

} // namespace

int Report::layBand(int b, bool lastRecord, std::vector<PageItem> &out)
{
    const ReportBand &band = def_.bands[std::size_t(b)];
    if (band.hidden)
        return 0;
    const std::vector<ReportFont> &fonts = fontsOf(b);
    const std::size_t n = band.controls.size();

    // Texts first: a growing text box moves everything below it down.
    texts_.resize(n);
    std::vector<std::pair<int, int>> growth;   // bottom of a growing box, how much it grows
    for (std::size_t i = 0; i < n; ++i) {
        const ReportControl &c = band.controls[i];
        texts_[i].clear();
        if (c.hidden || c.kind != ReportControlKind::Text)
            continue;
        texts_[i] = controlText(b, int(i), lastRecord);
        if (c.multiLine && c.resize && !texts_[i].empty()) {
            const ReportFont &font = fonts[i];
            const int need = int(wrapText(measurer_, texts_[i], font, c.at.width).size())
                             * measurer_.lineHeight(font);
            if (need > c.at.height)
                growth.emplace_back(c.at.bottom(), need - c.at.height);
        }
    }
    int grown = 0;
    for (const auto &[bottom, by] : growth)
        grown += by;

    for (std::size_t i = 0; i < n; ++i) {
        const ReportControl &c = band.controls[i];
        if (c.hidden)
            continue;
        ReportRect at = c.at;
        for (const auto &[bottom, by] : growth) {
            if (at.y >= bottom)
                at.y += by;
            else if (c.kind == ReportControlKind::Box && at.bottom() >= bottom)
                at.height += by;   // a box around a growing text grows with it
        }
        const ReportFont &font = fonts[i];
        switch (c.kind) {
        case ReportControlKind::Text: {
            std::string &text = texts_[i];
            if (text.empty())
                break;
            if (!c.multiLine) {
                if (at.width <= 0)
                    at.width = measurer_.width(text, font);
                if (at.height <= 0)
                    at.height = measurer_.lineHeight(font);
                const int x = alignedX(measurer_, text, font, at, c.align, c.indent);
                // The text is made again for every laying out of the band.
                out.push_back(PageText{at, x, std::move(text), font, c.align, c.feq});
                break;
            }
            const int lh = measurer_.lineHeight(font);
            const std::vector<std::string> lines = wrapText(measurer_, text, font, at.width);
            const std::size_t shown = shownLines(c, lines.size(), lh);
            for (std::size_t k = 0; k < shown; ++k) {
                if (lines[k].empty())
                    continue;   // a blank line takes its room only
                const ReportRect line{at.x, at.y + int(k) * lh, at.width, lh};
                out.push_back(PageText{line,
                                       alignedX(measurer_, lines[k], font, line, c.align, c.indent),
                                       lines[k], font, c.align, c.feq});
            }
            break;
        }
        case ReportControlKind::Box:
            out.push_back(PageBox{at, c.lineWidth, c.fill, font.color});
            break;
        case ReportControlKind::Line:
            out.push_back(PageLine{at.x, at.y, at.right(), at.bottom(), c.lineWidth, font.color});
            break;
        case ReportControlKind::Image:
            if (std::string path = existingFile(c.text); !path.empty())
                out.push_back(PageImage{at, std::move(path)});
            break;
        }
    }
    return band.at.height + grown;
}

} // namespace tevo
