// The standard list and form windows (see window_shapes.h).
#include "dictionary/window_shapes.h"

namespace tevo {

namespace {

using T = ControlType;

// Rows of buttons in this file advance by 48 units, the 45 of a button plus the gap of 3. The
// 10-unit entries of a form stand 14 apart, so 4 units stay free between lines.
constexpr int kButtonW = kButtonWidth, kButtonH = kButtonHeight, kGap = 3;
constexpr int kLineHeight = 14, kFirstLine = 20;

// Takes the window's own size and insets the sheet: its bottom edge lies at height - 22, which
// leaves 4 units above a bottom button row placed at height - 18.
ControlDef generalTab(std::string text, int width, int height, std::vector<ControlDef> children)
{
    return {.type = T::Sheet, .feq = "?CurrentTab", .at = {4, 4, width - 8, height - 26},
            .children = {{.type = T::Tab, .feq = "?Tab:1", .text = std::move(text), .children = std::move(children)}}};
}

} // namespace

ControlDef prompt(std::string text, int x, int y, int width)
{
    return {.type = T::Prompt, .text = std::move(text), .at = {x, y + 1, width, 10}};
}

ControlDef entry(std::string use, std::string picture, int x, int y, int width, std::string msg, std::uint32_t flags)
{
    // Braced initializers run in order, so the label is built from use before use is moved away;
    // the two must keep this order.
    return {.type = T::Entry, .feq = "?" + use, .at = {x, y, width, 10}, .picture = std::move(picture),
            .use = std::move(use), .flags = flags, .tip = msg, .msg = msg};
}

ControlDef check(std::string text, std::string use, int x, int y, int width, std::string msg, std::string on,
                 std::string off)
{
    return {.type = T::Check, .feq = "?" + use, .text = std::move(text), .at = {x, y, width, 10}, .use = use,
            .tip = msg, .msg = msg, .value = std::move(on), .offValue = std::move(off)};
}

ControlDef button(std::string feq, std::string text, int x, int y, std::uint32_t flags, std::string icon,
                  std::string tip)
{
    return {.type = T::Button, .feq = std::move(feq), .text = std::move(text), .at = {x, y, kButtonW, kButtonH},
            .flags = flags, .tip = std::move(tip), .icon = std::move(icon)};
}

WindowDef productWindow(std::string_view label, std::string_view caption, int width, int height,
                        std::string_view help, std::uint32_t flags)
{
    return {.label = std::string(label),
            .caption = std::string(caption),
            .at = {0, 0, width, height},
            .icon = "TEVOACC.ICO",
            .help = std::string(help),
            .flags = wflag::System | wflag::Gray | wflag::Center | flags};
}

// Reads the window's width and appends to its controls, so the size must be set before the call.
// With width 200 the buttons start at 54, 102 and 150, and Help ends at 195, 5 units from the
// edge.
void okCancelHelp(WindowDef &window, int y, std::string_view ok)
{
    const int x = window.at.width - 3 * (kButtonW + kGap) - 2;
    window.controls.push_back(button("?OK", std::string(ok), x, y, attr::Default, "OK.ICO"));
    window.controls.push_back(button("?Cancel", "&Cancel", x + kButtonW + kGap, y, 0, "CANCEL.ICO"));
    window.controls.push_back(button("?Help", "&Help", x + 2 * (kButtonW + kGap), y, 0, "HELP.ICO"));
}

// Columns are joined without a separator. A column of width 120, justified 'L', headed "Name" with
// picture "s30" gives "120L(2)|M~Name~L(2)@s30@". Heading and picture go in as they are, so a
// heading must not contain "~" nor a picture "@".
std::string listFormat(std::span<const ColumnShape> columns)
{
    std::string f;
    for (const ColumnShape &c : columns)
        f += std::to_string(c.width) + c.justify + "(2)|M~" + std::string(c.heading) + "~" + c.justify + "(2)@" +
             std::string(c.picture) + "@";
    return f;
}

namespace {

// A tab of a list of several orders: its locator's prompt and control,
// over the list that every tab shows. The locator entry is bound to
// nothing: what is typed there positions the list and changes no record.
ControlDef locatorTab(const ListTabShape &tab)
{
    ControlDef t{.type = T::Tab, .text = std::string(tab.text)};
    // A tab without a control name is a step locator and stays empty; its prompt is ignored too.
    if (tab.use.empty())
        return t;
    t.children.push_back(prompt(std::string(tab.prompt), 12, 20, 0));
    // The prompt's width is estimated at 4 units a character, an "&" included. A prompt of 4
    // characters puts the locator at x = 30 and gets width 16, so it ends at 28, 2 units before
    // the locator.
    const int x = 14 + 4 * int(tab.prompt.size());
    t.children.back().at.width = x - 14;
    if (tab.radios.empty()) {
        ControlDef locator = entry(std::string(tab.use), std::string(tab.picture), x, 20, tab.width);
        // Cleared after entry() has made the label, so the control can still be reached as "?" +
        // use.
        locator.use.clear();
        t.children.push_back(std::move(locator));
        return t;
    }
    // Each radio room for its button and one wide letter.
    ControlDef option{.type = T::Option, .feq = "?" + std::string(tab.use), .at = {x, 16, 22 * int(tab.radios.size()) + 8, 16}};
    int rx = x + 4;
    for (const RadioShape &r : tab.radios) {
        option.children.push_back(
            {.type = T::Radio, .text = std::string(r.text), .at = {rx, 19, 20, 10}, .value = std::string(r.value)});
        // Radios are 20 wide with 2 between them. Three of them end at x + 68 inside an option box
        // 74 wide.
        rx += 22;
    }
    t.children.push_back(std::move(option));
    return t;
}

} // namespace

// With one tab, the list and its buttons are children of that tab. With several, they are controls
// of the window itself beside the sheet, so one list serves all the tabs. The list's height is the
// window's less 66, or less 82 with several tabs, so the window must be taller than that.
WindowDef maintenanceListWindow(const ListShape &shape)
{
    const int width = shape.width, height = shape.height;
    WindowDef d = productWindow("P1$QUICKWINDOW", shape.caption, width, height, shape.help,
                                wflag::Resizable | wflag::MaxBox);
    d.type = WindowType::MdiChild;
    const int buttonsY = height - 42;
    std::vector<ControlDef> page = {
        {.type = T::List, .feq = "?Browse:1", .at = {8, 20, width - 16, buttonsY - 24}, .msg = "Browsing Records",
         .format = listFormat(shape.columns), .from = "Queue:Browse"},
    };
    const char *const buttons[][3] = {{"?Select:2", "&Select", "SELECT.ICO"},
                                      {"?Insert:3", "&Add", "INSERT.ICO"},
                                      {"?Change:3", "&Edit", "EDIT.ICO"},
                                      {"?Delete:3", "&Delete", "DELETE.ICO"}};
    // Select must stay first in the table, since a list without updates takes just the first
    // entry.
    const std::span<const char *const[3]> shown(buttons, shape.updates ? 4 : 1);
    // The row is aligned to the right for either count: at width 300 four buttons start at 102 and
    // a lone Select at 246, both ending at 291.
    int x = width - int(shown.size()) * (kButtonW + kGap) - 6;
    for (const auto &b : shown) {
        // Wrapped in a string_view so that the text is compared, not the pointers.
        page.push_back(button(b[0], b[1], x, buttonsY, std::string_view(b[0]) == "?Change:3" ? attr::Default : 0, b[2]));
        x += kButtonW + kGap;
    }
    if (shape.tabs.empty()) {
        d.controls = {generalTab(std::string(shape.tab), width, height, std::move(page))};
    } else {
        // The list was put first in page, so front() is the list. It moves down 16 units to clear
        // the locator row and loses the same 16 in height, keeping its bottom edge 4 units above
        // the buttons.
        page.front().at.y = 36;
        page.front().at.height = buttonsY - 40;
        ControlDef sheet{.type = T::Sheet, .feq = "?CurrentTab", .at = {4, 4, width - 8, height - 26}};
        for (const ListTabShape &tab : shape.tabs)
            sheet.children.push_back(locatorTab(tab));
        d.controls = std::move(page);
        // The resulting order is list, sheet, then the list's buttons.
        d.controls.insert(d.controls.begin() + 1, std::move(sheet));
    }
    const int y = height - 18;
    // Added last, because both branches above assign the whole control list and would drop buttons
    // added earlier.
    d.controls.push_back(button("?Close", "Cl&ose", width - 2 * (kButtonW + kGap) - 2, y, 0, "CLOSE.ICO"));
    d.controls.push_back(button("?Help", "&Help", width - (kButtonW + kGap) - 2, y, 0, "HELP.ICO"));
    return d;
}

// Appends to a window whose size is already set. The caller chooses y for the update buttons
// alone; Close and Help sit at height - 18.
void listUpdateButtons(WindowDef &window, int y)
{
    const int width = window.at.width, height = window.at.height;
    const char *const updates[][3] = {
        {"?Insert:3", "&Add", "INSERT.ICO"}, {"?Change:3", "&Edit", "EDIT.ICO"}, {"?Delete:3", "&Delete", "DELETE.ICO"}};
    // 48 is the button width plus the gap written out, so a change to those constants must be
    // repeated in this function.
    int x = width - 3 * 48 - 6;
    for (const auto &b : updates) {
        window.controls.push_back(
            button(b[0], b[1], x, y, std::string_view(b[0]) == "?Change:3" ? attr::Default : 0, b[2]));
        x += 48;
    }
    window.controls.push_back(button("?Close", "Cl&ose", width - 2 * 48 - 2, height - 18, 0, "CLOSE.ICO"));
    window.controls.push_back(button("?Help", "&Help", width - 48 - 2, height - 18, 0, "HELP.ICO"));
}

WindowDef recordFormWindow(const FormShape &shape)
{
    const int width = shape.width;
    // Five lines give 20 + 70 + 32 = 122: the last entry ends at 86, the sheet at 100, and the
    // buttons start at 104.
    const int height = kFirstLine + kLineHeight * int(shape.lines.size()) + 32;
    std::vector<ControlDef> general;
    int y = kFirstLine;
    for (const FormLine &l : shape.lines) {
        general.push_back({.type = T::Prompt, .text = std::string(l.prompt), .at = {12, y + 1, shape.promptWidth, 10}});
        // Built here instead of through entry(), which has no parameter for the alert keys. With
        // the default prompt width of 90 the prompt ends at 102 and the entry starts at 104.
        general.push_back({.type = T::Entry, .feq = "?" + std::string(l.use), .at = {shape.promptWidth + 14, y, l.width, 10},
                           .picture = std::string(l.picture), .use = std::string(l.use), .flags = l.flags,
                           .tip = std::string(l.msg), .msg = std::string(l.msg), .alerts = l.alerts});
        y += kLineHeight;
    }
    WindowDef d = productWindow("P1$QUICKWINDOW", shape.caption, width, height, shape.help);
    d.controls = {generalTab("General", width, height, std::move(general))};
    // Must follow the assignment of the controls, which would otherwise discard the three buttons.
    okCancelHelp(d, height - 18);
    return d;
}

} // namespace tevo
