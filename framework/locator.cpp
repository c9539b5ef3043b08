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
    const std::string upper = UPPER(std::string(1, typed));
    const std::string lower = LOWER(std::string(1, typed));
    int r = Locate(Value(upper));
    if (!NoCase || upper == lower)
        return r;
    // Over a key that counts case, capitals sort first: when no row begins
    // with the capital, the small letter's rows are the ones meant.
    auto begins = [&] {
        const std::string there = UPPER(View->FieldText(FreeElement));
        return !there.empty() && there.front() == upper.front();
    };
    if (r == Level::Benign && begins())
        return r;
    const ViewPosition kept = Found;
    if (const int second = Locate(Value(lower)); second == Level::Fatal || (second == Level::Benign && begins()))
        return second;
    // Neither case begins a row: back to the first row after the capital.
    Found = kept;
    return r == Level::Benign ? View->ReadPage(&Found, false, 1, [] { return true; }, true) : r;
}

int OptionLocatorClass::TakeChoice(std::string_view value) { return Locate(Value(std::string(CLIP(value)))); }

} // namespace tevo
