// The layout language shared by date and time pictures: a short string of
// field letters and literals that says how one date or time is written.
// Private to the picture sources.
//
// Letters: M month "10", D day "05", d day "5", y year "59", Y year "1959",
// A month "OCT", F month "October"; H hour 00-23, h hour 1-12 blank-padded,
// m minutes, s seconds, X "AM"/"PM". Any other character is written as it
// stands.
//
// Invariants: a layout's width is the longest text it can give, and
// writeLayout always gives exactly that many characters.
#pragma once

#include <optional>
#include <string>

#include "runtime/values/value.h"

namespace tevo {

struct CalendarParts {
    int year = 0, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

int layoutWidth(const char *layout);
std::string writeLayout(const char *layout, const CalendarParts &parts);
// The layout as a user is asked to type it: "mm/dd/yyyy", "hh:mm:ss". A
// clock's "AM"/"PM" is left out: every time is read from 24-hour text too.
std::string layoutForm(const char *layout);

// English month name of month 1..12.
const char *monthName(int month);

// What a date or time picture shows for a value that is no ordinary date or
// time: blanks for 0, a row of '#' for anything outside first..last. nullopt
// for an ordinary one, which is then stored in `number`.
std::optional<std::string> unusualText(const Value &v, int width, long long first,
                                       long long last, long long &number);

} // namespace tevo
