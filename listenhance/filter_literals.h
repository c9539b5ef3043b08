// The literals of the filter texts the list enhancement writes: numbers
// written bare, texts between single quotes with every quote inside
// doubled, so that no value can leave its literal.
//
// Invariants: doubledQuotes(v) between two quotes is always exactly one
// literal of the filter language and of SQL, whatever v holds; a text that
// plainNumber accepts compiles as one number and nothing more.
#pragma once

#include <string>
#include <string_view>

namespace tevo {

// An optional "-", digits, and optionally "." and digits: nothing else.
bool plainNumber(std::string_view v);
// Every single quote written twice.
std::string doubledQuotes(std::string_view v);
// The value as a quoted text: 'O''Brien'.
std::string quotedFilterText(std::string_view value);
// Whether the whole of v is one quoted literal, quotes inside doubled.
bool wellFormedLiteral(std::string_view v);

} // namespace tevo
