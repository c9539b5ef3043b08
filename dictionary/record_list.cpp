// The record lists' shared life (see record_list.h).
#include "dictionary/record_list.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "dictionary/dictionary.h"

namespace tevo {

namespace {

namespace Req = tevo::Request;

constexpr std::uint32_t kPositionSize = 1024;

} // namespace

RecordLayout listRowLayout(FileId file, std::span<const std::string_view> fields)
{
    const RecordLayout &record = dictionaryFile(file).decl.layout;
    std::vector<FieldDesc> out;
    std::uint32_t offset = 0;
    auto add = [&](FieldDesc d) {
        d.offset = offset;
        d.parent = -1;
        offset += d.size * d.elements();
        out.push_back(std::move(d));
    };
    for (std::string_view name : fields) {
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

RecordList::RecordList(const RecordListSpec &spec, const LibraryModule &library, const WindowDef &definition)
    : DefinedWindow(std::string(spec.procedure), library, definition), spec_(spec),
      rows_(listRowLayout(spec.file, spec.fields))
{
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
    FilesOpened = true;
    wireList(list, *this, w, rows_, spec_.file, spec_.form != nullptr);
    Open(w);
    list.AddSortOrder(nullptr, spec_.key.index);
    if (!spec_.range.empty())
        list.AddRange(spec_.range, spec_.rangeLimit);
    if (!spec_.filter.empty())
        list.SetFilter(spec_.filter);
    LocatorClass &locator = spec_.locatorEntry.empty() ? static_cast<LocatorClass &>(stepLocator_) : entryLocator_;
    locator.Init(spec_.locatorEntry.empty() ? 0 : control(spec_.locatorEntry), spec_.locatorField, true, &list);
    list.AddLocator(&locator);
    finishList(list, *this, toolbar, w, spec_.fields, spec_.form);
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
                std::span<const std::string_view> fields, ProcedureCall form)
{
    for (std::string_view field : fields)
        list.AddField(field, field);
    if (form) {
        list.AskProcedure = 1;
        procedure.SetUpdateForm(1, form);
    }
    list.AddToolbarTarget(toolbar);
    toolbar.HelpButton = w.feq("?Help");
    procedure.SetAlerts();
    if (procedure.Request == Req::Select) {   // on what the caller put into the buffer
        list.Reset(true);
        list.ShowBufferRecord();
    }
}

int tabInFront(Window &w, int sheet)
{
    const std::vector<int> tabs = w.children(sheet);
    const auto chosen = std::find(tabs.begin(), tabs.end(), int(w.prop(sheet, Prop::Selected).number().toInt64()));
    return chosen == tabs.end() ? 1 : int(chosen - tabs.begin()) + 1;
}

int RecordList::Kill()
{
    const int r = DefinedWindow::Kill();
    if (FilesOpened)
        relateOf(spec_.file)->Close();
    FilesOpened = false;
    return r;
}

int runRecordList(const RecordListSpec &spec, const LibraryModule &library)
{
    RecordList procedure(spec, library);
    return procedure.Run();
}

} // namespace tevo
