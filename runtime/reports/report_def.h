// Report definitions: the layout of one report as plain data (aggregate
// tables), read by the report engine and never changed by it.
//
// Units are thousandths of an inch. Positions of the page header, page
// footer, form and body are on the page; positions of controls are from
// their band's top left corner. Values shown by controls, group breaks and
// totals are named (`use`, `breakOn`), exactly as the procedure binds them
// when it opens the report, so a definition holds no pointer.
//
// Groups nest through `within` (the enclosing group's name, "" at the top).
// A detail band names the innermost group it prints in; a group's header and
// footer name their group. Fonts are inherited control <- band <- report:
// an empty face or a zero size takes the enclosing one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tevo {

// Colours are blue * 65536 + green * 256 + red; -1 = none (the default).
constexpr int kReportNoColor = -1;

struct ReportFont {
    static constexpr int Normal = 400;       // style: a weight ...
    static constexpr int Bold = 700;
    static constexpr int Italic = 4096;      // ... plus these bits
    static constexpr int Underline = 8192;

    std::string face;      // "" = the enclosing one
    int size = 0;          // points; 0 = the enclosing one
    int style = 0;         // 0 = the enclosing one
    int color = kReportNoColor;

    int weight() const { return style & 0xFFF; }
    bool bold() const { return weight() >= 600; }
    bool italic() const { return (style & Italic) != 0; }
    bool underline() const { return (style & Underline) != 0; }
    friend bool operator==(const ReportFont &, const ReportFont &) = default;
};
// `f` with its blanks filled from `base`.
ReportFont inheritFont(const ReportFont &f, const ReportFont &base);

struct ReportRect {
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    friend bool operator==(const ReportRect &, const ReportRect &) = default;
};

enum class ReportAlign : std::uint8_t { Left, Right, Center, Decimal };

enum class ReportControlKind : std::uint8_t {
    Text,      // static text, or a bound value through its picture
    Box,       // a rectangle, framed and/or filled
    Line,      // from (x, y) to (x + width, y + height)
    Image,     // a picture file from the working directory
};

enum class TotalKind : std::uint8_t { None, Sum, Count, Average };
enum class TotalReset : std::uint8_t {
    Group,     // at the start of `resetGroup` (or of the group the band belongs to)
    Page,      // at the start of every page
    Never,     // a grand total
};

// What a text control shows besides its text or bound value.
enum class ReportSpecial : std::uint8_t { None, PageNumber };

struct ReportControl {
    int feq = 0;                     // number the procedure names it by; 0 = none
    ReportControlKind kind = ReportControlKind::Text;
    ReportRect at;                   // width 0 for text: as wide as it needs
    std::string text;                // static text, or the image's file name
    std::string use;                 // bound name; "" = the static text
    std::string picture;             // "" = the value's plain text
    ReportAlign align = ReportAlign::Left;
    int indent = 0;                  // from the aligned side
    ReportFont font;                 // its colour also draws lines and frames
    bool multiLine = false;          // wraps within its width, line under line
    bool resize = false;             // a multi-line text grows its band to fit
    bool hidden = false;
    int lineWidth = 0;               // lines and box frames; 0 = thinnest
    int fill = kReportNoColor;       // box shading; a box is always framed
    TotalKind total = TotalKind::None;
    TotalReset reset = TotalReset::Group;
    std::string resetGroup;          // "" = the group of the control's band
    std::vector<std::string> tally;  // detail bands counted; empty = every detail band
    ReportSpecial special = ReportSpecial::None;
};

enum class BandKind : std::uint8_t { PageHeader, PageFooter, Form, Detail, GroupHeader, GroupFooter };

struct ReportBand {
    std::string name;                // "?DETAIL", "?TOTALS", ...; unique in the report
    BandKind kind = BandKind::Detail;
    ReportRect at;                   // headers, footers, form: on the page; others: height only
    std::string group;               // detail: innermost group; header/footer: its group
    bool pageBefore = false;         // start a new page before it
    bool pageAfter = false;          // end the page after it
    bool hidden = false;             // counted by totals, never placed
    ReportFont font;
    std::vector<ReportControl> controls;
};

struct ReportGroup {
    std::string name;
    std::string breakOn;             // bound name whose change starts a new group
    std::string within;              // enclosing group; "" = none
};

// Paper sizes by the system's paper codes (1 = Letter).
struct PaperSize {
    int code = 1;
    int width = 8500, height = 11000;  // portrait, thousandths of an inch
};
// The paper of a code; false for a code the system does not know.
bool paperFromCode(int code, PaperSize &out);

struct ReportDef {
    std::string name;
    PaperSize paper;                 // Letter unless chosen
    bool landscape = false;
    ReportFont font{"Arial", 8, ReportFont::Normal, kReportNoColor};
    ReportRect body;                 // where detail and group bands go, on the page
    std::vector<ReportGroup> groups;
    std::vector<ReportBand> bands;
};

// The page as printed: width and height with the orientation applied.
int pageWidth(const ReportDef &def);
int pageHeight(const ReportDef &def);

} // namespace tevo
