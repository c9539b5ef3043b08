// The vendor list and pick list (see vendor_list.h).
#include "payables/vendor_list.h"

#include "dictionary/dictionary.h"
#include "dictionary/record_list.h"
#include "payables/procedures.h"
#include "payables/report_frame.h"
#include "payables/vendor_modules.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/listformat.h"
#include "utilities/single_record.h"

namespace tevo::tevopays {

namespace {

// Runs one browse over the CUSTOMER file, used both as the full vendor list and as the pick list,
// with the inquiry flag telling them apart. Init opens the files, wires the browse to its row
// queue, then adds a sort order, a locator and the vendor filter for each of the two keys. From
// then on Orders::ResetSort picks the order from the tab in front. Kill closes the files Init
// opened.
constexpr std::string_view kRowFields[] = {"CUS:CODE", "CUS:NAME", "CUS:ADDRESS4", "CUS:ZIP",
                                           "CUS:TELEPHONE", "CUS:FAX", "CUS:SYSID"};
// Sort orders are numbered as they are added, so these follow the orders table in Init: CodeKey
// first, NameKey second. Reordering that table alone would swap the tabs.
constexpr int kCodeOrder = 1, kNameOrder = 2;
// ClassVendor written as the literal it always holds (it is never
// assigned), so that the database passes over the customers itself: a run
// of customers in name order then costs no read and no test of each row.
const std::string kVendorsOnly = "CUS:Class = '" + std::string(ClassVendor) + "'";
// Indexes into the columns of the list's format, matching the places of CUS:ADDRESS4 and CUS:ZIP
// in kRowFields.
constexpr int kStateColumn = 2, kZipColumn = 3;   // from 0

} // namespace

// The queue is laid out from kRowFields, and Init passes the same array to finishList, so both see
// the same fields in the same order.
VendorList::VendorList(std::string procedure, std::string_view module, bool inquiry)
    : DefinedWindow(std::move(procedure), payablesModule(), module, kQuickWindow), inquiry_(inquiry),
      rows_(listRowLayout(FileId::CUSTOMER, kRowFields))
{
}

int VendorList::Orders::ResetSort(bool force)
{
    const Window &w = owner_.w;
    const int sheet = w.feq("?CURRENTTAB");
    const int front = int(w.prop(sheet, Prop::Selected).number().toInt64());
    // The test for 0 keeps the name order when no tab is reported in front; without it, a missing
    // second tab would give 0 == 0 and choose the code order.
    const bool byCode = front != 0 && front == int(w.prop(sheet, Prop::Child, 2).number().toInt64());
    return SetSort(byCode ? kCodeOrder : kNameOrder, force);
}

int VendorList::Init()
{
    if (int r = DefinedWindow::Init(); r != Level::Benign)
        return r;
    FirstField = control("?BROWSE:1");
    AddItem(control("?CLOSE"), closingAnswer());
    if (Relate::CUSTOMER->Open() != Level::Benign)
        return Level::Notify;
    if (Relate::SYSDATA->Open() != Level::Benign) {
        // Kill closes files only when FilesOpened is set, which has not happened yet, so CUSTOMER
        // must be closed here.
        Relate::CUSTOMER->Close();
        return Level::Notify;
    }
    FilesOpened = true;
    wireList(list_, *this, w, rows_, FileId::CUSTOMER, true);
    Open(w);
    if (inquiry_)
        takeColumnSettings();
    const struct {
        KeyId key;
        EntryLocatorClass &locator;
        std::string_view entry, field;
    } orders[] = {{CUSTOMERRecord::CodeKey, byCode_, "?CUS:CODE", "CUS:CODE"},
                  {CUSTOMERRecord::NameKey, byName_, "?CUS:NAME", "CUS:NAME"}};
    for (const auto &o : orders) {
        list_.AddSortOrder(nullptr, o.key.index);
        o.locator.Init(control(o.entry), o.field, true, &list_);
        list_.AddLocator(&o.locator);
        // Set for each order right after it is added, so that both tabs list vendors only.
        list_.SetFilter(kVendorsOnly);
    }
    finishList(list_, *this, toolbar, w, kRowFields, UpdateVendor01, rows_, enhancement_);
    return Level::Benign;
}

// The state and zip columns as the settings name and picture them; a blank
// setting leaves the definition's.
void VendorList::takeColumnSettings()
{
    if (loadSingleRecord(*Access::SYSDATA, false) != Level::Benign)
        return;
    const int browse = control("?BROWSE:1");
    auto format = ListFormat::parse(w.prop(browse, Prop::Format).text());
    // A format that cannot be parsed stays as the window defines it.
    if (!format)
        return;
    std::vector<ListColumn> &columns = format.value->columns;
    const struct {
        int column;
        std::string_view heading, picture;
    } settings[] = {{kStateColumn, CLIP(SDT->STATEPROMPT.view()), CLIP(SDT->STATEPICTURE.view())},
                    {kZipColumn, CLIP(SDT->ZIPPROMPT.view()), CLIP(SDT->ZIPPICTURE.view())}};
    for (const auto &s : settings) {
        if (!s.heading.empty())
            columns[std::size_t(s.column)].header = std::string(s.heading);
        // A picture needs its leading @, which the setting may omit: "s10" becomes "@s10", while
        // "@s10" is kept as it is.
        if (!s.picture.empty())
            columns[std::size_t(s.column)].picture = s.picture.front() == '@' ? std::string(s.picture)
                                                                              : "@" + std::string(s.picture);
    }
    if (auto text = format.value->toString())
        w.setProp(browse, Prop::Format, Value(*text.value));
}

int VendorList::TakeAccepted()
{
    if (inquiry_ && eventLabel() == "?ACCOUNTINQUIRY") {
        // Update comes first because VendorInquiry takes its vendor from the CUSTOMER buffer,
        // which has to hold the highlighted row by then.
        Update();
        VendorInquiry();
        Reset(false);
        return Level::Benign;
    }
    return DefinedWindow::TakeAccepted();
}

int VendorList::Kill()
{
    const int r = DefinedWindow::Kill();
    // The flag is set only once both files are open, and clearing it below keeps a second Kill
    // from closing them again.
    if (FilesOpened) {
        Relate::SYSDATA->Close();
        Relate::CUSTOMER->Close();
    }
    FilesOpened = false;
    return r;
}

void BrowseVendors() { runWindow<VendorList>("BrowseVendors", kBrowseVendorsModule, true); }

// Passing false skips the settings' column headings and the account inquiry button.
void SelectVendor() { runWindow<VendorList>("SelectVendor", kSelectVendorModule, false); }

} // namespace tevo::tevopays
