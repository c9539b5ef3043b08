// The enhancement's life (Init, InitAux, Kill), its column model built from
// the owner's packed strings (GetQFields, AddField, FreeMyQueue), its traces,
// and the bodies of the virtual operations that wait for a descendant or for
// the list tools.
#include "listenhance/vantry.h"

#include <algorithm>
#include <iomanip>
#include <sstream>

#include "framework/browse.h"
#include "framework/popup.h"
#include "listenhance/vantry_packed.h"
#include "runtime/system/trace.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"

namespace tevo {

VantryRootClass::VantryRootClass() = default;
// Destruction ends an enhancement that is still bound; after an explicit Kill, ListType is already
// 0 and the second call returns at once.
VantryRootClass::~VantryRootClass() { Kill(); }

// Binding to a browse. The query object is made before InitAux because GetQFields later adds an
// item to it for each kept column. The browse is kept as a plain pointer that Kill uses, so it has
// to live until then.
void VantryRootClass::Init(WindowManager &wm, BrowseClass &browse, Queue &queue, Window &window, int list,
                           std::string_view iniFile, std::string_view visual, std::uint8_t allowResize,
                           const Lent &lent)
{
    BC = &browse;
    QC = std::make_unique<VantryQueryClass>();
    QC->Init();
    // The owner's filters narrow every read of the list (SetFilters).
    browse.OnReset([this] { SetFilters(); });
    ListType = 1;
    InitAux(wm, queue, window, list, iniFile, visual, allowResize, lent);
}

// Binding to a file object. The popup made here belongs to that object, yet Kill reaches through
// FC to end and release it, so the object must still exist when Kill runs.
void VantryRootClass::Init(WindowManager &wm, VantryFileClass &file, Queue &queue, Window &window, int list,
                           std::string_view iniFile, std::string_view visual, std::uint8_t allowResize,
                           const Lent &lent)
{
    FC = &file;
    ListType = 2;
    file.Popup = std::make_unique<PopupClass>();
    InitAux(wm, queue, window, list, iniFile, visual, allowResize, lent);
}

void VantryRootClass::Init(WindowManager &wm, VantryListClass &listClass, Queue &queue, Window &window,
                           int listControl, std::string_view iniFile, std::string_view visual,
                           std::uint8_t allowResize, const Lent &lent)
{
    LC = &listClass;
    ListType = 3;
    listClass.Popup = std::make_unique<PopupClass>();
    InitAux(wm, queue, window, listControl, iniFile, visual, allowResize, lent);
}

void VantryRootClass::bindLent(const Lent &lent)
{
    // The owner's pointers themselves are stored, so a change the owner makes later is seen at the
    // next read. The variables must therefore outlive this binding.
    RViewOrder = lent.ViewOrder;
    RRestoreHeader = lent.RestoreHeader;
    RSequenceNbr = lent.SequenceNbr;
    RMask = lent.Mask;
    RMask1 = lent.Mask1;
    RTitleText = lent.TitleText;
    RFileSeqOn = lent.FileSeqOn;
}

void VantryRootClass::InitAux(WindowManager &wm, Queue &queue, Window &window, int list, std::string_view iniFile,
                              std::string_view visual, std::uint8_t allowResize, const Lent &lent)
{
    // The queues are created before ListBoxData is called below, so a descendant's version of it
    // finds them in place.
    SQ = std::make_unique<VantryColumnQueue>(vantryGQLayout());
    FQ = std::make_unique<VantryColumnQueue>(vantryGQLayout());
    SOQ = std::make_unique<VantrySortQueue>(vantrySortFieldLayout());
    AOQ = std::make_unique<VantrySortQueue>(vantrySortFieldLayout());
    FORQ = std::make_unique<VantryFormatQueue>(vantryFormatSlotLayout());
    QSel = std::make_unique<VantryGraphQueue>(vantryGraphCategoryLayout());
    WM = &wm;
    W = &window;
    BQ = &queue;
    LB = list;
    IniFileName = std::string(CLIP(iniFile));
    Visual = std::string(CLIP(visual));
    DEF.AllowBBResize = allowResize;
    bindLent(lent);
    AscToken = ">";
    DescToken = "<";
    // An AscDesc of 0 starts the header with the ascending token, any other value with the
    // descending one.
    HdrToken = AscDesc == 0 ? AscToken : DescToken;
    // The descendant points GR, GRS and GRA at its packed strings here. The font limits, paper
    // type, header style and Symbol are assigned afterwards and replace whatever it set for them,
    // while export file names it has filled in are kept.
    ListBoxData();
    MaxFontSize = 14;
    MinFontSize = 6;
    PaperType = 1;
    HeaderStyle = 400;
    if (CLIP(AsciiFileName).empty())
        AsciiFileName = "Vantryort.CSV";
    if (CLIP(HtmlFileName).empty())
        HtmlFileName = "Vantryort.HTM";
    Symbol = "EQ";
}

void VantryRootClass::Kill()
{
    // A ListType of 0 means never bound or already ended. Without this return, a second call would
    // reach through owner pointers that may be gone by then.
    if (ListType == 0)
        return;
    // The list is unhooked first, while the queues its mouse handling works on still exist.
    unhookList();
    for (auto *q : {&SQ, &FQ})
        if (*q) {
            FreeMyQueue(**q);
            q->reset();
        }
    SOQ.reset();
    AOQ.reset();
    FORQ.reset();
    QSel.reset();
    if (ListType == 1 && QC) {
        QC->Kill();
        QC.reset();
    }
    // The reset callback set in Init holds this object's address. It is removed so that a browse
    // living longer than the enhancement does not call into a destroyed object.
    if (ListType == 1 && BC)
        BC->OnReset(nullptr);
    if (ListType == 2 || ListType == 3) {
        // Types 2 and 3 differ only in which companion holds the popup. It is ended only if it was
        // initialised, but released in either case.
        std::unique_ptr<PopupClass> &popup = ListType == 2 ? FC->Popup : LC->Popup;
        if (popup && popupInitialised_)
            popup->Kill();
        popup.reset();
        LSQ.reset();
    }
    if (ListType == 1 && BC)
        BC->SetPopupHook(nullptr);
    RPU = nullptr;
    popupInitialised_ = false;
    sortOrdersAdded_ = false;
    nextFq_ = nextSq_ = 0;
    // Cleared last, since the steps above choose by it; from here on Kill does nothing until
    // another Init.
    ListType = 0;
}

std::int64_t VantryRootClass::mask() const { return RMask ? RMask->toInt64() : 0; }
std::int64_t VantryRootClass::mask1() const { return RMask1 ? RMask1->toInt64() : 0; }

void VantryRootClass::setSequenceNbr(std::uint8_t n)
{
    if (RSequenceNbr)
        *RSequenceNbr = n;
}

// --- the column model

namespace {

// A sort component's record: the column's field (0 for a common one), its
// place among the column's components, its picture's first two characters.
VantrySortField sortField(const VantrySortComponent &c, int qnos, int seq)
{
    VantrySortField f{};
    f.QNOS = std::int16_t(qnos);
    f.SEQ = std::int16_t(seq);
    f.FIELDNAME = c.field;
    f.ASCDESC = c.descending;
    f.PICTURE = c.picture.substr(0, 2);
    return f;
}

} // namespace

// Rebuilds the whole column model: kept definitions into FQ, the displayed ones also into SQ, each
// column's sort components into SOQ and the common ones into AOQ. The records are made anew
// without their field bindings, so AddField has to follow for each kept definition.
void VantryRootClass::GetQFields()
{
    if (!SQ || !FQ)
        return;
    FreeMyQueue(*SQ);
    FreeMyQueue(*FQ);
    const ListModel *model = W ? W->list(LB) : nullptr;
    const std::vector<VantryColumnDef> defs =
        readColumnDefinitions(GR.LBF ? std::string_view(*GR.LBF) : std::string_view{}, QDim);
    // Counts fields of the list's queue, not columns, because one column can take several. A first
    // column with colours and an icon gets QNOS 1 and moves q to 1 + 4 + 1 = 6, so the next column
    // gets QNOS 7.
    int q = 0;
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const VantryColumnDef &d = defs[i];
        VantryGQ r{};
        ++q;
        r.FIELD = d.field;
        r.WIDTHDLU = d.width;
        r.HEADER = d.header;
        r.PICTURE = d.picture;
        r.DESCRIPTION = d.description;
        r.HJUST = std::string(1, d.justify);
        r.FJUST = std::string(1, d.justify);
        r.DISPLAY = d.displayed;
        r.COLORS = d.colours;
        r.ICONX = d.icon;
        r.STYLESET = d.style;
        r.TIPSET = d.tip;
        r.VIEWFIELD = d.viewField;
        r.TABCONTROL = d.tabControl;
        r.TOTALOK = d.totals;
        r.GRAPHOK = d.graph;
        r.GRAPHTYPE = d.graphType;
        r.SORTFIELD = d.sortField;
        r.LOCATORTYPE = std::string(1, d.locator);
        // A hidden definition with locator X gives no record, but it has already used up one
        // number. Of three plain definitions with such a one in the middle, the records kept have
        // QNOS 1 and 3.
        if (d.locator == 'X' && d.displayed == 0)
            continue;
        if (r.ICONX != 0 && r.DISPLAY != 0 && model) {
            // The column that shows this definition: its place among the
            // displayed ones, which is the next column of SQ.
            const std::size_t column = SQ->records();
            const auto &cols = model->columns().columns;
            // SQ's record count before the add is the zero-based index of the column about to be
            // added. A transparent icon raises the code by one, for example from 1 to 2; the field
            // count below only asks whether it is nonzero, so the numbering does not change.
            if (column < cols.size() && cols[column].icon == ColumnIcon::Transparent)
                r.ICONX = std::uint8_t(r.ICONX + 1);
        }
        r.QNOS = std::int16_t(q);
        r.SEQ = std::int16_t(i + 1);
        r.ASCDESC = 0;
        r.HOFFSET = 1;
        r.FOFFSET = 1;
        r.ULINE = 0;
        r.FIXED = 0;
        r.BORDER = 1;
        r.RESIZE = 1;
        r.NFG = r.NBG = r.SFG = r.SBG = -1;
        r.CONTROLFIELD = r.DISPLAY;
        if (r.CONTROLFIELD) {
            r.COL = std::int16_t(i + 1);
            VantryGQ shown = r;
            // FQ keeps the definition's own place while SQ counts shown columns only. With the
            // second of three definitions hidden, the third has SEQ and COL 3 in FQ but 2 in SQ.
            shown.SEQ = shown.COL = std::int16_t(SQ->records() + 1);
            SQ->buffer() = shown;
            SQ->add();
        } else {
            r.COL = 0;
        }
        q += (r.COLORS ? 4 : 0) + (r.ICONX ? 1 : 0) + (r.STYLESET ? 1 : 0) + (r.TIPSET ? 1 : 0);
        FQ->buffer() = r;
        FQ->add(SortOrder{{vantryGQLayout().find("QNOS"), false}});
    }

