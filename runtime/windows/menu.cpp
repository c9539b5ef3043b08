// Menu texts, finding menu items by caption path, popup entry lists.
#include "runtime/windows/menu.h"

#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

// The position of the access-key "&" (not part of "&&"), or npos.
std::size_t accessMark(std::string_view text)
{
    // Stopping one short of the end means a trailing "&" is no mark, and accessKey can read
    // text[at + 1] without a bounds check.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            // Steps over both characters of a pair: in "a&&&b" the pair at 1 and 2 is passed and
            // the mark is found at 3.
            ++i;
            continue;
        }
        return i;
    }
    return std::string_view::npos;
}

std::string_view beforeTab(std::string_view text)
{
    const std::size_t tab = text.find('\t');
    return tab == std::string_view::npos ? text : text.substr(0, tab);
}

// Splits on '|'.
std::vector<std::string_view> split(std::string_view text)
{
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t bar = text.find('|');
        // With no bar left this takes the whole rest, so empty text still yields one empty piece
        // and "a||b" yields three.
        out.push_back(text.substr(0, bar));
        if (bar == std::string_view::npos)
            return out;
        text.remove_prefix(bar + 1);
    }
}

} // namespace

std::string menuCaption(std::string_view text) { return withoutAccessKey(beforeTab(text)); }

std::string withoutAccessKey(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone "&" at the very end has nothing to mark and stays in the text.
        if (text[i] == '&' && i + 1 < text.size())
            ++i;   // "&x" shows x; "&&" shows one '&'
        out += text[i];
    }
    return out;
}

char accessKey(std::string_view text)
{
    text = beforeTab(text);
    const std::size_t at = accessMark(text);
    return at == std::string_view::npos ? 0 : upperChar(text[at + 1]);
}

int altKeyOf(std::string_view text)
{
    const char c = accessKey(text);
    // The cast keeps a character above 0x7F from sign-extending over the Alt bit; "E&xit" gives
    // 0x400 + 0x58 = 0x458.
    return c ? key::Alt | static_cast<unsigned char>(c) : 0;
}

int findMenuItem(const Window &w, std::string_view path)
{
    // Parent 0 stands for the bar itself; each matched step becomes the parent the next step is
    // looked up under.
    int parent = 0;
    int found = 0;
    for (std::string_view step : split(path)) {
        found = 0;
        for (int feq : w.controls()) {
            // Menu numbers are negative, and the search relies on controls() listing them ahead of
            // the others.
            if (feq >= 0)
                break;
            const Control &c = w.at(feq);
            if (c.parent != parent)
                continue;
            const std::string caption = menuCaption(c.text);
            // The unstripped comparison lets the step "R&D" find an item written "R&&D"; the
            // stripped one lets "&File" find "File".
            if (equalsNoCase(c.label, step) || equalsNoCase(caption, step) || equalsNoCase(caption, menuCaption(step))) {
                found = feq;
                break;
            }
        }
        if (!found)
            return 0;
        parent = found;
    }
    return found;
}

std::vector<std::string> popupEntries(std::string_view text)
{
    std::vector<std::string> out;
    for (std::string_view e : split(text))
        out.emplace_back(e);
    return out;
}

std::vector<PopupEntry> plainPopup(const std::vector<std::string> &texts)
{
    std::vector<PopupEntry> out;
    for (const std::string &t : texts)
        out.push_back(PopupEntry{.text = t, .separator = t == "-"});
    return out;
}

bool headsSubmenu(const std::vector<PopupEntry> &entries, std::size_t i)
{
    return i + 1 < entries.size() && !entries[i].separator && entries[i + 1].level > entries[i].level;
}

int choosableEntry(const std::vector<PopupEntry> &entries, int n)
{
    int seen = 0;
    // The count rises last in the condition, so skipped entries don't use up a number. For File
    // (level 1), Open (2), "-" (2), Quit (1), n = 1 gives index 1 and n = 2 gives index 3.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!entries[i].separator && !headsSubmenu(entries, i) && ++seen == n)
            return int(i);
    return -1;
}

} // namespace tevo
