// The enhancement bound to a browse's list (vantry_binding.h).
#include "listenhance/vantry_binding.h"

#include "framework/browse.h"
#include "framework/printpreview.h"
#include "framework/reportmanager.h"
#include "framework/windowmanager.h"
#include "listenhance/vantry_packed.h"
#include "listenhance/vantry_query_window.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/listformat.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo {

namespace {

// The browse's pair that fills queue field `queueField` (from 0): the last
// one registered, as the browse copies them in order; nullptr when none.
const BrowseClass::FieldPair *pairOf(const BrowseClass &browse, int queueField)
{
    const BrowseClass::FieldPair *found = nullptr;
    for (const BrowseClass::FieldPair &p : browse.Pairs())
        if (p.queueField == queueField)
            found = &p;
    return found;
}

} // namespace

VantryBinding::VantryBinding(std::string procedure, std::string iniFile)
    : procedure_(std::move(procedure)), ini_(std::move(iniFile))
{
    // Exports named after the procedure, in the working directory, so two
    // lists never overwrite each other's files.
    AsciiFileName = procedure_ + ".CSV";
    HtmlFileName = procedure_ + ".HTM";
    Separator = ",";
    BrowseHeader = 1;
    ShellExecute = 1;
}

VantryBinding::~VantryBinding() { VantryRootClass::Kill(); }

std::string VantryBinding::id() const
{
    std::string label = W ? W->at(LB).label : std::string();
    if (!label.empty() && label.front() == '?')
        label.erase(0, 1);
    return label;
}

void VantryBinding::Attach(WindowManager &wm, BrowseClass &browse, Queue &rows, Window &w, int list)
{
    if (attached_ || !w.list(list))
        return;
    attached_ = true;
    baseOrder_ = browse.CurrentOrder() ? browse.CurrentOrder() : 1;
    rangeOrder_ = browse.RangeOrder(baseOrder_);
    for (int feq : w.controls())
        if (w.at(feq).type == ControlType::Sheet)
            sheet_ = feq;
    Init(wm, browse, rows, w, list, ini_, ">Header", 0,
         {&viewOrder_, &restoreHeader_, &sequence_, &mask_, &mask1_, &title_, &fileSeq_});
    Upper = 1;
    IncludeHeader = 1;
    // The list tools all on; each list exports under its procedure's name,
    // so two lists never write over each other's file.
    Graph = 1;
    PrintView = 1;
    PrintPage = 1;
    Separator = ",";
    BrowseHeader = 1;
    ShellExecute = 1;
    AsciiFileName = procedure_ + ".CSV";
    HtmlFileName = procedure_ + ".HTM";
    AllPreview = PagePreview = ReportManager::kPreviewReports ? 1 : 0;
    GetQFields();
    for (std::size_t k = 1; k <= FQ->records(); ++k) {
        const VantryGQ &f = *static_cast<const VantryGQ *>(FQ->entry(k));
        const BrowseClass::FieldPair *pair = pairOf(browse, f.QNOS - 1);
        AddField(fieldAt(rows.layout(), rows.buffer(), f.QNOS - 1), pair ? pair->source : FieldRef{});
    }
    CreateFormatQ(1);
    GetBBSize(procedure_, id(), 1);
    fileOrder_ = browse.AddSortOrderLike(baseOrder_);
    browse.SetOrder(rangeOrder_);
    AddAllColumnSortOrders(0);
    browse.SetSort(baseOrder_);
    const std::uint8_t restored = sequenceNbr();
    setSequenceNbr(0);
    // A sort column is applied only when this list saved one for the design
    // it has now: on a first run the list opens in its own order, unmarked.
    if (sortColumnSaved_ && restored != 0 && sqWithSeq(restored) && SQ->buffer().SORTFIELD != 0) {
        CurrentCol = restored;
        ShowNewSort();
        applySortColumn();
    } else {
        AscDesc = 0;
    }
    wm.AddItem(*this);
}

