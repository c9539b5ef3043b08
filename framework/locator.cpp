// Locators: positioning a view on a typed text, character or choice.
#include "framework/locator.h"

#include "runtime/values/strfuncs.h"

namespace tevo {

void LocatorClass::Init(int control, std::string_view field, bool noCase, ViewManager *view)
{
    Control = control;
    FreeElement = std::string(field);
    NoCase = noCase;
    View = view;
    Found = {};
}

int LocatorClass::Locate(const Value &value)
{
    if (!View)
        return Level::Fatal;
    ViewPosition at;
    const int r = View->Locate(FreeElement, value, at);
    if (r == Level::Benign)
        Found = std::move(at);
    return r;
}

int EntryLocatorClass::TakeAccepted(std::string_view text)
{
    Shadow = std::string(CLIP(text));
    return Locate(Value(Shadow));
}

int StepLocatorClass::TakeChar(char typed)
{
    bool found = false;
    if (!Typed.empty()) {
        const ViewPosition kept = Found;
        const std::string spelt = Typed + typed;
        if (const int r = locateSpelt(spelt, found); found || r == Level::Fatal) {
            Typed = spelt;
            return r;
        }
        Found = kept;
    }
    Typed = std::string(1, typed);
    return locateSpelt(Typed, found);
}

int StepLocatorClass::locateSpelt(const std::string &text, bool &found)
{
    if (View && View->NumberField(FreeElement)) {
        const int r = Locate(Value(text));
        found = r == Level::Benign && text.find_first_not_of("0123456789") == std::string::npos;
        return r;
    }
    const std::string upper = UPPER(text);
    const std::string lower = LOWER(text);
    const auto begins = [&] {
        const std::string there = UPPER(View->FieldText(FreeElement));
        return there.compare(0, upper.size(), upper) == 0;
    };
    int r = Locate(Value(upper));
    found = r == Level::Benign && begins();
    if (found || r == Level::Fatal || !NoCase || upper == lower)
        return r;
    // Over a key that counts case, capitals sort first: when no row begins
    // with the capitals, the small letters' rows are the ones meant.
    const ViewPosition kept = Found;
    if (const int second = Locate(Value(lower)); second == Level::Fatal || (second == Level::Benign && begins())) {
        found = second == Level::Benign;
        return second;
    }
    // Neither case begins a row: back to the first row after the capitals.
    Found = kept;
    return r == Level::Benign ? View->ReadPage(&Found, false, 1, [] { return true; }, true) : r;
}

int OptionLocatorClass::TakeChoice(std::string_view value) { return Locate(Value(std::string(CLIP(value)))); }

} // namespace tevo
