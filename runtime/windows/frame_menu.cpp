// Reading a window's menus into a flat list, parents before children where
// their numbers put them first.
#include "runtime/windows/frame_menu.h"

#include <algorithm>
#include <map>

#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

// Walks a window's control numbers in a fixed order and copies each menu and item into a flat
// list. A map from control number to list position lets an entry find its parent, so level and
// inherited flags depend on the parent having been listed earlier. The caption helpers supply the
// shown text and the access key of each entry.
constexpr int kFurthest = 4000;

bool isMenu(ControlType t) { return t == ControlType::Menu || t == ControlType::Item; }

} // namespace

std::string frameMenuText(std::string_view caption)
{
    std::string text(caption.substr(0, std::min(caption.find('\t'), caption.size())));
    // Only one "&" is removed, so "A && B" shows as "A & B".
    if (const auto amp = text.find('&'); amp != std::string::npos)
        text.erase(amp, 1);
    return text;
}

int frameMenuAltKey(std::string_view caption)
{
    const auto amp = caption.find('&');
    if (amp == std::string_view::npos || amp + 1 >= caption.size())
        return 0;
    const char c = caption[amp + 1];
    if (c == ' ' || c == '&')
        return 0;
    // "&File" gives 0x400 + 0x46 = 0x446.
    return key::Alt + static_cast<unsigned char>(upperChar(c));
}

std::vector<FrameMenuEntry> readFrameMenu(const Window &w)
{
    std::vector<FrameMenuEntry> out;
    std::map<int, std::size_t> listed;   // control number -> its entry
    auto visit = [&](int feq) {
        const Control *c = w.control(feq);
        if (!c || !isMenu(c->type))
            return;
        FrameMenuEntry e;
        e.feq = feq;
        e.parent = c->parent;
        e.text = frameMenuText(c->text);
        e.icon = c->icon;
        e.disabled = c->has(attr::Disabled);
        e.hidden = c->has(attr::Hidden);
        if (auto p = listed.find(c->parent); c->parent != 0 && p != listed.end()) {
            // The parent's flags already include what it inherited, so a hidden menu hides its
            // whole listed branch. The reference points into the list and must not be used after
            // the push_back below.
            const FrameMenuEntry &parent = out[p->second];
            e.level = parent.level + 1;
            e.disabled = e.disabled || parent.disabled;
            e.hidden = e.hidden || parent.hidden;
        }
        e.stdAction = c->stdAction;
        e.fillColor = c->fillColor;
        e.selectedColor = c->selectedColor;
        e.selectedFillColor = c->selectedFillColor;
        e.fontSize = c->font.size;
        e.fontColor = c->font.color;
        e.fontStyle = c->font.style;
        e.fontCharset = c->charset;
        e.keyCode = c->key;
        e.altKey = frameMenuAltKey(c->text);
        // Recorded before the push_back, when the size is still the position this entry will take.
        listed[feq] = out.size();
        out.push_back(std::move(e));
    };
    for (int feq = -1; feq >= -kFurthest; --feq)
        visit(feq);
    for (int feq = 1; feq <= kFurthest; ++feq)
        visit(feq);
    return out;
}

} // namespace tevo
