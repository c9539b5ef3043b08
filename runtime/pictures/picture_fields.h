// The parsed fields of a picture, one struct per kind, and the three
// operations every kind provides: its width, formatting a value and reading
// text back. Private to the picture sources (picture*.cpp).
//
// Invariants every kind keeps:
//   - a parser either returns fields that can format any value or throws
//     PictureError naming what is wrong; it never reads past its text;
//   - formatValue gives exactly widthOf(fields) characters;
//   - deformatText(formatValue(x)) reads back what formatValue(x) shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/pictures/picture.h"

namespace tevo {

// @N: [~lit~] [-] [_ 0 *] width [.places] [_] [b] [~lit~]
struct NumberSpec {
    int width = 0;
    int places = 0;
    char fill = ' ';          // ' ', '0' or '*'
    char group = ',';         // ',', ' ', or 0 for no grouping
    bool blankZero = false;
    std::string prefix;       // literal kept in front of the number
    std::string suffix;       // literal kept after it
};

// @E: [-] width [.places] [b]: one digit, the places, 'e', a signed exponent.
struct ScientificSpec {
    int width = 0;
    int places = 0;
    bool blankZero = false;
};

// A numbered layout and 'b'; the number may have a leading zero ("@t04").
struct StyledSpec {
    int style = 0;
    bool blankZero = false;
};
// @D1..@D18; 17 and 18 stand for the short and long date settings.
struct DateSpec : StyledSpec {};
// @T1..@T8; 7 and 8 stand for the short and long time settings.
struct TimeSpec : StyledSpec {};

// @S1..@S255.
struct TextSpec {
    int width = 0;
};

// @P...P (positions '#', digits only) and @K...K (positions '#' digit,
// '@' letter, '?' any character). Every other character is a literal.
struct MaskSpec {
    std::string mask;
    bool keyIn = false;
    bool blankZero = false;
    int positions = 0;        // characters of the mask that take input
};

struct Picture::Spec {
    PictureKind kind;
    std::variant<NumberSpec, ScientificSpec, DateSpec, TimeSpec, TextSpec, MaskSpec> fields;
};

// Parsers: `body` is the picture after its kind letter, blanks already
// removed around it. Each throws PictureError with the reason.
NumberSpec parseNumberSpec(std::string_view body);
ScientificSpec parseScientificSpec(std::string_view body);
DateSpec parseDateSpec(std::string_view body);
TimeSpec parseTimeSpec(std::string_view body);
TextSpec parseTextSpec(std::string_view body);
MaskSpec parseMaskSpec(std::string_view body, bool keyIn);

int widthOf(const NumberSpec &p);
int widthOf(const ScientificSpec &p);
int widthOf(const DateSpec &p);
int widthOf(const TimeSpec &p);
int widthOf(const TextSpec &p);
int widthOf(const MaskSpec &p);

std::string formatValue(const NumberSpec &p, const Value &v);
std::string formatValue(const ScientificSpec &p, const Value &v);
std::string formatValue(const DateSpec &p, const Value &v);
std::string formatValue(const TimeSpec &p, const Value &v);
std::string formatValue(const TextSpec &p, const Value &v);
std::string formatValue(const MaskSpec &p, const Value &v);

// How a date or time is written in its layout ("mm/dd/yyyy", "hh:mm").
std::string formOf(const DateSpec &p);
std::string formOf(const TimeSpec &p);

std::optional<Value> deformatText(const NumberSpec &p, std::string_view text);
std::optional<Value> deformatText(const ScientificSpec &p, std::string_view text);
std::optional<Value> deformatText(const DateSpec &p, std::string_view text);
std::optional<Value> deformatText(const TimeSpec &p, std::string_view text);
std::optional<Value> deformatText(const TextSpec &p, std::string_view text);
std::optional<Value> deformatText(const MaskSpec &p, std::string_view text);
// Why a text in a date layout's form is not a date (a day its month has
// not, a month or year out of range); "" for a date, or for a text whose
// form is wrong.
std::string calendarRefusal(const DateSpec &p, std::string_view text);

// Shared reading helpers for the parsers.
// A style number in 1..maxStyle and an optional 'b'; nothing else.
StyledSpec parseStyledSpec(std::string_view body, int maxStyle, const char *what);
// Reads a run of digits as a count in lo..hi; throws PictureError naming
// `what` when there is none or it is out of range.
int takeCount(std::string_view &s, int lo, int hi, const char *what);
// Removes the letter (either case) from the front of s if it is there.
bool takeLetter(std::string_view &s, char letter);
// Throws PictureError unless s is empty.
void expectEnd(std::string_view s);

// The style 1..maxStyle a settings picture of kind `letter` names ("@D2",
// "t4b"); `fallback` when it names none.
int settingStyle(std::string_view picture, char letter, int maxStyle, int fallback);

} // namespace tevo
