// Report: one run of a report definition. The procedure binds the names
// the definition uses, changes controls and bands as it goes, prints detail
// bands by name, ends pages, and closes the report, which hands back the
// pages laid out (the page model).
//
// Layout rules:
//   - Pages start only when a band is placed in the body, so an ended page
//     followed by nothing leaves no blank page. Each page gets the form,
//     the page header and (when the page ends) the page footer, each at its
//     own position; the page footer shows the values current when the page
//     ends, page numbers count from 1.
//   - Printing a detail band first closes the groups whose break value
//     changed (innermost first: footers show the last record's values,
//     taken when that record's detail band printed) and opens them again
//     (outer first: totals reset, headers printed), then counts the band in
//     the totals and places it. A hidden or zero-height detail band is
//     counted and breaks groups but takes no room.
//   - A band that does not fit what is left of the body goes to the next
//     page. A band taller than the whole body (a long memo) starts where the
//     body has room and runs on over the next pages: an item that would
//     cross the body's bottom starts the next page, so nothing is cut off;
//     a box (one grown around its text) is framed on each page in the part
//     that lies there.
//     Page-before starts a new page unless nothing is yet on the current
//     one; page-after ends the page.
//   - close() closes the open groups (footers innermost first) and ends the
//     last page. When no detail band was printed the model has no page:
//     nothing is printed, and the caller tells the user there were no
//     records.
//
// A control's text: the page number, a total, the bound value through its
// picture, or its static text, in that order; numbers lose their leading
// blanks and every text its trailing blanks, and an empty text places
// nothing. Pictures are parsed once per run. Names are looked up when the
// first band prints: one not bound then is taken from the process's USE
// names (runtime/values/use_names.h) as a window takes it, and one that
// neither knows is a ReportError, as is an unknown band; a later bind() of a
// name replaces its value for the rest of the run.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/pictures/picture.h"
#include "runtime/reports/measure.h"
#include "runtime/reports/page.h"
#include "runtime/reports/report_def.h"
#include "runtime/reports/totals.h"
#include "runtime/values/datetime.h"
#include "runtime/values/fields.h"
#include "runtime/values/value.h"

namespace tevo {

class ReportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value a control shows or a group breaks on, read each time it is needed.
using ReportSource = std::function<Value()>;

// "Printed at " + time (@t7b) + " on " + date (@d17b): the stamp a report
// takes once when it starts and shows on every page.
std::string printedAtText(Date date, Time time);

class Report {
public:
    // The report keeps its own copy of `def`; run-time changes go to the
    // copy. The measurer must outlive the report.
    Report(ReportDef def, const ReportMeasurer &measurer);
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // Binding names to values. A later binding of a name replaces the
    // earlier one.
    void bind(std::string_view name, ReportSource source);
    void bind(std::string_view name, FieldRef field);
    // A value fixed now for the whole run (the print time of the header).
    void bindValue(std::string_view name, Value value);

    // The run's copy of the definition: paper, orientation, body, fonts may
    // be set before the first band prints.
    ReportDef &def() { return def_; }
    const ReportDef &def() const { return def_; }

    // Run-time changes of controls (by number) and bands (by name). Each
    // answers false when there is no such control or band. A pointer from
    // control() holds until the next control is created in its band.
    ReportControl *control(int feq);
    ReportBand *band(std::string_view name);
    bool setText(int feq, std::string_view text);
    bool setHidden(int feq, bool hidden);
    bool setBandHidden(std::string_view band, bool hidden);
    bool setPosition(int feq, const ReportRect &at);
    bool setFont(int feq, const ReportFont &font);
    bool setAlign(int feq, ReportAlign align, int indent);
    bool setPageBefore(std::string_view band, bool on);
    bool setPageAfter(std::string_view band, bool on);
    // A new text or line control in a band under a number of the caller's
    // choice; false when the band is unknown or the number is in use.
    bool createText(std::string_view band, int feq, const ReportRect &at,
                    ReportAlign align = ReportAlign::Left, int indent = 0);
    bool createLine(std::string_view band, int feq, const ReportRect &at, int lineWidth);