    SOQ->free();
    const auto groups = readSortDefinitions(GRS.SF ? std::string_view(*GRS.SF) : std::string_view{}, QDims);
    for (const VantrySortGroup &g : groups) {
        // The group's column name is cut to 25 characters and trimmed before it is compared with
        // FIELD. The first match supplies the queue field; a name that matches nothing leaves n at
        // 0, and its components are still stored under 0.
        const std::string name = g.column.substr(0, 25);
        int n = 0;
        for (std::size_t k = 1; k <= FQ->records(); ++k) {
            FQ->get(k);
            if (FQ->buffer().FIELD.str() == CLIP(name)) {
                n = FQ->buffer().QNOS;
                break;
            }
        }
        int seq = 0;
        for (const VantrySortComponent &c : g.components) {
            SOQ->buffer() = sortField(c, n, ++seq);
            SOQ->add(SortOrder{{0, false}, {1, false}});
        }
    }

    AOQ->free();
    const VantryCommonSort common = readCommonSort(GRA.SF ? std::string_view(*GRA.SF) : std::string_view{});
    ApplyAll = common.applyAll;
    int seq = 0;
    for (const VantrySortComponent &c : common.components) {
        AOQ->buffer() = sortField(c, 0, ++seq);
        AOQ->add();
    }

