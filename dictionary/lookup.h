// The lookup: a form picks the record of another file for one of its
// fields through that file's pick list, called on the form's thread.
//
// A lookup is plain data (a form keeps a table of them) naming its values
// by USE name, resolved through the form's window when the lookup runs: a
// window's own variables first ("TERMSNAME"), then the dictionary's fields
// in the calling thread's record buffers ("TER:CODE"). lookUp, in order:
//   1. the window's controls into their variables (WindowManager::Update);
//   2. what the form shows into the looked-up file's buffer, so that the
//      pick list opens positioned on it: the shown name into `fileName`
//      (LookupSeed::Name), or (Code) the record of the field's code, or the
//      first after it, read by the file's first key that begins with
//      `fileCode` (the code alone when none follows), so a list in any
//      order opens on the nearest code;
//   3. GlobalRequest := 4 (select); the pick list is called;
//   4. on GlobalResponse 1 the chosen record's `fileCode` goes into `field`
//      and its `fileName` into `shown` (a code the field cannot hold, such
//      as a code above 255 for a one-byte field, is refused with a message
//      naming it, and both keep what they held); on any other answer both are
//      cleared (LookupCancel::Clear, the payables forms' rule: blank, or 0
//      for a number) or left as they were (Keep);
//   5. every control of the window is displayed again.
// A name that resolves to nothing is a fault in the form: lookUp throws
// std::invalid_argument naming it, before anything is changed.
#pragma once

#include <string_view>

#include "dictionary/window_procedure.h"

namespace tevo {

enum class LookupSeed : std::uint8_t { Name, Code };
enum class LookupCancel : std::uint8_t { Clear, Keep };

struct Lookup {
    std::string_view field = {};      // the form's code field ("TRN:PAYMENTTERMS")
    std::string_view shown = {};      // the name shown beside it; "" for none
    std::string_view fileCode = {};   // the looked-up file's code ("TER:CODE")
    std::string_view fileName = {};   // its name or description; "" for none
    ProcedureCall pickList = nullptr;
    LookupSeed seed = LookupSeed::Name;
    LookupCancel onCancel = LookupCancel::Clear;
    std::string_view codeName = "Code";   // what a refusal calls the code ("Tax rate code")
};

// Runs the lookup from the form's open window; true when a record was
// chosen (GlobalResponse 1) and taken.
bool lookUp(WindowManager &form, const Lookup &lookup);

// The lookup of the form's control `from` (its button): lookUp, then the
// focus goes on to the next field after `from` that takes input, where the
// user was going, not back to the window's first.
bool lookUpFrom(WindowManager &form, const Lookup &lookup, int from);

// A code typed into entry `entry` of the form, checked as the entry is left
// (its Accepted event). The entry shows the lookup's field itself, or the
// shown name where the form shows no code of its own (the code is typed
// over the name). In order:
//   - the entry accepted again by OK's pass, or left with its text as
//     shown when that is a code already looked up: nothing (Unchanged);
//   - a blank text: the field and the name are cleared (Blank);
//   - the code of a record of the looked-up file (read by the file's first
//     key that begins with `fileCode`, letter case as that key takes it):
//     the field takes the record's code and the name its name (Found);
//   - any other text: the pick list opens on the nearest code (the typed
//     code in the file's buffer); a record chosen is taken as lookUp takes
//     it (Chosen); cancelled, the entry keeps what was typed, the name is
//     blank, and the field holds the typed code when the entry is the
//     field's own, none otherwise; the entry is refused ("Code X is not on
//     file", by the lookup's codeName), so the cursor stays there and
//     leaving it again, even unchanged, looks the code up again (Kept).
// Found or Chosen, the focus goes on to the next field that takes input.
enum class TypedCode : std::uint8_t { Unchanged, Blank, Found, Chosen, Kept };
TypedCode takeTypedCode(WindowManager &form, const Lookup &lookup, int entry);

} // namespace tevo
