// Control types by name and kind, window fonts, and which icons can be shown.
#include "runtime/windows/control.h"

#include "runtime/dialogs/message_box.h"
#include "runtime/system/image_files.h"

namespace tevo {

namespace {

struct TypeInfo {
    ControlType type;
    const char *name;
    bool data;        // holds a value the user edits or chooses
    bool container;   // holds other controls
};

constexpr TypeInfo kTypes[] = {
    {ControlType::WindowSelf, "Window", false, true},
    {ControlType::Image, "Image", false, false},
    {ControlType::Line, "Line", false, false},
    {ControlType::String, "String", false, false},
    {ControlType::Region, "Region", false, false},
    {ControlType::Panel, "Panel", false, false},
    {ControlType::Box, "Box", false, false},
    {ControlType::Entry, "Entry", true, false},
    {ControlType::Button, "Button", false, false},
    {ControlType::Prompt, "Prompt", false, false},
    {ControlType::Check, "Check", true, false},
    {ControlType::Option, "Option", true, true},
    {ControlType::Group, "Group", false, true},
    {ControlType::Text, "Text", true, false},
    {ControlType::Progress, "Progress", false, false},
    {ControlType::Radio, "Radio", false, false},
    {ControlType::Spin, "Spin", true, false},
    {ControlType::List, "List", true, false},
    {ControlType::Menu, "Menu", false, true},
    {ControlType::Item, "Item", false, false},
    {ControlType::Ole, "Ole", false, false},
    {ControlType::Sheet, "Sheet", false, true},
    {ControlType::Tab, "Tab", false, true},
    {ControlType::Combo, "Combo", true, false},
    {ControlType::DropList, "DropList", true, false},
};

const TypeInfo *info(ControlType t)
{
    for (const TypeInfo &i : kTypes)
        if (i.type == t)
            return &i;
    return nullptr;
}

} // namespace

const char *controlTypeName(ControlType t)
{
    const TypeInfo *i = info(t);
    return i ? i->name : "Unknown";
}

bool isDataControl(ControlType t)
{
    const TypeInfo *i = info(t);
    return i && i->data;
}

bool takesFocus(ControlType t)
{
    return isDataControl(t) || t == ControlType::List || t == ControlType::Button || t == ControlType::Ole;
}

bool isContainer(ControlType t)
{
    const TypeInfo *i = info(t);
    return i && i->container;
}

Font defaultWindowFont()
{
    return Font{.face = "MS Sans Serif", .size = 8, .color = kNoColor, .style = 400};
}

Font resolveFont(const Font &f, const Font &base)
{
    Font out = f;
    if (out.face.empty())
        out.face = base.face;
    if (out.size <= 0)
        out.size = base.size;
    if (out.color == kNoColor)
        out.color = base.color;
    if (out.style == 0)
        out.style = base.style;
    return out;
}

bool iconCanBeShown(std::string_view name)
{
    if (const std::optional<MessageIcon> icon = iconNamed(name))
        return *icon != MessageIcon::None;
    return !findImageFile(name).empty();
}

} // namespace tevo
