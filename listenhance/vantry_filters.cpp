// Query by example on a browse-bound list: the popup's quick filters, the
// "Filter" dialog, voiding the filters and the expression handed to the
// owner; the query indicator and the header's direction tokens.
//
// Invariants: a quick filter compares the cell's value as the row stores
// it, never reading a marker from it; the dialog's value keeps the markers
// the user types; after every change of the filters the browse reads its
// rows again in the order it shows.
#include <algorithm>

#include "framework/browse.h"
#include "listenhance/vantry.h"
#include "listenhance/vantry_filter_window.h"
#include "runtime/pictures/picture.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"
#include "runtime/windows/windef.h"
#include "runtime/windows/winevents.h"
#include "storage/filter_sql.h"

namespace tevo {

namespace {

// The quick filters' comparisons: equal, less than, greater than, not equal.
struct CellFilter {
    int event;
    const char *comparison;
    const char *withEqual;     // with "+Add = to Filter" on
};
constexpr CellFilter kCellFilters[] = {
    {0x432, "=", "="}, {0x433, "<", "<="}, {0x434, ">", ">="}, {0x435, "~=", "~="}};

bool isNumber(std::string_view value) { return NUMERIC(value); }

} // namespace

void VantryRootClass::SetQIndicator(std::string_view indicator)
{
    if (QC)
        QC->SetQIndicator(indicator);
}

std::string VantryRootClass::GetQIndicator() const { return QC ? QC->GetQIndicator() : std::string(); }

void VantryRootClass::SetTokens(std::optional<std::string_view> ascToken, std::optional<std::string_view> descToken,
                                std::optional<std::uint8_t> refresh)
{
    if (ascToken && !ascToken->empty())
        AscToken = std::string(ascToken->substr(0, 1));
    if (descToken && !descToken->empty())
        DescToken = std::string(descToken->substr(0, 1));
    if (refresh.value_or(0) != 1)
        return;
    EraseVisual();
    if (RRestoreHeader)
        *RRestoreHeader = 1;
    HdrToken = SQ && SQ->buffer().ASCDESC == 1 ? DescToken : AscToken;
    SetVisual();
}

std::string VantryClass::GetCurrentFilter(std::uint8_t StripParentheses) const
{
    if (!QC)
        return {};
    std::string filter = QC->GetFilter();
    if (StripParentheses != 0 && enclosedWhole(filter))
        filter = filter.substr(1, filter.size() - 2);
    return filter;
}

void VantryClass::ReloadBrowse()
{
    if (BC)
        BC->Reset(true);
}

void VantryClass::AddCellFilter(int event)
{
    if (!QC || !BC || !BQ || !sqAt(CurrentCol))
        return;
    const VantryGQ &column = SQ->buffer();
    const int row = BC->Selected();
    // A column the view does not read (a value the list computes) cannot
    // be filtered by the view.
    if (column.QNOS <= 0 || column.VIEWFIELD == 0 || row <= 0 || !BQ->get(std::size_t(row)))
        return;
    const std::string name = UPPER(CLIP(column.FIELD.str()));
    const std::string value = std::string(CLIP(BQ->what(column.QNOS).text()));
    for (const CellFilter &f : kCellFilters)
        if (f.event == event) {
            QC->SetCellLimit(name, FilterEqual == 1 ? f.withEqual : f.comparison, value,
                             Upper == 1 && !isNumber(value));
            ReloadBrowse();
            return;
        }
}

void VantryClass::VoidFilter()
{
    if (!QC)
        return;
    QC->Reset();
    ReloadBrowse();
}

void VantryClass::UserFilter()
{
    namespace fw = vantry_filter_window;
    if (!QC || !sqAt(CurrentCol) || SQ->buffer().VIEWFIELD == 0)
        return;
    const VantryGQ column = SQ->buffer();
    String<2> symbol(Symbol);
    String<fw::kValueLength> value(SValue);
    bool escaped = false;
    {
        Window w(windowDef(kVantryWindows, fw::kLabel), "UserFilter");
        w.bindVariable(fw::kSymbolUse, symbol);
        w.bindVariable(fw::kValueUse, value);
        w.open();
        w.setProp(0, Prop::Text, std::string(CLIP(column.DESCRIPTION.str())));
        w.display();
        while (w.accept()) {
            const Event &e = w.event();
            if (e.code == event::AlertKey && e.key == key::Esc) {
                escaped = true;
                break;
            }
            // The close box searches as "Search" does, with what was typed.
            if (e.code == event::CloseWindow || (e.code == event::Accepted && w.field() == w.feq(fw::kSearch))) {
                w.update();
                break;
            }
        }
    }
    Symbol = symbol.str();
    SValue = escaped ? std::string() : std::string(CLIP(value.str()));
    if (SValue.empty())
        return;
    // The value the user typed, in the column's stored form when the
    // column does not show text. The comparison characters typed before it
    // stay in front, so the capitals marker goes after them and is read
    // with them.
    const std::string picture = UPPER(CLIP(column.PICTURE.str()));
    const bool contains = CLIP(Symbol) == "CT";
    const std::size_t typedMarkers = contains ? 0 : std::min(SValue.find_first_not_of("=<>~"), SValue.size());
    const std::string markers = SValue.substr(0, typedMarkers);
    std::string typed = SValue.substr(typedMarkers);
    if (!(picture.size() > 1 && picture[1] == 'S') && !typed.empty()) {
        try {
            typed = DEFORMAT(typed, picture).text();
        } catch (const PictureError &) {
        }
    }
    const std::string prefix = Upper == 1 && !isNumber(typed) ? "^" : "";
    const std::string name = UPPER(CLIP(column.FIELD.str()));
    static const struct {
        const char *symbol;
        int limit;             // 0 Low, 1 High, 2 Middle
        const char *marker;
    } kSymbols[] = {{"EQ", 2, ""}, {"LT", 1, ""},  {"GT", 0, ""},  {"LE", 1, "="},
                    {"GE", 0, "="}, {"NE", 2, "~"}, {"CT", 2, "*"}};
    for (const auto &s : kSymbols)
        if (CLIP(Symbol) == s.symbol) {
            const std::string limit = s.marker + markers + prefix + typed;
            QC->SetLimit(name, s.limit == 0 ? limit : "", s.limit == 1 ? limit : "", s.limit == 2 ? limit : "");
        }
    ReloadBrowse();
}

} // namespace tevo
