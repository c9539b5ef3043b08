// The list's popup menu: the family's entries built once from one table
// (AddItemsToPopup), brought up to date for one column and row before each
// showing (PreparePopup), and shown from code under the list
// (InvokePopup).
//
// Invariants: the entries stand in the table's order whatever the options
// leave out, after whatever the popup held before (a browse's own
// entries); an entry left out is never created by a later step, since
// every change goes through the popup by name; every position used to
// place the popup is in pixels.
#include <array>

#include "framework/browse.h"
#include "framework/popup.h"
#include "listenhance/vantry.h"
#include "listenhance/vantry_pixels.h"
#include "runtime/pictures/picture.h"
#include "runtime/values/queue.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/list_geometry.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {

namespace {

// What an entry's existence depends on besides the option masks.
enum class Needs { Nothing, Browse, BrowseButtons };

struct PopupEntryDef {
    const char *name;
    const char *text;               // "-" a separator, "+" a check entry; a submenu is named by its text
    int level;
    int event;                      // 0: posts nothing (separators, submenus)
    std::int64_t anyMask;           // exists only when RMask has one of these bits (0: no such condition)
    std::int64_t noneMask1;         // exists only when RMask1 has none of these bits
    Needs needs;

    constexpr PopupEntryDef(const char *n, const char *t, int l, int e, std::int64_t any = 0, std::int64_t none = 0,
                            Needs what = Needs::Nothing)
        : name(n), text(t), level(l), event(e), anyMask(any), noneMask1(none), needs(what)
    {
    }
};

// The bits of RMask whose entries live in the "&Vantry" submenu.
constexpr std::int64_t kListBoxBits = 0x1FE00000;
constexpr std::int64_t kVantryBits = 0xF | 0x10 | 0x1E0 | 0x200 | 0x400 | 0x800 | 0x2000 | 0x8000 | 0xF0000 | kListBoxBits;

// RMask1's bits that switch entries off.
constexpr std::int64_t kNoFilter = 0x1, kNoOutput = 0x4, kNoGraph = 0x8, kNoAdjust = 0x10, kNoHide = 0x20;

// The whole menu in its order; the events are those HandleMyEvents acts on.
constexpr PopupEntryDef kEntries[] = {
    {"S11", "-", 1, 0, 0, 0, Needs::BrowseButtons},
    {"ADJ", "Adjust All Widths", 1, 0x42B, 0, kNoAdjust},
    {"Filter", "&Filter", 1, 0, 0, kNoFilter, Needs::Browse},
    {"ADDF1", "Add Filter of", 2, 0x432, 0, kNoFilter, Needs::Browse},
    {"ADDF4", "Add Filter of", 2, 0x435, 0, kNoFilter, Needs::Browse},
    {"S31", "-", 2, 0, 0, kNoFilter, Needs::Browse},
    {"ADDF2", "Add Filter of", 2, 0x433, 0, kNoFilter, Needs::Browse},
    {"ADDF3", "Add Filter of", 2, 0x434, 0, kNoFilter, Needs::Browse},
    {"EQL", "+Add = to Filter", 2, 0x438, 0, kNoFilter, Needs::Browse},
    {"S32", "-", 2, 0, 0, kNoFilter, Needs::Browse},
    {"USERF", "User Filter", 2, 0x436, 0, kNoFilter, Needs::Browse},
    {"S33", "-", 2, 0, 0, kNoFilter, Needs::Browse},
    {"VOID", "Void Filter", 2, 0x437, 0, kNoFilter, Needs::Browse},
    {"SRT", "Sort on", 1, 0x42C},
    {"Vantry", "&Vantry", 1, 0, kVantryBits},
    {"MCL", "Move Left", 2, 0x40A, 0x2000},
    {"MCR", "Move Right", 2, 0x40B, 0x2000},
    {"S21", "-", 2, 0, 0x2000},
    {"HOS", "Header offset", 2, 0x417, 0x200},
    {"DOS", "Data offset", 2, 0x418, 0x10},
    {"WID", "Width", 2, 0x416, 0x800},
    {"HDR", "Header Text", 2, 0x41A, 0x400},
    {"S22", "-", 2, 0, 0x200 | 0x10 | 0x800 | 0x400},
    {"FJL", "+Data Just left", 2, 0x411, 0x1},
    {"FJC", "+Data Just Center", 2, 0x413, 0x2},
    {"FJR", "+Data Just Right", 2, 0x412, 0x4},
    {"FJD", "+Data Just Decimal", 2, 0x414, 0x8},
    {"S23", "-", 2, 0, 0xF},
    {"HJL", "+Hdr Just left", 2, 0x40D, 0x20},
    {"HJC", "+Hdr Just Center", 2, 0x40F, 0x40},
    {"HJR", "+Hdr Just Right", 2, 0x40E, 0x80},
    {"HJD", "+Hdr Just Decimal", 2, 0x410, 0x100},
    {"S24", "-", 2, 0, 0x1E0},
    {"RSZ", "+Resize", 2, 0x41E, 0x80000},
    {"BDR", "+Border", 2, 0x41D, 0x40000},
    {"ULI", "+Underline", 2, 0x41C, 0x20000},
    {"FXD", "+Fixed", 2, 0x41B, 0x10000},
    {"S25", "-", 2, 0, 0xF0000},
    {"CLR", "Colors", 2, 0x427, 0x8000},
    {"S29", "-", 2, 0, kVantryBits, kNoOutput},
    {"ListBox", "List&Box", 2, 0, kListBoxBits},
    {"XPS", "X Pos", 3, 0x41F, 0x200000},
    {"YPS", "Y Pos", 3, 0x420, 0x400000},
    {"BWI", "Width", 3, 0x421, 0x800000},
    {"BHI", "Height", 3, 0x422, 0x1000000},
    {"S51", "-", 3, 0, 0x1E00000},
    {"LHI", "Line Height", 3, 0x424, 0x4000000},
    {"HSC", "+H Scroll", 3, 0x425, 0x8000000},
    {"VSC", "+V Scroll", 3, 0x426, 0x10000000},
    {"S52", "-", 3, 0, 0x1C000000},
    {"FNT", "Font", 3, 0x423, 0x2000000},
    {"S26", "-", 2, 0, kListBoxBits},
    {"PRP", "Properties", 1, 0x415, 0x100000},
    {"HID", "Hide Column", 1, 0x429, 0, kNoHide},
    {"DEF", "Default", 1, 0x40C},
    {"Output", "&Output", 1, 0, 0, kNoOutput},
    {"GBR", "Graph on", 2, 0x42F, 0, kNoOutput | kNoGraph},
    {"S41", "-", 2, 0, 0, kNoOutput | kNoGraph},
    {"PVW", "Print All", 2, 0x42E, 0, kNoOutput},
    {"PPG", "Print Page", 2, 0x42D, 0, kNoOutput},
    {"S42", "-", 2, 0, 0, kNoOutput},
    {"ASC", "Export to ASCII (", 2, 0x430, 0, kNoOutput},
    {"HTM", "Export to HTML (", 2, 0x431, 0, kNoOutput},
};

// The quick filters' comparisons, each with FilterEqual's "=" or not.
struct QuickFilter {
    const char *name;
    const char *comparison;
    bool orEqual;
};
constexpr std::array<QuickFilter, 4> kQuickFilters{{
    {"ADDF1", "=", false}, {"ADDF4", "~=", false}, {"ADDF2", "<", true}, {"ADDF3", ">", true}}};

// The check entries that show one justification letter each.
constexpr std::array<std::pair<const char *, char>, 4> kHeaderJust{{{"HJL", 'L'}, {"HJC", 'C'}, {"HJR", 'R'}, {"HJD", 'D'}}};
constexpr std::array<std::pair<const char *, char>, 4> kDataJust{{{"FJL", 'L'}, {"FJC", 'C'}, {"FJR", 'R'}, {"FJD", 'D'}}};

constexpr std::size_t kCellShown = 80;

} // namespace

