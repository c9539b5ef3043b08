// The record lists' shared life (see record_list.h).
#include "dictionary/record_list.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/dictionary.h"
#include "runtime/values/strfuncs.h"

namespace tevo {

namespace {

namespace Req = tevo::Request;

// Every queue row carries this block after its fields and the one-byte mark: a list showing a
// 10-byte and a 30-byte field has rows of 40 + 1 + 1024 = 1065 bytes.
constexpr std::uint32_t kPositionSize = 1024;

} // namespace

namespace {

// Leaves the offset for the caller to set, because the same description serves two layouts:
// listRowLayout places it in the queue row, the constructor in the value buffer.
FieldDesc rowValueDesc(const RowValue &v)
{
    FieldDesc d;
    d.label = std::string(v.name);
    d.type = v.type;
    d.size = v.size;
    d.places = v.places;
    return d;
}

// Compares without regard to case and takes the first match. The pointer leads into the caller's
// array, so it is good only as long as that array; nullptr means the name is left to the file.
const RowValue *findRowValue(std::span<const RowValue> values, std::string_view name)
{
    for (const RowValue &v : values)
        if (UPPER(v.name) == UPPER(name))
            return &v;
    return nullptr;
}

} // namespace

RecordLayout listRowLayout(FileId file, std::span<const std::string_view> fields, std::span<const RowValue> values)
{
    const RecordLayout &record = dictionaryFile(file).decl.layout;
    std::vector<FieldDesc> out;
    std::uint32_t offset = 0;
    auto add = [&](FieldDesc d) {
        // A field copied from the file still has its offset and parent there. Both are replaced,
        // since fields are packed here in list order: sizes 10, 30 and 4 land at 0, 10 and 40.
        d.offset = offset;
        d.parent = -1;
        // An array field takes room for all its elements, so one of 13 elements of 9 bytes moves
        // the next field on by 117.
        offset += d.size * d.elements();
        out.push_back(std::move(d));
    };
    for (std::string_view name : fields) {
        // Row values are looked up first, so one named like a field of the file takes that field's
        // place in the row.
        if (const RowValue *v = findRowValue(values, name)) {
            add(rowValueDesc(*v));
            continue;
        }
        const int i = record.find(name);
        if (i < 0)
            throw std::logic_error(std::string("no field ") + std::string(name) + " in " + record.name());
        add(record.field(i));
    }
    FieldDesc mark;
    mark.label = "MARK";
    mark.type = FieldType::Byte;
    mark.size = 1;
    add(mark);
    FieldDesc position;
    position.label = "VIEWPOSITION";
    position.type = FieldType::String;
    position.size = kPositionSize;
    add(position);
    return RecordLayout("Queue:Browse", "", offset, std::move(out));
}

RecordList::RecordList(const RecordListSpec &spec, const LibraryModule &library)
    : RecordList(spec, library, windowDef(spec.module, kQuickWindow))
{
}

// The spec is kept by reference, not copied, so it must outlive the procedure.
RecordList::RecordList(const RecordListSpec &spec, const LibraryModule &library, const WindowDef &definition)
    : DefinedWindow(std::string(spec.procedure), library, definition), spec_(spec),
      rows_(listRowLayout(spec.file, spec.fields, spec.rowValues))
{
    std::uint32_t offset = 0;
    for (const RowValue &v : spec.rowValues) {
        FieldDesc &d = valueDescs_.emplace_back(rowValueDesc(v));
        d.offset = offset;
        offset += d.size;
    }
    values_.assign(offset, 0);
    // A second pass, because each FieldRef points into valueDescs_ and values_. Taking the
    // pointers while either vector still grew would leave them dangling after a reallocation.
    for (const FieldDesc &d : valueDescs_) {
        FieldRef value{&d, values_.data() + d.offset};
        value.clear();   // blank text, zero numbers
        // The column is negative when the value is not among the shown fields; it can then still
        // be used in the filter but is never copied into a row.
        valueColumns_.emplace_back(value, rows_.layout().find(d.label));
    }
}

FieldRef RecordList::rowValue(std::string_view name)
{
    for (const auto &[value, column] : valueColumns_)
        if (UPPER(value.desc->label) == UPPER(name))
            return value;
    throw std::logic_error("no row value " + std::string(name) + " in " + std::string(spec_.procedure));
}

void RecordList::addOrder(KeyId key, LocatorKind kind, std::string_view field, std::string_view control)
{
    // The range and filter are set again after every AddSortOrder, since this runs once for each
    // order and all of them are to be limited alike.
    list.AddSortOrder(nullptr, key.index);
    if (!spec_.range.empty())
        list.AddRange(spec_.range, spec_.rangeLimit);
    if (!spec_.filter.empty())
        list.SetFilter(spec_.filter);
    // locators_ owns the locator and the list gets a plain pointer. Held through unique_ptr, the
    // object stays where it is when a later order makes the vector grow.
    std::unique_ptr<LocatorClass> &locator = locators_.emplace_back();
    switch (kind) {
    case LocatorKind::Step: locator = std::make_unique<StepLocatorClass>(); break;
    case LocatorKind::Entry: locator = std::make_unique<EntryLocatorClass>(); break;
    case LocatorKind::Option: locator = std::make_unique<OptionLocatorClass>(); break;
    }
    // The parameter hides the member function of the same name, hence this->. An empty name gives
    // control number 0.
    locator->Init(control.empty() ? 0 : this->control(control), field, true, &list);
    list.AddLocator(locator.get());
}

int RecordList::List::ResetSort(bool force)
{
    // sheet_ is still 0 until Init has added the orders and looked up the sheet, so an earlier
    // reset goes to the base class.
    if (owner_.spec_.orders.empty() || !owner_.sheet_)
        return BrowseClass::ResetSort(force);
    return SetSort(tabInFront(owner_.w, owner_.sheet_), force);
}

void RecordList::List::SetQueueRecord()
{
    BrowseClass::SetQueueRecord();
    // Without row values the procedure's own SetQueueRecord is not called at all, so an override
    // cannot count on running for each row.
    if (owner_.valueColumns_.empty())
        return;
    owner_.SetQueueRecord();
    Queue &rows = owner_.rows_;
    // The value buffer is shared by all rows and not cleared between them: an override that skips
    // a value shows the one from the row before.
    for (const auto &[value, column] : owner_.valueColumns_)
        if (column >= 0)
            fieldAt(rows.layout(), rows.buffer(), column).set(value.get());
}

int RecordList::Init()
{
    if (int r = DefinedWindow::Init(); r != Level::Benign)
        return r;
    beginList();
    DictionaryRelate &relate = *relateOf(spec_.file);
    relate.SetOpenRelated(spec_.openRelated);
    if (relate.Open() != Level::Benign)   // reported by the manager
        return Level::Notify;
    // Set only after a successful open, so that Kill does not close files this procedure failed to
    // open.
    FilesOpened = true;
    wireList(list, *this, w, rows_, spec_.file, spec_.form != nullptr);
    for (const auto &[value, column] : valueColumns_)
        list.Names().bind(value.desc->label, value);
    Open(w);
    if (spec_.orders.empty()) {
        addOrder(spec_.key, spec_.locatorEntry.empty() ? LocatorKind::Step : LocatorKind::Entry, spec_.locatorField,
                 spec_.locatorEntry);
    } else {
        for (const ListOrder &o : spec_.orders)
            addOrder(o.key, o.locator, o.field, o.control);
        sheet_ = control("?CurrentTab");
    }
    ListOpened();
    std::vector<std::string_view> stored;
    // Row values are left out of the fields handed to the list, because List::SetQueueRecord
    // copies them into the row itself.
    for (std::string_view field : spec_.fields)
        if (!findRowValue(spec_.rowValues, field))
            stored.push_back(field);
    finishList(list, *this, toolbar, w, stored, spec_.form, rows_, enhancement_);
    return Level::Benign;
}

void wireList(BrowseClass &list, WindowProcedure &procedure, Window &w, Queue &rows, FileId file, bool withForm,
              std::vector<ViewJoin> joins)
{
    w.bindQueue("Queue:Browse", rows);
    list.Init(w.feq("?Browse:1"), "VIEWPOSITION", ViewDef{accessOf(file), std::move(joins)}, rows, relateOf(file),
              procedure);
    list.SelectControl = w.feq("?Select:2");
    list.HideSelect = true;
    if (withForm && procedure.Request != Req::View) {
        list.InsertControl = w.feq("?Insert:3");
        list.ChangeControl = w.feq("?Change:3");
        list.DeleteControl = w.feq("?Delete:3");
    }
}

void finishList(BrowseClass &list, WindowProcedure &procedure, ToolbarClass &toolbar, Window &w,
                std::span<const std::string_view> fields, ProcedureCall form, Queue &rows,
                ListEnhancement &enhancement)
{
    for (std::string_view field : fields)
        list.AddField(field, field);
    if (form) {
        list.AskProcedure = 1;
        procedure.SetUpdateForm(1, form);
    }
    list.AddToolbarTarget(toolbar);
    toolbar.HelpButton = w.feq("?Help");
    // Before the page around the caller's record: binding reorders nothing
    // unless a sort column was saved, but it adds the column orders.
    enhancement.bind(procedure, list, rows, w);
    procedure.SetAlerts();
    if (procedure.Request == Req::Select) {   // on what the caller put into the buffer
        list.Reset(true);
        list.ShowBufferRecord();
    }
}

int tabInFront(Window &w, int sheet)
{
    const std::vector<int> tabs = w.children(sheet);
    // With tabs 12, 15 and 20 and 15 selected, the match is at index 1 and the answer is 2, which
    // ResetSort uses as the number of the sort order.
    const auto chosen = std::find(tabs.begin(), tabs.end(), int(w.prop(sheet, Prop::Selected).number().toInt64()));
    return chosen == tabs.end() ? 1 : int(chosen - tabs.begin()) + 1;
}

int RecordList::Kill()
{
    const int r = DefinedWindow::Kill();
    if (FilesOpened)
        relateOf(spec_.file)->Close();
    // Cleared so that a second Kill does not close the file again.
    FilesOpened = false;
    return r;
}

int runRecordList(const RecordListSpec &spec, const LibraryModule &library)
{
    RecordList procedure(spec, library);
    return procedure.Run();
}

} // namespace tevo
