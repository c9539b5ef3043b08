// VantryRootClass and VantryClass: the list enhancement bound to one list of
// one window (column sorting by the header, column moves, layout kept in an
// INI file, and the popup's tools), with its column model.
//
// An owner binds it in this order: Init (one of three overloads; ListBoxData
// runs inside and points GR.LBF, GRS.SF and GRA.SF at the packed strings of
// vantry_packed.h), GetQFields, AddField once per kept definition,
// CreateFormatQ once per format slot, GetBBSize, AddAllColumnSortOrders
// once, every event to HandleMyEvents, PutIniX and Kill when the window
// closes. The variables the owner lends (the R... pointers) are read each
// time they are consulted and never freed.
//
// Invariants:
//   - SQ holds one record per column the list shows, in column order, SEQ
//     and COL equal to the position after every rebuild; FQ one record per
//     kept definition in QNOS order; the two never disagree by position
//     with the list's format (a "#n#" naming a field without a definition
//     still gives an SQ record, from the list's own column, not sortable);
//   - the list is never given a format it refuses, nor one over 4096
//     characters; the ">Header" marker lives only in the list's header,
//     never in SQ, FQ, a slot or the INI file;
//   - an operation given a column outside 1..columns changes nothing;
//   - Kill is safe in every state and undoes only what was done: before
//     Init, a second time, before AddAllColumnSortOrders.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "listenhance/vantry_companions.h"
#include "listenhance/vantry_query.h"
#include "listenhance/vantry_records.h"
#include "runtime/values/decimal.h"
#include "runtime/windows/control.h"
#include "runtime/windows/props.h"
#include "runtime/windows/windef.h"

namespace tevo {

class BrowseClass;
struct ListColumn;
struct ListMouse;
struct PageModel;
class PopupClass;
class Queue;
class Report;
class Window;
class WindowManager;

// The list box's layout: DEF as designed, PARS as being edited.
struct VantryListLayout {
    std::string OrigFormatString;
    std::int16_t XPos = 0;
    std::int16_t YPos = 0;
    std::int16_t Height = 0;
    std::int16_t Width = 0;
    std::uint8_t LineHeight = 0;
    std::uint8_t Column = 0;
    std::uint8_t HScroll = 0;
    std::uint8_t VScroll = 0;
    std::string Font;
    std::uint8_t Point = 0;
    std::int32_t Color = 0;
    std::int32_t Style = 0;
    std::uint8_t CurrentCol = 0;
    std::uint8_t AllowBBResize = 0;
};

// The window's events the enhancement posts and handles.
namespace vantry_event {
constexpr int LeftDown = 0x401;
constexpr int LeftUp = 0x402;
constexpr int OffButton = 0x404;
constexpr int RightDown = 0x405;
constexpr int RightUp = 0x406;
constexpr int SortChanged = 0x407;
constexpr int Dragged = 0x408;
constexpr int MoveLeft = 0x40A;
constexpr int MoveRight = 0x40B;
constexpr int First = 0x401;
constexpr int Last = 0x438;
} // namespace vantry_event

// The option mask's bit that allows moving columns.
constexpr std::int64_t kVantryMoveColumns = 0x2000;

class VantryRootClass {
public:
    // The arguments every Init overload passes on to InitAux.
    struct Lent {
        std::uint8_t *ViewOrder = nullptr;
        std::uint8_t *RestoreHeader = nullptr;
        std::uint8_t *SequenceNbr = nullptr;
        Decimal *Mask = nullptr;
        Decimal *Mask1 = nullptr;
        std::string *TitleText = nullptr;
        std::uint8_t *FileSeqOn = nullptr;
    };

    VantryRootClass();
    virtual ~VantryRootClass();
    VantryRootClass(const VantryRootClass &) = delete;
    VantryRootClass &operator=(const VantryRootClass &) = delete;

    void Init(WindowManager &wm, BrowseClass &browse, Queue &queue, Window &window, int list,
              std::string_view iniFile, std::string_view visual, std::uint8_t allowResize, const Lent &lent);
    void Init(WindowManager &wm, VantryFileClass &file, Queue &queue, Window &window, int list,
              std::string_view iniFile, std::string_view visual, std::uint8_t allowResize, const Lent &lent);
    void Init(WindowManager &wm, VantryListClass &list, Queue &queue, Window &window, int listControl,
              std::string_view iniFile, std::string_view visual, std::uint8_t allowResize, const Lent &lent);
    void InitAux(WindowManager &wm, Queue &queue, Window &window, int list, std::string_view iniFile,
                 std::string_view visual, std::uint8_t allowResize, const Lent &lent);
    void Kill();

