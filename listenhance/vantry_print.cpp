// PrintBrowse: the enhanced list printed as a landscape report laid out from
// its shown columns (vantry_print_layout.h) into the list report
// (vantry_print.h), every row with the totals ("View") or the page the list
// shows ("Page"), straight to the program's printer or to MyPreviewer.
//
// Invariants: the pages go out only when every row was read: a failed read
// is told and prints nothing, and a list that shows no column prints
// nothing; totals are exact sums of the fields' values (a text that is not
// a number adds 0); each page footer counts the rows printed up to the end
// of that page; no text runs past its column's edge; afterwards the list
// shows the rows it showed, its highlighted row's record back in the
// buffers, and every column's MAXWIDTH holds its printed width (at most
// 255).
#include <algorithm>

#include "dictionary/report_frame.h"
#include "framework/browse.h"
#include "framework/windowmanager.h"
#include "listenhance/vantry.h"
#include "listenhance/vantry_print.h"
#include "listenhance/vantry_print_layout.h"
#include "listenhance/vantry_rows.h"
#include "listenhance/vantry_shown.h"
#include "runtime/dialogs/message.h"
#include "runtime/reports/engine.h"
#include "runtime/values/datetime.h"
#include "runtime/values/queue.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

constexpr std::string_view kCaption = "Vantry";

// One column of one print: how its values read and where they print.
struct PrintedColumn {
    VantryShownColumn shown;
    VantryPrintPlace place;
    bool totalled = false;
    Decimal total;
    int totalWidth = 0;   // the room of its total
};

// The texts of one print's rows, in the report's fonts.
class RowFiller {
public:
    RowFiller(Report &report, std::vector<PrintedColumn> &columns, const ReportFont &font)
        : report_(report), columns_(columns), font_(font)
    {
    }

    // The list queue's buffer into the value controls and the totals.
    void fill()
    {
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            PrintedColumn &c = columns_[i];
            report_.setText(kVantryValueBase + int(i) + 1, cut(c.shown.value(), c.place.valueIndent, i));
            if (c.totalled && c.shown.field.valid())
                c.total += c.shown.field.get().number();
        }
    }
    // A total is its sum through the column's picture without the blanks
    // the picture pads it with: kept, they took the room of its last digits.
    void fillTotals()
    {
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            const PrintedColumn &c = columns_[i];
            if (c.totalled)
                report_.setText(kVantryTotalBase + int(i) + 1,
                                vantryCutToWidth(reportMeasurer(), trimBoth(c.shown.format(Value(c.total))), font_,
                                                 c.totalWidth - c.place.valueIndent));
        }
    }
    std::string cut(std::string_view text, int indent, std::size_t column) const
    {
        return vantryCutToWidth(reportMeasurer(), text, font_, columns_[column].place.width - indent);
    }

private:
    Report &report_;
    std::vector<PrintedColumn> &columns_;
    ReportFont font_;
};

} // namespace

bool VantryClass::MyPreviewer(const PageModel &, Report &) { return false; }

