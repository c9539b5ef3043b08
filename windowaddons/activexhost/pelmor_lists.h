// The rules behind the host base's lists of the caller's data: which
// data-source fields a queue's field labels locate, the tagged elements of
// a layout text, and whether the pointer is over a drop target.
//
// Invariants:
// - Only a queue field (number 0 or above) is ever numbered; a fixed value
//   keeps -1 whatever its text is, so a value that happens to equal a
//   label is never read from the queue.
// - A label locates the first entry in order that names it, and only that one.
// - A drop counts only strictly inside a target's rectangle: a point on
//   an edge is outside.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/windows/control.h"
#include "runtime/windows/pointer.h"

namespace tevo::pelmor {

struct SourceFieldRef {
    std::string name{};   // the label looked for, upper case
    int number = 0;       // -1 a fixed value; 0 not located; n field n
};
// The numbers after analysing a queue whose field labels are `labels` (in
// field order): earlier numbers dropped, then each label gives its number
// (from 1) to the first queue field named so. A blank label ends the labels.
void numberSourceFields(std::vector<SourceFieldRef> &fields, const std::vector<std::string> &labels);

// The closing form of a tag: "<B>" gives "</B>" (the first character,
// "/", the rest up to its last non-blank one; at most 100 characters).
std::string closingTag(std::string_view tag);
// The layout followed by tag, text and closing tag, each without trailing blanks.
std::string addLayoutElement(std::string_view tag, std::string_view text, std::string_view layout);
// The text of the first element tagged so; "" when it has no closing tag.
std::string getLayoutElement(std::string_view tag, std::string_view layout);

// A screen rectangle (pixels) holds the point strictly inside it.
bool strictlyInside(const ScreenPoint &p, const Rect &screenRect);

} // namespace tevo::pelmor
