// The lookup protocol from the calling form's side (see lookup.h).
#include "dictionary/lookup.h"

#include <stdexcept>
#include <string>

#include "dictionary/files.h"
#include "dictionary/globals.h"
#include "dictionary/opened_file.h"
#include "runtime/dialogs/message.h"
#include "runtime/threads/threads.h"
#include "runtime/values/strfuncs.h"
#include "runtime/windows/window.h"
#include "runtime/windows/window_view.h"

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

// The looked-up file of a code field ("JOB:JOBNUMBER": Jobs) and its first
// key that begins with that field; nullptr when none has one.
struct CodeKey {
    const FileEntry *file = nullptr;
    int key = -1;
    bool noCase = true;
};

CodeKey codeKeyOf(std::string_view fileCode)
{
    const std::string_view prefix = fileCode.substr(0, fileCode.find(':'));
    for (const FileEntry &f : dictionaryFiles()) {
        if (UPPER(f.prefix()) != UPPER(prefix))
            continue;
        for (std::size_t k = 0; k < f.decl.keys.size(); ++k) {
            const KeyDecl &key = f.decl.keys[k];
            if (!key.parts.empty() && UPPER(key.parts.front().field) == UPPER(fileCode))
                return {&f, int(k), key.noCase};
        }
    }
    return {};
}

// Whether the code the buffer holds is the code typed.
bool sameCode(const FieldRef &code, std::string_view typed, bool noCase)
{
    const std::string held(CLIP(code.text()));
    const std::string wanted(CLIP(typed));
    if (!isStringType(code.desc->type))
        return code.number() == Decimal::parse(wanted).value_or(Decimal(-1));
    return noCase ? UPPER(held) == UPPER(wanted) : held == wanted;
}

// Puts the code into the looked-up file's buffer, alone; false when the
// code field cannot hold it (letters for a number).
bool seedCode(DictionaryAccess &file, FieldRef &fileCode, std::string_view code)
{
    file.ClearBuffer();
    if (!isStringType(fileCode.desc->type) && !Decimal::parse(std::string(CLIP(code))))
        return false;
    return fileCode.setText(CLIP(code));
}

// Leaves in the looked-up file's buffer the record of that code or, when
// none has it, the first after it (the code alone past the last): the
// record a pick list in any order opens on. True when the code is a
// record's.
bool nearestRecord(const Lookup &lookup, FieldRef &fileCode, std::string_view code)
{
    const CodeKey key = codeKeyOf(lookup.fileCode);
    if (!key.file)
        throw std::invalid_argument("lookup: no key begins with \"" + std::string(lookup.fileCode) + "\"");
    OpenedFile file(key.file->id);
    if (!file.ok() || !seedCode(*file, fileCode, code))
        return false;
    if (file->SetAt(key.key, 1) == Level::Benign && file->TryNext() == Level::Benign)
        return sameCode(fileCode, code, key.noCase);
    seedCode(*file, fileCode, code);
    return false;
}

// The focus on to the next field that takes input after `from`. The
// user's own moves of the focus still waiting (Tab took it to the button
// beside the entry before the lookup ran) are left behind: the program
// moves it on from here.
void goOn(Window &w, int from)
{
    const int next = w.nextInput(from);
    if (next == 0)
        return;
    const int id = w.id();
    while (takeWaitingEvent([id](const Event &e) { return e.code == event::Selected && e.window == id; })) {
    }
    w.select(next);
}

} // namespace

bool lookUpFrom(WindowManager &form, const Lookup &lookup, int from)
{
    const bool chosen = lookUp(form, lookup);
    goOn(*form.GetWindow(), from);
    return chosen;
}

TypedCode takeTypedCode(WindowManager &form, const Lookup &lookup, int entry)
{
    Window *w = form.GetWindow();
    if (!w || !w->isOpen() || !lookup.pickList)
        throw std::logic_error("a lookup needs its form's open window and a pick list");
    FieldRef field = resolved(*w, lookup.field, true);
    FieldRef fileCode = resolved(*w, lookup.fileCode, true);
    FieldRef shown = resolved(*w, lookup.shown, false);
    FieldRef fileName = resolved(*w, lookup.fileName, !lookup.shown.empty());
    const bool ownEntry = UPPER(w->at(entry).use) == UPPER(lookup.field);
    // OK's pass accepts every entry again: what it shows was checked when
    // it was left. An entry accepted as it was shown holds a code already
    // looked up, unless a lookup left it as typed (its name or its code
    // cleared then), which is looked up again.
    const Event &e = w->event();
    const bool asShown = e.code == event::Accepted && e.control == entry && e.parameter == kTextAsShown;
    const FieldRef &settled = ownEntry ? shown : field;
    if (w->inAcceptAll() || (asShown && (!settled.valid() || !CLIP(settled.text()).empty())))
        return TypedCode::Unchanged;

    form.Update();
    const std::string typed = ownEntry ? field.text() : (shown.valid() ? shown.text() : std::string());
    if (CLIP(typed).empty()) {
        field.clear();
        if (shown.valid())
            shown.clear();
        w->display();
        return TypedCode::Blank;
    }
    const bool found = nearestRecord(lookup, fileCode, typed);
    bool chosen = found;
    if (!found) {
        GlobalRequest = Request::Select;
        lookup.pickList();
        chosen = GlobalResponse == Response::Completed;
    }
    if (chosen && !field.set(fileCode.get())) {
        MESSAGE(refusalOf(lookup, fileCode, *field.desc), {}, MessageIcon::Exclamation);
        chosen = false;
    }
    if (chosen) {
        if (shown.valid())
            shown.set(fileName.get());
        w->display();
        goOn(*w, entry);
        return found ? TypedCode::Found : TypedCode::Chosen;
    }
    // Kept: what was typed stays in the entry, the cursor on it.
    if (ownEntry) {
        field.setText(typed);
        if (shown.valid())
            shown.clear();
    } else {
        field.clear();
        shown.setText(typed);
    }
    w->display();
    w->refuse(entry, std::string(lookup.codeName) + " " + std::string(CLIP(typed)) + " is not on file");
    return TypedCode::Kept;
}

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
        nearestRecord(lookup, fileCode, field.text());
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