    // Only a browse has a query object. The loop runs over FQ, so kept columns that are not
    // displayed become query items too.
    if (ListType == 1 && QC)
        for (std::size_t k = 1; k <= FQ->records(); ++k) {
            FQ->get(k);
            const std::string name = UPPER(FQ->buffer().FIELD.str());
            QC->AddItem(name, name, UPPER(CLIP(FQ->buffer().PICTURE.str())), 1);
        }

    // AddField's two cursors count from 1, and 0 means there is nothing left to bind.
    nextFq_ = FQ->records() > 0 ? 1 : 0;
    nextSq_ = SQ->records() > 0 ? 1 : 0;
    if (SQ->records() > 0)
        SQ->get(1);
    if (FQ->records() > 0)
        FQ->get(1);
}

// Binds the next definition in FQ order and, if it is displayed, the next SQ record as well. The
// calls must therefore come in definition order, before columns are moved. With the middle of
// three definitions hidden, the first and third calls fill SQ records 1 and 2. Calls after the
// last definition change nothing.
void VantryRootClass::AddField(FieldRef left, FieldRef right)
{
    if (!FQ || nextFq_ == 0 || !FQ->get(std::size_t(nextFq_)))
        return;
    FQ->buffer().LEFT = left;
    FQ->buffer().RIGHT = right;
    FQ->put();
    if (FQ->buffer().CONTROLFIELD && nextSq_ != 0 && SQ->get(std::size_t(nextSq_))) {
        SQ->buffer().LEFT = left;
        SQ->buffer().RIGHT = right;
        SQ->put();
        nextSq_ = std::size_t(nextSq_) < SQ->records() ? nextSq_ + 1 : 0;
    }
    nextFq_ = std::size_t(nextFq_) < FQ->records() ? nextFq_ + 1 : 0;
}

