// The neighbouring ledgers' pick lists (see pick_list.h).
#include "dictionary/pick_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dictionary/record_list.h"
#include "dictionary/window_shapes.h"

namespace tevo {

namespace {

// Turns one PickListSpec row into a window and runs a record list in it. pickListWindow lays out
// the list and a row of three buttons from the column widths; runPickList hands that window, with
// the same columns' fields, the key and the filter, to a RecordList and returns what its Run
// answers. Nothing is kept between calls, so each run builds its window afresh.
constexpr int kButtonW = 45, kButtonH = 14;

} // namespace

WindowDef pickListWindow(const PickListSpec &spec)
{
    std::vector<ColumnShape> columns;
    int listWidth = 0;
    for (const PickColumn &c : spec.columns) {
        columns.push_back({c.heading, c.width, 'L', c.picture});
        listWidth += c.width;
    }
    // The columns set the width, but the three buttons set a minimum: columns totalling 100 ask
    // for 124, so 156 (3 * 48 + 12) wins, while columns of 200 give 224.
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
                .help = spec.help.empty() ? "~" + std::string(spec.procedure) : std::string(spec.help),
                .flags = wflag::System | wflag::Gray | wflag::Center | wflag::Resizable | wflag::MaxBox};
    d.controls = {
        {.type = ControlType::List, .feq = "?Browse:1", .at = {8, 8, width - 16, y - 14}, .msg = "Browsing Records",
         .format = listFormat(columns), .from = "Queue:Browse"},
        button("?Select:2", "&Select", x, "SELECT.ICO"),
        button("?Close", "Cl&ose", x + kButtonW + 3, "CLOSE.ICO"),
        button("?Help", "&Help", x + 2 * (kButtonW + 3), "HELP.ICO"),
    };
    if (!spec.tab.empty()) {
        ControlDef &list = d.controls.front();
        // The list starts 12 lower and is 12 shorter, which makes room for the tab while its
        // bottom edge stays at 176, above the buttons at 182.
        list.at = {8, 20, width - 16, y - 26};
        // The sheet goes in second, so the list stays the first control. The insert invalidates
        // `list`, so the list's position is set before it.
        d.controls.insert(d.controls.begin() + 1,
                          {.type = ControlType::Sheet, .feq = "?CurrentTab", .at = {4, 4, width - 8, y - 8},
                           .children = {{.type = ControlType::Tab, .text = std::string(spec.tab)}}});
    }
    return d;
}

int runPickList(const PickListSpec &spec, const LibraryModule &library)
{
    std::vector<std::string_view> fields;
    for (const PickColumn &c : spec.columns)
        fields.push_back(c.field);
    const RecordListSpec list{.procedure = spec.procedure,
                              .file = spec.file,
                              .key = spec.key,
                              .locatorField = spec.locatorField,
                              .fields = fields,
                              .filter = spec.filter};
    RecordList procedure(list, library, pickListWindow(spec));
    return procedure.Run();
}

} // namespace tevo