void VantryRootClass::AddItemsToPopup()
{
    if (NoAddToPopup != 0 || !RPU)
        return;
    const std::int64_t on = mask(), off = mask1();
    const bool buttons = BC && (BC->SelectControl || BC->InsertControl || BC->ChangeControl || BC->DeleteControl);
    // Each entry goes right after the one added before it; the first after
    // whatever the popup holds already.
    std::string last = RPU->Items().empty() ? std::string() : RPU->Items().back().name;
    for (const PopupEntryDef &d : kEntries) {
        if ((d.anyMask != 0 && (on & d.anyMask) == 0) || (off & d.noneMask1) != 0)
            continue;
        if ((d.needs == Needs::Browse && ListType != 1) || (d.needs == Needs::BrowseButtons && !(ListType == 1 && buttons)))
            continue;
        std::string text = d.text;
        if (text == "Export to ASCII (")
            text += std::string(CLIP(AsciiFileName)) + ")";
        else if (text == "Export to HTML (")
            text += std::string(CLIP(HtmlFileName)) + ")";
        last = RPU->AddItem(text, d.name, last, d.level);
        if (d.event != 0)
            RPU->AddItemEvent(last, d.event, 0);
        if (last == "ADJ")
            Ods("SELF.Rpu.AddItem(eXAdj,\"ADJ\", eXAdj = Adjust All Widths");
    }
}

