// The maintenance lists' shared life (see record_list.h).
#include "utilities/record_list.h"

#include <stdexcept>

#include "dictionary/dictionary.h"
#include "utilities/utility_modules.h"

namespace tevo::tevoutil {

namespace {
namespace Req = tevo::Request;
constexpr std::uint32_t kPositionSize = 1024;
} // namespace

RecordLayout rowLayout(FileId file, std::span<const std::string_view> fields)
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

RecordList::RecordList(const RecordListSpec &spec)
    : UtilityWindow(std::string(spec.procedure), spec.module, kQuickWindow), spec_(spec),
      rows_(rowLayout(spec.file, spec.fields))
{
}

int RecordList::Init()
{
    if (int r = UtilityWindow::Init(); r != Level::Benign)
        return r;
    const int browse = control("?Browse:1");
    FirstField = browse;
    AddItem(control("?Close"), closingAnswer());
    DictionaryRelate &relate = *relateOf(spec_.file);
    relate.SetOpenRelated(spec_.openRelated);
    if (relate.Open() != Level::Benign)   // reported by the manager
        return Level::Notify;
    FilesOpened = true;
    w.bindQueue("Queue:Browse", rows_);
    list.Init(browse, "VIEWPOSITION", ViewDef{accessOf(spec_.file), {}}, rows_, &relate, *this);
    list.SelectControl = control("?Select:2");
    list.HideSelect = true;
    if (Request != Req::View) {
        list.InsertControl = control("?Insert:3");
        list.ChangeControl = control("?Change:3");
        list.DeleteControl = control("?Delete:3");
    }
    Open(w);
    list.AddSortOrder(nullptr, spec_.key.index);
    locator_.Init(0, spec_.locatorField, true, &list);
    list.AddLocator(&locator_);
    for (std::string_view field : spec_.fields)
        list.AddField(field, field);
    list.AskProcedure = 1;
    SetUpdateForm(1, spec_.form);
    list.AddToolbarTarget(toolbar);
    toolbar.HelpButton = control("?Help");
    SetAlerts();
    return Level::Benign;
}

int RecordList::Kill()
{
    const int r = UtilityWindow::Kill();
    if (FilesOpened)
        relateOf(spec_.file)->Close();
    FilesOpened = false;
    return r;
}

} // namespace tevo::tevoutil
