// The rules of pelmor_lists.h.
#include "windowaddons/activexhost/pelmor_lists.h"

#include "runtime/values/strfuncs.h"

namespace tevo::pelmor {

void numberSourceFields(std::vector<SourceFieldRef> &fields, const std::vector<std::string> &labels)
{
    // Clearing only positive numbers keeps the -1 of fixed values and stops a field whose label is
    // gone from pointing at its old position.
    for (SourceFieldRef &f : fields)
        if (f.number > 0)
            f.number = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const std::string label = UPPER(CLIP(labels[i]));
        if (label.empty())
            break;
        // A repeated label overwrites the number: labels A, A leave the first field named A at 2.
        for (SourceFieldRef &f : fields)
            if (f.number >= 0 && f.name == label) {
                f.number = int(i) + 1;
                break;
            }
    }
}

std::string closingTag(std::string_view tag)
{
    const std::string_view t = CLIP(tag);
    if (t.empty())
        return {};
    std::string closing = std::string(1, t.front()) + "/" + std::string(t.substr(1));
    // Lookup builds its closing tag here too, so a cut tag still matches.
    if (closing.size() > 100)
        closing.resize(100);
    return closing;
}

std::string addLayoutElement(std::string_view tag, std::string_view text, std::string_view layout)
{
    return std::string(CLIP(layout)) + std::string(CLIP(tag)) + std::string(CLIP(text)) + closingTag(tag);
}

std::string getLayoutElement(std::string_view tag, std::string_view layout)
{
    const std::string_view t = CLIP(tag);
    if (t.empty())
        return {};
    const std::string c = closingTag(t);
    const auto s = layout.find(t);
    if (s == std::string_view::npos)
        return {};
    // The search starts at the opening tag itself, so tag "<" in "</B>" gives e = s = 0; without
    // the size check below, the length would wrap around.
    const auto e = layout.find(c, s);
    if (e == std::string_view::npos || e < s + t.size())
        return {};
    // For "<B>Hi</B>", s is 0 and e is 5, so 5 - 0 - 3 leaves 2 characters.
    return std::string(layout.substr(s + t.size(), e - s - t.size()));
}

bool strictlyInside(const ScreenPoint &p, const Rect &r)
{
    return r.x < p.x && p.x < r.x + r.width && r.y < p.y && p.y < r.y + r.height;
}

} // namespace tevo::pelmor
