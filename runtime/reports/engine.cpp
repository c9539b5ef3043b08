// Report runs: binding, run-time changes, groups and pagination. How one
// band turns into page items is in report_layout.cpp.
#include "runtime/reports/engine.h"

#include <algorithm>
#include <utility>

#include "runtime/values/strfuncs.h"
#include "runtime/values/use_names.h"

namespace tevo {

std::string printedAtText(Date date, Time time)
{
    // FORMAT's results are trimmed, so padding in either picture cannot widen the gaps around the
    // fixed words.
    return "Printed at " + std::string(trimBoth(FORMAT(time, "@t7b"))) + " on "
           + std::string(trimBoth(FORMAT(date, "@d17b")));
}

Report::Report(ReportDef def, const ReportMeasurer &measurer)
    : def_(std::move(def)), measurer_(measurer)
{
    indexControls();
}

Report::~Report() = default;

// Entries hold positions (band, control), not pointers, so they stay right when createText() grows
// a band's control list. A control numbered 0 is left out and cannot be reached by number; of two
// with the same number, emplace keeps the first.
void Report::indexControls()
{
    feqs_.clear();
    for (int b = 0; b < int(def_.bands.size()); ++b)
        for (int c = 0; c < int(def_.bands[std::size_t(b)].controls.size()); ++c)
            if (int feq = def_.bands[std::size_t(b)].controls[std::size_t(c)].feq; feq != 0)
                feqs_.emplace(feq, std::make_pair(b, c));
}

// Names are keyed in upper case, so binding ignores case. Binding a name again replaces the
// function in its existing entry, which the pointers taken by start() then see.
void Report::bind(std::string_view name, ReportSource source)
{
    sources_[UPPER(name)] = std::move(source);
}

void Report::bind(std::string_view name, FieldRef field)
{
    // The field is read whenever the report asks for the name, so it prints what the field holds
    // at that moment, unlike bindValue(), which fixes the value now.
    bind(name, [field] { return field.get(); });
}

void Report::bindValue(std::string_view name, Value value)
{
    bind(name, [v = std::move(value)] { return v; });
}

// The pointer leads into the band's control vector, so it must not be kept across createText() or
// createLine(), which may move that vector.
ReportControl *Report::control(int feq)
{
    auto it = feqs_.find(feq);
    if (it == feqs_.end())
        return nullptr;
    return &def_.bands[std::size_t(it->second.first)].controls[std::size_t(it->second.second)];
}

ReportBand *Report::band(std::string_view name)
{
    int b = bandIndex(name);
    return b < 0 ? nullptr : &def_.bands[std::size_t(b)];
}

namespace {

// Runs `change` on the object when there is one.
template <class T, class F>
bool change(T *object, F &&apply)
{
    if (!object)
        return false;
    apply(*object);
    return true;
}

} // namespace

bool Report::setText(int feq, std::string_view text)
{
    return change(control(feq), [&](ReportControl &c) { c.text = text; });
}

bool Report::setHidden(int feq, bool hidden)
{
    return change(control(feq), [&](ReportControl &c) { c.hidden = hidden; });
}

bool Report::setBandHidden(std::string_view name, bool hidden)
{
    return change(band(name), [&](ReportBand &b) { b.hidden = hidden; });
}

bool Report::setPosition(int feq, const ReportRect &at)
{
    return change(control(feq), [&](ReportControl &c) { c.at = at; });
}

bool Report::setFont(int feq, const ReportFont &font)
{
    // fontsOf() keeps the inherited fonts it worked out, so a change of font has to be announced
    // or the old one would go on being used.
    fontsChanged();
    return change(control(feq), [&](ReportControl &c) { c.font = font; });
}

bool Report::setAlign(int feq, ReportAlign align, int indent)
{
    return change(control(feq), [&](ReportControl &c) {
        c.align = align;
        c.indent = indent;
    });
}

bool Report::setPageBefore(std::string_view name, bool on)
{
    return change(band(name), [&](ReportBand &b) { b.pageBefore = on; });
}

bool Report::setPageAfter(std::string_view name, bool on)
{
    return change(band(name), [&](ReportBand &b) { b.pageAfter = on; });
}

// Refuses an unknown band, number 0 and a number already taken. After start() the new control has
// no entry in resolved_; valueOf() allows for that by looking its name up.
bool Report::createText(std::string_view name, int feq, const ReportRect &at, ReportAlign align,
                        int indent)
{
    ReportBand *b = band(name);
    if (!b || feq == 0 || feqs_.count(feq))
        return false;
    ReportControl c;
    c.feq = feq;
    c.at = at;
    c.align = align;
    c.indent = indent;
    b->controls.push_back(std::move(c));
    // The index is taken after the push: a band that had 3 controls now has 4, and the new one is
    // number 3.
    feqs_.emplace(feq, std::make_pair(bandIndex(name), int(b->controls.size()) - 1));
    fontsChanged();
    return true;
}

// Built as a text first, so createText() makes the checks; once it succeeds the control is indexed
// and control() cannot return null.
bool Report::createLine(std::string_view name, int feq, const ReportRect &at, int lineWidth)
{
    if (!createText(name, feq, at))
        return false;
    ReportControl *c = control(feq);
    c->kind = ReportControlKind::Line;
    c->lineWidth = lineWidth;
    return true;
}

int Report::groupIndex(std::string_view name) const
{
    for (int g = 0; g < int(def_.groups.size()); ++g)
        if (equalsNoCase(def_.groups[std::size_t(g)].name, name))
            return g;
    return -1;
}

int Report::bandIndex(std::string_view name) const
{
    for (int b = 0; b < int(def_.bands.size()); ++b)
        if (equalsNoCase(def_.bands[std::size_t(b)].name, name))
            return b;
    return -1;
}

// The procedure's own bindings are searched first and so win over a USE name spelt the same. The
// returned reference is to the stored entry, whose address start() keeps.
const ReportSource &Report::source(const std::string &name) const
{
    const std::string key = UPPER(name);
    if (auto it = sources_.find(key); it != sources_.end())
        return it->second;
    // A name the procedure did not bind means what it means in a window:
    // the process's USE names (a record's field, a file's memo) on the
    // thread that runs the report, resolved once and kept for the run.
    FieldRef field = resolveUseName(name);
    if (!field.valid())
        throw ReportError("report " + def_.name + ": nothing is bound to " + name);
    return sources_.emplace(key, [field] { return field.get(); }).first->second;
}

// With lastRecord, as for a group footer, the value comes from the copy kept of the last record
// printed: by the time a break is noticed, the sources already give the next record. Without a
// slot, or before any record is remembered, it falls back to the live source.
Value Report::valueOf(int band, int control, bool lastRecord) const
{
    const ReportControl &c = def_.bands[std::size_t(band)].controls[std::size_t(control)];
    const auto &row = resolved_[std::size_t(band)];
    const Resolved *r = std::size_t(control) < row.size() ? &row[std::size_t(control)] : nullptr;
    if (lastRecord) {
        int slot = r ? r->lastSlot : -1;
        if (!r) {   // a control made after the start
            auto it = lastSlots_.find(c.use);
            slot = it == lastSlots_.end() ? -1 : it->second;
        }
        if (slot >= 0 && remembered_)
            return lastValues_[std::size_t(slot)];
    }
    if (r && r->source)
        return (*r->source)();
    return source(c.use)();   // a control given a name after the start
}

const std::vector<ReportFont> &Report::fontsOf(int band)
{
    // A row count that differs from the number of bands means the fonts must be worked out anew. A
    // control inherits from its band, and the band from the report.
    if (fonts_.size() != def_.bands.size()) {
        fonts_.assign(def_.bands.size(), {});
        for (std::size_t b = 0; b < def_.bands.size(); ++b) {
            const ReportBand &bd = def_.bands[b];
            const ReportFont bandFont = inheritFont(bd.font, def_.font);
            for (const ReportControl &c : bd.controls)
                fonts_[b].push_back(inheritFont(c.font, bandFont));
        }
    }
    return fonts_[std::size_t(band)];
}

// Lists the group and those around it, outermost first, the order in which print() compares and
// opens them. For group 2 within group 0, the chain grows from {2} to {0, 2}. Group -1, a detail
// band outside any group, gives an empty chain. The search for a group already seen stops a circle
// from looping for ever.
std::vector<int> Report::chainOf(int group) const
{
    std::vector<int> chain;
    for (int g = group; g >= 0; g = groupIndex(def_.groups[std::size_t(g)].within)) {
        for (int seen : chain)
            if (seen == g)
                throw ReportError("report " + def_.name + ": groups enclose each other");
        chain.insert(chain.begin(), g);
    }
    return chain;
}

// Resolves names and sets up the run's tables; print() or close() calls it on first need.
// Everything is reset at the top, so a start that threw over an unbound name can be repeated once
// the name is bound.
void Report::start()
{
    const std::size_t ng = def_.groups.size(), nb = def_.bands.size();
    groupLast_.assign(ng, Value());
    headerOf_.assign(ng, -1);
    footerOf_.assign(ng, -1);
    lastSlots_.clear();
    lastSources_.clear();
    hasTotals_.assign(nb, false);
    resolved_.assign(nb, {});
    fontsChanged();
    chains_.assign(nb, {});
    for (int b = 0; b < int(nb); ++b) {
        const ReportBand &band = def_.bands[std::size_t(b)];
        const bool header = band.kind == BandKind::GroupHeader;
        if (header || band.kind == BandKind::GroupFooter || band.kind == BandKind::Detail) {
            int g = groupIndex(band.group);
            // A detail band may leave its group empty and then has no chain; a header or footer
            // must name a group, since its index is used just below.
            if (g < 0 && (header || band.kind == BandKind::GroupFooter || !band.group.empty()))
                throw ReportError("report " + def_.name + ": band " + band.name + " names no group of it");
            if (header)
                headerOf_[std::size_t(g)] = b;
            else if (band.kind == BandKind::GroupFooter)
                footerOf_[std::size_t(g)] = b;
            else
                chains_[std::size_t(b)] = chainOf(g);
        }
        for (const ReportControl &c : band.controls) {
            if (c.total != TotalKind::None)
                hasTotals_[std::size_t(b)] = true;
            Resolved r;
            // A pointer to the entry in sources_ is kept, so that container must not move its
            // entries when later names are added.
            r.source = c.use.empty() ? nullptr : &source(c.use);
            r.picture = picture(c.picture);
            resolved_[std::size_t(b)].push_back(r);
            // Names shown in group footers get one slot each, however many footers show them;
            // rememberLastRecord() then reads just these sources after each record.
            if (r.source && band.kind == BandKind::GroupFooter && !lastSlots_.count(c.use)) {
                lastSlots_.emplace(c.use, int(lastSources_.size()));
                lastSources_.push_back(r.source);
            }
        }
    }
    // Every control showing a name a footer shows keeps its slot, so the
    // footer's last-record value is found without a search.
    for (int b = 0; b < int(nb); ++b)
        for (std::size_t c = 0; c < resolved_[std::size_t(b)].size(); ++c)
            if (auto it = lastSlots_.find(def_.bands[std::size_t(b)].controls[c].use); it != lastSlots_.end())
                resolved_[std::size_t(b)][c].lastSlot = it->second;
    lastValues_.assign(lastSources_.size(), Value());
    remembered_ = false;
    // Filled in the order of def_.groups, so a group's number indexes its break source.
    breakSources_.clear();
    for (const ReportGroup &g : def_.groups)
        breakSources_.push_back(&source(g.breakOn));
    totals_.collect(
        def_, [this](std::string_view n) { return groupIndex(n); },
        [this](std::string_view n) { return bandIndex(n); });
    model_.width = pageWidth(def_);
    model_.height = pageHeight(def_);
    model_.paperCode = def_.paper.code;
    model_.landscape = def_.landscape;
    started_ = true;   // only once every name resolved
}

namespace {

// Break values compare as numbers when both are, otherwise as text with
// trailing blanks ignored.
bool sameValue(const Value &a, const Value &b)
{
    if (a.isNumber() && b.isNumber())
        return a.number() == b.number();
    // So "NORTH" and "NORTH  " keep a group open. A number against a text is compared as text too.
    return compareFixed(a.text(), b.text()) == 0;
}

} // namespace

// Prints one record through a detail band. The break values are read first and compared with the
// open groups from the outside in; from the first difference on, groups are closed and opened
// again. With region and customer groups, a new customer reopens the customer group alone, but a
// new region reopens both, even if the customer value is the same.
void Report::print(std::string_view name)
{
    if (closed_)
        throw ReportError("report " + def_.name + " is closed");
    if (!started_)
        start();
    const int b = bandIndex(name);
    if (b < 0 || def_.bands[std::size_t(b)].kind != BandKind::Detail)
        throw ReportError("report " + def_.name + " has no detail band " + std::string(name));
    const std::vector<int> &chain = chains_[std::size_t(b)];
    std::vector<Value> breaks;
    breaks.reserve(chain.size());
    for (int g : chain)
        breaks.push_back((*breakSources_[std::size_t(g)])());
    std::size_t depth = 0;
    while (depth < openGroups_.size() && depth < chain.size() && openGroups_[depth] == chain[depth]
           && sameValue(groupLast_[std::size_t(chain[depth])], breaks[depth]))
        ++depth;
    // Must come before groupLast_ and the group totals are reset below, so the footers still print
    // the totals of the group that is ending.
    closeGroupsFrom(depth);
    for (std::size_t j = depth; j < chain.size(); ++j) {
        const int g = chain[j];
        groupLast_[std::size_t(g)] = breaks[j];
        openGroups_.push_back(g);
        totals_.resetGroup(g);
        if (headerOf_[std::size_t(g)] >= 0)
            placeInBody(headerOf_[std::size_t(g)], false, false);
    }

    placeInBody(b, false, true);
    // Done last, so footers closed by the next call still find this record's values.
    rememberLastRecord();
}

// Adds the record to the totals and to details_, which close() uses to tell whether anything was
// printed. A total control without a name contributes zero as its value.
void Report::countDetail(int b)
{
    totals_.count(b, [this](const ReportTotals::Total &t) {
        const ReportControl &c = def_.bands[std::size_t(t.band)].controls[std::size_t(t.control)];
        return c.use.empty() ? Decimal() : valueOf(t.band, t.control, false).number();
    });
    ++details_;
}

void Report::rememberLastRecord()
{
    for (std::size_t k = 0; k < lastSources_.size(); ++k)
        lastValues_[k] = (*lastSources_[k])();
    remembered_ = true;
}

// Innermost group first; a group leaves the open list after its footer is placed.
void Report::closeGroupsFrom(std::size_t depth)
{
    while (openGroups_.size() > depth) {
        const int g = openGroups_.back();
        if (footerOf_[std::size_t(g)] >= 0)
            placeInBody(footerOf_[std::size_t(g)], true, false);
        openGroups_.pop_back();
    }
}

void Report::placeAt(int b, int x, int y, bool lastRecord)
{
    if (def_.bands[std::size_t(b)].hidden)
        return;
    // A list of its own, not scratch_: beginPage() and finishPage() come here while placeInBody()
    // or flowOverPages() still has a band's items waiting in scratch_.
    std::vector<PageItem> items;
    layBand(b, lastRecord, items);
    for (PageItem &item : items)
        putOnPage(item, x, y);
}

// Moves the item onto the newest page, so a page must exist, and the caller's item is spent
// afterwards.
void Report::putOnPage(PageItem &item, int dx, int dy)
{
    std::visit([&](auto &i) { moveItem(i, dx, dy); }, item);
    model_.pages.back().items.push_back(std::move(item));
}

// Places a band at y_, breaking the page first where needed. A detail band counts in the totals
// even when it is hidden or lays out to nothing, but in those cases it opens no page.
void Report::placeInBody(int b, bool lastRecord, bool detail)
{
    const ReportBand &band = def_.bands[std::size_t(b)];
    if (band.hidden) {
        if (detail)
            countDetail(b);
        return;
    }
    // Skipped while the body is empty, so a band that asks for a new page does not leave a blank
    // one behind it.
    if (band.pageBefore && pageOpen_ && !bodyEmpty_)
        finishPage();
    scratch_.clear();
    int height = layBand(b, lastRecord, scratch_);
    if (height <= 0 && scratch_.empty()) {
        if (detail)
            countDetail(b);
        return;
    }
    const int bottom = def_.body.y + def_.body.height;
    // With a body from 1000 to 10000 and y_ at 9500, a band 700 high would end at 10200 and goes
    // to a new page. A band higher than the whole body starts where it is, as no page could hold
    // it.
    if (pageOpen_ && !bodyEmpty_ && y_ + height > bottom && height <= def_.body.height)
        finishPage();
    // Laid out again when what it shows has changed since: the page number
    // on a new page, its own totals once the row counts on the page it is on.
    bool again = false;
    if (!pageOpen_) {
        beginPage();
        again = true;
    }
    // Counted after any page change: the old page's footer must not include this row, and
    // beginPage() would have wiped it from the new page's totals.
    if (detail) {
        countDetail(b);
        again = again || hasTotals_[std::size_t(b)];
    }
    if (again) {
        scratch_.clear();
        height = layBand(b, lastRecord, scratch_);
    }
    if (height > def_.body.height) {
        flowOverPages(height);
    } else {
        for (PageItem &item : scratch_)
            putOnPage(item, def_.body.x, y_);
        y_ += height;
    }
    bodyEmpty_ = false;
    if (band.pageAfter)
        finishPage();
}

void Report::flowOverPages(int height)
{
    // Boxes are split where the items break the pages: each page frames the
    // part of a box that lies on it. A box's bottom edge breaks like an item
    // of its own, so a box that runs on is closed on the page it ends on.
    std::vector<PageBox> boxes;
    // The predicate also copies out each box before it is erased, leaving scratch_ with the items
    // that are placed whole.
    std::erase_if(scratch_, [&](const PageItem &item) {
        const auto *b = std::get_if<PageBox>(&item);
        if (b)
            boxes.push_back(*b);
        return b != nullptr;
    });
    std::vector<std::pair<ReportRect, int>> flow;   // bounds, item (-1: a box's bottom edge)
    for (std::size_t i = 0; i < scratch_.size(); ++i)
        flow.emplace_back(itemBounds(scratch_[i]), int(i));
    for (const PageBox &b : boxes)
        flow.emplace_back(ReportRect{b.box.x, b.box.bottom() - 1, b.box.width, 1}, -1);
    // Stable, so items at the same height keep their drawing order.
    std::stable_sort(flow.begin(), flow.end(), [](const auto &a, const auto &b) { return a.first.y < b.first.y; });

    const std::size_t firstPage = model_.pages.size() - 1;
    // With the body at 1000 and y_ at 4000 the first top is -3000, so an item at 0 in the band
    // lands at 0 + 1000 + 3000 = 4000.
    std::vector<int> tops{def_.body.y - y_};   // the band's y at the top of each page's body
    for (const auto &[r, i] : flow) {
        // With a body 9000 high and a top of -3000, an item from 5800 to 6200 would reach 9200, so
        // it starts a new page whose top is 5800. The second test keeps an item higher than the
        // body from breaking again when it is already at the top.
        if (r.bottom() - tops.back() > def_.body.height && r.y > tops.back()) {
            finishPage();
            beginPage();
            tops.push_back(r.y);
        }
        if (i >= 0)
            putOnPage(scratch_[std::size_t(i)], def_.body.x, def_.body.y - tops.back());
    }
    int bottom = height;
    for (const PageBox &b : boxes) {
        bottom = std::max(bottom, b.box.bottom());
        for (std::size_t k = 0; k < tops.size(); ++k) {
            int end = tops[k] + def_.body.height;
            // The part ends where the next page starts, so nothing is framed twice. With tops
            // -3000 and 5800, a box from 0 to 10000 becomes 0 to 5800 and 5800 to 10000.
            if (k + 1 < tops.size())
                end = std::min(end, tops[k + 1]);
            const int from = std::max(b.box.y, tops[k]), to = std::min(b.box.bottom(), end);
            if (to <= from)
                continue;
            PageBox piece = b;
            piece.box.y = from;
            piece.box.height = to - from;
            moveItem(piece, def_.body.x, def_.body.y - tops[k]);
            // Made in place: a PageItem made first and moved in reads, to
            // g++ 12 at -O2, as a text alternative read uninitialised.
            model_.pages[firstPage + k].items.emplace_back(std::in_place_type<PageBox>, piece);
        }
    }
    // The next band follows the lowest item or box: 10000 less a top of 5800 puts y_ 4200 below
    // the body's top. The limit keeps y_ within the body when the last item overruns it.
    y_ = def_.body.y + std::min(def_.body.height, bottom - tops.back());
}

void Report::beginPage()
{
    // Pages of a report hold about as many items as the page before.
    const std::size_t expected = model_.pages.empty() ? 64 : model_.pages.back().items.size();
    model_.pages.emplace_back();
    model_.pages.back().items.reserve(expected + expected / 8);
    pageOpen_ = true;
    bodyEmpty_ = true;
    y_ = def_.body.y;
    // The page number and page totals change before the fixed bands are laid out, so those bands
    // show the new page's figures. Forms go on first and page headers after them.
    ++pageNo_;
    totals_.resetPage();
    for (BandKind kind : {BandKind::Form, BandKind::PageHeader})
        for (int b = 0; b < int(def_.bands.size()); ++b)
            if (const ReportBand &band = def_.bands[std::size_t(b)]; band.kind == kind)
                placeAt(b, band.at.x, band.at.y, false);
}

// Page footers are laid out now, when the page's rows have been counted. The next page is not
// begun here but when a band needs it, so a break after the last band leaves no empty page.
void Report::finishPage()
{
    for (int b = 0; b < int(def_.bands.size()); ++b)
        if (const ReportBand &band = def_.bands[std::size_t(b)]; band.kind == BandKind::PageFooter)
            placeAt(b, band.at.x, band.at.y, false);
    pageOpen_ = false;
}

void Report::endPage()
{
    if (closed_)
        throw ReportError("report " + def_.name + " is closed");
    if (pageOpen_)
        finishPage();
}

PageModel Report::close()
{
    if (closed_)
        throw ReportError("report " + def_.name + " is closed");
    if (!started_)
        start();
    // Without a counted record the result has no pages. Otherwise the open groups' footers are
    // placed before the last page is finished, as they may themselves need a new page.
    if (details_ > 0) {
        closeGroupsFrom(0);
        endPage();
    } else {
        model_.pages.clear();
    }
    // Set after endPage(), which throws on a closed report. The pages are then moved out to the
    // caller, so later calls to print(), endPage() or close() are refused.
    closed_ = true;
    return std::move(model_);
}

} // namespace tevo
