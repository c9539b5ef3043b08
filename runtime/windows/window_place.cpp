// Window places between windows and settings files.
#include "runtime/windows/window_place.h"

#include <algorithm>
#include <optional>
#include <string>

#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

namespace tevo {

namespace {

// Moves a window's place between its properties and a settings section by way of a WindowPlace
// value. One key table drives both reading and writing, each row pairing a key with the member it
// fills. Restoring starts from the window's current properties, overlays what the section holds
// and sets the result back. Saving starts from the same properties, but position and size give way
// to the view's restored rectangle when it has one.
struct PlaceKey {
    const char *key;
    int WindowPlace::*number;
    bool WindowPlace::*flag;
};

// Each row sets exactly one of the two member pointers. The loops test number and otherwise go
// through flag, so a row with both null would dereference a null member pointer.
constexpr PlaceKey kPlaceKeys[] = {
    {"Maximize", nullptr, &WindowPlace::maximized}, {"Minimize", nullptr, &WindowPlace::minimized},
    {"XPos", &WindowPlace::x, nullptr},             {"YPos", &WindowPlace::y, nullptr},
    {"Width", &WindowPlace::width, nullptr},        {"Height", &WindowPlace::height, nullptr},
};

// A whole number written as one (blanks around, an optional sign); nullopt
// for anything else.
std::optional<int> wholeNumber(const std::optional<std::string> &text)
{
    if (!text)
        return std::nullopt;
    std::string_view t = trimBoth(*text);
    std::size_t digits = (!t.empty() && (t[0] == '-' || t[0] == '+')) ? 1 : 0;
    // Refuses blank text and a lone sign, and more than nine digits, so std::stoi below cannot
    // overflow a 32-bit int: 999999999 passes, 2147483648 does not.
    if (t.size() == digits || t.size() - digits > 9)
        return std::nullopt;
    for (std::size_t i = digits; i < t.size(); ++i)
        if (t[i] < '0' || t[i] > '9')
            return std::nullopt;
    return std::stoi(std::string(t));
}

int whole(const Window &w, Prop p) { return int(w.prop(0, p).number().toInt64()); }

WindowPlace placeOf(const Window &w)
{
    WindowPlace p;
    p.maximized = whole(w, Prop::Maximize) != 0;
    p.minimized = whole(w, Prop::Iconize) != 0;
    p.x = whole(w, Prop::Xpos);
    p.y = whole(w, Prop::Ypos);
    p.width = whole(w, Prop::Width);
    p.height = whole(w, Prop::Height);
    return p;
}

void applyPlace(Window &w, const WindowPlace &place)
{
    w.setProp(0, Prop::Xpos, place.x);
    w.setProp(0, Prop::Ypos, place.y);
    // Both must be positive or neither is used: a width of 300 with a height of 0 leaves the
    // window's size alone.
    if (place.width > 0 && place.height > 0) {
        w.setProp(0, Prop::Width, std::max(place.width, whole(w, Prop::MinWidth)));
        w.setProp(0, Prop::Height, std::max(place.height, whole(w, Prop::MinHeight)));
    }
    w.setProp(0, Prop::Maximize, place.maximized ? 1 : 0);
    w.setProp(0, Prop::Iconize, place.minimized ? 1 : 0);
}

} // namespace

bool readPlace(const IniFile &file, std::string_view section, WindowPlace &place)
{
    // Tested before anything is written, so a false answer leaves place untouched. Only presence
    // counts here: an XPos that is no number passes, and the caller's x stays.
    if (!file.find(section, "XPos") || !file.find(section, "YPos"))
        return false;
    for (const PlaceKey &k : kPlaceKeys) {
        const std::optional<int> v = wholeNumber(file.find(section, k.key));
        if (!v)
            continue;
        if (k.number)
            place.*k.number = *v;
        else
            place.*k.flag = *v != 0;
    }
    return true;
}

bool writePlace(IniFile &file, std::string_view section, const WindowPlace &place)
{
    std::vector<IniEntry> entries = file.readSection(section);
    for (const PlaceKey &k : kPlaceKeys)
        setIniEntry(entries, k.key, std::to_string(k.number ? place.*k.number : int(place.*k.flag)));
    return file.replaceSection(section, entries);
}

void restorePlace(const IniFile *file, std::string_view section, Window &w)
{
    // Filled from the window first, so a key that readPlace skips just sets the value already
    // there.
    WindowPlace place = placeOf(w);
    if (file && readPlace(*file, section, place))
        applyPlace(w, place);
    else if (w.type() == WindowType::Frame)
        w.setProp(0, Prop::Maximize, 1);
}

void savePlace(IniFile *file, std::string_view section, const Window &w)
{
    if (!file)
        return;
    WindowPlace place = placeOf(w);
    // Only position and size come from the view; the two flags stay as the model has them.
    if (const std::optional<Rect> moved = windowView().restoredPlacement(w)) {
        place.x = moved->x;
        place.y = moved->y;
        place.width = moved->width;
        place.height = moved->height;
    }
    writePlace(*file, section, place);
}

} // namespace tevo
