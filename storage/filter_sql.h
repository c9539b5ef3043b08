// The part of a view's filter that SQL decides exactly, so that the
// database passes over rows the filter would refuse anyway.
//
// Only a filter whose top level is a chain of AND (no OR outside
// parentheses) gives anything; parentheses that enclose the whole filter or
// a whole term are looked through, so "(A) AND ((B) AND C)" gives A, B and
// C, while a part with an OR of its own gives nothing. Of its terms only
// those of the form `FIELD op literal` on a plain field of the primary file:
// a whole-number or DECIMAL field against a number that the field's places
// hold exactly (any comparison), a STRING field against a quoted text (= and
// <> only, case counted, trailing blanks ignored, as the evaluator
// compares), and `UPPER(FIELD) op 'TEXT'` on a STRING field (= and <> only)
// when TEXT holds no letter UPPER would change: there the dialect's
// case-free comparison, which folds letters by the same table and ignores
// trailing blanks, decides exactly what UPPER does. Function names are
// found in any case ("upper(" as the query builder writes it), and a
// literal written as deformat('text', @picture) of two constants stands
// for its value (a date's day number), as the evaluator folds it. A name
// bound as a constant (Bindings::bindConstant: a value that stays fixed,
// such as a process-wide constant or a run's copy of its range values)
// stands for its value there, taken when the condition is made; a name
// bound to a variable or a field does not, since it may change between
// rows. A text holding a NUL is left to the evaluator (no SQL text holds
// one whole), and so is every term past the first Dialect::filterTerms()
// taken, which is as many as the back end takes in one statement. Every
// other term is left out, never approximated, so the condition
// passes every row the filter passes; the evaluator stays the judge of each
// row.
#pragma once

#include <string>
#include <string_view>

#include "runtime/values/bind.h"
#include "storage/backend.h"
#include "storage/declaration.h"
#include "storage/record_codec.h"

namespace tevo {

// " AND (...)" for each term SQL can decide, over the table aliased
// `alias`, in the dialect's SQL; empty when there is none. `names` (may be
// null) are the names the filter is compiled with, for its constants.
std::string filterCondition(const Dialect &dialect, std::string_view filter, const FileDecl &decl,
                            const RecordCodec &codec, const std::string &alias, const Bindings *names = nullptr);

// Whether the parenthesis that opens a filter text closes at its last
// character, so that the pair encloses the whole text ("(A) AND (B)" is not
// enclosed); parentheses inside quoted texts do not count.
bool enclosedWhole(std::string_view text);

} // namespace tevo
