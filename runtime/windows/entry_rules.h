// What a control the user types into (an entry, a text box, a combo's
// editor) takes: how many characters, how its value shows, and what the
// user is told when it refuses what was typed. The window model applies
// them to text that arrives whole (from a view or the headless driver) and
// a view to keys and pastes as they come, so both refuse alike and say the
// same.
//
// Invariants:
// - It shows its value without the padding its picture adds: no trailing
//   blanks, and a number without its leading ones. A click anywhere in an
//   empty entry starts at its beginning, and what is seen is what is stored.
// - Its limit is the picture's width, or the bound text's room where that
//   is smaller (the room alone without a picture; none for a number without
//   one). Text over the limit is refused whole, never cut.
// - Every refusal says what the control takes: "Enter a number", "Enter a
//   date as mm/dd/yyyy", "Enter at most 15 characters"; a date typed in
//   its form that the calendar has not says what is wrong with it ("Day 30
//   does not exist in February 2026").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "runtime/values/value.h"
#include "runtime/windows/control.h"

namespace tevo {

bool takesTypedText(ControlType t);
// The most characters the control takes; 0 = no limit.
int entryLimit(const Control &c);
// Its value shown against the right edge, as a number is.
bool showsNumber(const Control &c);
// What the control shows of its value formatted by its picture.
std::string entryShows(const Control &c, std::string formatted);

// Typed text read through the control's picture: the value, or what the
// user is told about the text.
struct EntryReading {
    std::optional<Value> value;
    std::string refusal;
};
EntryReading readEntry(const Control &c, std::string_view text);

std::string tooLongMessage(int limit);
// What the user is told when the variable cannot hold the value typed.
std::string unfitMessage(const FieldDesc &d);
// What the accept-all pass tells about a required control left blank.
inline constexpr std::string_view kRequiredMessage = "This entry must be filled in";

} // namespace tevo