    // --- virtual operations (empty ones are for a descendant to fill)
    virtual void AddColumnSortOrder(long n);
    virtual void AddItemsToPopup();
    virtual void AdjustAllColumns();
    virtual void EraseVisual();
    virtual void HideColumn();
    virtual void ListBoxData();
    virtual void MoveColLeft();
    virtual void MoveColRight();
    virtual void TranslatePopup();
    virtual void ResetToDefault();
    virtual void SetFilters();
    virtual void SetVisual();
    virtual void SetNewOrderFields();

    // --- the column model (packed strings)
    void GetQFields();
    void AddField(FieldRef left, FieldRef right);
    void FreeMyQueue(VantryColumnQueue &queue);
    void PtdFieldQ(std::string_view title, VantryColumnQueue &queue);
    void Ptd(std::string_view text);

    // --- the format string and its slots
    void CreateFormatQ(long control);
    void EquateColToQField();
    void ReformatListbox();
    void ReorganizePairs();

    // --- sort orders and the marker
    void AddAllColumnSortOrders();
    void AddAllColumnSortOrders(std::uint8_t replace);
    void FindAnySubFields(std::uint8_t replace, std::string_view direction);
    void ShowNewSort();
    void SetupOrder(std::uint8_t &order);

    // --- layout kept in the INI file
    std::string VantryGetIni(std::string_view section, std::string_view key, std::string_view fallback,
                             std::string_view file);
    void VantryPutIni(std::string_view section, std::string_view key, std::string_view value,
                      std::string_view file);
    void GetBBSize(std::string_view section, std::string_view id, std::uint8_t saveRestore);
    void PutIniX(std::string_view section, std::string_view id, std::uint8_t prevCol, std::uint8_t ascDesc);
    void GetCurrentBBSize();
    void PrepareVars();

    // --- the list's mouse hook, the header's controls and the geometry
    void SetSubClassFunc();
    void SetupButton();
    void GetColumnInfo();
    void GetColumnInfo(std::uint8_t keepSortColumn);
    void CalcColumnWidths();
    void AdjustForHScroll();
    std::int16_t XlateCol2Q(std::int16_t column);
    void LeftButtonDown();
    void ShowButtonDown(std::uint8_t column);
    void MouseOffButton();
    void MouseMoved();
    void LeftButtonUp(long tell);
    std::uint8_t LeftButton2();
    void RightButtonDown();
    void RightButtonUp();

    // --- measuring columns
    long GetWidestString(std::int16_t field, const std::string &picture);
    void FineTuneWidth(std::uint8_t column, long &width);
    void GetNewColumnWidths();
    void PreparePopup();

    void Ods(std::string_view text);

    // --- the query indicator of the filters and the header's direction tokens
    void SetQIndicator(std::string_view indicator);
    std::string GetQIndicator() const;
    void SetTokens(std::optional<std::string_view> ascToken = std::nullopt,
                   std::optional<std::string_view> descToken = std::nullopt,
                   std::optional<std::uint8_t> refresh = std::nullopt);

    // The lent variables, read as the owner holds them now (0 when not lent).
    std::int64_t mask() const;
    std::int64_t mask1() const;
    std::uint8_t sequenceNbr() const { return RSequenceNbr ? *RSequenceNbr : 0; }
    void setSequenceNbr(std::uint8_t n);
    // Whether the list's mouse hook is in place (AddAllColumnSortOrders to Kill).
    bool subclassed() const { return subclassed_; }

