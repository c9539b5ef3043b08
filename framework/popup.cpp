// PopupClass: entries by name, their placing and levels, and the showing
// through the window model's popup service.
#include "framework/popup.h"

#include <algorithm>
#include <cctype>

#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"

namespace tevo {

// Builds a menu as a flat list in items_, where order and level alone form the tree, and shows it
// through a Window. The adding methods differ only in how they pick a place and a level; insert
// then settles text, name and level for all of them. Later calls reach an entry through find, by
// the name insert returned. Ask copies the list for the window's popup and maps the chosen index
// back to its item.
void PopupClass::Init() { owner_ = nullptr; }

void PopupClass::Init(Window &owner) { owner_ = &owner; }

void PopupClass::Kill()
{
    items_.clear();
    owner_ = nullptr;
}

std::string PopupClass::SubMenuName(std::string_view text)
{
    std::string name;
    // The 0x80 test keeps names to ASCII even where the C locale counts other bytes as letters.
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80)
            name += c;
    return name;
}

int PopupClass::find(std::string_view name) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (equalsNoCase(items_[i].name, name))
            return int(i);
    return -1;
}

std::string PopupClass::uniqueName(std::string_view name) const
{
    // A text without letters or digits, such as "-", gives an empty name and becomes "Item", the
    // next one "Item1". find ignores case, so "copy" also clashes with "Copy" and becomes "copy1".
    const std::string base = name.empty() ? std::string("Item") : std::string(name);
    if (find(base) < 0)
        return base;
    for (int n = 1;; ++n)
        if (std::string candidate = base + std::to_string(n); find(candidate) < 0)
            return candidate;
}

std::string PopupClass::insert(std::string_view text, std::string_view name, int at, int level)
{
    Item it;
    it.separator = text == "-";
    it.checkable = !it.separator && !text.empty() && text.front() == '+';
    it.checked = it.checkable;
    it.text = std::string(it.checkable ? text.substr(1) : text);
    // The entry before the place sets the limit: level 3 asked for after a level 1 entry becomes
    // 2, and at the front any level becomes 1.
    const int deepest = at > 0 ? items_[std::size_t(at - 1)].level + 1 : 1;
    it.level = std::clamp(level, 1, std::min(kMaxLevel, deepest));
    it.name = uniqueName(name.empty() ? std::string_view(SubMenuName(it.text)) : name);
    items_.insert(items_.begin() + at, it);
    return it.name;
}

std::string PopupClass::AddItem(std::string_view text, std::string_view name, std::string_view position, int level)
{
    const int after = find(position);
    return insert(text, name, after < 0 ? int(items_.size()) : after + 1, level);
}

std::string PopupClass::AddItem(std::string_view text, std::string_view name)
{
    return insert(text, name, int(items_.size()), items_.empty() ? 1 : items_.back().level);
}

std::string PopupClass::AddItemAt(std::size_t index, std::string_view text, std::string_view name, int level)
{
    // An index past the end is cut to the size, since insert uses the place unchecked.
    return insert(text, name, int(std::min(index, items_.size())), level);
}

std::string PopupClass::AddSubMenu(std::string_view text, std::string_view selections, std::string_view position)
{
    const int after = find(position);
    const int level = after < 0 ? 1 : items_[std::size_t(after)].level;
    std::string head =
        insert(text, SubMenuName(text), after < 0 ? int(items_.size()) : after + 1, level);
    // Each selection goes after the name actually given to the one before. In "Open|Open|Close"
    // the second becomes "Open1" and "Close" follows it, where the plain name would put "Close"
    // after the first.
    std::string last = head;
    if (!selections.empty())
        for (const std::string &s : popupEntries(selections))
            last = AddItem(s, SubMenuName(s), last, level + 1);
    return head;
}

// The pointer goes into items_, so use it before the next insertion or Kill.
PopupClass::Item *PopupClass::item(std::string_view name)
{
    const int i = find(name);
    return i < 0 || items_[std::size_t(i)].separator ? nullptr : &items_[std::size_t(i)];
}

void PopupClass::AddItemEvent(std::string_view name, int event, int control)
{
    if (Item *it = item(name)) {
        it->event = event;
        it->control = control;
    }
}

void PopupClass::SetText(std::string_view name, std::string_view text)
{
    if (Item *it = item(name))
        it->text = std::string(text);
}

void PopupClass::SetItemCheck(std::string_view name, bool checked)
{
    if (Item *it = item(name)) {
        it->checkable = true;
        it->checked = checked;
    }
}

void PopupClass::SetItemEnable(std::string_view name, bool enabled)
{
    if (Item *it = item(name))
        it->enabled = enabled;
}

bool PopupClass::GetItemChecked(std::string_view name) const
{
    const int i = find(name);
    return i >= 0 && items_[std::size_t(i)].checked;
}

// Reads through find, not item, so a separator answers true: the setters never reach its default.
bool PopupClass::GetItemEnabled(std::string_view name) const
{
    const int i = find(name);
    return i >= 0 && items_[std::size_t(i)].enabled;
}

std::string PopupClass::Ask(int x, int y)
{
    Window *w = owner_ ? owner_ : topWindow();
    if (!w || !w->isOpen() || items_.empty())
        return {};
    std::vector<PopupEntry> entries;
    // One entry per item in the same order, separators included, because the index popup returns
    // is used on items_ below.
    for (const Item &it : items_)
        entries.push_back(PopupEntry{.text = it.text,
                                     .level = it.level,
                                     .separator = it.separator,
                                     .checkable = it.checkable,
                                     .checked = it.checked,
                                     .enabled = it.enabled});
    const int chosen = w->popup(entries, x, y);
    if (chosen < 0)
        return {};
    const Item &it = items_[std::size_t(chosen)];
    if (it.event != 0)
        w->post(it.event, it.control);
    return it.name;
}

} // namespace tevo
