// The HTML editor control's question windows (html_dialogs.h).
#include "windowaddons/htmleditor/component/html_dialogs.h"

#include <functional>
#include <vector>

#include "runtime/dialogs/message.h"
#include "runtime/values/fixedstring.h"
#include "runtime/windows/windef.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo::html {

namespace {

// A question window: a prompt and its field per row, then OK and Cancel.
struct Field {
    const char *prompt;
    const char *name;     // the field's label without "?" and its USE name
    ControlType type;
    const char *picture;
    // Given for the spin fields only; entry fields leave both at 0.
    int low = 0, high = 0;
};

WindowDef questionDef(const char *label, const char *caption, std::vector<Field> fields)
{
    WindowDef def{.label = label, .caption = caption, .flags = wflag::System | wflag::Gray | wflag::Center};
    // Each row takes 18 units. Two rows start at 8 and 26, which puts the buttons at 46 and makes
    // the window 66 high; with one row these are 28 and 48.
    int y = 8;
    for (const Field &f : fields) {
        const bool spin = f.type == ControlType::Spin;
        def.controls.push_back({.type = ControlType::Prompt, .text = f.prompt, .at = {8, y, 50, 10}});
        // The same name serves as the field's label, with "?" in front, and as its USE name, which
        // must match the one given to bindVariable.
        def.controls.push_back({.type = f.type, .feq = std::string("?") + f.name, .at = {spin ? 70 : 60, y, spin ? 40 : 132, 12},
                                .picture = f.picture, .use = f.name, .low = f.low, .high = f.high});
        y += 18;
    }
    y += 2;
    def.controls.push_back(
        {.type = ControlType::Button, .feq = "?OK", .text = "&OK", .at = {96, y, 45, 14}, .flags = attr::Default});
    def.controls.push_back({.type = ControlType::Button, .feq = "?Cancel", .text = "Cancel", .at = {146, y, 45, 14}});
    // Set last, since the height depends on where the rows ended.
    def.at = {0, 0, 200, y + 20};
    return def;
}

// Runs a window until OK with an answer `complete` accepts, or a cancel; the
// window's variables are bound by `bind`.
bool runQuestion(const char *label, const std::function<void(Window &)> &bind,
                 const std::function<std::string()> &missing)
{
    // The definition is looked up by module and label, so registerHtmlDialogs() must have run
    // before any question is asked.
    Window w(windowDef(kDialogModule, label));
    bind(w);
    w.open();
    bool answered = false;
    while (w.accept()) {
        if (w.event().code != event::Accepted)
            continue;
        if (w.field() == w.feq("?Cancel"))
            break;
        if (w.field() == w.feq("?OK")) {
            // missing() looks at the bound variables and not at the fields, so the update has to
            // come first.
            w.update();
            // A non-empty text is the reason the answer is refused; the loop then goes on with the
            // window still open.
            if (const std::string why = missing(); !why.empty()) {
                MESSAGE(why, w.definition().caption, MessageIcon::Exclamation);
                continue;
            }
            answered = true;
            break;
        }
    }
    // After OK or Cancel the loop is left with the window open, but when accept() itself ends the
    // loop it may be closed already. Both Cancel and such an end leave answered false.
    if (w.isOpen())
        w.close();
    return answered;
}

} // namespace

void registerHtmlDialogs()
{
    registerWindowDef(kDialogModule, questionDef("HTMLTABLE", "Insert Table",
                                                 {{"&Rows:", "Rows", ControlType::Spin, "@n3", 1, 999},
                                                  {"&Columns:", "Columns", ControlType::Spin, "@n3", 1, 99}}));
    registerWindowDef(kDialogModule, questionDef("HTMLLINK", "Insert Link",
                                                 {{"&Address:", "Address", ControlType::Entry, "@s255"},
                                                  {"&Text:", "Text", ControlType::Entry, "@s255"}}));
    registerWindowDef(kDialogModule, questionDef("HTMLIMAGEURL", "Insert Image From Address",
                                                 {{"&Address:", "Address", ControlType::Entry, "@s255"}}));
}

std::optional<TableAnswer> askTable()
{
    // The window opens with these values, so pressing OK at once gives a table of 2 by 2. The
    // window lives inside runQuestion, so the variables bound to it outlast it.
    int rows = 2, columns = 2;
    const bool ok = runQuestion(
        "HTMLTABLE",
        [&](Window &w) {
            w.bindVariable("Rows", rows);
            w.bindVariable("Columns", columns);
        },
        [&]() -> std::string { return rows < 1 || columns < 1 ? "Enter at least one row and one column." : ""; });
    if (!ok)
        return std::nullopt;
    return TableAnswer{rows, columns};
}

std::optional<LinkAnswer> askLink(const std::string &selectedText)
{
    // The length matches the fields' @s255 picture. The selected text is offered as the link's
    // text.
    String<255> address, text(selectedText);
    const bool ok = runQuestion(
        "HTMLLINK",
        [&](Window &w) {
            w.bindVariable("Address", address);
            w.bindVariable("Text", text);
        },
        [&]() -> std::string { return address.str().empty() ? "Enter the link's address." : ""; });
    if (!ok)
        return std::nullopt;
    return LinkAnswer{address.str(), text.str()};
}

std::optional<std::string> askImageAddress()
{
    String<255> address;
    const bool ok = runQuestion(
        "HTMLIMAGEURL", [&](Window &w) { w.bindVariable("Address", address); },
        [&]() -> std::string { return address.str().empty() ? "Enter the image's address." : ""; });
    if (!ok)
        return std::nullopt;
    return address.str();
}

} // namespace tevo::html
