// Display pictures: one formatter (FORMAT) and one parser (DEFORMAT) for
// every picture the system uses, shared by windows, lists, reports, exports,
// JSON and the expression language.
//
// Pictures may be written with or without the leading '@'; letters are not
// case-sensitive ("@n_8B" is "@n_8b"). A bad picture is an error the caller
// sees (PictureError or nullopt), never a crash. The short and long date and
// time pictures (@D17, @D18, @T7, @T8) follow PictureSettings, not the
// machine's locale, so output is the same on every machine.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/datetime.h"
#include "runtime/decimal.h"
#include "runtime/value.h"

namespace tevo {

class PictureError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// What @D17, @D18, @T7 and @T8 stand for, written as other pictures of the
// same kind. Process-wide; a setting may change them.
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

    std::string format(const Value &v) const;
    // The value the text stands for: a Decimal for numbers, a day number
    // for dates, a clock value for times, the text for strings and patterns.
    // nullopt when the text cannot be read by this picture.
    std::optional<Value> deformat(std::string_view text) const;

    struct Spec;                       // the parsed fields, private to picture.cpp
private:
    std::string text_;
    std::shared_ptr<const Spec> spec_;
};

// FORMAT(value, picture) and DEFORMAT(text, picture). FORMAT throws
// PictureError on a bad picture; DEFORMAT gives the value, or the text
// unchanged when the picture cannot read it (as entry fields keep it).
std::string FORMAT(const Value &v, std::string_view picture);
Value DEFORMAT(std::string_view text, std::string_view picture);

} // namespace tevo
