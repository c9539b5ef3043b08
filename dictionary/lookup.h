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
//      (LookupSeed::Name) or the field's code into `fileCode` (Code);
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

} // namespace tevo