// Each record is overwritten with an empty one before the queue is freed, and the buffer is
// cleared at the end, so no field binding or text of an old column stays behind.
void VantryRootClass::FreeMyQueue(VantryColumnQueue &queue)
{
    for (std::size_t k = 1; queue.get(k); ++k) {
        queue.buffer() = VantryGQ{};
        queue.put();
    }
    queue.free();
    queue.buffer() = VantryGQ{};
}

void VantryRootClass::Ptd(std::string_view text) { traceLine("VANTRY_RC " + std::string(CLIP(text))); }

void VantryRootClass::Ods(std::string_view text) { traceLine(std::string(CLIP(text))); }

void VantryRootClass::PtdFieldQ(std::string_view title, VantryColumnQueue &queue)
{
    auto line = [this](std::string_view label, const std::string &value) {
        std::string text(label);
        // Labels are padded to 30 characters so that the values line up in the trace.
        text.resize(30, ' ');
        Ptd(text + value);
    };
    Ptd("");
    Ptd(std::string(CLIP(title)) + " (" + std::to_string(queue.records()) + ")");
    for (std::size_t k = 1; k <= queue.records(); ++k) {
        const auto *e = static_cast<const VantryGQ *>(queue.entry(k));
        line("  Field", e->FIELD.str());
        line("  Description", e->DESCRIPTION.str());
        line("  Icon", std::to_string(e->ICON));
        line("  Header", e->HEADER.str());
        line("  Qnos", std::to_string(e->QNOS));
        line("  Seq", std::to_string(e->SEQ));
    }
    Ptd(std::string(80, '-'));
}

// --- virtual operations a descendant fills, or the list tools bring

void VantryRootClass::AddColumnSortOrder(long) {}
// Left empty, the packed-string pointers stay as they are; where they are null, GetQFields reads
// empty text.
void VantryRootClass::ListBoxData() {}
// Runs on every reset of a bound browse through the callback set in Init, so a descendant's
// filters are applied again each time.
void VantryRootClass::SetFilters() {}
void VantryRootClass::SetNewOrderFields() {}


// The test for a nonzero LB keeps an unbound list from counting as focused when the window reports
// control 0.
std::uint8_t VantryClass::ListHasFocus() const { return W && W->focus() == LB && LB != 0 ? 1 : 0; }


} // namespace tevo