    // --- fields (the order of the declaration, as the family lists them)
    std::int16_t Offset = 0;
    std::int16_t InitXPos = 0;
    std::int16_t CurrentXPos = 0;
    std::int16_t ButtonXPos = 0;
    std::int16_t ButtonWidth = 0;
    std::int16_t ButtonHeight = 0;
    std::uint8_t HdrButtonDown = 0;
    std::uint8_t LeftBtnDown = 0;
    std::uint8_t RightBtnDown = 0;        // "RightButtonDown", named apart from the operation
    std::int32_t hList = 0;
    std::int32_t SubClassProcRef = 0;
    std::string ClassName;
    std::int32_t MordaVantrySavedProc = 0;
    std::int32_t ListBoxHandle = 0;
    std::uint8_t IncludeHeader = 0;
    std::uint8_t LHCol4Moving = 0;
    std::uint8_t Upper = 0;
    std::uint8_t Graph = 0;
    std::uint8_t PrintView = 0;
    std::uint8_t PrintPage = 0;
    std::string AsciiFileName;
    std::string HtmlFileName;
    std::string Separator;
    std::uint8_t BrowseHeader = 0;
    std::uint8_t ShellExecute = 0;
    std::uint8_t AscDesc = 0;
    std::uint8_t MaxFontSize = 0;
    std::uint8_t MinFontSize = 0;
    std::uint8_t PaperType = 0;
    std::uint8_t AllPreview = 0;
    std::uint8_t PagePreview = 0;
    std::int32_t HeaderStyle = 0;
    std::uint8_t IgnoreEvent = 0;
    std::uint8_t ListType = 0;
    std::int32_t HeaderButton = 0;
    std::int32_t HeaderMask = 0;
    std::int32_t CurrentCol = 0;
    std::int32_t gSavedProc = 0;
    std::uint8_t *RRestoreHeader = nullptr;
    std::uint8_t *RViewOrder = nullptr;
    std::uint8_t *RSequenceNbr = nullptr;
    std::int16_t HPos = 0;
    std::uint8_t QNos = 0;
    Decimal *RMask = nullptr;
    Decimal *RMask1 = nullptr;
    std::uint8_t *RFileSeqOn = nullptr;
    std::string *RTitleText = nullptr;
    std::string HdrToken;
    std::string AscToken;
    std::string DescToken;
    std::int32_t hHandle = 0;
    std::string Visual;
    std::string ColDesc;
    std::string IniFileName;
    std::string SValue;
    std::string Symbol;
    struct {
        const std::string *LBF = nullptr;
    } GR;
    struct {
        const std::string *SF = nullptr;
    } GRS, GRA;
    std::int16_t QDim = 0;
    std::int16_t QDims = 0;
    std::int16_t IgnoreHeaderPopup = 0;
    std::int16_t NoAddToPopup = 0;
    std::uint8_t SaveRestoreSettings = 0;
    WindowManager *WM = nullptr;
    BrowseClass *BC = nullptr;
    VantryListClass *LC = nullptr;
    VantryFileClass *FC = nullptr;
    void *SLC = nullptr;
    PopupClass *RPU = nullptr;
    std::unique_ptr<VantryQueryClass> QC;
    Queue *BQ = nullptr;
    Window *W = nullptr;
    int LB = 0;
    std::unique_ptr<VantryColumnQueue> SQ;
    std::unique_ptr<VantryColumnQueue> FQ;
    std::unique_ptr<VantrySortQueue> SOQ;
    std::unique_ptr<VantrySortQueue> AOQ;
    std::unique_ptr<VantryFormatQueue> FORQ;
    std::unique_ptr<VantryGraphQueue> QSel;
    std::unique_ptr<VantrySortStringQueue> LSQ;
    VantryListLayout DEF;
    VantryListLayout PARS;
    std::uint8_t ApplyAll = 0;
    std::uint8_t FilterShared = 0;
    std::uint8_t FilterEqual = 0;

protected:
    // The header popup's "Key Sequence" (false) or "File Sequence" (true)
    // was chosen; called before the window manager's Reset.
    virtual void SequenceChosen(bool fileSequence);
    // The list's format as it stands, and set (false: refused, unchanged).
    std::string listFormat() const;
    bool setListFormat(std::string_view format);
    // The SQ record at column position n made current; false (nothing
    // current changed) when there is none.
    bool sqAt(int n);
    // The first SQ record with this SEQ made current.
    bool sqWithSeq(int seq);
    // The list's format read into SQ (EquateColToQField on `format`).
    void readColumns(std::string_view format);
    // The order expression or sort string of one field.
    std::string orderTerm(std::string_view field, std::string_view picture, std::uint8_t fieldDescending,
                          std::string_view direction, bool forBrowse) const;
    // Every term of the current FQ column's order in one direction.
    std::vector<std::string> columnOrderTerms(std::string_view direction, bool forBrowse);

    // Each column of the list's format handed to `edit` with its queue field
    // and position; the format written back when an edit answers true.
    bool editListColumns(const std::function<bool(ListColumn &, int field, int position)> &edit);
    // The list's format as it is saved: without the sort marker.
    std::string listFormatWithoutMarker() const;
    // The list's format, without the marker, stored into the current slot.
    void keepFormatInSlot();
    // The ">Header" marker put back after the list's format was replaced.
    void reapplyMarker();
    std::size_t slotOf(long control) const;
    void copySortFieldToColumn(const VantryGQ &field);
    std::string designValue(Prop p) const;
    Font listFont() const;
    void applyJustification(Prop justify, Prop indent, std::string_view letter, std::uint8_t offset);
    // The list's position, size, row height, scroll bars and font.
    void readListLayout(VantryListLayout &into) const;