void VantryBinding::ListBoxData()
{
    std::vector<VantryColumnDef> defs;
    const auto parsed = ListFormat::parse(listFormat());
    const Queue &rows = *BQ;
    std::vector<int> shownBy(std::size_t(rows.layout().count()) + 1, 0);   // queue field -> column
    std::vector<int> extras(shownBy.size(), 0);
    if (parsed) {
        const std::vector<int> fields = parsed.value->queueFields();
        for (std::size_t i = fields.size(); i-- > 0;)
            if (fields[i] >= 1 && std::size_t(fields[i]) < shownBy.size()) {
                shownBy[std::size_t(fields[i])] = int(i + 1);
                extras[std::size_t(fields[i])] = parsed.value->columns[i].queueFieldsTaken() - 1;
            }
    }
    const std::uint8_t *primary = BC->Primary() ? BC->Primary()->Buffer() : nullptr;
    const std::size_t primarySize = BC->Primary() && BC->Primary()->File() ? BC->Primary()->File()->layout.size() : 0;
    int last = 0;
    for (int q = 1; q < int(shownBy.size()); ++q)
        if (shownBy[std::size_t(q)] != 0 || pairOf(*BC, q - 1))
            last = q;
    for (int q = 1; q <= last; ++q) {
        const FieldDesc &qd = rows.layout().field(q - 1);
        VantryColumnDef d;
        d.field = qd.label;
        const BrowseClass::FieldPair *pair = pairOf(*BC, q - 1);
        const int column = shownBy[std::size_t(q)];
        if (pair && pair->source.desc) {
            d.field = pair->source.desc->label;
            d.viewField = 1;
            const auto *at = static_cast<const std::uint8_t *>(pair->source.addr);
            if (primary && at >= primary && at < primary + primarySize)
                d.sortField = 1;
        }
        if (column != 0) {
            const ListColumn &c = parsed.value->columns[std::size_t(column - 1)];
            d.displayed = 1;
            d.width = c.width;
            d.header = c.header.value_or("");
            d.picture = c.picture;
            d.justify = char(c.justify);
            d.colours = c.cellColours;
            d.icon = c.icon != ColumnIcon::None;
            d.style = c.cellStyle;
            d.tip = c.cellTip;
        } else if (!pair) {
            d.locator = 'X';     // a field of the queue the list keeps for itself: numbered, not kept
        }
        d.description = d.header;
        d.totals = qd.type == FieldType::Decimal;
        const std::string picture = UPPER(d.picture.empty() ? qd.picture : d.picture);
        d.graph = isStringType(qd.type) || picture.starts_with("@D");
        defs.push_back(std::move(d));
        q += extras[std::size_t(q)];
    }
    lbf_ = packColumnDefinitions(defs);
    sf_.clear();
    af_ = packCommonSort({});
    GR.LBF = &lbf_;
    GRS.SF = &sf_;
    GRA.SF = &af_;
    QDim = std::int16_t(defs.size());
    QDims = 0;
    DEF.AllowBBResize = 0;
}

void VantryBinding::AddColumnSortOrder(long)
{
    const int number = BC->AddSortOrderLike(baseOrder_);
    if (!rangeOrder_.empty())
        BC->SetOrder(rangeOrder_);
    // The first call of a column's pair makes its ascending order, whose
    // number the column keeps; the descending one follows it.
    if (ascendingNext_)
        FQ->buffer().SORTFIELD = number <= 254 ? std::uint8_t(number) : 0;
    ascendingNext_ = !ascendingNext_;
}

void VantryBinding::SetFilters()
{
    const std::string user = GetCurrentFilter(0);
    if (user.empty() && query_.empty()) {
        BC->SetViewFilter(std::nullopt);
        return;
    }
    std::string joined;
    for (const std::string &part : {std::string(trimBoth(BC->FilterText())), user, query_})
        if (!part.empty())
            joined += (joined.empty() ? "(" : " AND (") + part + ")";
    BC->SetViewFilter(joined);
}

