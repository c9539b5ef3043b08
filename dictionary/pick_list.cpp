// The neighbouring ledgers' pick lists (see pick_list.h).
#include "dictionary/pick_list.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "dictionary/dictionary.h"
#include "dictionary/window_procedure.h"
#include "framework/browse.h"
#include "framework/locator.h"
#include "framework/toolbar.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

constexpr std::uint32_t kPositionSize = 1024;
constexpr int kButtonW = 45, kButtonH = 14;

std::vector<std::string_view> fieldsOf(const PickListSpec &spec)
{
    std::vector<std::string_view> out;
    for (const PickColumn &c : spec.columns)
        out.push_back(c.field);
    return out;
}

class PickList : public WindowProcedure {
public:
    PickList(const PickListSpec &spec, const LibraryModule &library)
        : WindowProcedure(std::string(spec.procedure), library), spec_(spec),
          w(pickListWindow(spec), std::string(spec.procedure)), rows_(listRowLayout(spec.file, fieldsOf(spec)))
    {
    }

    int Init() override
    {
        if (int r = WindowProcedure::Init(); r != Level::Benign)
            return r;
        AddItem(toolbar_);
        const int browse = w.feq("?Browse:1");
        FirstField = browse;
        AddItem(w.feq("?Close"), Request == tevo::Request::Select ? tevo::Response::Cancelled : tevo::Response::Completed);
        DictionaryRelate &relate = *relateOf(spec_.file);
        if (relate.Open() != Level::Benign)   // reported by the manager
            return Level::Notify;
        FilesOpened = true;
        w.bindQueue("Queue:Browse", rows_);
        list.Init(browse, "VIEWPOSITION", ViewDef{accessOf(spec_.file), {}}, rows_, &relate, *this);
        list.SelectControl = w.feq("?Select:2");
        list.HideSelect = true;
        Open(w);
        list.AddSortOrder(nullptr, spec_.key.index);
        if (!spec_.filter.empty())
            list.SetFilter(spec_.filter);
        locator_.Init(0, spec_.locatorField, true, &list);
        list.AddLocator(&locator_);
        for (const PickColumn &c : spec_.columns)
            list.AddField(c.field, c.field);
        list.AddToolbarTarget(toolbar_);
        toolbar_.HelpButton = w.feq("?Help");
        SetAlerts();
        list.Reset(true);
        if (Request == tevo::Request::Select)   // on what the caller put into the buffer
            list.ShowBufferRecord();
        return Level::Benign;
    }

    int Kill() override
    {
        const int r = WindowProcedure::Kill();
        if (FilesOpened)
            relateOf(spec_.file)->Close();
        FilesOpened = false;
        return r;
    }

    BrowseClass list;

private:
    const PickListSpec &spec_;
    Window w;
    Queue rows_;
    StepLocatorClass locator_;
    ToolbarClass toolbar_;
};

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

WindowDef pickListWindow(const PickListSpec &spec)
{
    int listWidth = 0;
    std::string format;
    for (const PickColumn &c : spec.columns) {
        format += std::to_string(c.width) + "L(2)|M~" + std::string(c.heading) + "~L(2)@" + std::string(c.picture) + "@";
        listWidth += c.width;
    }
    const int width = std::max(listWidth + 24, 3 * (kButtonW + 3) + 12);
    const int height = 200;
    const int y = height - 18;
    auto button = [&](const char *feq, const char *text, int x, const char *icon) {
        return ControlDef{.type = ControlType::Button, .feq = feq, .text = text, .at = {x, y, kButtonW, kButtonH},
                          .icon = icon};
    };
    const int x = width - 3 * (kButtonW + 3) - 2;
    WindowDef d{.label = "P1$QUICKWINDOW",
                .type = WindowType::MdiChild,
                .caption = std::string(spec.caption),
                .at = {0, 0, width, height},
                .icon = "TEVOACC.ICO",
                .help = "~" + std::string(spec.procedure),
                .flags = wflag::System | wflag::Gray | wflag::Center | wflag::Resizable | wflag::MaxBox};
    d.controls = {
        {.type = ControlType::List, .feq = "?Browse:1", .at = {8, 8, width - 16, y - 14}, .msg = "Browsing Records",
         .format = std::move(format), .from = "Queue:Browse"},
        button("?Select:2", "&Select", x, "SELECT.ICO"),
        button("?Close", "Cl&ose", x + kButtonW + 3, "CLOSE.ICO"),
        button("?Help", "&Help", x + 2 * (kButtonW + 3), "HELP.ICO"),
    };
    return d;
}

int runPickList(const PickListSpec &spec, const LibraryModule &library)
{
    PickList procedure(spec, library);
    return procedure.Run();
}

} // namespace tevo