    // PRINT of a detail band.
    void print(std::string_view band);
    // Ends the current page; the next band placed starts a new one.
    void endPage();
    // Finishes the run and hands over the pages (none when no detail band
    // printed). The report cannot print after this.
    PageModel close();

    long long detailsPrinted() const { return details_; }
    int pageNumber() const { return pageNo_; }

private:
    void start();
    void indexControls();
    int groupIndex(std::string_view name) const;
    int bandIndex(std::string_view name) const;
    const ReportSource &source(const std::string &name) const;
    // The value a control's bound name has now, or its last record's.
    Value valueOf(int band, int control, bool lastRecord) const;
    const Picture *picture(const std::string &text);
    std::string controlText(int band, int control, bool lastRecord);
    // Lays band `b` out with its top left at (0, 0); returns its height.
    int layBand(int b, bool lastRecord, std::vector<PageItem> &out);
    void placeAt(int b, int x, int y, bool lastRecord);
    // Moves an item by (dx, dy) onto the current page.
    void putOnPage(PageItem &item, int dx, int dy);
    // Places a band in the body; a detail band is counted in the totals
    // once the page it goes on is known.
    void placeInBody(int b, bool lastRecord, bool detail);
    void countDetail(int b);
    // Places the laid-out band that is taller than the body on as many
    // pages as its items need.
    void flowOverPages(int height);
    void beginPage();
    void finishPage();
    void closeGroupsFrom(std::size_t depth);
    std::vector<int> chainOf(int group) const;
    void rememberLastRecord();

    // What laying a control out needs that stays fixed for the run: its
    // bound name, its parsed picture and its slot among the names group
    // footers show (-1: none); resolved when the report starts.
    struct Resolved {
        const ReportSource *source = nullptr;
        const Picture *picture = nullptr;
        int lastSlot = -1;
    };
    // The font each control is drawn in (its own, its band's, the
    // report's), per band; made again after a change of font or controls.
    const std::vector<ReportFont> &fontsOf(int band);
    void fontsChanged() { fonts_.clear(); }

    ReportDef def_;
    const ReportMeasurer &measurer_;
    // Names resolved through the USE names are added when first asked for;
    // nodes stay put, so the pointers resolved_ keeps stay valid.
    mutable std::unordered_map<std::string, ReportSource> sources_;
    // The names group footers show, as the last detail printed left them:
    // one slot per name, found by the name for controls made after the start.
    std::unordered_map<std::string, int> lastSlots_;
    std::vector<const ReportSource *> lastSources_;
    std::vector<Value> lastValues_;
    bool remembered_ = false;   // a detail has printed since the start
    std::vector<std::vector<Resolved>> resolved_;
    std::vector<std::vector<ReportFont>> fonts_;
    std::vector<const ReportSource *> breakSources_;
    std::vector<std::vector<int>> chains_;                 // per band: its groups, outer first
    std::unordered_map<std::string, std::unique_ptr<Picture>> pictures_;
    std::unordered_map<int, std::pair<int, int>> feqs_;   // number -> band, control
    ReportTotals totals_;
    std::vector<Value> groupLast_;                         // break value of each open group
    std::vector<int> headerOf_, footerOf_;                 // band of each group, -1 none
    std::vector<bool> hasTotals_;                          // per band
    std::vector<PageItem> scratch_;
    std::vector<std::string> texts_;                       // per control of the band being laid
    std::vector<int> openGroups_;                          // outer to inner
    PageModel model_;
    bool started_ = false, closed_ = false;
    bool pageOpen_ = false, bodyEmpty_ = true;
    int y_ = 0;                                            // next free y in the body
    int pageNo_ = 0;
    long long details_ = 0;
};

} // namespace tevo
