// The HTML editor control's question windows (html_dialogs.h).
#include "windowaddons/htmleditor/component/html_dialogs.h"

#include <functional>

#include "runtime/dialogs/message.h"
#include "runtime/values/fixedstring.h"
#include "runtime/windows/windef.h"
#include "runtime/windows/window.h"
#include "runtime/windows/winevents.h"

namespace tevo::html {

namespace {

ControlDef okButton(int y) { return {.type = ControlType::Button, .feq = "?OK", .text = "&OK", .at = {96, y, 45, 14}, .flags = attr::Default}; }
ControlDef cancelButton(int y) { return {.type = ControlType::Button, .feq = "?Cancel", .text = "Cancel", .at = {146, y, 45, 14}}; }

WindowDef tableDef()
{
    return {.label = "HTMLTABLE",
            .caption = "Insert Table",
            .at = {0, 0, 200, 66},
            .flags = wflag::System | wflag::Gray | wflag::Center,
            .controls = {
                {.type = ControlType::Prompt, .text = "&Rows:", .at = {8, 8, 50, 10}},
                {.type = ControlType::Spin, .feq = "?Rows", .at = {70, 8, 40, 12}, .picture = "@n3", .use = "Rows",
                 .low = 1, .high = 999},
                {.type = ControlType::Prompt, .text = "&Columns:", .at = {8, 26, 50, 10}},
                {.type = ControlType::Spin, .feq = "?Columns", .at = {70, 26, 40, 12}, .picture = "@n3",
                 .use = "Columns", .low = 1, .high = 99},
                okButton(46),
                cancelButton(46),
            }};
}

WindowDef linkDef()
{
    return {.label = "HTMLLINK",
            .caption = "Insert Link",
            .at = {0, 0, 200, 66},
            .flags = wflag::System | wflag::Gray | wflag::Center,
            .controls = {
                {.type = ControlType::Prompt, .text = "&Address:", .at = {8, 8, 50, 10}},
                {.type = ControlType::Entry, .feq = "?Address", .at = {60, 8, 132, 12}, .picture = "@s255",
                 .use = "Address"},
                {.type = ControlType::Prompt, .text = "&Text:", .at = {8, 26, 50, 10}},
                {.type = ControlType::Entry, .feq = "?Text", .at = {60, 26, 132, 12}, .picture = "@s255",
                 .use = "Text"},
                okButton(46),
                cancelButton(46),
            }};
}

WindowDef imageDef()
{
    return {.label = "HTMLIMAGEURL",
            .caption = "Insert Image From Address",
            .at = {0, 0, 200, 48},
            .flags = wflag::System | wflag::Gray | wflag::Center,
            .controls = {
                {.type = ControlType::Prompt, .text = "&Address:", .at = {8, 8, 50, 10}},
                {.type = ControlType::Entry, .feq = "?Address", .at = {60, 8, 132, 12}, .picture = "@s255",
                 .use = "Address"},
                okButton(28),
                cancelButton(28),
            }};
}

// Runs a window until OK with an answer `complete` accepts, or a cancel; the
// window's variables are bound by `bind`.
bool runQuestion(const char *label, const std::function<void(Window &)> &bind,
                 const std::function<std::string()> &missing)
{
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
            w.update();
            if (const std::string why = missing(); !why.empty()) {
                MESSAGE(why, w.definition().caption, MessageIcon::Exclamation);
                continue;
            }
            answered = true;
            break;
        }
    }
    if (w.isOpen())
        w.close();
    return answered;
}

} // namespace

void registerHtmlDialogs()
{
    registerWindowDef(kDialogModule, tableDef());
    registerWindowDef(kDialogModule, linkDef());
    registerWindowDef(kDialogModule, imageDef());
}

std::optional<TableAnswer> askTable()
{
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
