// Display pictures: one formatter (FORMAT) and one parser (DEFORMAT) for
// every picture the system uses, shared by windows, lists, reports, exports,
// JSON and the expression language.
//
// Pictures may be written with or without the leading '@'; letters are not
// case-sensitive ("@n_8B" is "@n_8b") and blanks around a picture do not
// count (pictures are kept in blank-padded fields). A bad picture is an
// error the caller sees (PictureError or nullopt), never a crash. The short
// and long date and time pictures (@D17, @D18, @T7, @T8) follow
// PictureSettings, not the machine's locale, so output is the same on every
// machine.
//
// Invariants:
//   - format() always gives exactly width() characters: numbers are
//     right-aligned, strings cut or padded, dates and times padded to the
//     longest text their layout can give; a value that cannot be shown
//     (a number too wide, a date or time out of range) is a row of '#'.
//   - A number is never shown without its sign, whatever the picture says.
//   - A zero date or time is blank with or without 'b'.
//   - deformat(format(x)) gives back what format(x) shows, so formatting
//     that again gives the same text.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/values/datetime.h"
#include "runtime/values/decimal.h"
#include "runtime/values/value.h"

namespace tevo {

class PictureError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// What @D17, @D18, @T7 and @T8 stand for, written as other pictures of the
// same kind (@D1..@D16, @T1..@T6). Process-wide; set it at start-up. A
// setting that is not such a picture counts as its default.
struct PictureSettings {
    std::string shortDate = "@D2";    // mm/dd/yyyy
    std::string longDate = "@D4";     // October 31, 1959
    std::string shortTime = "@T1";    // hh:mm
    std::string longTime = "@T4";     // hh:mm:ss
};
PictureSettings &pictureSettings();

enum class PictureKind { Numeric, Date, Time, String, Pattern, KeyIn, Scientific };

// The parsed form of a picture; parse once, format many times.
class Picture {
public:
    // Throws PictureError for a picture that cannot be read.
    explicit Picture(std::string_view text);
    static std::optional<Picture> tryParse(std::string_view text);

    PictureKind kind() const;
    const std::string &text() const;
    int width() const;                 // characters of formatted output
    // How a value is written for this picture, to tell a user what to type:
    // "mm/dd/yyyy" for @D2, "hh:mm" for @T1, the mask of a pattern or
    // key-in picture; "" for numbers and strings.
    std::string form() const;

    std::string format(const Value &v) const;
    // The value the text stands for: a Decimal rounded to the picture's
    // places for numbers, a day number for dates, a clock value for times,
    // the text for strings, the characters typed into the positions of a
    // pattern or key-in picture (without its literals). Blank text is 0
    // (the empty string for strings). nullopt when the picture cannot read
    // the text.
    std::optional<Value> deformat(std::string_view text) const;
    // Why deformat refuses a text written in the picture's form when that
    // is not the form's fault: "Day 30 does not exist in February 2026"
    // for a date picture; "" otherwise.
    std::string refusal(std::string_view text) const;

    struct Spec;                       // the parsed fields, private to the picture sources
private:
    std::string text_;
    std::shared_ptr<const Spec> spec_;
};

// FORMAT(value, picture) and DEFORMAT(text, picture). Both throw
// PictureError on a bad picture; DEFORMAT gives the value, or the text
// unchanged when the picture cannot read it (as entry fields keep it).
std::string FORMAT(const Value &v, std::string_view picture);
Value DEFORMAT(std::string_view text, std::string_view picture);

} // namespace tevo