std::string VantryRootClass::popupCell(const VantryGQ &column) const
{
    const ListModel *list = W ? W->list(LB) : nullptr;
    const int row = list ? list->selected() : 0;
    if (!BQ || row < 1 || std::size_t(row) > BQ->records() || column.QNOS < 1 || column.QNOS > BQ->layout().count())
        return {};
    const Value value =
        fieldAt(BQ->layout(), const_cast<void *>(BQ->entry(std::size_t(row))), column.QNOS - 1).get();
    std::string shown;
    try {
        const std::string picture(CLIP(W->prop(LB, Prop::ColumnPicture, column.SEQ).text()));
        shown = picture.empty() ? value.text() : FORMAT(value, picture);
    } catch (const PictureError &) {
        shown = value.text();
    }
    shown = std::string(CLIP(LEFT(shown)));
    if (shown.size() > kCellShown)
        shown.resize(kCellShown);
    return shown;
}

void VantryRootClass::PreparePopup()
{
    if (!RPU || !SQ || SQ->records() == 0) {
        TranslatePopup();
        return;
    }
    if (!sqWithSeq(CurrentCol))
        SQ->get(SQ->records());
    const VantryGQ r = SQ->buffer();
    PopupClass &p = *RPU;
    p.SetItemCheck("FXD", r.FIXED != 0);
    p.SetItemCheck("ULI", r.ULINE != 0);
    p.SetItemCheck("BDR", r.BORDER != 0);
    p.SetItemCheck("RSZ", r.RESIZE != 0);
    p.SetItemCheck("HSC", W && W->prop(LB, Prop::HScroll).truth());
    p.SetItemCheck("VSC", W && W->prop(LB, Prop::VScroll).truth());
    const auto justification = [&p](const auto &entries, const std::string &letter) {
        for (const auto &e : entries)
            p.SetItemCheck(e.first, false);
        for (const auto &e : entries)
            if (letter.size() == 1 && letter.front() == e.second)
                p.SetItemCheck(e.first, true);
    };
    justification(kHeaderJust, UPPER(std::string(CLIP(r.HJUST.str()))));
    justification(kDataJust, UPPER(std::string(CLIP(r.FJUST.str()))));

    const std::string description(CLIP(r.DESCRIPTION.str()));
    const std::string cell = popupCell(r);
    for (const QuickFilter &f : kQuickFilters) {
        p.SetText(f.name, "Add Filter of (" + description + f.comparison + (f.orEqual && FilterEqual == 1 ? "=" : "")
                              + cell + ")");
        p.SetItemEnable(f.name, r.VIEWFIELD != 0);
    }
    p.SetItemCheck("EQL", FilterEqual == 1);
    p.SetText("SRT", "Sort on " + description);
    p.SetItemEnable("SRT", r.SORTFIELD != 0);
    p.SetText("GBR", "Graph on " + description);
    p.SetItemEnable("GBR", Graph == 1 && r.GRAPHOK == 1);
    p.SetItemEnable("PVW", PrintView == 1);
    p.SetItemEnable("PPG", PrintPage == 1);
    TranslatePopup();
}

void VantryRootClass::TranslatePopup() {}

void VantryRootClass::preparePopupForClick()
{
    const ListModel *list = W ? W->list(LB) : nullptr;
    if (!list)
        return;
    const ListPress press = list->lastPress();
    if (press.column > 0 && press.row != 0)
        CurrentCol = press.column;
    PreparePopup();
}

void VantryClass::InvokePopup()
{
    Ods("VantryClass.InvokePopup");
    const ListModel *list = W ? W->list(LB) : nullptr;
    CurrentCol = list ? list->lastPress().column : 0;
    if (CurrentCol == 0 || ListType != 1 || !BC)
        return;
    GetColumnInfo();
    int offset = 0;
    for (int k = 1; k <= CurrentCol && sqAt(k); ++k)
        offset += k < CurrentCol ? SQ->buffer().WIDTHPIX : SQ->buffer().WIDTHPIX / 2;
    PreparePopup();
    // Under the list's lower edge, at the column's middle.
    const int height = VantryPixels(*W).number(LB, Prop::Height);
    const auto [x, y] = listScreenPoint(*W, LB, offset, height);
    Ods("VantryClass.InvokePopup:  Before SELF.BC.POPUP.Ask(Xpos,Ypos)");
    BC->ShowPopup(x, y);
}

} // namespace tevo