    // --- the popup (vantry_popup.cpp)
    // The current cell for the popup's filter texts: the selected row's
    // field of `column`, as its list column shows it, at most 80 characters.
    std::string popupCell(const VantryGQ &column) const;
    // The popup prepared for the list's last press (a right click's column),
    // before the browse shows it.
    void preparePopupForClick();

    std::size_t slot_ = 0;            // the current format slot's position in FORQ
    bool slotKnown_ = false;
    int markerField_ = 0;             // queue field whose header carries ">Header"; 0 none
    std::string markerToken_;
    // GetBBSize found a sort column saved for the list's present design.
    bool sortColumnSaved_ = false;

private:
    void bindLent(const Lent &lent);
    void refuseFormat(std::string_view why);
    void applySavedLayout(std::string_view section, std::string_view id);
    void unhookList();
    // The list window's procedure: the list's mouse message, after the
    // list has handled it, turned into the family's events.
    void listMessage(const ListMouse &m);
    void columnInfo(bool keepSortColumn);
    // The list's column n as the list reports it, into the SQ record.
    void readColumn(VantryGQ &r, int n);
    void swapColumns(int from, int to);
    bool subclassed_ = false;
    int nextFq_ = 0;                  // the FQ record the next AddField binds; 0 none
    int nextSq_ = 0;
    bool sortOrdersAdded_ = false;
    bool popupInitialised_ = false;
    bool toldBadLayout_ = false;
};

class VantryClass : public VantryRootClass {
public:
    virtual void ChangeFormatString(long control);
    virtual void ColorColAttribute();
    virtual void EntryColAttribute(std::string_view code);
    virtual void ExportAscii();
    virtual void ExportHtml();
    virtual void Get4HrString(std::string &text);
    virtual void Get6HrString(std::string &text);
    virtual void GetDayName(std::int16_t day, std::string &text);
    virtual void GetMonthName(std::int16_t month, std::string &text);
    virtual long GetRecordsInKey();
    virtual void GetStringForGraph(std::int16_t column, std::string &text);
    virtual void GraphOutput();
    virtual void HandleMyEvents();
    virtual void InvokePopup();
    virtual void ModColAttribute(std::string_view code);
    // The pages of a previewed print, shown to the user; answers whether
    // they went to a printer there (PrintBrowse never sends them again).
    // Here nothing is shown and nothing printed.
    virtual bool MyPreviewer(const PageModel &pages, Report &report);
    virtual void NewColumnFJ();
    virtual void NewColumnHJ();
    virtual void Preferences();
    virtual void PrintBrowse(std::string_view what);
    virtual void ProcReformat();
    virtual void ShowBarGraph();
    virtual void SpinColAttribute(std::string_view code);
    virtual void ToggleBar();

    void SetSortColumn(std::uint8_t n);
    std::uint8_t ListHasFocus() const;
    long GetHeaderWidth();

    // --- colour texts and names, the column attribute dialogs and the
    // reformat window (vantry_colours.cpp, vantry_attributes.cpp,
    // vantry_reformat.cpp)
    std::int32_t HtmlToColor(std::string_view text) const;
    std::string ColorToHtml(std::int32_t colour) const;
    void ColorStringToLong(std::string_view name, std::int32_t &colour) const;

protected:
    // The SQ row at the list's mouse-down column made current, CurrentCol
    // set to it; false (nothing changed) when that column is 0 or beyond
    // the columns.
    bool atMouseDownColumn();
    // The current column's header in the list := text, the sort marker
    // kept; a text holding "~" is refused with a message (false) and the
    // header keeps its text.
    bool setColumnHeader(std::string_view text);
    // The current column's header as the user sees it, without the marker.
    std::string columnHeader() const;
    // The font dialog on PARS's font; the list then takes PARS's font,
    // confirmed or not.
    void chooseListFont();
    // The family's window `label`, placed at the mouse pointer (the cell
    // last pressed in the list) and in the owning window's font.
    WindowDef dialogAtPointer(std::string_view label) const;
    // A spin's value brought back within its range (when it has one), as
    // what was typed past an edge is held there.
    static void holdInRange(Window &dialog, int spin);

public:
    // --- query by example: the filter the user built, the "Filter" dialog
    // and the popup's filters (0x432 to 0x437)
    std::string GetCurrentFilter(std::uint8_t StripParentheses) const;
    void UserFilter();

protected:
    // The quick filter of `event` on the current column with the selected
    // row's value as stored.
    void AddCellFilter(int event);
    void VoidFilter();
    // The browse reads its rows again, in the order it shows, under the
    // filters set now.
    void ReloadBrowse();
};

} // namespace tevo
