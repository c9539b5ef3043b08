// The call texts a host sends its controls, parsed once for every control.
//
// A call text is one or more dotted members, each a name with an optional
// argument list: "PaintManager.RefreshMetrics", "Open_document(\"a.htm\", 1)",
// "FTPLIST1.Item(3).Filename". The first member's name may begin with a
// back-quote ("`Item.Font.Name"), the mark a control's font objects and
// other objects it names that way carry; the mark is part of the name. An
// argument is a quoted text (a doubled quote inside stands for one), a
// number, or a bare name, which the host may replace by the current value
// of a variable bound under that name.
//
// Invariants:
// - A text either parses whole or not at all: parse() answers nullopt for
//   anything it cannot read to its end (trailing blanks aside), so a
//   malformed text never reaches a control in part.
// - "m()" (called, no argument) and "m(\"\")" (called, one empty text) and
//   "m" (not called) are three different calls.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tevo {

struct HostedArg {
    enum class Kind { Text, Number, Name };
    Kind kind = Kind::Text;
    std::string text{};   // the text unquoted, the number as written, or the name
    friend bool operator==(const HostedArg &, const HostedArg &) = default;
};

struct HostedMember {
    std::string name{};
    bool called = false;               // written with an argument list
    std::vector<HostedArg> args{};
    friend bool operator==(const HostedMember &, const HostedMember &) = default;
};

struct HostedCall {
    std::vector<HostedMember> members{};   // never empty once parsed

    static std::optional<HostedCall> parse(std::string_view text);

    // The member names joined by ".", without arguments ("FTPLIST1.Item.Filename").
    std::string path() const;
    const HostedMember &last() const { return members.back(); }
    // The text again, in its plain form (quotes doubled, one blank after commas).
    std::string text() const;
    // Bare-name arguments that `lookup` knows become texts holding their value.
    void resolveNames(const std::function<std::optional<std::string>(std::string_view)> &lookup);

    friend bool operator==(const HostedCall &, const HostedCall &) = default;
};

} // namespace tevo