void VantryClass::PrintBrowse(std::string_view what)
{
    const std::string_view argument = CLIP(what);
    const bool all = argument == "View";
    if ((!all && argument != "Page") || !W || !SQ || !BQ || !W->list(LB))
        return;
    // A list that shows no column of the enhancement's has nothing to print.
    if (SQ->records() == 0)
        return;
    GetColumnInfo(1);
    GetNewColumnWidths();
    const std::size_t current = SQ->position();
    std::vector<VantryPrintColumn> measures;
    for (std::size_t k = 1; SQ->get(k); ++k) {
        VantryGQ &c = SQ->buffer();
        long tuned = c.MAXWIDTH;
        FineTuneWidth(std::uint8_t(k), tuned);
        const long width = vantryPrintedWidth(c.MAXWIDTH, GetHeaderWidth(), tuned);
        c.MAXWIDTH = std::uint8_t(std::clamp<long>(width, 0, 255));
        SQ->put();
        measures.push_back({width, c.BORDER == 1, c.HJUST.str(), c.FJUST.str(), c.HOFFSET, c.FOFFSET});
    }
    if (current != 0)
        SQ->get(current);
    const VantryPrintLayout layout = vantryPrintLayout(measures, MaxFontSize, MinFontSize);

    const Font listed = listFont();
    const std::string face = std::string(CLIP(listed.face)).substr(0, 30);
    const int style = listed.style != 0 ? listed.style : ReportFont::Normal;
    const ReportFont font{face, layout.size, style, kReportNoColor};

    Report report(vantryListReport(), reportMeasurer());
    ReportDef &def = report.def();
    if (PaperSize paper; paperFromCode(PaperType, paper))
        def.paper = paper;
    def.font = font;
    def.body.width = kVantryPrintWidth;
    for (ReportBand &b : def.bands)
        b.at.width = kVantryPrintWidth;
    namespace r = vantry_report;
    report.setPosition(r::HeaderShade, {10, 50, layout.shadeWidth, 880});
    // The header's and footer's long lines end at the page's edge.
    const auto line = [&](int feq, std::string_view text, int x, const ReportFont &f) {
        report.setText(feq, vantryCutToWidth(reportMeasurer(), text, f, kVantryPrintWidth - x));
    };
    const ReportFont bold{face, layout.size, ReportFont::Bold, kReportNoColor};
    line(r::ReportString, CLIP(W->prop(0, Prop::Text).text()), 52, bold);
    report.setText(r::ReportRunDate, FORMAT(Value(TODAY()), "@d17"));
    report.setText(r::ReportRunTime, FORMAT(Value(CLOCK()), "@t7"));
    report.setText(r::FontDisplay, vantryFontDisplay(face, layout.size));
    report.setText(r::RecsDisplay, vantryRecordsText(0));
    if (ListType == 1 && BC) {
        line(r::Order, BC->OrderText(), 1000, font);
        line(r::Filter, BC->AppliedFilterText(), 1000, font);
    }

    std::vector<PrintedColumn> columns;
    const std::vector<VantryShownColumn> shown = vantryShownColumns(*this);
    // A right- or decimal-aligned total may reach left over the columns
    // before it that carry no total: a sum is often wider than the widest
    // value its column was measured on, and it keeps every digit.
    int totalsEdge = 0;
    const ReportFont titleFont{face, layout.size, HeaderStyle, kReportNoColor};
    for (std::size_t i = 0; i < shown.size() && i < layout.columns.size(); ++i) {
        const VantryGQ &c = *static_cast<const VantryGQ *>(SQ->entry(i + 1));
        const VantryPrintPlace &p = layout.columns[i];
        const int n = int(i) + 1;
        report.createText(kVantryDetailBand, kVantryValueBase + n, {p.x, kVantryValueY, p.width, 0}, p.valueAlign,
                          p.valueIndent);
        if (p.rule)
            report.createLine(kVantryHeaderBand, kVantryRuleBase + n,
                              {p.x + p.width, kVantryTitleY, 0, kVantryRuleHeight}, 2);
        report.createText(kVantryHeaderBand, kVantryTitleBase + n, {p.x, kVantryTitleY, p.width, 0}, p.titleAlign,
                          p.titleIndent);
        report.setFont(kVantryTitleBase + n, titleFont);
        report.setText(kVantryTitleBase + n,
                       vantryCutToWidth(reportMeasurer(), shown[i].header, titleFont, p.width - p.titleIndent));
        // Totals sit where the values do in their own band.
        ReportRect total{p.x, kVantryValueY, p.width, 0};
        if (c.TOTALOK != 0) {
            if (p.valueAlign == ReportAlign::Right || p.valueAlign == ReportAlign::Decimal) {
                total.x = std::min(p.x, totalsEdge == 0 ? 0 : totalsEdge + kVantryTotalGap);
                total.width = p.x + p.width - total.x;
            }
            report.createText(kVantryTotalsBand, kVantryTotalBase + n, total, p.valueAlign, p.valueIndent);
            totalsEdge = p.x + p.width;
        }
        columns.push_back({shown[i], p, c.TOTALOK != 0, Decimal(), total.width});
    }

    RowFiller filler(report, columns, font);
    long printed = 0;
    // The footer shows the count once the row is on its page, so a page
    // that ends before a row counts only the rows it and those before hold.
    const auto printRow = [&] {
        filler.fill();
        report.print(kVantryDetailBand);
        report.setText(r::RecsDisplay, vantryRecordsText(++printed));
    };
    if (all) {
        VantryRowReader reader(*this);
        VantryProgress progress(W);
        progress.open();
        const VantryReadResult read = reader.read([&](long) {
            printRow();
            return true;
        }, &progress);
        progress.close();
        if (read.end == VantryReadEnd::Failed) {
            MESSAGE("The list could not be read to its end, so it was not printed.", kCaption,
                    MessageIcon::Exclamation);
            return;
        }
        filler.fillTotals();
        report.print(kVantryTotalsBand);
    } else {
        std::size_t first = 1, last = BQ->records();
        if (ListType != 1) {
            const ListModel &list = *W->list(LB);
            first = std::size_t(std::max(1, list.top()));
            last = std::min(last, first + std::size_t(std::max(0, list.visibleRows())) - 1);
        }
        for (std::size_t k = first; k <= last && BQ->get(k); ++k)
            printRow();
        vantryRestoreList(*this);
    }
    report.endPage();
    PageModel pages = report.close();
    const bool preview = all ? AllPreview == 1 : PagePreview == 1;
    if (pages.count() == 0)
        return;
    if (preview)
        MyPreviewer(pages, report);
    else
        printOnProgramPrinter(pages, WM ? std::string_view(WM->Procedure) : std::string_view("Vantry"),
                              WM ? WM->Errors : nullptr);
}

} // namespace tevo
