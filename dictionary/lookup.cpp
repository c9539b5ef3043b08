// The lookup protocol from the calling form's side (see lookup.h).
#include "dictionary/lookup.h"

#include <stdexcept>
#include <string>

#include "dictionary/globals.h"
#include "runtime/dialogs/message.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"

namespace tevo {

namespace {

// A name the lookup uses; "" gives an invalid reference when optional.
FieldRef resolved(Window &w, std::string_view name, bool required)
{
    if (name.empty() && !required)
        return {};
    FieldRef f = w.resolve(name);
    if (!f.valid())
        throw std::invalid_argument("lookup in " + w.procedure() + ": nothing is named \"" + std::string(name) + "\"");
    return f;
}

// What the user is told of a chosen code the form's field cannot hold.
std::string refusalOf(const Lookup &lookup, const FieldRef &code, const FieldDesc &field)
{
    std::string text = std::string(lookup.codeName) + " " + std::string(CLIP(code.text())) + " cannot be chosen here";
    if (const auto range = wholeNumberRange(field.type))
        text += ": it must be from " + std::to_string(range->first) + " to " + std::to_string(range->second);
    return text + ".";
}

} // namespace

bool lookUp(WindowManager &form, const Lookup &lookup)
{
    Window *w = form.GetWindow();
    if (!w || !w->isOpen() || !lookup.pickList)
        throw std::logic_error("a lookup needs its form's open window and a pick list");
    const bool byName = lookup.seed == LookupSeed::Name;
    FieldRef field = resolved(*w, lookup.field, true);
    FieldRef fileCode = resolved(*w, lookup.fileCode, true);
    FieldRef shown = resolved(*w, lookup.shown, byName);
    FieldRef fileName = resolved(*w, lookup.fileName, byName || !lookup.shown.empty());

    form.Update();
    if (byName)
        fileName.set(shown.get());
    else
        fileCode.set(field.get());
    GlobalRequest = Request::Select;
    lookup.pickList();
    bool chosen = GlobalResponse == Response::Completed;
    if (chosen && !field.set(fileCode.get())) {
        MESSAGE(refusalOf(lookup, fileCode, *field.desc), {}, MessageIcon::Exclamation);
        chosen = false;
    } else if (chosen) {
        if (shown.valid())
            shown.set(fileName.get());
    } else if (lookup.onCancel == LookupCancel::Clear) {
        field.clear();
        if (shown.valid())
            shown.clear();
    }
    w->display();
    return chosen;
}

} // namespace tevo