void VantryBinding::AddItemsToPopup()
{
    VantryRootClass::AddItemsToPopup();
    if (NoAddToPopup != 0 || !RPU || RPU->Items().empty())
        return;
    // After the "&Filter" submenu's last entry, wherever the options left it.
    std::string after = RPU->Items().back().name;
    bool inFilter = false;
    for (const auto &item : RPU->Items()) {
        if (item.name == "Filter")
            inFilter = true;
        else if (inFilter && item.level <= 1)
            break;
        if (inFilter)
            after = item.name;
    }
    const std::string entry = RPU->AddItem("&Query...", "QRY", after, 1);
    RPU->AddItemEvent(entry, vantry_query_window::kOpenEvent, 0);
}

void VantryBinding::applySortColumn()
{
    std::uint8_t order = 0;
    SetupOrder(order);
    if (order == 0)
        return;
    BC->KeptOrder = order;
    BC->SetSort(order, true);
    viewOrder_ = 0;
}

void VantryBinding::SequenceChosen(bool fileSequence)
{
    if (BC)
        BC->KeptOrder = fileSequence ? fileOrder_ : 0;
}

// Told once, the user knows: a message at every click on the same heading
// only stands in the way.
bool VantryBinding::tellsUnsorted()
{
    const ListModel *list = W ? W->list(LB) : nullptr;
    if (!list || !sqWithSeq(list->lastPress().column) || SQ->buffer().SORTFIELD != 0)
        return true;
    return toldUnsorted_.insert(SQ->buffer().FIELD.str()).second;
}

bool VantryBinding::TakeEvent(const Event &e)
{
    if (ListType == 0 || !W)
        return false;
    if (e.control == 0 && e.code == vantry_query_window::kOpenEvent) {
        QueryWindow();
        return true;
    }
    if (e.control == 0 && e.code >= vantry_event::First && e.code <= vantry_event::Last) {
        // A move leaves the moved column's number as the sort column's, and
        // only a sorted column's number is put back after it; with no
        // column sorted the list keeps none, or it would be saved as sorted
        // by the moved column and open so next time.
        const bool sorted = sequenceNbr() != 0;
        HandleMyEvents();
        if (!sorted && (e.code == vantry_event::MoveLeft || e.code == vantry_event::MoveRight))
            setSequenceNbr(0);
        if (e.code == vantry_event::LeftUp)
            LeftButtonUp(tellsUnsorted() ? 1 : 0);
        else if (e.code == vantry_event::RightUp)
            RightButtonUp();
        else if (e.code == vantry_event::SortChanged && viewOrder_ == 1)
            applySortColumn();
        return true;
    }
    if (e.code == event::NewSelection && e.control != 0 && e.control == sheet_) {
        // Another tab: its key's order, no column sorted.
        EraseVisual();
        setSequenceNbr(0);
        QNos = 0;
        BC->KeptOrder = 0;
        return false;
    }
    if (e.code == event::Accepted && e.control == LB)
        if (const auto press = unpackPress(e.parameter); press && press->row == 0)
            return LeftButton2() != 0;
    return false;
}

void VantryBinding::Kill()
{
    if (ListType == 0)
        return;
    std::uint8_t direction = 0;
    if (sequenceNbr() != 0 && sqWithSeq(sequenceNbr()))
        direction = SQ->buffer().ASCDESC;
    PutIniX(procedure_, id(), sequenceNbr(), direction);
    VantryRootClass::Kill();
}

bool VantryBinding::MyPreviewer(const PageModel &pages, Report &)
{
    PrintPreviewClass preview;
    if (WM && WM->INIMgr)
        preview.SetINIManager(*WM->INIMgr);
    preview.AllowUserZoom = true;
    preview.Errors = WM ? WM->Errors : nullptr;
    preview.DocumentName = procedure_;
    return preview.Display(pages);
}

} // namespace tevo
